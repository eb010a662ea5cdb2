#ifndef TELVO_TESTS_SUPPORT_VIEWPIPE_H
#define TELVO_TESTS_SUPPORT_VIEWPIPE_H

// A pipe standing in for a synchronous command's output, set up as SYNC sets
// it up: the output view opened, viewFd the pipe's non-blocking read end. When
// it goes, viewFd is -1 again, both ends are closed and the view is closed.
class ViewPipe {
public:
    ViewPipe();
    ~ViewPipe();

    ViewPipe(const ViewPipe &) = delete;
    ViewPipe &operator=(const ViewPipe &) = delete;

    // Where the test writes what the command would.
    int writeEnd() const { return fds[1]; }

private:
    int fds[2];
};

#endif
