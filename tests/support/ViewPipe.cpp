/*
 * Sets up and tears down the pipe that stands in for a synchronous command's output.
 */
#include "support/ViewPipe.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "shell/View.h"
#include "shell/globals.h"

ViewPipe::ViewPipe() : fds{-1, -1}
{
    EXPECT_EQ(pipe(fds), 0);
    // The read end is non-blocking, so reading viewFd dry returns instead of waiting.
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    outputView.open(True);
    viewFd = fds[0];
}

ViewPipe::~ViewPipe()
{
    viewFd = -1;
    close(fds[0]);
    close(fds[1]);
    closeViewCallback(nullptr, nullptr, nullptr);
}
