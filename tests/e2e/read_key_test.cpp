// readKey, windowSize and interactiveConsole in a terminal, through a
// test-only program that says what each call returns (read_key_probe.cpp).

#include "process.h"
#include "runtime.h"
#include "scratch.h"
#include "screens.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <ctype.h>
#include <signal.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>

namespace {

const std::string probe = READ_KEY_PROBE;

// The probe in a terminal, and the number of lines it has said so far.
struct Probe {
    Terminal t;
    int said = 0;

    explicit Probe(int rows = 24, int columns = 80, const std::vector<std::string> &environment = {},
                   const std::function<void()> &beforeExec = nullptr)
        : t({probe}, environment, scratchFolder("probe"), rows, columns, beforeExec)
    {
    }

    // Whether the probe has said this as its line number n.
    bool hasSaid(int n, const std::string &what) const
    {
        const std::string line = std::to_string(n) + ": " + what;
        for (size_t at = t.output.find(line); at != std::string::npos; at = t.output.find(line, at + 1)) {
            const size_t end = at + line.size();
            if ((at == 0 || !isdigit((unsigned char)t.output[at - 1])) && end < t.output.size() &&
                t.output[end] == '\r')
                return true;
        }
        return false;
    }

    // Waits for the probe's next line to be this.
    bool says(const std::string &what)
    {
        const int n = ++said;
        return t.waitUntil([&] { return hasSaid(n, what); });
    }

    // Waits until the probe has started and taken the keyboard.
    bool started(const std::string &size = "80x24")
    {
        return says("interactive 1") && says("size " + size) && t.waitUntil([&] { return t.echoOff(); });
    }

    bool sendsKey(const std::string &bytes, int key)
    {
        t.send(bytes);
        return says("key " + std::to_string(key));
    }

    // The probe sleeps in its key wait.
    bool waiting()
    {
        return t.waitUntil([&] { return sleepsInPoll(t.pid); });
    }
};

std::string shown(const std::string &bytes)
{
    std::string text;
    for (const unsigned char c : bytes)
        text += c == 0x1b ? std::string("ESC ") : isprint(c) ? std::string(1, (char)c) + " " : "\\x" + std::to_string(c) + " ";
    return text;
}

TEST(ReadKey, EachKeyGivesItsCode)
{
    const struct {
        const char *bytes;
        int key;
    } keys[] = {
        {"k", 'k'},
        {"\x1b[A", KEY_UP},
        {"\x1bOB", KEY_DOWN},
        {"\x1b[1;5C", KEY_RIGHT},
        {"\x1b\x1b[D", KEY_LEFT},         // Meta-Left
        {"\x1b[5~", KEY_PAGE_UP},
        {"\x1b[6~", KEY_PAGE_DOWN},
        {"\x1b[H", KEY_HOME},
        {"\x1bOF", KEY_END},
        {"\x1b[7~", KEY_HOME},
        {"\x1b[8~", KEY_END},
        {"\x7f", KEY_BACKSPACE},
        {"\r", KEY_ENTER},
        {"\x1bOP", KEY_OTHER},            // F1
        {"\x1b\x1bOP", KEY_OTHER},        // Meta-F1
        {"\x1b[15~", KEY_OTHER},          // F5
        {"\xc2\xa3", KEY_OTHER},          // a pound sign
        {"\x1b", KEY_ESCAPE},             // a lone Escape
        {"\x1b\x1b", KEY_ESCAPE},         // two sent together: one Escape
        {"j", 'j'},
    };
    Probe p;
    ASSERT_TRUE(p.started());
    for (const auto &k : keys)
        ASSERT_TRUE(p.sendsKey(k.bytes, k.key)) << shown(k.bytes) << "\n" << p.t.output;
    ASSERT_TRUE(p.sendsKey("q", 'q'));
    ASSERT_TRUE(p.t.waitForExit());
    EXPECT_TRUE(exitedWith(p.t, 0));
    EXPECT_TRUE(p.t.modesAsFound());
}

TEST(ReadKey, TimedWaitsEndWithNoKeyOrWithTheKeySent)
{
    Probe p;
    ASSERT_TRUE(p.started());
    // Nothing sent: no key at once, nor within the time.
    ASSERT_TRUE(p.sendsKey("z", 'z'));
    EXPECT_TRUE(p.says("now -1"));
    ASSERT_TRUE(p.sendsKey("t", 't'));
    EXPECT_TRUE(p.says("soon -1"));
    // A key sent during a timed wait.
    ASSERT_TRUE(p.sendsKey("w", 'w'));
    ASSERT_TRUE(p.says("waiting 0"));
    p.t.send("\x1b[B");
    EXPECT_TRUE(p.says("soon " + std::to_string(KEY_DOWN)));
    // A key that has reached the terminal, not yet read: readKey(0) takes it.
    for (const auto &k : {std::make_pair("x", (int)'x'), std::make_pair("\x1b[6~", (int)KEY_PAGE_DOWN)}) {
        ASSERT_TRUE(p.sendsKey("p", 'p'));
        ASSERT_TRUE(p.says("polling 0"));
        p.t.send(k.first);
        EXPECT_TRUE(p.says("now " + std::to_string(k.second))) << shown(k.first);
    }
    ASSERT_TRUE(p.sendsKey("q", 'q'));
    ASSERT_TRUE(p.t.waitForExit());
    EXPECT_TRUE(p.t.modesAsFound());
}

TEST(ReadKey, ABacklogOfKeysIsDrainedWithoutWaiting)
{
    Probe p;
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.sendsKey("d", 'd'));
    // All at once, as a key held down leaves them.
    ASSERT_TRUE(p.waiting());
    p.t.send("\x1b[A\x1b[A\x1b\x1b[Ak\x1b[6~");
    EXPECT_TRUE(p.says("first " + std::to_string(KEY_UP)));
    EXPECT_TRUE(p.says("drained " + std::to_string(KEY_UP)));
    EXPECT_TRUE(p.says("drained " + std::to_string(KEY_UP)));
    EXPECT_TRUE(p.says("drained " + std::to_string('k')));
    EXPECT_TRUE(p.says("drained " + std::to_string(KEY_PAGE_DOWN)));
    EXPECT_TRUE(p.says("drained all 0"));
    ASSERT_TRUE(p.sendsKey("q", 'q'));
    ASSERT_TRUE(p.t.waitForExit());
}

