#ifndef TELVO_TESTS_SUPPORT_TEMPDIR_H
#define TELVO_TESTS_SUPPORT_TEMPDIR_H

#include <string>

// A temporary directory tree for one test, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();

    const std::string &path() const { return root; }
    std::string file(const std::string &relative) const { return root + "/" + relative; }

    // Creates a file (with its parent directories) holding content; mode as chmod takes it.
    void writeFile(const std::string &relative, const std::string &content = "", int mode = 0644) const;
    void makeDir(const std::string &relative, int mode = 0755) const;
    void makeLink(const std::string &relative, const std::string &target) const;
    void makeFifo(const std::string &relative) const;

private:
    std::string root;
};

// The working directory of the process; "" when getcwd fails.
std::string workingDirectory();

#endif
