#ifndef TELVO_SHELL_FALLBACKRESOURCES_H
#define TELVO_SHELL_FALLBACKRESOURCES_H

#include <X11/Intrinsic.h>

// The 34 resources used when no app-defaults file for "Telvo" is found.
extern String fallbackResources[];

#endif
