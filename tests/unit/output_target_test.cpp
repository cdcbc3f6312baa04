// Where -o writes, in-process: what each kind of path names, and the puzzle
// file written through a FIFO, a descriptor opened to append and a link
// whose target does not exist yet.

#include "output_target.h"
#include "puzzles.h"
#include "safe_file.h"
#include "scratch.h"
#include "text.h"

#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An open descriptor for the length of a test.
struct Opened {
    // -1 means there is nothing to close, and the destructor skips it.
    int fd;
    explicit Opened(int descriptor) : fd(descriptor) {}
    ~Opened()
    {
        if (fd >= 0)
            close(fd);
    }
};

// A child process that holds our descriptors until it is let go, and is
// reaped, pass or fail.
struct Holder {
    pid_t pid = -1;
    int letGo = -1;
    // The child blocks on the pipe until the parent's write end closes. Until then it keeps its
    // copies of every descriptor open at fork, so its /proc/<pid>/fd entries can be read. If pipe
    // or fork fails, pid stays at or below 0 and the test's ASSERT_GT stops it.
    Holder()
    {
        int ends[2];
        if (pipe(ends) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(ends[1]);
            char c;
            // read returns 0 at end of file, so the child exits with status 0 once let go.
            _exit(read(ends[0], &c, 1) < 0);
        }
        close(ends[0]);
        letGo = ends[1];
    }
    ~Holder()
    {
        // Closing letGo gives the child end of file, so waitpid returns instead of waiting for
        // ever.
        close(letGo);
        if (pid > 0)
            waitpid(pid, nullptr, 0);
    }
};

TEST(OutputTarget, WhatAPathNames)
{
    const std::string f = scratchFolder("target");
    std::ofstream(f + "/file.txt") << "old\n";
    mkfifo((f + "/fifo").c_str(), 0600);
    mkdir((f + "/folder").c_str(), 0700);
    // Each pair is the target, then the link name. to-dangling.txt reaches missing.txt through two
    // links, loop-a and loop-b point at each other, and to-stdout leads out of the folder.
    const std::vector<std::pair<std::string, std::string>> links = {
        {"file.txt", "link.txt"},       {"missing.txt", "dangling.txt"}, {"dangling.txt", "to-dangling.txt"},
        {"loop-b", "loop-a"},           {"loop-a", "loop-b"},            {"/dev/stdout", "to-stdout"}};
    for (const auto &link : links)
        ASSERT_EQ(symlink(link.first.c_str(), (f + "/" + link.second).c_str()), 0) << link.second;
    const Opened open(::open((f + "/file.txt").c_str(), O_WRONLY | O_APPEND));
    // A descriptor number known to be closed: it is opened, then closed at once, so /dev/fd/N for
    // it is refused with EBADF.
    Opened closed(::open("/dev/null", O_RDONLY));
    const int closedFd = closed.fd;
    close(closed.fd);
    // Setting -1 stops the destructor from closing a number that a later open may have reused.
    closed.fd = -1;
    const std::string fdOpen = std::to_string(open.fd), fdClosed = std::to_string(closedFd);
    // Made after open and after closedFd was closed, so the child holds the appending descriptor
    // but not the closed one.
    const Holder other;
    ASSERT_GT(other.pid, 0);
    // A link into /proc/self/fd resolves in whichever process follows it, so to-open names the
    // test's own descriptor.
    ASSERT_EQ(symlink(("/proc/self/fd/" + fdOpen).c_str(), (f + "/to-open").c_str()), 0);
    ASSERT_EQ(symlink(("/proc/self/fd/" + fdClosed).c_str(), (f + "/to-closed").c_str()), 0);
    // Through another process's descriptor table the path is followed to the file it names, so it
    // counts as TARGET_REGULAR at file.txt, not as a descriptor of this process.
    const struct {
        const char *name;
        std::string path;
        TargetKind kind;
        std::string at;  // the path at the end of the links, or the errno value, or the descriptor
    } cases[] = {
        {"standard output", "-", TARGET_STANDARD_OUTPUT, "-"},
        {"a new file", f + "/new.txt", TARGET_NEW, f + "/new.txt"},
        {"a regular file", f + "/file.txt", TARGET_REGULAR, f + "/file.txt"},
        {"a link to one", f + "/link.txt", TARGET_REGULAR, f + "/file.txt"},
        {"a link to nothing yet", f + "/dangling.txt", TARGET_NEW, f + "/missing.txt"},
        {"links to nothing yet", f + "/to-dangling.txt", TARGET_NEW, f + "/missing.txt"},
        {"a loop of links", f + "/loop-a", TARGET_REFUSED, std::to_string(ELOOP)},
        {"a folder", f + "/folder", TARGET_REFUSED, std::to_string(EISDIR)},
        {"a FIFO", f + "/fifo", TARGET_IN_PLACE, f + "/fifo"},
        {"a device", "/dev/null", TARGET_IN_PLACE, "/dev/null"},
        {"/dev/stdout", "/dev/stdout", TARGET_DESCRIPTOR, "1"},
        {"a link to /dev/stdout", f + "/to-stdout", TARGET_DESCRIPTOR, "1"},
        {"/dev/fd/N", "/dev/fd/" + fdOpen, TARGET_DESCRIPTOR, fdOpen},
        {"/proc/self/fd/N", "/proc/self/fd/" + fdOpen, TARGET_DESCRIPTOR, fdOpen},
        {"/proc/thread-self/fd/N", "/proc/thread-self/fd/" + fdOpen, TARGET_DESCRIPTOR, fdOpen},
        {"a link to /proc/self/fd/N", f + "/to-open", TARGET_DESCRIPTOR, fdOpen},
        {"another process's descriptor: the file it names", "/proc/" + std::to_string(other.pid) + "/fd/" + fdOpen,
         TARGET_REGULAR, f + "/file.txt"},
        {"/dev/fd/N closed", "/dev/fd/" + fdClosed, TARGET_REFUSED, std::to_string(EBADF)},
        {"a link to /proc/self/fd/N closed", f + "/to-closed", TARGET_REFUSED, std::to_string(EBADF)},
    };
    for (const auto &c : cases) {
        const OutputTarget t = findOutputTarget(c.path.c_str());
        EXPECT_EQ(t.kind, c.kind) << c.name;
        // The compared string follows the kind: the errno number when refused, the descriptor
        // number for a descriptor target, and otherwise the resolved path, which is "-" for
        // standard output.
        const std::string at = t.kind == TARGET_REFUSED     ? std::to_string(t.error)
                               : t.kind == TARGET_DESCRIPTOR ? std::to_string(t.descriptor)
                                                             : std::string(t.path);
        EXPECT_EQ(at, c.at) << c.name;
    }
}

