// The Windows executable under Wine, in a terminal, against what the POSIX
// build puts on screen for the same puzzle.

#include "process.h"
#include "screens.h"
#include "scratch.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string posixProgram = STEPPER_BINARY;
const std::string windowsProgram = STEPPER_WINDOWS_EXE;
const int rows = 25;
const int columns = 80;
const int firstStartMs = 180000;  // Wine's first start in a new prefix takes a while
const int stepMs = 20000;

// The run's shared prefix when the test script made one (it stops the
// wineserver and removes the prefix at the end); otherwise one of this
// process's own, stopped and removed when it exits.
const char *sharedPrefix()
{
    const char *shared = getenv("STEPPER_WINE_PREFIX");
    return shared != nullptr && *shared != '\0' ? shared : nullptr;
}

const std::string &winePrefix()
{
    static const std::string prefix = sharedPrefix() ? sharedPrefix() : scratchFolder("wine-prefix");
    return prefix;
}

class OwnPrefixStop : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (sharedPrefix() == nullptr)
            stopWineServer(winePrefix());
    }
};
const auto *const ownPrefixStop = ::testing::AddGlobalTestEnvironment(new OwnPrefixStop);

Terminal *underWine(const std::string &folder)
{
    return new Terminal({"wine", windowsProgram}, wineEnvironment(winePrefix()), folder, rows, columns);
}

// Wine's console shows black backgrounds as the terminal's own.
bool isBrightGreen(const VTermScreenCell &cell)
{
    return VTERM_COLOR_IS_INDEXED(&cell.fg) && cell.fg.indexed.idx == 10 &&
           (VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) || (VTERM_COLOR_IS_INDEXED(&cell.bg) && cell.bg.indexed.idx == 0));
}

bool isNotBrightGreen(const VTermScreenCell &cell)
{
    return !isBrightGreen(cell);
}

TEST(Wine, EveryStepAsThePosixBuildShowsIt)
{
    const SampleRun s = sampleRun(posixProgram);
    ASSERT_EQ(s.pipedStatus, 0);

    std::unique_ptr<Terminal> t(underWine(s.folder));
    ASSERT_NO_FATAL_FAILURE(expectEveryFrame(*t, s, rows, isBrightGreen, isNotBrightGreen, firstStartMs, stepMs));
    t->send("k");
    ASSERT_TRUE(t->waitForExit(stepMs));
    EXPECT_TRUE(exitedWith(*t, 0));
}

TEST(Wine, EscapeEndsTheSearchWithStatusOne)
{
    const std::string folder = puzzleFolder(samplePuzzleText());
    std::unique_ptr<Terminal> t(underWine(folder));
    ASSERT_TRUE(waitForStep(*t, "step: 0", firstStartMs));
    t->send("k");
    ASSERT_TRUE(waitForStep(*t, "step: 1", stepMs));
    // Wine's console passes Escape on only when two arrive together.
    EXPECT_TRUE(endsByEscape(*t, "\x1b\x1b", stepMs));
    EXPECT_EQ(t->row(1), "step: 1");
}

TEST(Wine, LoadingFailuresWithStatusOne)
{
    for (const RefusedPuzzle &c : refusedPuzzles) {
        std::unique_ptr<Terminal> t(underWine(folderFor(c)));
        EXPECT_TRUE(endsWithMessage(*t, c.message, firstStartMs)) << c.name;
    }
}

TEST(Wine, CompanionChecksAsOnLinux)
{
    // The companion's Windows build, on a puzzle it accepts and on one it
    // refuses: the same verdict, the same words, the same status.
    for (const std::string &puzzle : {samplePuzzleText(), std::string("2\n0,0,5\n0,8,5\n")}) {
        const std::string folder = puzzleFolder(puzzle);
        const ProgramRun onLinux = run({COMPANION_BINARY, "check"}, folder);
        const ProgramRun underWine = run({"wine", COMPANION_WINDOWS_EXE, "check"}, folder, "", wineEnvironment(winePrefix()));
        const auto plain = [](std::string text) {
            text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
            return text;
        };
        EXPECT_EQ(underWine.status, onLinux.status) << puzzle;
        EXPECT_EQ(plain(underWine.out), onLinux.out) << puzzle;
        EXPECT_EQ(std::regex_replace(plain(underWine.err), std::regex("(^|\n)wine: [^\n]*\n"), "$1"), onLinux.err)
            << "Wine's own notes aside; " << puzzle;
    }
}

}  // namespace
