/* A display whose server accepts every connection and never answers, as a
 * stalled remote display does: a client waits in its first read for ever.
 *   silent-display [SECONDS]
 * Claims a free display number as X servers do (the lock file /tmp/.X<n>-lock,
 * so that no test server takes it meanwhile), listens on /tmp/.X11-unix/X<n>,
 * prints <n> on a line of its own once it listens, and then "accepted" for
 * each connection, which it holds open without a word. It ends by itself
 * after SECONDS (default 120), when its parent ends, or on SIGTERM, SIGHUP or
 * SIGINT, and removes its socket and lock file then.
 * Exit status: 0 when ended, 1 on a bad argument, 2 when no number was free. */
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

static char lockPath[64];
static char socketPath[sizeof(((struct sockaddr_un *) 0)->sun_path)];

static void cleanUp(int signal)
{
    (void) signal;
    unlink(socketPath);
    unlink(lockPath);
    _exit(0);
}

/* The listening socket of display number, or -1 when the number is taken. */
static int claim(int number)
{
    snprintf(lockPath, sizeof lockPath, "/tmp/.X%d-lock", number);
    int lock = open(lockPath, O_WRONLY | O_CREAT | O_EXCL, 0444);
    if (lock < 0)
        return -1;
    char pid[16];
    int length = snprintf(pid, sizeof pid, "%10d\n", (int) getpid());
    if (write(lock, pid, (size_t) length) != length) {
        close(lock);
        unlink(lockPath);
        return -1;
    }
    close(lock);
    struct sockaddr_un address;
    memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    snprintf(socketPath, sizeof socketPath, "/tmp/.X11-unix/X%d", number);
    strcpy(address.sun_path, socketPath);
    int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listening < 0 || bind(listening, (struct sockaddr *) &address, sizeof address) != 0 ||
        listen(listening, 16) != 0) {
        if (listening >= 0)
            close(listening);
        socketPath[0] = '\0';
        unlink(lockPath);
        return -1;
    }
    return listening;
}

int main(int argc, char **argv)
{
    unsigned seconds = 120;
    if (argc > 2 || (argc == 2 && (seconds = (unsigned) atoi(argv[1])) == 0))
        return 1;
    struct sigaction ending;
    memset(&ending, 0, sizeof ending);
    ending.sa_handler = cleanUp;
    sigaction(SIGTERM, &ending, NULL);
    sigaction(SIGHUP, &ending, NULL);
    sigaction(SIGINT, &ending, NULL);
    sigaction(SIGALRM, &ending, NULL);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() == 1)
        return 0;
    alarm(seconds);
    mkdir("/tmp/.X11-unix", 01777);

    /* Far from the numbers that servers take first. */
    srand((unsigned) (time(NULL) ^ getpid()));
    int listening = -1;
    int number = 0;
    for (int tries = 0; tries < 50 && listening < 0; tries++) {
        number = 30200 + rand() % 2000;
        listening = claim(number);
    }
    if (listening < 0)
        return 2;
    printf("%d\n", number);
    fflush(stdout);
    for (;;) {
        int connection = accept(listening, NULL, NULL);
        if (connection < 0)
            continue;
        printf("accepted\n");
        fflush(stdout);
    }
}
