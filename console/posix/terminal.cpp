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
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

// The modes of one terminal: as found at start, as the run wants them, and
// whether ours are in force. Keys are one terminal's, the screen another's
// when the two are not the same device.
struct Modes {
    int fd;
    int wanting;  // the run has modes of its own for this terminal
    struct termios found;
    struct termios wanted;
    volatile sig_atomic_t taken;  // read by the signal handlers
};

static int started;
static int rawKeys;           // from the first key wait on
static int seenInBackground;  // the keys were the shell's at the last look
static int outputIsTty;
static int cursorCanBePlaced;
static int inputIsTty;
static Modes keyboard = {STDIN_FILENO, 0, {}, {}, 0};
static Modes display = {STDOUT_FILENO, 0, {}, {}, 0};
static int columnsSeen;
static int rowsSeen;
static int eventPipe[2] = {-1, -1};

// What the signal handlers read or write.
static volatile sig_atomic_t sizeStale = 1;
static volatile sig_atomic_t eventPending;
static volatile sig_atomic_t cursorColumn;  // as of the last flush, for the way out
// Written on a signal's way out to leave the cursor below the program's text.
static char leaveBytes[VT_SEQUENCE_MAX + 2];
static volatile sig_atomic_t leaveLength;

// The output modes the layer and its screen model rely on: a line feed
// returns the carriage too.
static const tcflag_t outputModes = OPOST | ONLCR;

// A terminal that names no foreground has no job control to respect: one
// that is not our controlling terminal (started by setsid, say), or one that
// has been hung up. It is as good as our own, and reading it then tells a
// job left in the background that its terminal has gone.
static int inForeground(int fd)
{
    const int savedErrno = errno;
    const pid_t group = tcgetpgrp(fd);
    const int ours = group == getpgrp() || group < 0;
    errno = savedErrno;
    return ours;
}

// Async-signal-safe.
static void giveModesBack(Modes *m, int when)
{
    if (m->taken && inForeground(m->fd)) {
        tcsetattr(m->fd, when, &m->found);
        m->taken = 0;
    }
}

// Async-signal-safe. The colours go back to the terminal's own even when a
// write was cut off inside a sequence (a program that wrote nothing leaves
// the terminal's output alone); a line that holds the cursor is ended,
// so the shell's prompt starts on a line of its own; the modes go back as
// found. A background process leaves the modes alone (the shell owns them)
// and is not stopped by SIGTTOU on the way out.
static void undoTerminalChanges(void)
{
    sigset_t ttou, saved;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &saved);
    if (cursorCanBePlaced && outputWritten())
        outputDirect(VT_CANCEL VT_DEFAULT_COLOURS, sizeof VT_CANCEL VT_DEFAULT_COLOURS - 1);
    if (outputIsTty && cursorColumn != 0) {
        outputDirect("\r\n", 2);
        cursorColumn = 0;
    }
    giveModesBack(&display, TCSADRAIN);
    giveModesBack(&keyboard, TCSAFLUSH);  // unread keys stay out of the shell
    sigprocmask(SIG_SETMASK, &saved, nullptr);
}

// Our modes, when they are wanted and not in force, and we are in the
// foreground; someone who stopped us may have put the found ones back.
static void takeModes(Modes *m)
{
    if (!m->wanting || !inForeground(m->fd))
        return;
    struct termios now;
    if (m->taken && tcgetattr(m->fd, &now) == 0 && now.c_lflag == m->wanted.c_lflag &&
        now.c_oflag == m->wanted.c_oflag && now.c_iflag == m->wanted.c_iflag)
        return;
    m->taken = 1;  // before the change, so a signal in between still undoes it
    if (tcsetattr(m->fd, TCSANOW, &m->wanted) != 0)
        m->taken = 0;
}

