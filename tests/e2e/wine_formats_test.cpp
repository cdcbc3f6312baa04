// The companion's Windows build under Wine against the Linux build, on the
// collections as they are published, CSV as RFC 4180 writes it, survey's
// numbers, budget and order, and check's words on what it cannot read: the
// same output, the same messages, the same status, the same puzzle file.

#include "process.h"
#include "puzzles.h"
#include "scratch.h"
#include "text.h"
#include "wine_prefix.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Puzzle grids of 81 characters with '.' for open cells; solutionA has no '.', which the
// complete-grid case needs.
const std::string A = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const std::string B = "42...7....6..8.237..72314...48.593....57..689..281....8......7.1.....5.4.34..59.8";
const std::string C = "8.7...3.....438.72..2..5.912...947.6.59........635728.394..1....2.74..68678..9.13";
const std::string solutionA = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// Copied byte for byte from the source tree into each fresh folder by fill.
const char *const fixtures[] = {"typo-first.txt", "short-first.txt", "rated-list.txt", "named-list.txt",
                                "labelled-list.txt", "framed.ss", "table-copy.txt", "notes.csv",
                                "quoted-blanks.csv", "blank-cells-short-first.txt", "one-column.csv",
                                "rows-back-to-back.txt"};

// A folder with the fixtures and the texts the rows need.
void fill(const std::string &folder)
{
    for (const char *name : fixtures)
        std::ofstream(folder + "/" + name, std::ios::binary)
            << readFile(SOURCE_DIR "/tests/fixtures/import/" + std::string(name));
    // A first line of 5000 characters, far past 81 cells, before two good grids.
    std::ofstream(folder + "/long-first.txt", std::ios::binary) << std::string(5000, '.') << "\n" << B << "\n" << C << "\n";
    // C, an all-open grid, A without its first character (80 cells), then A and B.
    std::ofstream(folder + "/mixed.txt", std::ios::binary) << C << "\n" << std::string(81, '.') << "\n"
                                                           << A.substr(1) << "\n" << A << "\n" << B << "\n";
    // The header says "sdk" while the case asks for the column "SDK"; the other case gives no
    // column at all.
    std::ofstream(folder + "/export.csv", std::ios::binary) << "id,sdk\n1," << A << "\n2," << B << "\n";
    // Only 32 NUL bytes, with no line end.
    std::ofstream(folder + "/unfinished.txt", std::ios::binary) << std::string(32, '\0');
    // The sample puzzle followed by 100000 empty lines.
    std::ofstream(folder + "/blanks.txt", std::ios::binary) << samplePuzzleText() << std::string(100000, '\n');
}

TEST(Wine, CompanionReadsCollectionsAsOnLinux)
{
    const struct {
        const char *name;
        std::vector<std::string> words;
        // Only the Linux run is held to this number; the Wine run is held to the Linux run.
        int status;  // on Linux, as the tests of the Linux build hold it
    } cases[] = {
        {"a typo in the first line", {"survey", "--csv", "typo-first.txt"}, 1},
        {"80 cells first", {"survey", "short-first.txt", "long-first.txt"}, 1},
        {"the third past a bad first", {"import", "short-first.txt", "-n", "3", "-o", "data4_6.txt"}, 0},
        {"ratings, names, labels", {"survey", "--csv", "rated-list.txt", "named-list.txt", "labelled-list.txt"}, 1},
        {"a typo in the first cell", {"import", "o" + A.substr(1)}, 1},
        {"CSV notes and quoted blanks", {"survey", "--csv", "notes.csv", "quoted-blanks.csv"}, 0},
        {"blanks for open cells, one column, rows back to back",
         {"survey", "--csv", "blank-cells-short-first.txt", "one-column.csv", "rows-back-to-back.txt"}, 1},
        {"a CSV column by name", {"import", "export.csv", "--column", "SDK", "-n", "2", "-o", "data4_6.txt"}, 0},
        {"a CSV column not known", {"survey", "export.csv"}, 1},
        {".ss and a table copy", {"survey", "framed.ss", "table-copy.txt"}, 0},
        {"a complete grid", {"import", solutionA, "-o", "data4_6.txt"}, 0},
        {"a budget, largest first", {"survey", "--csv", "--budget", "5000", "--sort", "steps", "mixed.txt"}, 1},
        {"NUL bytes", {"check", "unfinished.txt"}, 1},
        {"blank lines after the givens", {"check", "blanks.txt"}, 0},
        {"a number past what is counted", {"import", A, "--number", "99999999999999999999"}, 2},
    };
    // Each case runs twice, Linux first (windows 0), then Wine, each in a folder of its own so
    // that a file one run writes cannot reach the other.
    for (const auto &c : cases) {
        ProgramRun runs[2];
        std::string written[2];
        for (int windows = 0; windows < 2; ++windows) {
            const std::string folder = scratchFolder("collections");
            fill(folder);
            std::vector<std::string> command = {COMPANION_BINARY};
            if (windows)
                command = {"wine", COMPANION_WINDOWS_EXE};
            command.insert(command.end(), c.words.begin(), c.words.end());
            // Standard input is empty, and only the Wine run gets the prefix's environment.
            runs[windows] = run(command, folder, "", windows ? wineEnvironment(winePrefix()) : std::vector<std::string>{});
            // Every case reads data4_6.txt, with CR removed because the Windows build may end
            // lines with CR LF; cases without "-o data4_6.txt" thus also check that neither build
            // writes it differently.
            written[windows] = withoutCarriageReturns(readFile(folder + "/data4_6.txt"));
            removeTree(folder);
        }
        // The Linux build's standard error is printed so a wrong status shows its message.
        EXPECT_EQ(runs[0].status, c.status) << c.name << ": " << runs[0].err;
        EXPECT_EQ(runs[1].status, runs[0].status) << c.name;
        // Only the Wine side loses its CRs; the Linux output is compared as it is.
        EXPECT_EQ(withoutCarriageReturns(runs[1].out), runs[0].out) << c.name;
        // Wine's own "wine: " lines are dropped before the comparison, since a new prefix writes
        // them.
        EXPECT_EQ(withoutWineNotes(runs[1].err), runs[0].err) << c.name;
        EXPECT_EQ(written[1], written[0]) << c.name;
    }
}

}  // namespace
