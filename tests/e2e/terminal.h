#ifndef TESTS_E2E_TERMINAL_H
#define TESTS_E2E_TERMINAL_H

// The built program in a pseudo-terminal, its output read back through a
// real terminal emulator (libvterm): what a person would see, cell by cell.

#include <functional>
#include <string>
#include <sys/types.h>
#include <termios.h>
#include <vector>
#include <vterm.h>

struct Terminal {
    pid_t pid = -1;
    int master = -1;
    VTerm *vt = nullptr;
    VTermScreen *screen = nullptr;
    struct termios modesFound = {};  // the terminal's modes before the program ran
    int status = 0;                  // wait status once exited
    std::string output;              // every byte the program wrote, as read

    // Starts the program in folder on a terminal of rows x columns.
    Terminal(const std::string &program, const std::string &folder, int rows = 24, int columns = 80);
    // The same for a command line, with NAME=value settings added to the
    // environment; beforeExec runs in the child, on the terminal, just before
    // the program starts (to redirect a stream, say).
    Terminal(const std::vector<std::string> &command, const std::vector<std::string> &environment,
             const std::string &folder, int rows, int columns,
             const std::function<void()> &beforeExec = nullptr);
    ~Terminal();
    // It owns a process, a descriptor and an emulator: one owner only.
    Terminal(const Terminal &) = delete;
    Terminal &operator=(const Terminal &) = delete;

    void send(const std::string &bytes);
    // Reads output until done() holds; false after timeoutMs without it.
    bool waitUntil(const std::function<bool()> &done, int timeoutMs = 5000);
    // Reads output until the program has exited; false after timeoutMs.
    bool waitForExit(int timeoutMs = 5000);
    // Gives the terminal a new size, as a window resized by the user.
    void resize(int rows, int columns);
    // Closes the terminal's master side, as when a terminal window is closed.
    void hangUp();

    std::string row(int row) const;  // 1-based, trailing blanks removed
    VTermScreenCell cell(int row, int column) const;  // both 1-based
    VTermPos cursor() const;         // 0-based, as libvterm keeps it
    bool cursorAt(int row, int column) const;  // 1-based
    bool modesAsFound() const;
    bool echoOff() const;            // the program has taken the keyboard
    bool penIsDefault() const;       // colours in force are the terminal's own

private:
    // Reads what the program wrote, waiting up to timeoutMs for it; false
    // when nothing came, or nothing more ever will.
    bool feed(int timeoutMs);
};

bool isDefaultColours(const VTermScreenCell &cell);
bool isBrightGreenOnBlack(const VTermScreenCell &cell);

#endif
