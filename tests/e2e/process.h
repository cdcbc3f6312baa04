#ifndef TESTS_E2E_PROCESS_H
#define TESTS_E2E_PROCESS_H

// A program run to its end with files for its streams, as a shell runs
// `cd folder && command < input > out 2> err`.

#include <functional>
#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;  // exit status; -1 when ended by a signal
    std::string out, err;
};

// The command in folder, input on standard input, with extra NAME=value settings.
ProgramRun run(const std::vector<std::string> &command, const std::string &folder, const std::string &input = "",
               const std::vector<std::string> &environment = {});

// The same, with prepare called in the child just before the command starts,
// once its streams are set: to close or replace one, or to set a limit.
ProgramRun runPrepared(const std::vector<std::string> &command, const std::string &folder, const std::string &input,
                       const std::function<void()> &prepare, const std::vector<std::string> &environment = {});

// In a forked child: the settings added to the environment, then the command
// started in place of the child (which ends with 127 if it cannot be).
[[noreturn]] void execWith(const std::vector<std::string> &command, const std::vector<std::string> &environment);

#endif
