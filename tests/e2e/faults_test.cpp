// Faults a person meets, on the real program: each ends with a clear outcome,
// never a hang, and leaves the terminal as it was found.

#include "screens.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string program = STEPPER_BINARY;

bool killedBy(const Terminal &t, int sig)
{
    return WIFSIGNALED(t.status) && WTERMSIG(t.status) == sig;
}

TEST(Faults, BrokenPipeOnStandardOutputDuringTheSearch)
{
    // Keys from the terminal, the board into a pipe whose reader goes away.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const std::string folder = folderWith(readFile(samplePuzzle));
    Terminal t({program}, {}, folder, 24, 80, [&] {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
    });
    close(pipeEnds[1]);
    char frame[4096];
    ASSERT_GT(read(pipeEnds[0], frame, sizeof frame), 0) << "the first step arrived";
    ASSERT_TRUE(t.waitUntil([&] { return t.echoOff(); })) << "waiting for a key";
    close(pipeEnds[0]);
    t.send("k");
    ASSERT_TRUE(t.waitForExit());
    EXPECT_TRUE(killedBy(t, SIGPIPE));
    EXPECT_TRUE(t.modesAsFound());
}

TEST(Faults, StandardOutputClosed)
{
    const std::string folder = folderWith(readFile(samplePuzzle));
    Terminal t({program}, {}, folder, 24, 80, [] {
        dup2(STDOUT_FILENO, STDERR_FILENO);  // the complaint shows on the terminal
        close(STDOUT_FILENO);
    });
    ASSERT_TRUE(t.waitForExit());
    EXPECT_TRUE(exitedWith(t, 1));
    EXPECT_EQ(t.row(1), "sudoku-stepper: standard output: Bad file descriptor");
    EXPECT_TRUE(t.modesAsFound());
}

TEST(Faults, TerminalHungUp)
{
    const std::string folder = folderWith(readFile(samplePuzzle));
    Terminal t(program, folder);
    ASSERT_TRUE(t.waitUntil([&] { return showsStep(t, "step: 0") && t.echoOff(); }));
    t.hangUp();
    ASSERT_TRUE(t.waitForExit());
    EXPECT_TRUE(killedBy(t, SIGHUP));
}

// The program's process id, as a child of the shell that runs it.
pid_t childOf(pid_t shell)
{
    const std::string children = readFile("/proc/" + std::to_string(shell) + "/task/" +
                                          std::to_string(shell) + "/children");
    return children.empty() ? -1 : (pid_t)std::stoi(children);
}

char processState(pid_t pid)
{
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t end = stat.rfind(')');
    return end == std::string::npos || end + 2 >= stat.size() ? '?' : stat[end + 2];
}

TEST(Faults, SuspendedByCtrlZ)
{
    // Under a shell with job control, as a person runs it: Ctrl-Z stops it
    // and the shell gets its terminal back in the modes it left.
    const std::string folder = folderWith(readFile(samplePuzzle));
    Terminal t({"bash", "-c", "set -m; \"$0\"; sleep 10", program}, {}, folder, 24, 80);
    ASSERT_TRUE(t.waitUntil([&] { return showsStep(t, "step: 0") && t.echoOff(); }));
    const pid_t stepper = childOf(t.pid);
    ASSERT_GT(stepper, 0);
    t.send("\x1a");
    ASSERT_TRUE(t.waitUntil([&] { return processState(stepper) == 'T'; }));
    EXPECT_TRUE(t.modesAsFound());
    kill(stepper, SIGKILL);
}

// Puzzle files that end the run before any board, whatever they hold.
TEST(Faults, PuzzleFilesThatCannotBeUsed)
{
    std::string large = "3\n0,0,5\n0,0,5\n0,0,5\n";  // a refused given and megabytes after it
    while (large.size() < 8u << 20)
        large += "8,8,9\n";
    std::string manyRefused = "1000000\n";  // a million triples, all read, the same one refused
    for (int i = 0; i < 1000000; ++i)
        manyRefused += "4,4,4\n";
    struct Case {
        const char *name;
        std::string puzzle;
        bool directory;
        const char *message;
    } cases[] = {
        {"directory", "", true, "cannot open the file data4_6.txt!!"},
        {"0 bytes", "", false, "The input configuration is invalid!"},
        {"count 2147483647, one triple", "2147483647\n0,0,5\n", false, "The input configuration is invalid!"},
        {"megabytes after a refused given", large, false, "The input configuration is invalid!"},
        {"a million triples", manyRefused, false, "The input configuration is invalid!"},
        {"binary noise", std::string("\x7f" "ELF\x01\x02\x00\xff\xfe", 9), false,
         "The input configuration is invalid!"},
    };
    for (const Case &c : cases) {
        const std::string folder = folderWith(c.puzzle);
        if (c.directory) {
            unlink((folder + "/data4_6.txt").c_str());
            mkdir((folder + "/data4_6.txt").c_str(), 0700);
        }
        Terminal t(program, folder);
        ASSERT_TRUE(t.waitForExit(30000)) << c.name;
        EXPECT_TRUE(exitedWith(t, 1)) << c.name;
        EXPECT_EQ(t.row(1), c.message) << c.name;
        EXPECT_EQ(t.row(2), "") << c.name;
        EXPECT_TRUE(t.modesAsFound()) << c.name;
    }
}

TEST(Faults, PuzzleFileWithoutReadPermission)
{
    const std::string folder = folderWith(readFile(samplePuzzle));
    chmod(folder.c_str(), 0755);
    chmod((folder + "/data4_6.txt").c_str(), 0);
    // Root reads any file, so the program runs as an ordinary user when the
    // tests run as root, from a copy that user can reach wherever the build is.
    const std::string copy = folder + "/sudoku-stepper";
    ASSERT_EQ(system(("cp '" + program + "' '" + copy + "'").c_str()), 0);
    Terminal t({copy}, {}, folder, 24, 80, [] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(126);
    });
    ASSERT_TRUE(t.waitForExit());
    EXPECT_TRUE(exitedWith(t, 1));
    EXPECT_EQ(t.row(1), "cannot open the file data4_6.txt!!");
    EXPECT_TRUE(t.modesAsFound());
}

TEST(Faults, MegabytesOfTriplesAfterTheAnnouncedOnes)
{
    std::string puzzle = "1\n0,0,5\n";  // only the first triple is read
    while (puzzle.size() < 8u << 20)
        puzzle += "0,0,5\n";
    const std::string folder = folderWith(puzzle);
    Terminal t(program, folder);
    ASSERT_TRUE(t.waitUntil([&] { return showsStep(t, "step: 0"); }, 30000));
    t.send("\x1b");
    ASSERT_TRUE(t.waitForExit());
    EXPECT_TRUE(exitedWith(t, 1));
    EXPECT_TRUE(t.modesAsFound());
}

}  // namespace
