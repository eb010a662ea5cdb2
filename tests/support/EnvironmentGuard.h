#ifndef TELVO_TESTS_SUPPORT_ENVIRONMENTGUARD_H
#define TELVO_TESTS_SUPPORT_ENVIRONMENTGUARD_H

#include <string>

// Keeps an environment variable as it was when the guard was made and puts
// it back when the guard goes, unset if it was unset, whatever was done to
// it meanwhile.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(const char *name);
    // Sets the variable to value for the life of the guard.
    EnvironmentGuard(const char *name, const std::string &value);
    ~EnvironmentGuard();

    EnvironmentGuard(const EnvironmentGuard &) = delete;
    EnvironmentGuard &operator=(const EnvironmentGuard &) = delete;

private:
    std::string name;
    bool wasSet;
    std::string saved;
};

#endif
