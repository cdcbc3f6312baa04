// sudoku-puzzle import on grids as people exchange them: each spelling, each
// collection form and each refusal, with the grid it gives or what it says;
// writing with -o; and input that never ends or cannot be read.

#include "process.h"
#include "puzzles.h"
#include "scratch.h"
#include "screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <pty.h>
#include <regex>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The companion program's path, fixed at build time; the tests run it from a scratch folder, or
// run a copy of it where a case drops to an ordinary user.
const std::string companion = COMPANION_BINARY;
// Ends in a slash so that a bare fixture name can be appended to it directly, as fixture and
// folderWithFixtures do.
const std::string fixtures = SOURCE_DIR "/tests/fixtures/import/";

// A puzzle with one solution, its solution, and two more puzzles of the
// fixtures' collections (B has two solutions).
const std::string puzzleA = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
// The tests append this after puzzleA in several spellings: run together, after a comma, colon or
// blank, side by side, or as nine more lines. The expected output is still fileOf(puzzleA) alone,
// so a trailing solution never reaches the written file.
const std::string solutionA = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
// Expected when --number 2 (or -n 2) picks the second record of a fixture collection.
const std::string puzzleB = "42...7....6..8.237..72314...48.593....57..689..281....8......7.1.....5.4.34..59.8";
// Expected when the third record is picked.
const std::string puzzleC = "8.7...3.....438.72..2..5.912...947.6.59........635728.394..1....2.74..68678..9.13";
// A with the columns of its first and last stacks reversed: open cells at both ends.
const std::string puzzleD = ".35.7......6195...89.....6...8.6.3....48.31....7.2.6...6.....82...4195......8.97.";

// Builds the expected puzzle file for an 81-character grid. Digits 1 to 9 are kept and any other
// character (dot, zero, blank) becomes 0. Cell i goes to row i/9 and column i%9; for example, cell
// 40 lands at (4,4).
std::string fileOf(const std::string &grid)
{
    int board[9][9];
    // grid[0] to grid[80] are indexed without a size check, so callers pass exactly 81 cells.
    for (size_t cell = 0; cell < 81; ++cell)
        board[cell / 9][cell % 9] = grid[cell] >= '1' && grid[cell] <= '9' ? grid[cell] - '0' : 0;
    return puzzleFileOf(board);
}

// Replaces every match of an ECMAScript pattern, and with may refer to groups. For example,
// replaced(a, "(.)", "$1 ") puts a blank after each cell, and "1" to "1\n" turns a row of ones
// into one-a-line input.
std::string replaced(std::string text, const std::string &what, const std::string &with)
{
    return std::regex_replace(text, std::regex(what), with);
}

// Cuts an 81-character grid into nine rows of nine, each followed by lineEnd. With the default
// "\n" the text is 90 characters long, which is why substr(0, 89) drops only the final line end.
std::string nineLines(const std::string &grid, const std::string &lineEnd = "\n")
{
    std::string text;
    for (int row = 0; row < 9; ++row)
        text += grid.substr(row * 9, 9) + lineEnd;
    return text;
}

// Draws the grid in ASCII with a rule after every third row. Each cell is followed by a blank, and
// each stack opens with "| ", giving rows like "| 5 3 . | . 7 . | . . . |".
std::string boxed(const std::string &grid)
{
    std::string text = "+-------+-------+-------+\n";
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column)
            text += std::string(column % 3 == 0 ? "| " : "") + grid[row * 9 + column] + " ";
        text += "|\n";
        if (row % 3 == 2)
            text += row == 8 ? "+=======+=======+=======+\n" : "+-------+-------+-------+\n";
    }
    return text;
}

// Swaps each '.' for a character of open, chosen by the cell's index and not by how many dots came
// before. With "_*xX", index 0 gets '_', index 3 gets 'X' and index 4 wraps to '_'. open must hold
// at least one character, since the index is taken modulo its size.
std::string withDots(std::string grid, const std::string &open)
{
    std::string text;
    for (size_t i = 0; i < grid.size(); ++i)
        text += grid[i] == '.' ? std::string(1, open[i % open.size()]) : std::string(1, grid[i]);
    return text;
}

// UTF-16 of UTF-8 text (the Basic Multilingual Plane is enough here), with
// a byte order mark, as PowerShell 5.1's > writes it.
std::string utf16(const std::string &utf8, bool bigEndian)
{
    // The byte order mark comes first: FE FF for big endian, FF FE for little endian.
    std::string out = bigEndian ? "\xfe\xff" : "\xff\xfe";
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = (unsigned char)utf8[i];
        unsigned code = c;
        size_t length = 1;
        // A lead byte of 0xE0 or more starts a three-byte sequence: four bits from the lead and
        // six from each continuation byte. For example, E2 94 80 gives (2<<12)|(0x14<<6)|0 =
        // 0x2500.
        if (c >= 0xe0) {
            code = (c & 0x0f) << 12 | ((unsigned char)utf8[i + 1] & 0x3f) << 6 | ((unsigned char)utf8[i + 2] & 0x3f);
            length = 3;
        } else if (c >= 0xc0) {
            code = (c & 0x1f) << 6 | ((unsigned char)utf8[i + 1] & 0x3f);
            length = 2;
        }
        // Each code point becomes one 16-bit unit. In little endian the low byte goes first, so
        // '5' (0x35) becomes 35 00.
        const char high = (char)(code >> 8), low = (char)(code & 0xff);
        out += bigEndian ? std::string{high, low} : std::string{low, high};
        i += length;
    }
    return out;
}

// Puts row r of left and of right on one line with three blanks between them, e.g. "53..7....
// 534678912". Both grids must be 81 characters.
std::string sideBySide(const std::string &left, const std::string &right)
{
    std::string text;
    for (int row = 0; row < 9; ++row)
        text += left.substr(row * 9, 9) + "   " + right.substr(row * 9, 9) + "\n";
    return text;
}

