#ifndef TELVO_TESTS_SUPPORT_TESTDATA_H
#define TELVO_TESTS_SUPPORT_TESTDATA_H

#include <cstddef>
#include <string>

// Text of exactly size bytes in numbered lines, so that a lost, repeated or
// moved piece shows when it is compared.
std::string numberedText(size_t size);

// Writes all of data to fd, as a command or the program itself would write
// it; fails the test when a write fails.
void writeAll(int fd, const std::string &data);

// The whole content of a file; "" when it cannot be read.
std::string fileContent(const std::string &path);

// The sample configuration of the source tree (config/telvorc), as the
// install puts it in place; "" when it cannot be read.
std::string sampleConfigurationText();

#endif
