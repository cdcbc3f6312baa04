// Faults a person meets, on the real program: each ends with a clear outcome,
// never a hang, and leaves the terminal as it was found.

#include "scratch.h"
#include "screens.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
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
    const std::string folder = puzzleFolder(samplePuzzleText());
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
    const std::string folder = puzzleFolder(samplePuzzleText());
    Terminal t({program}, {}, folder, 24, 80, [] {
        dup2(STDOUT_FILENO, STDERR_FILENO);  // the complaint shows on the terminal
        close(STDOUT_FILENO);
    });
    EXPECT_TRUE(endsWithMessage(t, "sudoku-stepper: standard output: Bad file descriptor"));
}

TEST(Faults, TerminalHungUp)
{
    const std::string folder = puzzleFolder(samplePuzzleText());
    Terminal t(program, folder);
    ASSERT_TRUE(waitForStep(t, "step: 0"));
    t.hangUp();
    ASSERT_TRUE(t.waitForExit());
    EXPECT_TRUE(killedBy(t, SIGHUP));
}

TEST(Faults, SuspendedByCtrlZ)
{
    // Under a shell with job control, as a person runs it: Ctrl-Z stops it
    // and the shell gets its terminal back in the modes it left. The shell
    // then reads a line that never comes, so it outlives the test's checks.
    const std::string folder = puzzleFolder(samplePuzzleText());
    Terminal t({"bash", "-c", "set -m; \"$0\"; read", program}, {}, folder, 24, 80);
    ASSERT_TRUE(waitForStep(t, "step: 0"));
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
        const std::string folder = puzzleFolder(c.puzzle);
        if (c.directory) {
            unlink((folder + "/data4_6.txt").c_str());
            mkdir((folder + "/data4_6.txt").c_str(), 0700);
        }
        Terminal t(program, folder);
        EXPECT_TRUE(endsWithMessage(t, c.message, 30000)) << c.name;
        EXPECT_EQ(t.row(2), "") << c.name;
    }
}

TEST(Faults, PuzzleFileWithoutReadPermission)
{
    const std::string folder = puzzleFolder(samplePuzzleText());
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
    EXPECT_TRUE(endsWithMessage(t, "cannot open the file data4_6.txt!!"));
}

TEST(Faults, MegabytesOfTriplesAfterTheAnnouncedOnes)
{
    std::string puzzle = "1\n0,0,5\n";  // only the first triple is read
    while (puzzle.size() < 8u << 20)
        puzzle += "0,0,5\n";
    const std::string folder = puzzleFolder(puzzle);
    Terminal t(program, folder);
    ASSERT_TRUE(waitForStep(t, "step: 0", 30000));
    EXPECT_TRUE(endsByEscape(t));
}

TEST(Faults, OutputThatTakesNoMore)
{
    // As closed output ends: status 1 and a word on standard error.
    const struct {
        const char *name;
        void (*redirect)();
        const char *message;
    } cases[] = {
        {"over the file-size limit",
         [] {
             struct rlimit limit = {100, 100};
             setrlimit(RLIMIT_FSIZE, &limit);
             const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
             dup2(out, STDOUT_FILENO);
         },
         "sudoku-stepper: standard output: File too large"},
        {"full disk",
         [] {
             const int out = open("/dev/full", O_WRONLY);
             dup2(out, STDOUT_FILENO);
         },
         "sudoku-stepper: standard output: No space left on device"},
    };
    for (const auto &c : cases) {
        const std::string folder = puzzleFolder(samplePuzzleText());
        Terminal t({program}, {}, folder, 24, 80, c.redirect);
        EXPECT_TRUE(endsWithMessage(t, c.message)) << c.name;
    }
}

// Runs the program in folder with keys and output through pipes it gets
// non-blocking, as a caller may leave them. Each time the program sleeps in
// a wait, for keys or for room in its output pipe, a page of its output is
// read and a few more keys go in: its output pipe fills up now and then, and
// its keys run out as often. Returns what it wrote.
std::string throughNonBlockingPipes(const std::string &folder, const std::string &keys, int *status)
{
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return "";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        for (const int fd : {in[0], in[1], out[0], out[1]})
            close(fd);
        fcntl(STDIN_FILENO, F_SETFL, O_NONBLOCK);
        fcntl(STDOUT_FILENO, F_SETFL, O_NONBLOCK);
        if (chdir(folder.c_str()) == 0)
            execl(program.c_str(), program.c_str(), (char *)nullptr);
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    void (*const oldPipeHandler)(int) = signal(SIGPIPE, SIG_IGN);  // the program may end early
    std::string written;
    char page[4096];
    size_t sent = 0;
    bool ended = false;
    // A look every millisecond, for a minute at least.
    for (int look = 0; look < 60000 && !ended; ++look, poll(nullptr, 0, 1)) {
        ended = waitpid(pid, status, WNOHANG) == pid;
        if (ended || !sleepsInPoll(pid))
            continue;
        const ssize_t n = read(out[0], page, sizeof page);
        if (n > 0)
            written.append(page, (size_t)n);
        if (sent < keys.size()) {
            const ssize_t k = write(in[1], keys.data() + sent, std::min<size_t>(7, keys.size() - sent));
            sent += k > 0 ? (size_t)k : 0;
            if (sent == keys.size())
                close(in[1]);
        }
    }
    if (sent < keys.size())
        close(in[1]);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, status, 0);
    }
    fcntl(out[0], F_SETFL, 0);
    for (ssize_t n; (n = read(out[0], page, sizeof page)) > 0;)  // the rest, up to its end
        written.append(page, (size_t)n);
    close(out[0]);
    signal(SIGPIPE, oldPipeHandler);
    return written;
}

TEST(Faults, KeysAndOutputThroughNonBlockingPipes)
{
    const SampleRun s = sampleRun(program);
    int status = 0;
    const std::string expected = transcriptOf(program, s.folder, std::string(384, 'k'), &status);
    ASSERT_EQ(status, 0);
    const std::string got = throughNonBlockingPipes(s.folder, std::string(384, 'k'), &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto withoutSeconds = [](const std::string &text) { return text.substr(0, text.rfind(" found in")); };
    EXPECT_EQ(withoutSeconds(got), withoutSeconds(expected));
}

TEST(Faults, EndlessDigitsInThePuzzleFile)
{
    // A FIFO that never stops sending one number: once it is out of range
    // the verdict is known.
    const std::string folder = scratchFolder("puzzle");
    const std::string fifo = folder + "/data4_6.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        signal(SIGPIPE, SIG_IGN);
        const int fd = open(fifo.c_str(), O_WRONLY);
        const std::string start = "1\n0,0,";
        const std::string digits(4096, '7');
        if (write(fd, start.data(), start.size()) > 0)
            while (write(fd, digits.data(), digits.size()) > 0) {
            }
        _exit(0);
    }
    Terminal t(program, folder);
    EXPECT_TRUE(endsWithMessage(t, "The input configuration is invalid!", 10000));
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
}

}  // namespace
