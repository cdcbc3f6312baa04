#ifndef TESTS_E2E_SHELL_H
#define TESTS_E2E_SHELL_H

// An interactive bash in a terminal, to run the program as a person does:
// as a job the shell stops, continues and signals.

#include "terminal.h"

#include <string>

struct Shell {
    Terminal t;
    explicit Shell(const std::string &folder);
    // The shell has the terminal and waits at its prompt for a command line.
    bool atPrompt() const;
    // Reads output until atPrompt holds; false after timeoutMs.
    bool waitForPrompt(int timeoutMs = 5000);
    void type(const std::string &line);
};

#endif
