// sudoku-puzzle's command line: help for each command, usage errors that name
// the problem, options after the command and "--", "-" for standard input,
// and what happens when standard output cannot take more.

#include "process.h"
#include "puzzles.h"
#include "scratch.h"
#include "screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Path of the sudoku-puzzle binary under test, set at build time.
const std::string companion = COMPANION_BINARY;
// A grid given as 81 characters, with dots for open cells; it is passed to import as an argument
// and written into grid files.
const std::string grid = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
// A puzzle file whose two givens both put 5 in row 0, so check refuses it with a row clash.
const std::string refused = "2\n0,0,5\n0,8,5\n";

// Runs the binary in folder with the words as its arguments and input on standard input, always
// with SUDOKU_PUZZLE_STEP_BUDGET=10000 in its environment.
ProgramRun runCompanion(const std::vector<std::string> &words, const std::string &folder, const std::string &input = "")
{
    std::vector<std::string> command = {companion};
    command.insert(command.end(), words.begin(), words.end());
    return run(command, folder, input, {"SUDOKU_PUZZLE_STEP_BUDGET=10000"});
}

TEST(CompanionCommandLine, HelpForEachCommand)
{
    const std::string folder = puzzleFolder(samplePuzzleText());
    const ProgramRun overview = runCompanion({"--help"}, folder);
    EXPECT_EQ(overview.status, 0);
    EXPECT_EQ(overview.err, "");
    // Each command must appear twice in the overview: in a "sudoku-puzzle X " usage line and in an
    // indented listing.
    for (const char *command : {"import", "check", "trace", "watch"}) {
        EXPECT_NE(overview.out.find(std::string("sudoku-puzzle ") + command + " "), std::string::npos) << command;
        EXPECT_NE(overview.out.find(std::string("  ") + command + " "), std::string::npos) << command;
    }
    const struct {
        std::vector<std::string> words;
        const char *usage;
        const char *mentions;
    } cases[] = {
        {{"import", "--help"}, "usage: sudoku-puzzle import [-o FILE] [--number N] [--column NAME] [GRID | FILE | -]\n", "--number N"},
        {{"import", grid, "-h"}, "usage: sudoku-puzzle import", "-o, --output FILE"},
        {{"check", "--help"}, "usage: sudoku-puzzle check [FILE | -]\n", "dead ends"},
        {{"trace", "nothing.txt", "--help"}, "usage: sudoku-puzzle trace [--steps N | --all] [--csv] [FILE | -]\n",
         "--steps N"},
        {{"watch", "--help"}, "usage: sudoku-puzzle watch [--step N | --solution K] [FILE | -]\n", "Page Down, Page Up"},
    };
    // The cases put --help or -h after a grid or a file name, and help must still win: exit 0,
    // usage as the first line, nothing on standard error.
    for (const auto &c : cases) {
        const ProgramRun r = runCompanion(c.words, folder);
        EXPECT_EQ(r.status, 0) << c.words[0];
        EXPECT_EQ(r.out.rfind(c.usage, 0), 0u) << r.out;
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "") << c.words[0] << ": help is not read as a grid or a file";
    }
    const ProgramRun version = runCompanion({"--version"}, folder);
    EXPECT_EQ(version.status, 0);
    // The version must be three dot-separated numbers after the program name.
    EXPECT_TRUE(std::regex_match(version.out, std::regex("sudoku-puzzle \\d+\\.\\d+\\.\\d+\n"))) << version.out;
}

