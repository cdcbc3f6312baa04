// Key-to-frame latency in a pseudo-terminal: the time from writing a key to
// the master side until the whole next frame has been read back.
//
//   latency PROGRAM FOLDER STEPS      prints one latency in microseconds a line

#include "clock.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

static double nowUs()
{
    return secondsNow() * 1e6;
}

static const std::string separator = " ---+---+---+---+---+---+---+---+---+---+";

// Reads until the frame of step `step` is whole: its step line and the nine
// separators of its board.
static bool readFrame(int master, int step)
{
    const std::string stepLine = "step: " + std::to_string(step);
    std::string seen;
    char buffer[65536];
    for (;;) {
        const size_t at = seen.find(stepLine);
        if (at != std::string::npos) {
            int separators = 0;
            for (size_t s = seen.find(separator, at); s != std::string::npos; s = seen.find(separator, s + 1))
                ++separators;
            if (separators >= 9)
                return true;
        }
        struct pollfd p = {master, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0)
            return false;
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        seen.append(buffer, (size_t)n);
    }
}

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: latency PROGRAM FOLDER STEPS\n");
        return 2;
    }
    const int steps = atoi(argv[3]);
    struct winsize size = {};
    size.ws_row = 24;
    size.ws_col = 80;
    int master;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        if (chdir(argv[2]) == 0)
            execl(argv[1], argv[1], (char *)nullptr);
        _exit(127);
    }
    if (!readFrame(master, 0))
        return 1;
    for (int step = 1; step <= steps; ++step) {
        struct termios modes;
        while (tcgetattr(master, &modes) == 0 && (modes.c_lflag & ECHO))
            usleep(100);  // the program has not taken the keyboard yet
        const double start = nowUs();
        if (write(master, "k", 1) != 1 || !readFrame(master, step))
            return 1;
        printf("%.1f\n", nowUs() - start);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 0;
}
