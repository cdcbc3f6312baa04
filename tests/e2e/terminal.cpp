/*
 * Starts a command under forkpty with the modes a fresh pseudo-terminal has, and runs it in the
 * given folder with TERM set to xterm. Every byte read from the master goes both into output and
 * into a libvterm screen of the same size, which row, cell, cursor and the pen queries then read.
 * Reading only happens inside feed, which waitUntil and waitForExit drive, so the screen shows new
 * output only after one of those waits. modesAsFound and echoOff ask the master for the terminal's
 * current modes. The destructor kills and reaps a child that is still running.
 */
#include "terminal.h"

#include "process.h"
#include "text.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// The modes a new pseudo-terminal comes with: those of a terminal a user meets.
static struct termios freshModes()
{
    // A throwaway pty is opened only to read its default modes; if openpty fails, the modes stay
    // zeroed.
    int master, slave;
    struct termios modes = {};
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
        tcgetattr(slave, &modes);
        close(master);
        close(slave);
    }
    return modes;
}

Terminal::Terminal(const std::string &program, const std::string &folder, int rows, int columns)
    : Terminal(std::vector<std::string>{program}, {}, folder, rows, columns)
{
}

Terminal::Terminal(const std::vector<std::string> &command, const std::vector<std::string> &environment,
                   const std::string &folder, int rows, int columns, const std::function<void()> &beforeExec)
{
    // Kept before forking so that modesAsFound compares against the very modes the child started
    // with.
    modesFound = freshModes();
    struct winsize size = {};
    size.ws_row = (unsigned short)rows;
    size.ws_col = (unsigned short)columns;
    pid = forkpty(&master, nullptr, &modesFound, &size);
    if (pid == 0) {
        if (chdir(folder.c_str()) == 0) {
            setenv("TERM", "xterm", 1);
            if (beforeExec)
                beforeExec();
            execWith(command, environment);
        }
        // Reached in the child when chdir fails or the exec returns. _exit leaves the parent's
        // stdio buffers and exit handlers alone.
        _exit(127);
    }
    // The emulator gets the same rows and columns as the pty's window, decodes UTF-8, and starts
    // from a hard reset.
    vt = vterm_new(rows, columns);
    vterm_set_utf8(vt, 1);
    screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);
}

Terminal::~Terminal()
{
    // Kills only a child that waitpid reports as still running; once waitForExit has reaped it,
    // pid is -1 and this is skipped.
    if (pid > 0 && waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    if (master >= 0)
        close(master);
    if (vt != nullptr)
        vterm_free(vt);
}

void Terminal::send(const std::string &bytes)
{
    // A short write is only reported, not retried.
    if (write(master, bytes.data(), bytes.size()) != (ssize_t)bytes.size())
        perror("write to terminal");
}

bool Terminal::feed(int timeoutMs)
{
    // After hangUp there is nothing to read, so feed just sleeps and the waiting loops still run
    // out their timeouts.
    if (master < 0) {
        usleep((useconds_t)timeoutMs * 1000);
        return false;
    }
    struct pollfd readable = {master, POLLIN, 0};
    if (poll(&readable, 1, timeoutMs) <= 0)
        return false;
    char buffer[65536];
    // A single read of up to 64 KiB per call. An error or end of file means the program can write
    // nothing more.
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    output.append(buffer, (size_t)n);
    // The same bytes go to both, so output keeps the raw escape sequences that the emulator
    // interprets.
    vterm_input_write(vt, buffer, (size_t)n);
    return true;
}

bool Terminal::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    const long deadline = nowMs() + timeoutMs;
    while (!done()) {
        const long left = deadline - nowMs();
        if (left <= 0)
            return false;
        // Waits in slices of at most 20 ms, and feed returns as soon as bytes arrive, so done() is
        // checked after each read.
        feed((int)(left < 20 ? left : 20));
    }
    return true;
}

