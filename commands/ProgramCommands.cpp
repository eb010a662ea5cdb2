#include "commands/ProgramCommands.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "commands/CommandContext.h"
#include "commands/FirstWord.h"
#include "commands/ProcessRunner.h"
#include "dialogs/CDInformation.h"
#include "dialogs/CDQuestion.h"
#include "shell/globals.h"
#include "util/BuildConfig.h"
#include "util/Log.h"

namespace {

const char exitQuestion[] = "Really exit Telvo ???";
const char restartQuestion[] = "Restart Telvo ???";
const char restartProgram[] = "telvo";

const char aboutText[] =
    "Telvo " TELVO_VERSION "\n"
    "\n"
    "Telvo is free to use, to copy and to pass on, as long as\n"
    "this notice stays with every copy. It comes without any\n"
    "warranty: you use it at your own risk.\n"
    "\n"
    "Enjoy!\n";

// The new program gets the standard error this one was started with, so the
// log pipe of one run never reaches the next. Returns only when it did not
// start, after saying why in the log: nothing else would show.
void restartProgramNow()
{
    closeDisplayOnExec();
    fflush(stdout);
    int logPipe = fcntl(2, F_DUPFD_CLOEXEC, 0);
    if (startupStderr >= 0)
        dup2(startupStderr, 2);
    execlp(restartProgram, restartProgram, (char *) nullptr);
    int error = errno;
    if (logPipe >= 0) {
        dup2(logPipe, 2);
        close(logPipe);
    }
    logCallFailure("execlp", error);
}

} // namespace

int cmdExit(CommandContext *context)
{
    CDQuestion *question = new CDQuestion(context->title, exitQuestion);
    if (question->run() == dialogOk)
        exit(0);
    delete question;
    return 0;
}

int cmdRestart(CommandContext *context)
{
    CDQuestion *question = new CDQuestion(context->title, restartQuestion);
    if (question->run() == dialogOk)
        restartProgramNow();
    delete question;
    return 0;
}

int cmdLaunchBar(CommandContext *)
{
    XtUnmanageChild(workForm);
    return 0;
}

int cmdAbout(CommandContext *context)
{
    CDInformation information(context->title, aboutText);
    information.run();
    return 0;
}

int cmdReadDir(CommandContext *context)
{
    char *argv[shortArgvSize];
    int words = expandFirstWord(context, argv, shortArgvSize);
    if (words < 0)
        return -1;
    if (words > 0)
        activeListBox->cd(argv[0]);
    return 0;
}