TEST(ReadKey, AResizeOrAContinueAsksForADrawingAfterTheLayerDrewAgain)
{
    Probe p;
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.sendsKey("k", 'k'));
    ASSERT_EQ(p.t.output.find("\x1b[2J"), std::string::npos) << "the probe never blanks the screen itself";

    ASSERT_TRUE(p.waiting());
    p.t.resize(30, 100);
    ASSERT_TRUE(p.says("resize 100x30"));
    const size_t redrawn = p.t.output.find("\x1b[2J");
    ASSERT_NE(redrawn, std::string::npos) << "the layer drew the screen again";
    EXPECT_LT(redrawn, p.t.output.find("resize 100x30"));
    EXPECT_TRUE(screenShows(p.t, "3: key 107")) << "what the screen showed, shown again";

    ASSERT_TRUE(p.waiting());
    kill(p.t.pid, SIGSTOP);
    ASSERT_TRUE(p.t.waitUntil([&] { return processState(p.t.pid) == 'T'; }));
    tcsetattr(p.t.master, TCSANOW, &p.t.modesFound);  // as a shell puts them back
    ASSERT_FALSE(p.t.echoOff());
    kill(p.t.pid, SIGCONT);
    ASSERT_TRUE(p.says("resize 100x30"));
    EXPECT_TRUE(p.t.echoOff()) << "raw keys again";
    ASSERT_TRUE(p.sendsKey("\x1b[C", KEY_RIGHT)) << "a key after the redraw";
    ASSERT_TRUE(p.sendsKey("q", 'q'));
    ASSERT_TRUE(p.t.waitForExit());
    EXPECT_TRUE(p.t.modesAsFound());
}

TEST(ReadKey, TheConsoleAsTheProbeFindsIt)
{
    {
        Probe p(30, 100);
        EXPECT_TRUE(p.started("100x30"));
    }
    {
        // A terminal that cannot tell its size.
        Probe p(24, 80, {}, [] {
            struct winsize none = {};
            ioctl(STDIN_FILENO, TIOCSWINSZ, &none);
        });
        EXPECT_TRUE(p.started("80x24"));
    }
    {
        // A terminal that cannot place the cursor: no interactive console,
        // keys still raw.
        Probe p(24, 80, {"TERM=dumb"});
        ASSERT_TRUE(p.says("interactive 0"));
        ASSERT_TRUE(p.says("size 80x24"));
        ASSERT_TRUE(p.t.waitUntil([&] { return p.t.echoOff(); }));
        ASSERT_TRUE(p.sendsKey("\x1b[A", KEY_UP));
        ASSERT_TRUE(p.sendsKey("q", 'q'));
        ASSERT_TRUE(p.t.waitForExit());
        EXPECT_TRUE(p.t.modesAsFound());
    }
    // Keys from a pipe are one byte each, the named ones named.
    const ProgramRun piped = run({probe}, scratchFolder("probe"), "\x1b[Ak\x7f\nq");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, "1: interactive 0\n2: size 80x24\n3: key 27\n4: key 91\n5: key 65\n6: key 107\n"
                         "7: key 8\n8: key 13\n9: key 113\n");
}

}  // namespace
