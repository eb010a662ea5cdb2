/*
 * Creates a unique directory under /tmp for a test, builds files, directories, links and FIFOs in
 * it by relative path, and removes the whole tree when destroyed. Each builder first makes the
 * missing parent directories. Removal takes two walks: the first opens every directory up, the
 * second deletes depth first.
 */
#include "support/TempDir.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int removeOne(const char *path, const struct stat *, int, struct FTW *)
{
    chmod(path, 0700);
    return remove(path);
}

void makeParents(const std::string &path)
{
    // Starts past a leading slash and makes each prefix that ends at a slash, ignoring the failure
    // on those that exist: for /tmp/d/a/f it makes /tmp, /tmp/d and /tmp/d/a.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
}

} // namespace

TempDir::TempDir()
{
    char pattern[] = "/tmp/telvo-test-XXXXXX";
    // mkdtemp fills in the X's of pattern in place and returns it, so root takes that name.
    root = mkdtemp(pattern);
}

TempDir::~TempDir()
{
    // Directories made unreadable by a test must be opened up before removal.
    nftw(root.c_str(), [](const char *p, const struct stat *s, int t, struct FTW *) {
        // Directories, including unreadable ones, get 0700 so that the deleting walk can enter
        // them and remove their entries.
        if (t == FTW_D || t == FTW_DNR)
            chmod(p, 0700);
        (void) s;
        return 0;
    }, 16, FTW_PHYS);
    // FTW_DEPTH visits the contents before their directory, so each directory is empty when it is
    // removed; FTW_PHYS removes links instead of following them.
    nftw(root.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
}

void TempDir::writeFile(const std::string &relative, const std::string &content, int mode) const
{
    std::string path = file(relative);
    makeParents(path);
    // Made 0600 and given mode only after the writing, so a read-only mode does not stop the
    // content from going in.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return;
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n <= 0)
            break;
        done += (size_t) n;
    }
    close(fd);
    chmod(path.c_str(), (mode_t) mode);
}

void TempDir::makeDir(const std::string &relative, int mode) const
{
    std::string path = file(relative);
    makeParents(path);
    mkdir(path.c_str(), (mode_t) mode);
    // chmod after mkdir sets mode exactly, since the umask narrows the mode that mkdir applies.
    chmod(path.c_str(), (mode_t) mode);
}

void TempDir::makeLink(const std::string &relative, const std::string &target) const
{
    std::string path = file(relative);
    makeParents(path);
    if (symlink(target.c_str(), path.c_str()) != 0)
        abort();
}

void TempDir::makeFifo(const std::string &relative) const
{
    std::string path = file(relative);
    makeParents(path);
    mkfifo(path.c_str(), 0644);
}

std::string workingDirectory()
{
    char path[PATH_MAX];
    return getcwd(path, sizeof path) != nullptr ? path : "";
}
