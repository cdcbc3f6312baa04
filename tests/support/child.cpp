/*
 * Runs a function in a forked child whose stdout goes to a scratch file, then returns what it
 * wrote and how it ended; withoutMarkers strips the bracketed markers from such a transcript to
 * leave the readable text.
 */
#include "child.h"

#include "scratch.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

ChildRun runInChild(const std::function<int()> &body)
{
    const std::string path = scratchFile("out");
    const int fd = open(path.c_str(), O_WRONLY);
    // Flushing before the fork stops output still buffered in the parent from being written a
    // second time by the child.
    fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fd, STDOUT_FILENO);
        exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(fd);
    ChildRun run;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(path);
    unlink(path.c_str());
    return run;
}

std::string withoutMarkers(const std::string &transcript)
{
    std::string plain;
    bool inMarker = false;  // the program's own text never holds '['
    for (const char c : transcript) {
        if (inMarker)
            inMarker = c != ']';
        else if (c == '[')
            inMarker = true;
        else
            plain += c;
    }
    return plain;
}