// Every case must exit with status 2, print nothing on standard output and print exactly the
// expected text on standard error.
TEST(CompanionCommandLine, AUsageErrorNamesTheProblem)
{
    const std::string folder = puzzleFolder(samplePuzzleText());
    const struct {
        std::vector<std::string> words;
        const char *said;  // standard error, whole
    } cases[] = {
        {{}, "sudoku-puzzle: no command given\nTry 'sudoku-puzzle --help'.\n"},
        {{"solve"}, "sudoku-puzzle: unknown command 'solve'\nTry 'sudoku-puzzle --help'.\n"},
        {{"--csv", "check"},
         "sudoku-puzzle: unknown option '--csv'; options come after the command\nTry 'sudoku-puzzle --help'.\n"},
        {{"--version", "extra"}, "sudoku-puzzle: --version takes no arguments\nTry 'sudoku-puzzle --help'.\n"},
        {{"check", "a", "b"},
         "sudoku-puzzle: check: too many arguments: one FILE at most\nTry 'sudoku-puzzle check --help'.\n"},
        {{"trace", "--fast"}, "sudoku-puzzle: trace: unknown option '--fast'\nTry 'sudoku-puzzle trace --help'.\n"},
        {{"watch", "a", "b"},
         "sudoku-puzzle: watch: too many arguments: one FILE at most\nTry 'sudoku-puzzle watch --help'.\n"},
        {{"import", "a", "b"},
         "sudoku-puzzle: import: too many arguments: one GRID or FILE at most\nTry 'sudoku-puzzle import --help'.\n"},
        {{"import", "--number", "0", grid},
         "sudoku-puzzle: import: --number needs a number from 1, not '0'\nTry 'sudoku-puzzle import --help'.\n"},
        {{"import", grid, "--number=x"},
         "sudoku-puzzle: import: --number needs a number from 1, not 'x'\nTry 'sudoku-puzzle import --help'.\n"},
        {{"import", grid, "-o"}, "sudoku-puzzle: import: --output needs a value\nTry 'sudoku-puzzle import --help'.\n"},
        {{"import", grid, "--number", "99999999999999999999"},
         "sudoku-puzzle: import: --number takes at most 9223372036854775807, not '99999999999999999999'\n"
         "Try 'sudoku-puzzle import --help'.\n"},
        {{"survey", "--budget", "0", "data4_6.txt"},
         "sudoku-puzzle: survey: --budget needs a number from 1, not '0'\nTry 'sudoku-puzzle survey --help'.\n"},
        {{"survey", "--budget", "1000000000000000001", "data4_6.txt"},
         "sudoku-puzzle: survey: --budget takes at most 1000000000000000000, not '1000000000000000001'\n"
         "Try 'sudoku-puzzle survey --help'.\n"},
        {{"trace", "--steps", "99999999999999999999"},
         "sudoku-puzzle: trace: --steps takes at most 9223372036854775807, not '99999999999999999999'\n"
         "Try 'sudoku-puzzle trace --help'.\n"},
        {{"watch", "--step", "99999999999999999999"},
         "sudoku-puzzle: watch: --step takes at most 9223372036854775807, not '99999999999999999999'\n"
         "Try 'sudoku-puzzle watch --help'.\n"},
        {{"picture", "--dead-end", "99999999999999999999"},
         "sudoku-puzzle: picture: --dead-end takes at most 9223372036854775807, not '99999999999999999999'\n"
         "Try 'sudoku-puzzle picture --help'.\n"},
        {{"record", "--from", "0", "--to", "99999999999999999999"},
         "sudoku-puzzle: record: --to takes at most 9223372036854775807, not '99999999999999999999'\n"
         "Try 'sudoku-puzzle record --help'.\n"},
        {{"page", "--from", "99999999999999999999"},
         "sudoku-puzzle: page: --from takes at most 9223372036854775807, not '99999999999999999999'\n"
         "Try 'sudoku-puzzle page --help'.\n"},
        {{"survey", "--sort", "givens", "data4_6.txt"},
         "sudoku-puzzle: survey: --sort takes steps, not 'givens'\nTry 'sudoku-puzzle survey --help'.\n"},
    };
    // The cases cover options placed before the command, surplus arguments, values below 1, and
    // numbers past the largest int64, 9223372036854775807. --budget has a lower cap of 10^18.
    for (const auto &c : cases) {
        const ProgramRun r = runCompanion(c.words, folder);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.err, c.said);
        EXPECT_EQ(r.out, "");
    }
}

TEST(CompanionCommandLine, OptionsAfterTheCommandAndDoubleDash)
{
    const std::string folder = puzzleFolder(refused);
    // A file whose name starts with "-", which check can reach only after "--".
    std::ofstream(folder + "/-odd.txt") << samplePuzzleText();
    std::ofstream(folder + "/grids.txt") << grid << "\n" << grid << "\n";
    const ProgramRun odd = runCompanion({"check", "--", "-odd.txt"}, folder);
    EXPECT_EQ(odd.status, 0) << "after --, a word that starts with - is a file: " << odd.err;
    EXPECT_NE(odd.out.find("-odd.txt: accepted"), std::string::npos) << odd.out;
    // Three spellings of the same import: a value as its own word, --name=value, and the short -n.
    // Options go before or after the file, and each run must write a file that starts with the
    // given count and the grid's first given.
    for (const std::vector<std::string> &words :
         {std::vector<std::string>{"import", "-o", "one.txt", "--number", "2", "grids.txt"},
          std::vector<std::string>{"import", "grids.txt", "--number=2", "--output=one.txt"},
          std::vector<std::string>{"import", "-n", "2", "grids.txt", "-o", "one.txt"}}) {
        // Removed before each run, so a file left by the previous spelling cannot pass for this
        // one.
        unlink((folder + "/one.txt").c_str());
        const ProgramRun r = runCompanion(words, folder);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(readFile(folder + "/one.txt").rfind("30\n0,0,5\n", 0), 0u);
    }
}