// Two digits in row 0, 5 and 3, and every other cell zero. All three write tests use it.
int board[9][9] = {{5, 3}};

TEST(OutputTarget, AFifoIsWrittenNotReplaced)
{
    const std::string fifo = scratchFolder("fifo") + "/data4_6.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const Opened reader(open(fifo.c_str(), O_RDONLY | O_NONBLOCK));  // a reader there, so the writer needs no wait
    ASSERT_GE(reader.fd, 0);
    ASSERT_EQ(writePuzzleFileSafely(fifo.c_str(), board), 1);
    char text[64] = {};
    // A single read of at most 63 bytes must return the whole puzzle text, and the last byte of
    // the buffer stays zero.
    EXPECT_EQ(std::string(text, (size_t)read(reader.fd, text, sizeof text - 1)), puzzleFileOf(board));
    struct stat status = {};
    // lstat rather than stat, so a FIFO replaced by a regular file or by a link would fail the
    // check.
    EXPECT_TRUE(lstat(fifo.c_str(), &status) == 0 && S_ISFIFO(status.st_mode)) << "still a FIFO";
}

TEST(OutputTarget, ADescriptorOpenedToAppendIsAppendedTo)
{
    const std::string log = scratchFolder("append") + "/log.txt";
    std::ofstream(log) << "old line\n";
    const Opened appending(open(log.c_str(), O_WRONLY | O_APPEND));
    // The inode before the write, compared afterwards to show that the file was written in place.
    const struct stat before = [&] {
        struct stat s = {};
        stat(log.c_str(), &s);
        return s;
    }();
    // Through /dev/fd/N with an O_APPEND descriptor, the text must land after the old line.
    ASSERT_EQ(writePuzzleFileSafely(("/dev/fd/" + std::to_string(appending.fd)).c_str(), board), 1);
    EXPECT_EQ(readFile(log), "old line\n" + puzzleFileOf(board));
    struct stat after = {};
    stat(log.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, not one renamed over it";
    // F_GETFD succeeds only on an open descriptor, so the writer must leave the descriptor it was
    // handed open.
    EXPECT_GE(fcntl(appending.fd, F_GETFD), 0) << "left open";
}

TEST(OutputTarget, ALinkToNothingYetStaysALink)
{
    const std::string f = scratchFolder("dangling");
    // A relative target resolves against the link's folder. The write must create target.txt there
    // and leave link.txt a link.
    ASSERT_EQ(symlink("target.txt", (f + "/link.txt").c_str()), 0);
    ASSERT_EQ(writePuzzleFileSafely((f + "/link.txt").c_str(), board), 1);
    struct stat link = {};
    EXPECT_TRUE(lstat((f + "/link.txt").c_str(), &link) == 0 && S_ISLNK(link.st_mode));
    EXPECT_EQ(readFile(f + "/target.txt"), puzzleFileOf(board));
}

}  // namespace
