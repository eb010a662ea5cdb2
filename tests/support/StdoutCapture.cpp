/*
 * Points descriptor 1 at a temporary file while body runs, then reads the file back; stdout is
 * flushed on both sides so that stdio's buffer lands where it was written.
 */
#include "support/StdoutCapture.h"

#include <cstdio>
#include <unistd.h>

std::string captureStdout(const std::function<void()> &body)
{
    std::string output;
    FILE *capture = tmpfile();
    if (capture == nullptr)
        return "(no temporary file)";
    fflush(stdout);
    int saved = dup(1);
    dup2(fileno(capture), 1);
    body();
    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    rewind(capture);
    int c;
    while ((c = fgetc(capture)) != EOF)
        output += (char) c;
    fclose(capture);
    return output;
}