TEST(CompanionCommandLine, DashIsStandardInput)
{
    const std::string folder = puzzleFolder(refused);
    const ProgramRun accepted = runCompanion({"check", "-"}, folder, samplePuzzleText());
    EXPECT_EQ(accepted.status, 0) << accepted.err;
    // "-" as the file name: input comes from standard input, and reports name it "-".
    EXPECT_EQ(accepted.out.rfind("-: accepted: 44 givens, 37 open cells\n", 0), 0u) << accepted.out;
    const ProgramRun refusedOne = runCompanion({"check", "-"}, folder, refused);
    EXPECT_EQ(refusedOne.status, 1);
    EXPECT_EQ(refusedOne.err.rfind("-:3:1: error: given 2: 5 at (0,8) clashes in its row", 0), 0u) << refusedOne.err;
    const ProgramRun trace = runCompanion({"trace", "-"}, folder, samplePuzzleText());
    EXPECT_EQ(trace.status, 0);
    EXPECT_EQ(trace.out.rfind("step 0: depth 0", 0), 0u);
    EXPECT_NE(trace.out.find("search complete: 383 steps, 5 solutions"), std::string::npos);
}

TEST(CompanionCommandLine, CheckExplainsAGridOrAnEncodingTheStepperCannotRead)
{
    // Little-endian UTF-16 with its byte order mark, made by following each ASCII byte with a NUL.
    const std::string powershellGrid = std::string("\xff\xfe") + [] {
        std::string wide;
        for (const char c : grid + "\r\n")
            wide += std::string{c, '\0'};
        return wide;
    }();
    const struct {
        const char *name;
        std::string file;
        const char *note;
    } cases[] = {
        {"a grid", grid + "\n",
         "sudoku-puzzle: note: data4_6.txt holds a grid, not a puzzle file; make the puzzle file with: sudoku-puzzle "
         "import data4_6.txt -o data4_6.txt\n"},
        {"a grid in UTF-16", powershellGrid, "data4_6.txt holds a grid, not a puzzle file"},
        {"a puzzle file in UTF-16", "\xff\xfe" "2\0\n\0" "0\0,\0" "0\0,\0" "5\0\n\0" "1\0,\0" "1\0,\0" "3\0\n\0",
         "sudoku-puzzle: note: data4_6.txt is UTF-16 text (as PowerShell 5.1's > writes it); the stepper reads plain "
         "text\n"
         "sudoku-puzzle: note: write puzzle files with 'sudoku-puzzle import GRID -o FILE' in place of '>', or convert "
         "this one: (Get-Content data4_6.txt) | Set-Content -Encoding ascii data4_6.txt\n"},
        {"UTF-16 without a byte order mark", std::string("2\0\n\0" "0\0,\0" "0\0,\0" "5\0\n\0", 16),
         "data4_6.txt is UTF-16 text"},
        {"a UTF-8 byte order mark", "\xef\xbb\xbf" "1\n0,0,5\n",
         "sudoku-puzzle: note: data4_6.txt starts with a UTF-8 byte order mark, which the stepper cannot read\n"},
        {"NUL bytes, as an unfinished copy leaves", std::string(64, '\0'),
         "sudoku-puzzle: note: data4_6.txt holds NUL bytes, as a copy that did not finish leaves; the stepper reads "
         "text\n"},
        {"a NUL among ASCII that does not alternate", std::string("2\n\0\0", 4),
         "sudoku-puzzle: note: data4_6.txt holds NUL bytes"},
    };
    // Each case gets a folder of its own; check must refuse the file with exit 1 and explain why
    // in a note. The notes name data4_6.txt, which check reads when no file is given.
    for (const auto &c : cases) {
        const ProgramRun r = runCompanion({"check"}, puzzleFolder(c.file));
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_NE(r.err.find(c.note), std::string::npos) << c.name << ":\n" << r.err;
    }
}

