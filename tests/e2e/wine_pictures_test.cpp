// picture, profile, record, page and trace --csv from the Windows
// executable under Wine: the same files, byte for byte, as the POSIX build
// writes, the same messages and statuses.

#include "process.h"
#include "puzzles.h"
#include "scratch.h"
#include "text.h"
#include "wine_prefix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WinePictures, TheSameFilesAsOnLinux)
{
    const struct {
        const char *name;
        std::vector<std::string> words;
        const char *file;  // written with -o; nullptr: standard output
        bool text;         // standard output in text mode: CR LF line ends on Windows
    } cases[] = {
        {"a picture of a step", {"picture", "--step", "84", "-o", "out"}, "out", false},
        {"a picture of a dead end", {"picture", "--dead-end", "3"}, nullptr, false},
        {"the profile", {"profile", "-o", "out"}, "out", false},
        {"a recording", {"record", "--from", "80", "--to", "90", "--pace", "2.5", "-o", "out"}, "out", false},
        {"the page", {"page", "-o", "out"}, "out", false},
        {"trace as CSV", {"trace", "--csv", "--steps", "50"}, nullptr, true},
        {"a usage error", {"record", "--from", "0", "--to", "383"}, nullptr, true},
    };
    for (const auto &c : cases) {
        std::string outputs[2];
        ProgramRun runs[2];
        for (int windows = 0; windows < 2; ++windows) {
            const std::string folder = puzzleFolder(samplePuzzleText());
            std::vector<std::string> command = {COMPANION_BINARY};
            if (windows)
                command = {"wine", COMPANION_WINDOWS_EXE};
            command.insert(command.end(), c.words.begin(), c.words.end());
            runs[windows] = run(command, folder, "", windows ? wineEnvironment(winePrefix()) : std::vector<std::string>{});
            outputs[windows] = c.file != nullptr ? readFile(folder + "/" + c.file) : runs[windows].out;
        }
        EXPECT_EQ(runs[1].status, runs[0].status) << c.name;
        EXPECT_FALSE(c.file == nullptr && !c.text && outputs[0].empty()) << c.name;
        EXPECT_EQ(firstDifference(c.text ? withoutCarriageReturns(outputs[1]) : outputs[1], outputs[0]), "") << c.name;
        EXPECT_EQ(withoutWineNotes(runs[1].err), runs[0].err) << c.name;
    }
}

}  // namespace
