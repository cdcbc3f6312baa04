#include "terminal.h"

#include "vt.h"

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

static int started;
static int outputIsTty;
static int inputIsTty;
static struct termios modesFound;
static struct termios rawModes;
static volatile sig_atomic_t rawActive;
static volatile sig_atomic_t attributeInForce = DEFAULT_ATTRIBUTE;
static volatile sig_atomic_t sizeStale = 1;
static int columnsSeen;
static int rowsSeen;

// Large enough for any frame, so a step reaches the terminal in one write.
static char outputBuffer[1 << 16];
static char inputBuffer[1 << 12];

static void writeAll(const char *text, size_t length)
{
    while (length > 0) {
        const ssize_t n = write(STDOUT_FILENO, text, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text += n;
        length -= (size_t)n;
    }
}

// Async-signal-safe: only write and tcsetattr.
static void undoTerminalChanges(void)
{
    if (outputIsTty && attributeInForce != DEFAULT_ATTRIBUTE)
        writeAll(VT_DEFAULT_COLOURS, sizeof VT_DEFAULT_COLOURS - 1);
    if (rawActive)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &modesFound);  // unread keys stay out of the shell
}

static void redoTerminalChanges(void)
{
    if (rawActive)
        tcsetattr(STDIN_FILENO, TCSANOW, &rawModes);
    if (outputIsTty && attributeInForce != DEFAULT_ATTRIBUTE) {
        char sequence[VT_SEQUENCE_MAX];
        writeAll(sequence, (size_t)vtColours(sequence, (unsigned)attributeInForce));
    }
}

static void undoAtExit(void)
{
    fflush(stdout);  // the program's last text goes out before the colours are reset
    undoTerminalChanges();
}

static void handle(int sig, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

static void dieBySignal(int sig)
{
    undoTerminalChanges();
    signal(sig, SIG_DFL);
    raise(sig);  // delivered as the handler returns, so the shell sees this signal
}

static void stopBySignal(int)
{
    const int savedErrno = errno;
    undoTerminalChanges();
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the process stops here until continued
    handle(SIGTSTP, stopBySignal);
    redoTerminalChanges();
    errno = savedErrno;
}

static void noteResize(int)
{
    sizeStale = 1;
}

static void installUndoHooks(void)
{
    atexit(undoAtExit);
    const int ending[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
    for (const int sig : ending)
        handle(sig, dieBySignal);
    handle(SIGTSTP, stopBySignal);
    handle(SIGWINCH, noteResize);
}

void terminalStart(void)
{
    if (started)
        return;
    started = 1;
    setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    setvbuf(stdin, inputBuffer, _IOFBF, sizeof inputBuffer);
    outputIsTty = isatty(STDOUT_FILENO);
    inputIsTty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &modesFound) == 0;
    if (outputIsTty || inputIsTty)
        installUndoHooks();
}

int terminalOutputIsTty(void)
{
    return outputIsTty;
}

int terminalInputIsTty(void)
{
    return inputIsTty;
}

void terminalRawInput(void)
{
    if (rawActive || !inputIsTty)
        return;
    rawModes = modesFound;
    rawModes.c_lflag &= ~(tcflag_t)(ICANON | ECHO);
    rawModes.c_iflag &= ~(tcflag_t)IXON;  // Ctrl-S is a key, not a pause of our output
    rawModes.c_cc[VMIN] = 1;
    rawModes.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &rawModes) == 0)
        rawActive = 1;
}

unsigned terminalAttribute(void)
{
    return (unsigned)attributeInForce;
}

void terminalSetAttribute(unsigned attribute)
{
    attributeInForce = (sig_atomic_t)attribute;
}

void terminalSize(int *columns, int *rows)
{
    if (sizeStale) {
        sizeStale = 0;  // before the read, so a resize during it is not lost
        struct winsize size = {};
        const int known = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0;
        columnsSeen = known ? size.ws_col : 80;  // a terminal that cannot tell: the usual size
        rowsSeen = known ? size.ws_row : 24;
    }
    *columns = columnsSeen;
    *rows = rowsSeen;
}