void Terminal::resize(int rows, int columns)
{
    // The emulator is resized first, then the kernel's window size is set, which makes the kernel
    // signal the foreground process group.
    vterm_set_size(vt, rows, columns);
    struct winsize size = {};
    size.ws_row = (unsigned short)rows;
    size.ws_col = (unsigned short)columns;
    ioctl(master, TIOCSWINSZ, &size);
}

void Terminal::hangUp()
{
    // The child is not reaped here. Afterwards feed only sleeps, the destructor skips close, and
    // tcgetattr on -1 fails, so modesAsFound and echoOff return false.
    close(master);
    master = -1;
}

bool Terminal::waitForExit(int timeoutMs)
{
    const long deadline = nowMs() + timeoutMs;
    // Output keeps being read while waiting, so a child blocked on a full pty buffer can still
    // finish and exit.
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (nowMs() > deadline)
            return false;
        feed(10);
    }
    // Marks the child as reaped, so the destructor does not try to kill it.
    pid = -1;
    // What it wrote last: the read that finds nothing more comes once every
    // process has closed the terminal and all it wrote has been read.
    for (long left = deadline - nowMs(); left > 0 && feed((int)left); left = deadline - nowMs()) {
    }
    return true;
}

std::string Terminal::row(int row) const
{
    int columns, rows;
    vterm_get_size(vt, &rows, &columns);
    std::string text;
    // Only the first code point of each cell is kept, cast to char, and an empty cell reads as a
    // space. On an all-blank row find_last_not_of gives npos, npos + 1 wraps to 0, and the result
    // is "".
    for (int c = 0; c < columns; ++c) {
        const VTermScreenCell got = cell(row, c + 1);
        text += got.chars[0] == 0 ? ' ' : (char)got.chars[0];
    }
    return text.erase(text.find_last_not_of(' ') + 1);
}

VTermScreenCell Terminal::cell(int row, int column) const
{
    VTermScreenCell got;
    // Turns the 1-based arguments into libvterm's 0-based position.
    vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &got);
    return got;
}

VTermPos Terminal::cursor() const
{
    VTermPos at;
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &at);
    return at;
}

bool Terminal::cursorAt(int row, int column) const
{
    const VTermPos at = cursor();
    // cursorAt(1, 1) holds when libvterm reports {0, 0}.
    return at.row == row - 1 && at.col == column - 1;
}

bool Terminal::modesAsFound() const
{
    struct termios now;
    if (tcgetattr(master, &now) != 0)
        return false;
    // Compares the four flag words and the control characters; the line speeds are not compared.
    return now.c_iflag == modesFound.c_iflag && now.c_oflag == modesFound.c_oflag &&
           now.c_cflag == modesFound.c_cflag && now.c_lflag == modesFound.c_lflag &&
           memcmp(now.c_cc, modesFound.c_cc, sizeof now.c_cc) == 0;
}

bool Terminal::echoOff() const
{
    struct termios now;
    // Also false when the modes cannot be read, for example after hangUp.
    return tcgetattr(master, &now) == 0 && (now.c_lflag & ECHO) == 0;
}

bool Terminal::penIsDefault() const
{
    VTermValue foreground, background;
    VTermState *state = vterm_obtain_state(vt);
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foreground);
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &background);
    // Reads the pen that the emulator's state will use for the next character, not the colours of
    // any cell already drawn.
    return VTERM_COLOR_IS_DEFAULT_FG(&foreground.color) && VTERM_COLOR_IS_DEFAULT_BG(&background.color);
}

bool isDefaultColours(const VTermScreenCell &cell)
{
    return VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) && VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
}

bool isBrightGreenOnBlack(const VTermScreenCell &cell)
{
    // Both colours must be palette-indexed; a colour given as RGB never matches, even when it
    // looks the same.
    return VTERM_COLOR_IS_INDEXED(&cell.fg) && cell.fg.indexed.idx == 10 &&
           VTERM_COLOR_IS_INDEXED(&cell.bg) && cell.bg.indexed.idx == 0;
}
