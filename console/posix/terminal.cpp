#include "terminal.h"

#include "output.h"
#include "screen.h"
#include "vt.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

static int started;
static int outputIsTty;
static int outputIsConsole;
static int inputIsTty;
static struct termios modesFound;
static struct termios rawModes;
static volatile sig_atomic_t rawWanted;  // from the first key wait on
static volatile sig_atomic_t rawActive;  // the terminal is in rawModes now
static volatile sig_atomic_t attributeInForce = DEFAULT_ATTRIBUTE;
static volatile sig_atomic_t sizeStale = 1;
static volatile sig_atomic_t eventPending;
static volatile sig_atomic_t cursorColumn;  // as of the last flush, for the way out
static int columnsSeen;
static int rowsSeen;
static int eventPipe[2] = {-1, -1};

static int inForeground(int fd)
{
    return tcgetpgrp(fd) == getpgrp();
}

// Async-signal-safe. The colours go back to the terminal's own even when a
// write was cut off inside a sequence; a line that holds the cursor is ended,
// so the shell's prompt starts on a line of its own; the modes go back as
// found. A background process leaves the modes alone (the shell owns them)
// and is not stopped by SIGTTOU on the way out.
static void undoTerminalChanges(void)
{
    sigset_t ttou, saved;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &saved);
    if (outputIsConsole)
        outputDirect(VT_CANCEL VT_DEFAULT_COLOURS, sizeof VT_CANCEL VT_DEFAULT_COLOURS - 1);
    if (outputIsTty && cursorColumn != 0) {
        outputDirect("\r\n", 2);
        cursorColumn = 0;
    }
    if (rawActive && inForeground(STDIN_FILENO)) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &modesFound);  // unread keys stay out of the shell
        rawActive = 0;
    }
    sigprocmask(SIG_SETMASK, &saved, nullptr);
}

static void noteCursor(void)
{
    if (outputIsTty)
        cursorColumn = screenCursorColumn();
}

static void undoAtExit(void)
{
    outputFinish();  // the program's last text goes out before the colours are reset
    noteCursor();
    undoTerminalChanges();
}

static void signalEvent(void)
{
    eventPending = 1;
    const int savedErrno = errno;
    if (eventPipe[1] >= 0 && write(eventPipe[1], "", 1) < 0) {
        // full already: one byte is as good as many
    }
    errno = savedErrno;
}

static void dieBySignal(int sig)
{
    undoTerminalChanges();
    signal(sig, SIG_DFL);
    raise(sig);  // delivered as the handler returns, so the shell sees this signal
}

static void handle(int sig, void (*handler)(int), int flags);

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
    handle(SIGTSTP, stopBySignal, SA_RESTART);
    errno = savedErrno;
}

static void noteContinue(int)
{
    signalEvent();
}

static void noteResize(int)
{
    sizeStale = 1;
    signalEvent();
}

static void handle(int sig, void (*handler)(int), int flags)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

static int ignoredAtStart(int sig)
{
    struct sigaction found = {};
    return sigaction(sig, nullptr, &found) == 0 && found.sa_handler == SIG_IGN;
}

// Handlers only for signals the caller did not ignore: under nohup or
// trap '' INT the user asked for them to be ignored.
static void handleUnlessIgnored(int sig, void (*handler)(int), int flags)
{
    if (!ignoredAtStart(sig))
        handle(sig, handler, flags);
}

static void openEventPipe(void)
{
    if (pipe(eventPipe) != 0) {
        eventPipe[0] = eventPipe[1] = -1;
        return;
    }
    for (const int fd : eventPipe) {
        fcntl(fd, F_SETFL, O_NONBLOCK);  // our own pipe, shared with nobody
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

static void installUndoHooks(void)
{
    atexit(undoAtExit);
    const int ending[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
    for (const int sig : ending)
        handleUnlessIgnored(sig, dieBySignal, SA_RESTART);
    handleUnlessIgnored(SIGTSTP, stopBySignal, SA_RESTART);
    // No restart: a key wait wakes up and serves the event at once.
    openEventPipe();
    handleUnlessIgnored(SIGCONT, noteContinue, 0);
    handleUnlessIgnored(SIGWINCH, noteResize, 0);
}

static int termIsDumb(void)
{
    const char *term = getenv("TERM");
    return term != nullptr && strcmp(term, "dumb") == 0;
}

void terminalStart(void)
{
    if (started)
        return;
    started = 1;
    // Over the file-size limit a write then fails with EFBIG, and the run
    // ends with a message, as it does for any output that takes no more.
    signal(SIGXFSZ, SIG_IGN);
    outputIsTty = isatty(STDOUT_FILENO);
    outputIsConsole = outputIsTty && !termIsDumb();
    inputIsTty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &modesFound) == 0;
    if (outputIsTty) {
        int columns, rows;
        terminalSize(&columns, &rows);
        screenStart(columns, rows);
    }
    outputStart(outputIsTty);
    if (outputIsTty || inputIsTty)
        installUndoHooks();
    else
        atexit(outputFinish);
}

int terminalOutputIsTty(void)
{
    return outputIsTty;
}

int terminalOutputIsConsole(void)
{
    return outputIsConsole;
}

int terminalInputIsTty(void)
{
    return inputIsTty;
}

int terminalInputIsOurs(void)
{
    return !inputIsTty || inForeground(STDIN_FILENO);
}

static void takeRawModes(void)
{
    if (!rawWanted || rawActive || !inForeground(STDIN_FILENO))
        return;
    rawActive = 1;  // before the change, so a signal in between still undoes it
    if (tcsetattr(STDIN_FILENO, TCSANOW, &rawModes) != 0)
        rawActive = 0;
}

void terminalRawInput(void)
{
    noteCursor();
    if (!inputIsTty || rawWanted)
        return;
    rawModes = modesFound;
    rawModes.c_lflag &= ~(tcflag_t)(ICANON | ECHO);
    rawModes.c_iflag &= ~(tcflag_t)IXON;  // Ctrl-S is a key, not a pause of our output
    rawModes.c_cc[VMIN] = 1;
    rawModes.c_cc[VTIME] = 0;
    rawWanted = 1;
    takeRawModes();
}

int terminalEventDescriptor(void)
{
    return eventPipe[0];
}

static void drawAgain(const char *bytes, size_t length)
{
    outputDirect(bytes, length);
}

void terminalServeEvents(void)
{
    if (!eventPending)
        return;
    eventPending = 0;
    char drained[64];
    while (eventPipe[0] >= 0 && read(eventPipe[0], drained, sizeof drained) > 0) {
    }
    if (inputIsTty) {
        // Whoever stopped us may have put the modes back as they were: a
        // continue in the foreground takes raw keys again.
        struct termios now;
        if (rawActive && tcgetattr(STDIN_FILENO, &now) == 0 && (now.c_lflag & (ICANON | ECHO)) != 0)
            rawActive = 0;
        takeRawModes();
    }
    if (outputIsConsole && inForeground(STDOUT_FILENO)) {
        int columns, rows;
        terminalSize(&columns, &rows);
        screenResize(columns, rows);
        screenRedraw(drawAgain);
    }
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