std::string fixture(const char *name)
{
    // Reads a fixture straight from the source tree; used where a case re-encodes one, such as the
    // UTF-16 box drawing.
    return readFile(fixtures + name);
}

// A folder holding the named fixtures, so that messages name them short.
std::string folderWithFixtures(const std::vector<std::string> &names)
{
    // Cases run from this folder, so that file arguments and the messages naming them use the bare
    // name, as in "ragged.txt:4:1".
    const std::string folder = scratchFolder("import");
    for (const std::string &name : names)
        std::ofstream(folder + "/" + name, std::ios::binary) << readFile(fixtures + name);
    return folder;
}

// These are copied into the folder of each import test; cases pick among them by name.
const std::vector<std::string> allFixtures = {
    "drawing-blank-cells.txt", "box-drawing.txt",    "rounded-box.txt",    "simple-sudoku.ss",
    "sadman.sdk",              "euler-style.txt",    "one-a-line.sdm",     "quizzes.csv",
    "rated.csv",               "puzzle-then-solution.txt", "wrong-solution.txt", "nine-line-blocks.txt",
    "ragged.txt",              "framed.ss",          "table-copy.txt",     "rated-list.txt",
    "named-list.txt",          "labelled-list.txt",  "notes.csv",          "quoted-blanks.csv",
    "typo-first.txt"};

struct ImportCase {
    // Printed beside each failed expectation so that the row of the table can be found.
    const char *name;
    std::vector<std::string> arguments;  // after "import"
    std::string input;                   // standard input
    std::string grid;                    // the puzzle the file must hold
};

// Every case must exit with 0, write exactly fileOf(grid) to standard output, and say no "error"
// on standard error.
TEST(CompanionImport, ReadsTheSpellingsPeopleUse)
{
    const std::string folder = folderWithFixtures(allFixtures);
    // The literal A is reused dozens of times in the table below; a short local name keeps the
    // rows readable.
    const std::string a = puzzleA;
    const ImportCase cases[] = {
        {"one line, dots, as the argument", {a}, "", a},
        {"one line, zeros, from standard input", {}, withDots(a, "0") + "\n", a},
        {"one line, from -", {"-"}, a + "\n", a},
        {"open cells as _ * x X", {withDots(a, "_*xX")}, "", a},
        {"81 characters, - for open cells, after --", {"--", withDots(a, "-")}, "", a},
        {"81 characters, blanks for open cells", {}, withDots(a, " ") + "\n", a},
        {"blanks between cells", {replaced(a, "(.)", "$1 ")}, "", a},
        {"nine lines, zeros, from -", {"-"}, nineLines(withDots(a, "0")), a},
        {"nine lines, CR LF", {}, nineLines(a, "\r\n"), a},
        {"nine lines, CR alone", {}, nineLines(withDots(a, "0"), "\r"), a},
        {"nine lines, no line end at the last", {}, nineLines(a).substr(0, 89), a},
        {"a boxed drawing", {}, boxed(a), a},
        {"a drawing with blank cells", {"drawing-blank-cells.txt"}, "", a},
        {"Unicode box drawing with blank cells", {"box-drawing.txt"}, "", a},
        {"Unicode rounded box with dots", {"rounded-box.txt"}, "", a},
        {"Simple Sudoku's drawing", {"simple-sudoku.ss"}, "", a},
        {"# headers and a [Puzzle] section", {"sadman.sdk"}, "", a},
        {"a UTF-8 byte order mark", {}, "\xef\xbb\xbf" + nineLines(a), a},
        {"UTF-16, little endian, CR LF", {}, utf16(nineLines(a, "\r\n"), false), a},
        {"UTF-16, big endian", {}, utf16(a + "\n", true), a},
        {"UTF-16 box drawing", {}, utf16(fixture("box-drawing.txt"), false), a},
        {"puzzle and solution, 162 cells", {a + solutionA}, "", a},
        {"puzzle,solution", {a + "," + solutionA}, "", a},
        {"puzzle:solution", {a + ":" + solutionA}, "", a},
        {"puzzle solution", {}, a + " " + solutionA + "\n", a},
        {"the solution's nine lines after a blank line", {"puzzle-then-solution.txt"}, "", a},
        {"puzzle and solution side by side", {}, sideBySide(a, solutionA), a},
        {"one a line, --number 2", {"one-a-line.sdm", "--number", "2"}, "", puzzleB},
        {"Grid NN headers, --number=3", {"--number=3", "euler-style.txt"}, "", puzzleC},
        {"nine-line blocks, -n 2", {"-n", "2", "nine-line-blocks.txt"}, "", puzzleB},
        {"CSV quizzes,solutions", {"quizzes.csv", "--number", "1"}, "", a},
        {"CSV id,puzzle,solution,clues,difficulty", {"rated.csv", "--number", "3"}, "", puzzleC},
        {"CSV with quotes and semicolons", {"--number", "2"}, "\"n\";\"Puzzle\"\n1;\"" + a + "\"\n2;\"" + puzzleC + "\"\n",
         puzzleC},
        {"a collection from standard input", {"--number", "3"}, nineLines(a) + "\n" + nineLines(puzzleB) + "\n" + nineLines(puzzleC),
         puzzleC},
        {"Simple Sudoku's .ss, framed, the second", {"framed.ss", "-n", "2"}, "", puzzleB},
        {"a table copied from a web page", {"table-copy.txt"}, "", a},
        {"ratings after the grids", {"rated-list.txt", "-n", "3"}, "", puzzleC},
        {"names after a tab", {"named-list.txt", "-n", "2"}, "", puzzleB},
        {"labels before the grids", {"labelled-list.txt", "-n", "3"}, "", puzzleC},
        {"a label alone", {"Puzzle 7: " + a}, "", a},
        {"a CSV note over two lines", {"notes.csv", "-n", "3"}, "", puzzleC},
        {"a quoted puzzle field's blanks", {"quoted-blanks.csv", "-n", "1"}, "", puzzleD},
        {"a CSV column by name", {"--column", "Sdk", "-n", "2"}, "id,sdk\n1," + a + "\n2," + puzzleB + "\n", puzzleB},
        {"past a first line with a typo", {"typo-first.txt", "-n", "3"}, "", puzzleC},
    };
    for (const ImportCase &c : cases) {
        // The "import" subcommand goes first, then the case's own arguments in order, so options
        // and operands keep the order the row gives them.
        std::vector<std::string> command = {companion, "import"};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        // Run from the fixtures' folder, so names such as "sadman.sdk" resolve without a path.
        const ProgramRun r = run(command, folder, c.input);
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, fileOf(c.grid)) << c.name;
        // Only the word "error" is ruled out; a warning or the summary line may still appear on
        // standard error.
        EXPECT_EQ(r.err.find("error"), std::string::npos) << c.name << ": " << r.err;
    }
}

