/*
 * Builds and reads test data: numbered filler text, a write loop that fails the test on a bad
 * write, whole-file reads, and the sample configuration found from this source file's own path.
 */
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

std::string numberedText(size_t size)
{
    std::string text;
    // Whole lines are added until the text reaches size, and the resize then cuts the last line,
    // so the text can end mid-line; size 0 gives "".
    for (int line = 0; text.size() < size; line++)
        text += "line " + std::to_string(line) + " of the test text\n";
    text.resize(size);
    return text;
}

void writeAll(int fd, const std::string &data)
{
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = write(fd, data.data() + sent, data.size() - sent);
        // ASSERT_GT returns only from this void function, so the calling test keeps running after
        // a failed write.
        ASSERT_GT(n, 0) << strerror(errno);
        sent += (size_t) n;
    }
}

std::string fileContent(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string sampleConfigurationText()
{
    std::string source = __FILE__;
    // The tree root is everything before /tests/support/ in the path this file was compiled from.
    std::string root = source.substr(0, source.rfind("/tests/support/"));
    return fileContent(root + "/config/telvorc");
}
