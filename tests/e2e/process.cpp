/*
 * Runs a command to its end in a forked child whose standard streams are scratch files, then
 * collects its exit status and both outputs. run is runPrepared with a prepare step that does
 * nothing. The child sets its streams, calls prepare, changes to folder and hands over to
 * execWith, which ends the child with 127 if the command cannot start.
 */
#include "process.h"

#include "scratch.h"
#include "text.h"

#include <fcntl.h>
#include <fstream>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

ProgramRun run(const std::vector<std::string> &command, const std::string &folder, const std::string &input,
               const std::vector<std::string> &environment)
{
    return runPrepared(command, folder, input, [] {}, environment);
}

ProgramRun runPrepared(const std::vector<std::string> &command, const std::string &folder, const std::string &input,
                       const std::function<void()> &prepare, const std::vector<std::string> &environment)
{
    const std::string in = scratchFile("in"), out = scratchFile("out"), err = scratchFile("err");
    // The temporary stream is flushed and closed at the end of this statement, so the whole input
    // is in the file before the child opens it.
    std::ofstream(in, std::ios::binary) << input;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(open(in.c_str(), O_RDONLY), STDIN_FILENO);
        dup2(open(out.c_str(), O_WRONLY | O_TRUNC), STDOUT_FILENO);
        dup2(open(err.c_str(), O_WRONLY | O_TRUNC), STDERR_FILENO);
        prepare();
        if (chdir(folder.c_str()) == 0)
            execWith(command, environment);
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ProgramRun r;
    // A child ended by a signal has no exit status, so -1 stands for it.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(out);
    r.err = readFile(err);
    return r;
}

void execWith(const std::vector<std::string> &command, const std::vector<std::string> &environment)
{
    for (const std::string &setting : environment)
        putenv(strdup(setting.c_str()));
    std::vector<char *> argv;
    for (const std::string &word : command)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}