struct RefusalCase {
    // Printed with each failed expectation.
    const char *name;
    std::vector<std::string> arguments;
    std::string input;
    std::string said;  // a whole line of standard error
};

// Each refusal must exit with 1 and write nothing on standard output. Messages name the source
// ("-" for standard input, "<argument>" for a grid given as an argument, or the file name) and a
// 1-based line:column.
TEST(CompanionImport, RefusesWhatItCannotReadAndSaysWhereAndWhy)
{
    const std::string folder = folderWithFixtures(allFixtures);
    const std::string a = puzzleA;
    std::string clashInRow = a, clashInColumn = a, clashInBox = a;
    clashInRow[2] = '5';      // row 0 holds a 5 at column 0
    clashInColumn[72] = '5';  // column 0 holds a 5 at row 0
    clashInBox[10] = '5';     // the first box holds a 5 at (0,0)
    std::string shortRow = nineLines(a);
    shortRow.erase(20, 1);  // line 3 loses a cell
    const RefusalCase cases[] = {
        {"80 cells", {}, a.substr(1), "-:1:1: error: found 80 cells on this line; a grid has 81"},
        {"82 cells", {a + "."}, "", "<argument>:1:1: error: found 82 cells on this line; a grid has 81"},
        {"80 cells over three lines", {}, a.substr(1, 26) + "\n" + a.substr(27, 27) + "\n" + a.substr(54) + "\n",
         "-:1:1: error: found 80 cells in lines 1 to 3; a grid has 81"},
        {"nothing", {}, "", "sudoku-puzzle: no grid in standard input: a grid has 81 cells"},
        {"only a header", {}, "# nothing else\n", "sudoku-puzzle: no grid in standard input: a grid has 81 cells"},
        {"a letter", {}, a.substr(0, 40) + "a" + a.substr(41),
         "-:1:41: error: 'a' is neither a cell (1 to 9, or 0 . _ * x X for an open one) nor a separator"},
        {"a question mark on line 3", {}, replaced(nineLines(a), "^(.*\n.*\n.{5}).", "$1?"),
         "-:3:6: error: '?' is neither a cell (1 to 9, or 0 . _ * x X for an open one) nor a separator"},
        {"a letter of another script", {}, a.substr(0, 5) + "\xc3\xa9" + a.substr(5), "-:1:6: error: 'é' (U+00E9) is neither a cell"},
        {"a byte that is not UTF-8", {}, a.substr(0, 9) + "\xff" + a.substr(9), "-:1:10: error: byte 0xff is neither"},
        {"a clash in a row", {clashInRow}, "", "<argument>:1:3: error: the 5 at (0,2) is already in its row, at (0,0)"},
        {"a clash in a column", {}, nineLines(clashInColumn),
         "-:9:1: error: the 5 at (8,0) is already in its column, at (0,0)"},
        {"a clash in a box", {clashInBox}, "", "<argument>:1:11: error: the 5 at (1,1) is already in its box, at (0,0)"},
        {"a ragged grid: rows of 8 and 10", {"ragged.txt"}, "",
         "ragged.txt:4:1: error: this line holds 8 cells; each of a grid's nine lines holds 9"},
        {"a row short by one", {}, shortRow, "-:3:1: error: this line holds 8 cells; each of a grid's nine lines holds 9"},
        {"a line too long", {}, std::string(5000, '.'), "-:1:4097: error: a line of more than 4096 characters; no grid is written so"},
        {"cells without end", {}, [] {
             std::string ones;
             for (int i = 0; i < 200; ++i)
                 ones += "1\n";
             return ones;
         }(),
         "-:163:1: error: more than 162 cells before a blank line; a grid has 81 (162 with its solution)"},
        {"one a line, a short line", {}, a + "\n" + a.substr(1) + "\n",
         "-:2:1: error: found 80 cells on this line; a grid on one line has 81 (162 with its solution)"},
        {"a collection without --number", {"one-a-line.sdm"}, "",
         "sudoku-puzzle: one-a-line.sdm holds 3 puzzles; pick one with --number N, from 1 to 3"},
        {"a collection without --number, a record past the first refused", {"labelled-list.txt"}, "",
         "labelled-list.txt:2:20: error: '?' is neither a cell (1 to 9, or 0 . _ * x X for an open one) nor a "
         "separator\nsudoku-puzzle: note: labelled-list.txt holds more than one puzzle; pick one with --number N\n"},
        {"a number past the last", {"quizzes.csv", "--number", "4"}, "",
         "sudoku-puzzle: quizzes.csv holds 3 puzzles; --number 4 is past the last"},
        {"the puzzle asked for cannot be read", {"--number", "2"}, a + "\n" + a.substr(1) + "\n" + puzzleC + "\n",
         "-:2:1: error: found 80 cells on this line; a grid on one line has 81 (162 with its solution)"},
        {"a CSV row without the puzzle column", {"--number", "2"}, "id,puzzle\n1," + a + "\n2\n",
         "-:3:1: error: this row has 1 field; the puzzle column is field 2"},
        {"a file name that names no file", {"grid.txt"}, "",
         "sudoku-puzzle: note: no file is named 'grid.txt'; an argument that names no file is read as the grid itself"},
        {"a puzzle file, not a grid", {}, samplePuzzleText(),
         "sudoku-puzzle: note: standard input looks like a puzzle file already; 'sudoku-puzzle check' reads those"},
        {"a typo in the first cell", {"o" + a.substr(1)}, "",
         "<argument>:1:1: error: 'o' is neither a cell (1 to 9, or 0 . _ * x X for an open one) nor a separator"},
        {"a typo in the first cell of nine lines", {}, "o" + nineLines(a).substr(1),
         "-:1:1: error: 'o' is neither a cell (1 to 9, or 0 . _ * x X for an open one) nor a separator"},
        {"the record asked for, refused where it stands", {"typo-first.txt", "--number", "1"}, "",
         "typo-first.txt:1:1: error: 'o' is neither a cell"},
        {"a labelled grid with a typo", {"labelled-list.txt", "--number", "2"}, "",
         "labelled-list.txt:2:20: error: '?' is neither a cell"},
        {"a number past the last, a refused record counted", {"typo-first.txt", "--number", "4"}, "",
         "sudoku-puzzle: typo-first.txt holds 3 puzzles; --number 4 is past the last"},
        {"a CSV column of a name not known", {}, "id,sdk\n1," + a + "\n",
         "-:1:1: error: no column of the header row is named as puzzle columns are (puzzle, puzzles, quiz, quizzes, "
         "grid, grids, sudoku, sudokus, question, questions, problem, problems, board, boards, unsolved, givens); "
         "name it with --column NAME"},
        {"a CSV column asked for and not there", {"--column", "sdk"}, "id,puzzle\n1," + a + "\n",
         "-:1:1: error: the header row has no column named 'sdk'"},
    };
    for (const RefusalCase &c : cases) {
        std::vector<std::string> command = {companion, "import"};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        // No --number or other option is added beyond the row's own arguments, so the refusal
        // comes from the input alone.
        const ProgramRun r = run(command, folder, c.input);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.out, "") << c.name << ": nothing on standard output";
        // Prefixing "\n" to both texts makes said match only at the start of a line of standard
        // error, including the first line. said may still be just the opening part of that line.
        EXPECT_NE(("\n" + r.err).find("\n" + c.said), std::string::npos) << c.name << ":\n" << r.err;
    }
}

