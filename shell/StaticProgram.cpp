// Linked into telvo-static only: what a program linked statically against
// the C library needs to run like the shared one.
#include <nss.h>

// Xlib loads libXcursor.so with dlopen the first time it makes a cursor (the
// busy cursor); in this static program that library brings a second C library
// and Xlib of its own, whose heap corrupts ours. Refusing the load leaves
// Xlib with the core cursor font, which is all the watch cursor needs.
extern "C" void *dlopen(const char *, int)
{
    return nullptr;
}

namespace {

// The static program cannot use the system's name-service modules: they are
// built for the shared C library and crash when loaded into this one (for a
// user or an owner not in /etc/passwd). Names come from the files. Set before
// main and before any global object is made, so that no lookup comes first.
__attribute__((constructor(101))) void lookUpNamesInFiles()
{
    __nss_configure_lookup("passwd", "files");
    __nss_configure_lookup("group", "files");
    __nss_configure_lookup("hosts", "files dns");
}

} // namespace