// Standard output a file already past the file-size limit of `ulimit -f`.
void overTheFileSizeLimit()
{
    const std::string out = scratchFile("limited");
    // 8192 bytes are already in the file, past the 4096-byte limit set below, so the first further
    // write goes over it.
    std::ofstream(out) << std::string(8192, 'x');
    // O_APPEND makes every write land after the bytes already there.
    dup2(open(out.c_str(), O_WRONLY | O_APPEND), STDOUT_FILENO);
    const rlimit limit = {4096, 4096};
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Status 1 with
    // "File too large" shows that the program caught the failed write and reported it.
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(CompanionCommandLine, OverTheFileSizeLimitIsAFailureNotASignal)
{
    const std::string folder = puzzleFolder(samplePuzzleText());
    for (const std::vector<std::string> &words : {std::vector<std::string>{"check"}, std::vector<std::string>{"trace"},
                                                  std::vector<std::string>{"import", grid}}) {
        std::vector<std::string> command = {companion};
        command.insert(command.end(), words.begin(), words.end());
        const ProgramRun r = runPrepared(command, folder, "", overTheFileSizeLimit);
        EXPECT_EQ(r.status, 1) << words[0] << ": ended by a signal when -1";
        EXPECT_NE(r.err.find("sudoku-puzzle: cannot write standard output: File too large\n"), std::string::npos)
            << words[0] << ": " << r.err;
    }
}

// Standard output a pipe whose reader has gone before the program starts.
void readerGone()
{
    // With the read end closed, any write to standard output meets a pipe with no reader.
    int ends[2];
    if (pipe(ends) != 0)
        _exit(127);
    close(ends[0]);
    dup2(ends[1], STDOUT_FILENO);
    close(ends[1]);
}

TEST(CompanionCommandLine, CheckKeepsItsVerdictWhenTheReaderHasGone)
{
    const struct {
        const char *name;
        std::vector<std::string> words;
        std::string puzzle;
        int status;
        bool quiet;
    } cases[] = {
        {"check, refused", {"check"}, refused, 1, true},
        {"check, accepted", {"check"}, samplePuzzleText(), 0, true},
        {"trace", {"trace"}, samplePuzzleText(), 0, true},
        {"import: the puzzle file did not arrive", {"import", grid}, "", 1, false},
    };
    for (const auto &c : cases) {
        std::vector<std::string> command = {companion};
        command.insert(command.end(), c.words.begin(), c.words.end());
        const ProgramRun r = runPrepared(command, puzzleFolder(c.puzzle), "", readerGone);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
        // For quiet cases the err text must not contain "standard output"; for the others it must.
        EXPECT_EQ(r.err.find("standard output") == std::string::npos, c.quiet) << c.name << ": " << r.err;
    }
}

// What bash's completion offers for the words typed so far, the last one
// being completed.
std::set<std::string> completions(const std::vector<std::string> &typed, const std::string &folder)
{
    // $0 is the completion script and "$@" the typed words. COMP_CWORD=$# points at the last word,
    // the one being completed.
    std::vector<std::string> command = {
        "bash", "-c",
        "source \"$0\" && COMP_WORDS=(sudoku-puzzle \"$@\") && COMP_CWORD=$# && _sudoku_puzzle && "
        "printf '%s\\n' \"${COMPREPLY[@]}\"",
        COMPANION_COMPLETION};
    command.insert(command.end(), typed.begin(), typed.end());
    std::set<std::string> offered;
    std::istringstream out(run(command, folder).out);
    for (std::string word; std::getline(out, word);)
        if (!word.empty())
            offered.insert(word);
    return offered;
}

// The words a help text lists: commands in the overview, options in a command's help.
std::set<std::string> listedIn(const std::string &help, const std::regex &listing)
{
    std::set<std::string> words;
    // Each alternative of the pattern captures its words in different groups, so every group that
    // matched is collected.
    for (auto it = std::sregex_iterator(help.begin(), help.end(), listing); it != std::sregex_iterator(); ++it)
        for (size_t i = 1; i < it->size(); ++i)
            if ((*it)[i].matched)
                words.insert((*it)[i]);
    return words;
}

TEST(CompanionCommandLine, BashCompletesWhatTheHelpLists)
{
    const std::string folder = puzzleFolder(samplePuzzleText());
    // An empty file whose name starts with "-"; after "--" it must be the only thing offered for
    // "-".
    std::ofstream(folder + "/-odd.txt") << "";
    // Command names come from the usage line and from the lines indented six spaces that list the
    // other commands.
    std::set<std::string> commands = listedIn(runCompanion({"--help"}, folder).out, std::regex("(?:^|\n)(?:usage:| {6}) sudoku-puzzle ([a-z]+) "));
    ASSERT_FALSE(commands.empty());
    std::set<std::string> first = commands;
    // The first word may also be one of the two options that stand before any command.
    first.insert({"--help", "--version"});
    EXPECT_EQ(completions({""}, folder), first);
    for (const std::string &command : commands) {
        // An option without an alias stands under the long names of those with one.
        std::set<std::string> options =
            listedIn(runCompanion({command, "--help"}, folder).out, std::regex("\n  (-\\w), (--[\\w-]+)|\n {2,6}(--[\\w-]+)"));
        // --help and -- are offered for every command but are not taken from its help text.
        options.insert({"--help", "--"});
        EXPECT_EQ(completions({command, "-"}, folder), options) << command;
        // After "--" only files are offered, and -odd.txt is the only one whose name starts with
        // "-".
        EXPECT_EQ(completions({command, "--", "-"}, folder), std::set<std::string>{"-odd.txt"}) << command;
    }
    // The value of -o is completed from file names in the folder.
    EXPECT_EQ(completions({"import", "-o", "da"}, folder), std::set<std::string>{"data4_6.txt"});
    // The value of --number is a number, so nothing is offered.
    EXPECT_EQ(completions({"import", "--number", ""}, folder), std::set<std::string>{});
}

}  // namespace