static void takeAllModes(void)
{
    takeModes(&display);
    takeModes(&keyboard);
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

// Async-signal-safe. Only in the foreground: the screen is the shell's otherwise.
static void leaveBelowText(void)
{
    if (leaveLength > 0 && cursorCanBePlaced && inForeground(STDOUT_FILENO)) {
        outputDirect(leaveBytes, (size_t)leaveLength);
        cursorColumn = 0;
    }
}

static void dieBySignal(int sig)
{
    leaveBelowText();
    undoTerminalChanges();
    signal(sig, SIG_DFL);
    raise(sig);  // delivered as the handler returns, so the shell sees this signal
}

static void handle(int sig, void (*handler)(int));
static void handleStop(void);

// terminalStopsCutWrites: the stop's handler does not restart what it cut.
static volatile sig_atomic_t stopsCut;

// Coming back from the stop is served as a continue is, so the modes are
// taken and the screen drawn again even where SIGCONT has no handler of ours.
static void stopBySignal(int)
{
    const int savedErrno = errno;
    leaveBelowText();
    undoTerminalChanges();
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the process stops here until continued
    handleStop();
    signalEvent();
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

static void handleWith(int sig, void (*handler)(int), int flags)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

// Interrupted calls restart: opening or reading the puzzle file must not
// fail because a window was resized. A key wait wakes up through the event
// pipe instead.
static void handle(int sig, void (*handler)(int))
{
    handleWith(sig, handler, SA_RESTART);
}

static void handleStop(void)
{
    handleWith(SIGTSTP, stopBySignal, stopsCut ? 0 : SA_RESTART);
}

static int ignoredAtStart(int sig)
{
    struct sigaction found = {};
    return sigaction(sig, nullptr, &found) == 0 && found.sa_handler == SIG_IGN;
}

// Handlers only for signals the caller did not ignore: under nohup or
// trap '' INT the user asked for them to be ignored.
static void handleUnlessIgnored(int sig, void (*handler)(int))
{
    if (!ignoredAtStart(sig))
        handle(sig, handler);
}

// Above the standard streams: with one of them closed at start, a descriptor
// of ours must not be taken for it.
static int moveAboveStandardStreams(int fd)
{
    if (fd > STDERR_FILENO)
        return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    return moved;
}

static void openEventPipe(void)
{
    int ends[2];
    if (pipe(ends) != 0)
        return;
    for (int i = 0; i < 2; ++i) {
        eventPipe[i] = moveAboveStandardStreams(ends[i]);
        fcntl(eventPipe[i], F_SETFL, O_NONBLOCK);  // our own pipe, shared with nobody
        fcntl(eventPipe[i], F_SETFD, FD_CLOEXEC);
    }
    if (eventPipe[0] < 0 || eventPipe[1] < 0) {
        close(eventPipe[0]);
        close(eventPipe[1]);
        eventPipe[0] = eventPipe[1] = -1;
    }
}

static void installUndoHooks(void)
{
    atexit(undoAtExit);
    const int ending[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
    for (const int sig : ending)
        handleUnlessIgnored(sig, dieBySignal);
    if (!ignoredAtStart(SIGTSTP))
        handleStop();
    openEventPipe();
    handleUnlessIgnored(SIGCONT, noteContinue);
    handleUnlessIgnored(SIGWINCH, noteResize);
}

// Terminals that cannot place the cursor get the plain text a pipe gets.
static int termPlacesCursor(void)
{
    const char *term = getenv("TERM");
    const char *const cannot[] = {"dumb", "cons25", "emacs"};
    for (const char *name : cannot)
        if (term != nullptr && strcmp(term, name) == 0)
            return 0;
    return 1;
}

static int sameDevice(int a, int b)
{
    struct stat first, second;
    return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_rdev == second.st_rdev;
}

// The modes found, and the output modes the screen relies on when the
// terminal was left without them (stty -onlcr, say).
static void noteModes(void)
{
    inputIsTty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &keyboard.found) == 0;
    keyboard.wanted = keyboard.found;
    const int displayModesKnown = outputIsTty && tcgetattr(STDOUT_FILENO, &display.found) == 0;
    if (!displayModesKnown || (display.found.c_oflag & outputModes) == outputModes)
        return;
    // One device: its modes are kept as the keyboard's.
    const int displayIsKeyboard = inputIsTty && sameDevice(STDIN_FILENO, STDOUT_FILENO);
    Modes *const m = displayIsKeyboard ? &keyboard : &display;
    m->wanted = m->found;
    m->wanted.c_oflag |= outputModes;
    m->wanting = 1;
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
    cursorCanBePlaced = outputIsTty && termPlacesCursor();
    noteModes();
    if (outputIsTty) {
        int columns, rows;
        terminalSize(&columns, &rows);
        screenStart(columns, rows);
    }
    outputStart(outputIsTty, cursorCanBePlaced);
    if (outputIsTty || inputIsTty)
        installUndoHooks();
    else
        atexit(outputFinish);
    takeAllModes();
}

int terminalCursorCanBePlaced(void)
{
    return cursorCanBePlaced;
}

int terminalInputIsTty(void)
{
    return inputIsTty;
}

int terminalInputIsOurs(void)
{
    const int ours = !inputIsTty || inForeground(STDIN_FILENO);
    seenInBackground = !ours;
    return ours;
}

void terminalRawInput(void)
{
    noteCursor();
    if (!inputIsTty || rawKeys)
        return;
    rawKeys = 1;
    keyboard.wanted.c_lflag &= ~(tcflag_t)(ICANON | ECHO);
    keyboard.wanted.c_iflag &= ~(tcflag_t)IXON;  // Ctrl-S is a key, not a pause of our output
    keyboard.wanted.c_cc[VMIN] = 1;
    keyboard.wanted.c_cc[VTIME] = 0;
    keyboard.wanting = 1;
    takeModes(&keyboard);
}

int terminalEventDescriptor(void)
{
    return eventPipe[0];
}

// `fg` sends no SIGCONT to a job that runs in the background already (started
// with &, or continued from outside): the move to the foreground is an event
// of its own.
static int backInForeground(void)
{
    if (!seenInBackground || !inForeground(STDIN_FILENO))
        return 0;
    seenInBackground = 0;
    return 1;
}

int terminalServeEvents(void)
{
    if (!backInForeground() && !eventPending)
        return 0;
    eventPending = 0;
    char drained[64];
    while (eventPipe[0] >= 0 && read(eventPipe[0], drained, sizeof drained) > 0) {
    }
    takeAllModes();
    if (!outputIsTty || !inForeground(STDOUT_FILENO))
        return 0;
    if (cursorCanBePlaced) {
        int columns, rows;
        terminalSize(&columns, &rows);
        screenResize(columns, rows);
        screenRedraw(outputDirect);
    }
    return 1;
}

int terminalOutputIsOurs(void)
{
    return !outputIsTty || inForeground(STDOUT_FILENO);
}

void terminalStopsCutWrites(void)
{
    struct sigaction now = {};
    stopsCut = 1;
    if (sigaction(SIGTSTP, nullptr, &now) == 0 && now.sa_handler == stopBySignal)
        handleStop();
}

void terminalLeaveBelow(int row)
{
    leaveLength = 0;  // while the bytes change, a signal writes none
    if (row <= 0)
        return;
    int columns, rows;
    terminalSize(&columns, &rows);
    int length = vtCursorTo(leaveBytes, 1, row < rows ? row + 1 : rows);
    if (row >= rows) {
        leaveBytes[length++] = '\r';
        leaveBytes[length++] = '\n';
    }
    leaveLength = length;
}

void terminalSize(int *columns, int *rows)
{
    if (sizeStale) {
        sizeStale = 0;  // before the read, so a resize during it is not lost
        struct winsize size = {};
        const int known = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0;
        // A console's sizes are 16-bit signed: one size for every user, clamped here.
        const int largest = 32767;
        columnsSeen = !known ? 80 : size.ws_col < largest ? size.ws_col : largest;
        rowsSeen = !known ? 24 : size.ws_row < largest ? size.ws_row : largest;
    }
    *columns = columnsSeen;
    *rows = rowsSeen;
}
