/*
 * Records an environment variable's value, or the fact that it was unset, when the guard is made,
 * and restores that state in the destructor; the two-argument form records first, then sets.
 */
#include "support/EnvironmentGuard.h"

#include <cstdlib>

EnvironmentGuard::EnvironmentGuard(const char *name) : name(name)
{
    const char *value = getenv(name);
    wasSet = value != nullptr;
    if (wasSet)
        saved = value;
}

EnvironmentGuard::EnvironmentGuard(const char *name, const std::string &value) : EnvironmentGuard(name)
{
    setenv(name, value.c_str(), 1);
}

EnvironmentGuard::~EnvironmentGuard()
{
    if (wasSet)
        setenv(name.c_str(), saved.c_str(), 1);
    else
        unsetenv(name.c_str());
}