// Here standard error is compared whole: the summary line and any warnings, in order.
TEST(CompanionImport, SaysWhatItImportedAndWarns)
{
    const std::string folder = folderWithFixtures(allFixtures);
    std::string atAGiven = solutionA;
    atAGiven[1] = '4';  // the puzzle gives 3 at (0,1)
    const struct {
        const char *name;
        std::vector<std::string> arguments;
        std::string input;
        // Compared with EXPECT_EQ, so any extra line fails the case.
        std::string said;  // standard error, whole
    } cases[] = {
        {"one solution", {puzzleA}, "", "sudoku-puzzle: 30 givens, 1 solution\n"},
        {"two solutions, from a collection", {"one-a-line.sdm", "--number", "2"}, "",
         "sudoku-puzzle: puzzle 2 of one-a-line.sdm, 36 givens, 2 solutions\n"
         "sudoku-puzzle: warning: the puzzle has 2 solutions; the stepper shows each\n"},
        {"no solution", {"12345678.........9" + std::string(63, '.')}, "",
         "sudoku-puzzle: 9 givens, 0 solutions\n"
         "sudoku-puzzle: warning: the puzzle has no solution; the stepper's search ends without one\n"},
        {"over the budget", {std::string(81, '.')}, "",
         "sudoku-puzzle: 0 givens; solutions not counted: the search takes more than 10000 steps\n"},
        {"a second grid that breaks the rule", {"wrong-solution.txt"}, "",
         "wrong-solution.txt:1:123: warning: the grid after the puzzle is not its solution: the 1 at (4,4) is already "
         "in its box, at (3,5)\n"
         "sudoku-puzzle: 30 givens, 1 solution\n"},
        {"a second grid with another digit at a given", {}, nineLines(puzzleA) + "\n" + nineLines(atAGiven),
         "-:11:2: warning: the grid after the puzzle is not its solution: (0,1) holds 4 where the puzzle gives 3\n"
         "sudoku-puzzle: 30 givens, 1 solution\n"},
        {"a second grid with an open cell", {puzzleA + ":" + puzzleA}, "",
         "<argument>:1:85: warning: the grid after the puzzle is not its solution: (0,2) is open\n"
         "sudoku-puzzle: 30 givens, 1 solution\n"},
        {"a complete grid", {solutionA}, "",
         "sudoku-puzzle: 81 givens, 1 solution\n"
         "sudoku-puzzle: warning: no cell is open: the stepper shows the grid as its one step\n"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> command = {companion, "import"};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        // The step budget is passed in the environment; with 10000, the empty grid stops counting
        // and reports "over the budget" instead of searching on.
        const ProgramRun r = run(command, folder, c.input, {"SUDOKU_PUZZLE_STEP_BUDGET=10000"});
        EXPECT_EQ(r.status, 0) << c.name;
        EXPECT_EQ(r.err, c.said) << c.name;
    }
}

// Names in a folder, sorted.
std::vector<std::string> listing(const std::string &folder)
{
    // Leaves out "." and "..", and sorts the names so comparisons do not depend on the order
    // readdir returns them in.
    std::vector<std::string> names;
    DIR *d = opendir(folder.c_str());
    for (dirent *e = readdir(d); e != nullptr; e = readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            names.push_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

mode_t modeOf(const std::string &path)
{
    // Zeroed first, so a path that cannot be stat'ed reads as mode 0 rather than as stack garbage.
    struct stat s = {};
    stat(path.c_str(), &s);
    // 07777 keeps the set-user-ID, set-group-ID and sticky bits as well as the permissions, so a
    // case can see them kept or dropped.
    return s.st_mode & 07777;
}

void limitFileSize(rlim_t bytes)
{
    // Soft and hard limits are set alike, so the process cannot raise the limit again. Writes past
    // it are reported as "File too large" in the case below.
    const rlimit limit = {bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Each case starts with data4_6.txt holding "old puzzle file" at mode 0640, and link.txt pointing
// at it. The file must change only on success, and never leave a stray name or lose its mode.
TEST(CompanionImport, WritesTheFileOnlyWhenTheImportSucceeds)
{
    const std::string old = "old puzzle file\n";
    // The umask can only be read by setting it, so it is set to 0 and at once restored; the value
    // is used for the new file at the end.
    const mode_t mask = umask(0);
    umask(mask);
    const struct {
        const char *name;
        std::vector<std::string> arguments;
        // Runs before the program's own code, e.g. to lower the file-size limit for that run
        // alone.
        std::function<void()> prepare;
        int status;
        bool replaced;
        const char *said;  // on standard error
    } cases[] = {
        {"a success", {puzzleA, "-o", "data4_6.txt"}, [] {}, 0, true, "sudoku-puzzle: wrote data4_6.txt: 30 givens, 1 solution"},
        {"a refusal", {puzzleA.substr(1), "-o", "data4_6.txt"}, [] {}, 1, false, "found 80 cells"},
        {"a collection without a number", {"-o", "data4_6.txt", puzzleA + "\n" + puzzleA}, [] {}, 1, false,
         "holds 2 puzzles"},
        {"over the file-size limit", {puzzleA, "-o", "data4_6.txt"}, [] { limitFileSize(64); }, 1, false,
         "sudoku-puzzle: cannot write data4_6.txt: File too large"},
        {"through a symbolic link", {puzzleA, "--output=link.txt"}, [] {}, 0, true, "wrote link.txt"},
    };
    for (const auto &c : cases) {
        const std::string folder = scratchFolder("output");
        std::ofstream(folder + "/data4_6.txt") << old;
        chmod((folder + "/data4_6.txt").c_str(), 0640);
        // The link target is relative, so it resolves inside the same scratch folder.
        ASSERT_EQ(symlink("data4_6.txt", (folder + "/link.txt").c_str()), 0);
        std::vector<std::string> command = {companion, "import"};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun r = runPrepared(command, folder, "", c.prepare);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.name;
        // On success the old text gives way to fileOf(puzzleA); on any refusal or write error it
        // must be byte for byte as before.
        EXPECT_EQ(readFile(folder + "/data4_6.txt"), c.replaced ? fileOf(puzzleA) : old) << c.name;
        EXPECT_EQ(modeOf(folder + "/data4_6.txt"), 0640u) << c.name << ": the file keeps its mode";
        // Exactly the two names set up above, whatever the outcome, so no temporary file is left
        // behind.
        EXPECT_EQ(listing(folder), (std::vector<std::string>{"data4_6.txt", "link.txt"})) << c.name << ": nothing else";
        struct stat link = {};
        // lstat, not stat: writing through link.txt must replace its target and keep link.txt a
        // symbolic link.
        EXPECT_TRUE(lstat((folder + "/link.txt").c_str(), &link) == 0 && S_ISLNK(link.st_mode)) << c.name;
    }
    // A new file gets the mode a shell's > would give it.
    const std::string folder = scratchFolder("output");
    EXPECT_EQ(run({companion, "import", puzzleA, "-o", "new.txt"}, folder).status, 0);
    // 0666 less the umask, as a shell's > gives: with a umask of 022 this is 0644.
    EXPECT_EQ(modeOf(folder + "/new.txt"), 0666u & ~mask);
    EXPECT_EQ(readFile(folder + "/new.txt"), fileOf(puzzleA));
}

// What -o leaves behind, for a row of the table below.
struct OutputCase {
    // Printed with each failed expectation, and when a case is skipped for want of root.
    const char *name;
    const char *output;                                    // -o's operand
    std::function<int(const std::string &folder)> make;    // the target; a descriptor to read it back by, or -1
    std::function<void(const std::string &folder)> streams;  // in the child: its standard output
    bool asNobody;                                         // run as an ordinary user
    // The exit status the run must end with.
    int status;
    const char *said;                                      // on standard error
    std::vector<std::pair<std::string, std::string>> texts;  // what files hold after ("" for the puzzle file)
    std::vector<std::string> names;                        // the folder's names after, links among them
    std::vector<std::string> links;                        // still symbolic links
    const char *owned;                                     // a file whose owner and mode are kept, or not
    // Expected owner of the owned file after the run.
    uid_t owner;
    // Expected permission bits of the owned file, special bits included.
    mode_t mode;
};

void appendStandardOutputTo(const std::string &folder)
{
    // There is no O_CREAT, so log.txt must already exist, as oldLog makes it. O_APPEND means a
    // write to standard output lands after "old line".
    dup2(open((folder + "/log.txt").c_str(), O_WRONLY | O_APPEND), STDOUT_FILENO);
}

// Returns -1, meaning there is no descriptor to read the result back from. It also serves inside
// other make lambdas, whose own return value then counts.
int oldLog(const std::string &folder)
{
    std::ofstream(folder + "/log.txt") << "old line\n";
    return -1;
}

// Reads only while a zero-timeout poll reports data, so it never blocks. It stops at end of file,
// at an error, or when the target is empty.
std::string readAvailable(int fd)
{
    std::string text;
    char buffer[512];
    struct pollfd ready = {fd, POLLIN, 0};
    while (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN) != 0) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, (size_t)n);
    }
    return text;
}

TEST(CompanionImport, OutputReplacesOnlyWhatItOwns)
{
    // The exact bytes a successful import writes, compared with each target afterwards.
    const std::string puzzle = fileOf(puzzleA);
    // A streams callback that leaves the child's standard output as it is.
    const auto nothing = [](const std::string &) {};
    // A make callback that creates nothing and gives no descriptor.
    const auto keep = [](const std::string &) { return -1; };
    // The pseudo-terminal's primary end. It is set through the terminal case's capture, so its
    // descriptor remains open after make returns and is read and closed by the loop.
    int terminal = -1;
    const OutputCase cases[] = {
        {"a link to nothing yet", "link.txt",
         [](const std::string &f) { return symlink("target.txt", (f + "/link.txt").c_str()) == 0 ? -1 : -2; },
         nothing, false, 0, "wrote link.txt", {{"target.txt", ""}}, {"link.txt", "target.txt"}, {"link.txt"}, nullptr,
         0, 0},
        {"/dev/stdout appended to", "/dev/stdout", oldLog, appendStandardOutputTo, false, 0, "wrote /dev/stdout",
         {{"log.txt", "old line\n" + puzzle}}, {"log.txt"}, {}, nullptr, 0, 0},
        {"/dev/fd/1 appended to", "/dev/fd/1", oldLog, appendStandardOutputTo, false, 0, "wrote /dev/fd/1",
         {{"log.txt", "old line\n" + puzzle}}, {"log.txt"}, {}, nullptr, 0, 0},
        {"/proc/self/fd/1 appended to", "/proc/self/fd/1", oldLog, appendStandardOutputTo, false, 0, "wrote",
         {{"log.txt", "old line\n" + puzzle}}, {"log.txt"}, {}, nullptr, 0, 0},
        {"a link to /proc/self/fd/1", "out.txt",
         [](const std::string &f) {
             oldLog(f);
             // -1 means the target is ready with nothing to read back; -2 makes the loop fail the
             // case before the program runs.
             return symlink("/proc/self/fd/1", (f + "/out.txt").c_str()) == 0 ? -1 : -2;
         },
         appendStandardOutputTo, false, 0, "wrote out.txt", {{"log.txt", "old line\n" + puzzle}}, {"log.txt", "out.txt"},
         {"out.txt"}, nullptr, 0, 0},
        {"a link to /proc/self/fd/1, standard output closed", "out.txt",
         [](const std::string &f) { return symlink("/proc/self/fd/1", (f + "/out.txt").c_str()) == 0 ? -1 : -2; },
         [](const std::string &) { close(STDOUT_FILENO); }, false, 1,
         "sudoku-puzzle: cannot write out.txt: Bad file descriptor\n", {}, {"out.txt"}, {"out.txt"}, nullptr, 0, 0},
        {"/dev/stdout closed", "/dev/stdout", keep, [](const std::string &) { close(STDOUT_FILENO); }, false, 1,
         "sudoku-puzzle: cannot write /dev/stdout: Bad file descriptor\n", {}, {}, {}, nullptr, 0, 0},
        {"a FIFO", "fifo",
         [](const std::string &f) {
             mkfifo((f + "/fifo").c_str(), 0600);
             // A non-blocking read open of a FIFO returns at once without a writer. Holding it
             // open lets the program's write-side open succeed, and the bytes wait in the FIFO for
             // readAvailable.
             return open((f + "/fifo").c_str(), O_RDONLY | O_NONBLOCK);  // read after: the writer needs a reader
         },
         nothing, false, 0, "wrote fifo", {}, {"fifo"}, {}, nullptr, 0, 0},
        {"a terminal", "tty",
         [&terminal](const std::string &f) {
             int secondary = -1;
             char name[64];
             // On failure nothing was made, so -2 stops the case.
             if (openpty(&terminal, &secondary, name, nullptr, nullptr) != 0)
                 return -2;
             struct termios raw;
             tcgetattr(secondary, &raw);
             // Raw mode turns off output processing, so "\n" is not turned into "\r\n" and the
             // bytes read back match the puzzle file exactly.
             cfmakeraw(&raw);  // the text as written, line ends and all
             tcsetattr(secondary, TCSANOW, &raw);
             close(secondary);
             // The tty link points at the secondary device's name, while the primary end is
             // returned so that the loop reads what the program wrote.
             return symlink(name, (f + "/tty").c_str()) == 0 ? terminal : -2;
         },
         nothing, false, 0, "wrote tty", {}, {"tty"}, {"tty"}, nullptr, 0, 0},
        {"a hard link's other name keeps the old text", "data4_6.txt",
         [](const std::string &f) {
             std::ofstream(f + "/data4_6.txt") << "old\n";
             // other.txt shares the file with data4_6.txt. It must keep "old\n" afterwards, so the
             // program has to give data4_6.txt new contents under that name without writing into
             // the shared file.
             return link((f + "/data4_6.txt").c_str(), (f + "/other.txt").c_str()) == 0 ? -1 : -2;
         },
         nothing, false, 0, "wrote data4_6.txt", {{"data4_6.txt", ""}, {"other.txt", "old\n"}},
         {"data4_6.txt", "other.txt"}, {}, nullptr, 0, 0},
        {"root replacing a user's set-user-ID file", "data4_6.txt",
         [](const std::string &f) {
             std::ofstream(f + "/data4_6.txt") << "old\n";
             // Handing the file to uid 65534 needs root; the loop skips this case otherwise, since
             // owned is set.
             const int given = chown((f + "/data4_6.txt").c_str(), 65534, 65534);
             // 04755 includes the set-user-ID bit; the case expects owner 65534 and mode 04755 to
             // survive the replacement.
             return given == 0 && chmod((f + "/data4_6.txt").c_str(), 04755) == 0 ? -1 : -2;
         },
         nothing, false, 0, "wrote data4_6.txt", {{"data4_6.txt", ""}}, {"data4_6.txt"}, {}, "data4_6.txt", 65534,
         04755},
        {"a user replacing root's set-user-ID file", "data4_6.txt",
         [](const std::string &f) {
             std::ofstream(f + "/data4_6.txt") << "old\n";
             // The folder is opened to everyone so that the ordinary user can create and rename
             // files there. The expected result is owner 65534 and mode 0777, so the set-user-ID
             // and set-group-ID bits of root's file are not carried over.
             return chmod((f + "/data4_6.txt").c_str(), 06777) == 0 && chmod(f.c_str(), 0777) == 0 ? -1 : -2;
         },
         nothing, true, 0, "wrote data4_6.txt", {{"data4_6.txt", ""}}, {"data4_6.txt", "sudoku-puzzle"}, {},
         "data4_6.txt", 65534, 0777},
    };
    for (const OutputCase &c : cases) {
        // A case that changes owners or drops to an ordinary user needs root; without it the case
        // is reported on standard output and skipped.
        if ((c.owned != nullptr || c.asNobody) && geteuid() != 0) {
            std::cout << "not run, as it needs root: " << c.name << "\n";
            continue;
        }
        const std::string folder = scratchFolder("output");
        // -2 means the setup failed, -1 means there is nothing to read back, and any other value
        // is a descriptor checked after the run.
        const int reader = c.make(folder);
        ASSERT_NE(reader, -2) << c.name << ": the target could not be made";
        std::string program = companion;
        if (c.asNobody) {  // a copy an ordinary user may run, wherever the build is
            program = folder + "/sudoku-puzzle";
            // A copy inside the scratch folder, so the ordinary user can reach it even when the
            // build tree is closed to them. It appears in the expected listing as "sudoku-puzzle".
            std::ofstream(program, std::ios::binary) << readFile(companion);
            // 0755 lets a user other than the copy's owner run it.
            chmod(program.c_str(), 0755);
        }
        const ProgramRun r = runPrepared({program, "import", puzzleA, "-o", c.output}, folder, "", [&] {
            // Runs before the identity is dropped, so log.txt is opened with the test's own
            // rights.
            c.streams(folder);
            if (c.asNobody && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(126);
        });
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.name << ": " << r.err;
        for (const auto &text : c.texts)
            EXPECT_EQ(readFile(folder + "/" + text.first), text.second.empty() ? puzzle : text.second)
                << c.name << ": " << text.first;
        // The folder must hold exactly these names: nothing added, such as a temporary file, and
        // nothing removed.
        EXPECT_EQ(listing(folder), c.names) << c.name << ": nothing else there, nothing gone";
        for (const std::string &name : c.links) {
            struct stat link = {};
            EXPECT_TRUE(lstat((folder + "/" + name).c_str(), &link) == 0 && S_ISLNK(link.st_mode))
                << c.name << ": " << name << " is still a link";
        }
        if (c.owned != nullptr) {
            struct stat file = {};
            stat((folder + "/" + c.owned).c_str(), &file);
            EXPECT_EQ(file.st_uid, c.owner) << c.name;
            // Compared with 07777, so dropped or kept special bits show.
            EXPECT_EQ(file.st_mode & 07777, c.mode) << c.name;
        }
        if (reader >= 0) {
            // Whatever went into the FIFO or terminal is still there to read. It must be the
            // puzzle after a success and nothing at all after a failure.
            EXPECT_EQ(readAvailable(reader), c.status == 0 ? puzzle : "") << c.name << ": written in place";
            close(reader);
        }
    }
}

TEST(CompanionImport, AFullDiskIsAFailure)
{
    // /dev/full takes the open but fails every write with ENOSPC, so the failure can only show
    // once the program writes.
    const ProgramRun r = run({companion, "import", puzzleA, "-o", "/dev/full"}, scratchFolder("full"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "sudoku-puzzle: cannot write /dev/full: No space left on device\n");
    // The same write through the shell's > to /dev/full, so the failure now falls on standard
    // output. The message must name "standard output" instead of a path.
    const ProgramRun piped = run({"bash", "-c", "'" + companion + "' import '" + puzzleA + "' > /dev/full"}, scratchFolder("full"));
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.err, "sudoku-puzzle: cannot write standard output: No space left on device\n");
}

// Bytes written to a pipe that its reader has not read yet.
int unread(int writeEnd)
{
    int count = 0;
    // FIONREAD on the write end gives the bytes still in the pipe. -1 stands for a failed query,
    // which never equals the 0 the caller waits for.
    return ioctl(writeEnd, FIONREAD, &count) == 0 ? count : -1;
}

char stateOf(pid_t pid)
{
    // Linux's per-process stat line reads like "1234 (sudoku-puzzle) S ...".
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    // The command name in parentheses may itself hold blanks or ')', so the state is found two
    // characters after the last ')'. '?' is returned when the file cannot be read or the line is
    // too short.
    return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

TEST(CompanionImport, ASignalLeavesTheFileAsItWas)
{
    // The old text that must still be there after the program is killed midway.
    const std::string folder = puzzleFolder("old puzzle file\n");
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        // The pipe's read end becomes standard input, and both ends are closed in the child. Only
        // the test holds the write end, so the program never sees end of input while the test
        // keeps it open.
        dup2(ends[0], STDIN_FILENO);
        close(ends[0]);
        close(ends[1]);
        if (chdir(folder.c_str()) == 0)
            execWith({companion, "import", "-o", "data4_6.txt"}, {});
        // 127 if the folder cannot be entered or the exec returns.
        _exit(127);
    }
    close(ends[0]);
    // 50 characters are five whole lines of ten, so the grid is five rows short and the program
    // has to wait for more.
    const std::string half = nineLines(puzzleA).substr(0, 50);
    ASSERT_EQ(write(ends[1], half.data(), half.size()), (ssize_t)half.size());
    // Once it has read what there is and waits for more, it is stopped.
    const long deadline = nowMs() + 60000;
    // Both conditions are needed: an empty pipe alone may mean the program has read but not yet
    // parsed, and a sleeping state alone may come before the read. After a minute the program is
    // killed anyway.
    while (!(unread(ends[1]) == 0 && stateOf(pid) == 'S') && nowMs() < deadline)
        poll(nullptr, 0, 5);
    // SIGTERM arrives while the program waits for more input, before any grid could be written.
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    close(ends[1]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(readFile(folder + "/data4_6.txt"), "old puzzle file\n");
    // No leftover name: nothing was created beside the old file.
    EXPECT_EQ(listing(folder), std::vector<std::string>{"data4_6.txt"});
}

// The program on standard input that never ends: a pipe written to until
// the program exits (or a minute passes, which fails the test).
ProgramRun fedForever(const std::vector<std::string> &command, const std::string &chunk)
{
    // Standard error goes to a file, read back once the program has ended.
    const std::string err = scratchFile("err");
    int ends[2];
    if (pipe(ends) != 0)
        return {};
    // The test process itself ignores SIGPIPE, so writes after the program has gone fail with
    // EPIPE rather than killing the test. The old handler is restored before returning.
    void (*const pipeWas)(int) = signal(SIGPIPE, SIG_IGN);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(ends[0], STDIN_FILENO);
        // Standard output is thrown away; only the status and standard error are checked.
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        dup2(open(err.c_str(), O_WRONLY | O_TRUNC), STDERR_FILENO);
        close(ends[0]);
        close(ends[1]);
        execWith(command, {});
    }
    close(ends[0]);
    // Non-blocking, so that when the pipe is full the loop can check whether the program has ended
    // instead of hanging in write.
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    int status = 0;
    pid_t ended = 0;
    for (const long deadline = nowMs() + 60000; ended == 0 && nowMs() < deadline;) {
        // On EAGAIN the pipe is full, so the loop sleeps a millisecond. Any other result,
        // including EPIPE once the program has exited, goes straight on to waitpid.
        if (write(ends[1], chunk.data(), chunk.size()) < 0 && errno == EAGAIN)
            poll(nullptr, 0, 1);
        // WNOHANG returns 0 while the program is still running, which keeps the loop going.
        ended = waitpid(pid, &status, WNOHANG);
    }
    if (ended == 0) {
        // The program outlived the minute, so it is killed and reaped; the status then becomes -1
        // below.
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    close(ends[1]);
    signal(SIGPIPE, pipeWas);
    ProgramRun r;
    // -1 when the program had to be killed or ended by a signal, so a status of 1 means it refused
    // the input on its own.
    r.status = ended != 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = readFile(err);
    return r;
}

TEST(CompanionImport, EndsAsSoonAsTheInputCanNoLongerBeOneGrid)
{
    const struct {
        const char *name;
        std::string chunk;
        const char *said;
    } cases[] = {
        {"yes 1", replaced(std::string(2048, '1'), "1", "1\n"), "-:163:1: error: more than 162 cells before a blank line"},
        {"one line without end", std::string(4096, '1'), "-:1:4097: error: a line of more than 4096 characters"},
        {"blanks without end", std::string(4096, ' '), "-:1:4097: error: a line of more than 4096 characters"},
    };
    for (const auto &c : cases) {
        const ProgramRun r = fedForever({companion, "import"}, c.chunk);
        EXPECT_EQ(r.status, 1) << c.name << ": it ends, refusing";
        // rfind with position 0 only matches at the start, so standard error must begin with said.
        EXPECT_EQ(r.err.rfind(c.said, 0), 0u) << c.name << ": " << r.err;
    }
}

TEST(CompanionImport, AReadErrorIsSaid)
{
    const struct {
        const char *name;
        std::function<void()> prepare;
        const char *said;
    } cases[] = {
        {"a folder", [] { dup2(open("/tmp", O_RDONLY), STDIN_FILENO); },
         "sudoku-puzzle: cannot read standard input: Is a directory\n"},
        {"closed", [] { close(STDIN_FILENO); }, "sudoku-puzzle: cannot read standard input: Bad file descriptor\n"},
    };
    for (const auto &c : cases) {
        // The prepare step changes standard input before the program starts, so the failure comes
        // on its first read.
        const ProgramRun r = runPrepared({companion, "import"}, scratchFolder("read"), "", c.prepare);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.err, c.said) << c.name;
    }
    const std::string folder = scratchFolder("read");
    mkdir((folder + "/grids").c_str(), 0700);
    // A folder named as the argument: it names an existing path, so it is read as a file and fails
    // with EISDIR, instead of being read as a grid.
    const ProgramRun r = run({companion, "import", "grids"}, folder);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "sudoku-puzzle: cannot read grids: Is a directory\n");
}

}  // namespace
