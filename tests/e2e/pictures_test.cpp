// picture, profile, record and trace --csv of the sample, against what the
// stepper itself shows at the same steps (its frames from its own
// transcript) and what trace and check say of them.

#include "json_text.h"
#include "process.h"
#include "screens.h"
#include "scratch.h"
#include "text.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <vterm.h>

namespace {

// Checks the companion's picture, profile, record, trace --csv and page commands on the sample
// puzzle against the stepper's own frames and against what trace and check say of the same steps.
// Trace lines are taken apart by wordsOf, depthOf and ownCellOf, and what they yield drives the
// expectations for SVG pictures (pictureOf, expectPictureOfStep), CSV rows (csvLineOf) and
// recorded casts replayed through a libvterm screen (eventsOf, Screen, expectFrame). The sample
// run and its trace are each made once, in function-local statics, so every test reads the same
// frames and lines. Refusals are checked whole through expectUsageError, and the -o tests run the
// commands under a file-size limit or into a FIFO.
const std::string companion = COMPANION_BINARY;

// The stepper's run of the sample is made on the first call and kept for the rest of the program,
// so later tests do not pay for it again.
const SampleRun &sample()
{
    static const SampleRun s = sampleRun(STEPPER_BINARY);
    return s;
}

// words is taken by value so the companion's path can be put in front without changing the
// caller's vector; the command runs in folder with the extra environment entries given.
ProgramRun companionIn(const std::string &folder, std::vector<std::string> words,
                       const std::vector<std::string> &environment = {})
{
    words.insert(words.begin(), companion);
    return run(words, folder, "", environment);
}

// Trace of the sample, made once; line N is step N's line, which expectPictureOfStep and the CSV
// test rely on when they index it by step.
const std::vector<std::string> &traceLines()
{
    static const std::vector<std::string> lines = linesOf(companionIn(sample().folder, {"trace"}).out);
    return lines;
}

// A trace line's words: what follows "step N: depth D, ".
std::string wordsOf(const std::string &line)
{
    // For "step 3: depth 2, cell (0,1): ..." this yields "cell (0,1): ...", the text after the
    // first ", ".
    const size_t comma = line.find(", ");
    return line.substr(comma + 2);
}

int depthOf(const std::string &line)
{
    // stoi reads the digits after "depth " and stops at the comma that follows them, so "depth 12,
    // cell" gives 12.
    return std::stoi(line.substr(line.find("depth ") + 6));
}

// What a step's own cell gets, from its trace line: the cell, the digits
// refused there (each with where its equal stands) and the digit placed, or
// a dead end; a solution step has no cell.
struct OwnCell {
    // -1 means no cell, as on a solution step, whose line does not match the pattern in ownCellOf.
    int row = -1, column = -1;
    // 0 when nothing was placed, as on a dead end or a solution.
    int placed = 0;
    bool deadEnd = false;
    // Only the cell holding each refused digit's equal is kept, not the digit; two refusals whose
    // equals stand in the same cell count once.
    std::set<std::pair<int, int>> refusedBy;
};

OwnCell ownCellOf(const std::string &line)
{
    OwnCell own;
    std::smatch m;
    // The cell's coordinates are one digit each; a line that does not match returns own untouched,
    // with row -1.
    if (!std::regex_search(line, m, std::regex("^step \\d+: depth \\d+, cell \\((\\d),(\\d)\\):")))
        return own;
    own.row = std::stoi(m[1]);
    own.column = std::stoi(m[2]);
    // rest is what follows the cell's colon; each refusal found is cut off its front, so the
    // anchored patterns below always read from where the last one ended.
    std::string rest = m.suffix();
    // An item such as "; 5 refused, in column 2 at (4,2)": the lazy words, an optional number,
    // then the equal's cell in groups 2 and 3.
    const std::regex item("^[ ;]+(\\d) refused, in [a-z ]+?(?: \\d)? at \\((\\d),(\\d)\\)");
    while (std::regex_search(rest, m, item)) {
        own.refusedBy.insert({std::stoi(m[2]), std::stoi(m[3])});
        rest = m.suffix();
    }
    // After the refusals a step either places a digit or ends in a dead end; a line with neither
    // leaves placed 0 and deadEnd false.
    if (std::regex_search(rest, m, std::regex("^[ ;]+(\\d) placed")))
        own.placed = std::stoi(m[1]);
    else
        own.deadEnd = rest.find("dead end") != std::string::npos;
    return own;
}

// The digit a frame shows in board cell (row, column), 0 for none.
int digitIn(const Frame &frame, int row, int column)
{
    const std::string &line = frame.board[2 + 2 * row];
    const size_t at = (size_t)(6 + 4 * column);
    // A space, any other non-digit, or a line too short to reach the index all give 0.
    return at < line.size() && line[at] >= '1' && line[at] <= '9' ? line[at] - '0' : 0;
}

// A usage error of the command named first in words: status 2, nothing on
// standard output, the error and the pointer to the command's help.
void expectUsageError(const ProgramRun &r, const std::vector<std::string> &words, const std::string &error)
{
    // The whole standard error is compared, the error line and the help hint together, so any
    // extra output fails too.
    EXPECT_EQ(r.status, 2) << error;
    EXPECT_EQ(r.out, "") << error;
    EXPECT_EQ(r.err, "sudoku-puzzle: " + words[0] + ": " + error + "\nTry 'sudoku-puzzle " + words[0] + " --help'.\n");
}

// Steps of the sample worth a picture each.
const struct {
    const char *name;
    size_t step;
} steps[] = {
    {"a refusal", 16},
    {"a dead end", 3},
    {"a solution", 84},
    {"the last step", 382},
};

// ---- picture

struct Picture {
    // Keyed by (row, column); the value is the digit and its class, "given" or "placed". A later
    // text for the same cell overwrites an earlier one.
    std::map<std::pair<int, int>, std::pair<int, std::string>> digits;  // cell: digit, class
    // Keyed by class, "working", "dead-end" or "refuses"; each holds the cells its rects mark.
    std::map<std::string, std::set<std::pair<int, int>>> marks;        // class: cells
    // head is the caption-head text; caption is every tspan's text joined with single spaces.
    std::string head, caption;
};

Picture pictureOf(const std::string &svg)
{
    Picture p;
    // Matches only when class, data-row and data-column come in this order right after "<text"; a
    // digit written otherwise is not read.
    const std::regex digit("<text class=\"(given|placed)\" data-row=\"(\\d)\" data-column=\"(\\d)\"[^>]*>(\\d)</text>");
    for (std::sregex_iterator i(svg.begin(), svg.end(), digit), end; i != end; ++i)
        p.digits[{std::stoi((*i)[2]), std::stoi((*i)[3])}] = {std::stoi((*i)[4]), (*i)[1]};
    const std::regex mark("<rect class=\"(working|dead-end|refuses)\" data-row=\"(\\d)\" data-column=\"(\\d)\"");
    for (std::sregex_iterator i(svg.begin(), svg.end(), mark), end; i != end; ++i)
        p.marks[(*i)[1]].insert({std::stoi((*i)[2]), std::stoi((*i)[3])});
    std::smatch m;
    if (std::regex_search(svg, m, std::regex("<text class=\"caption-head\"[^>]*>([^<]*)</text>")))
        p.head = m[1];
    // Every tspan in the file counts toward the caption, wherever it stands.
    const std::regex line("<tspan[^>]*>([^<]*)</tspan>");
    for (std::sregex_iterator i(svg.begin(), svg.end(), line), end; i != end; ++i)
        p.caption += (p.caption.empty() ? "" : " ") + (*i)[1].str();
    return p;
}

// Each board cell must carry the frame's digit with the right class, the marks must follow the
// step's trace line, and the head and caption must say the step's number, depth and words.
void expectPictureOfStep(const std::string &svg, size_t step, const std::string &where)
{
    const Frame &frame = sample().frames[step];
    const Picture p = pictureOf(svg);
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column) {
            const int shown = digitIn(frame, row, column);
            const auto found = p.digits.find({row, column});
            // A cell the frame shows empty must have no digit in the picture.
            if (shown == 0) {
                EXPECT_TRUE(found == p.digits.end()) << where << " (" << row << "," << column << ")";
                continue;
            }
            // ASSERT here leaves only this function, so the later checks of this call are skipped
            // on a missing digit.
            ASSERT_TRUE(found != p.digits.end()) << where << " (" << row << "," << column << ")";
            EXPECT_EQ(found->second.first, shown) << where << " (" << row << "," << column << ")";
            const bool given = sample().givens.count(row * 9 + column) != 0;
            EXPECT_EQ(found->second.second, given ? "given" : "placed") << where << " (" << row << "," << column << ")";
        }
    const std::string &line = traceLines()[step];
    const OwnCell own = ownCellOf(line);
    const std::set<std::pair<int, int>> none;
    // A class with no rect in the picture reads as the empty set, so it compares equal to none.
    const auto marked = [&](const char *kind) { return p.marks.count(kind) ? p.marks.at(kind) : none; };
    // On a solution step cell is empty, so no working or dead-end mark may appear.
    const std::set<std::pair<int, int>> cell = own.row < 0 ? none : std::set<std::pair<int, int>>{{own.row, own.column}};
    // The step's own cell is marked "working", unless the step is a dead end, when the same cell
    // is marked "dead-end" instead.
    EXPECT_EQ(marked("working"), own.deadEnd ? none : cell) << where;
    EXPECT_EQ(marked("dead-end"), own.deadEnd ? cell : none) << where;
    EXPECT_EQ(marked("refuses"), own.refusedBy) << where;
    // 383 is the sample's step count, pinned by the first Picture test.
    EXPECT_EQ(p.head, "step " + std::to_string(step) + " of 383, depth " + std::to_string(depthOf(line))) << where;
    const std::string words = wordsOf(line);
    // A caption cut short ends in "..." and must be a prefix of the words: a caption of 19
    // characters compares its first 16 with the words' first 16.
    if (p.caption.size() > 3 && p.caption.compare(p.caption.size() - 3, 3, "...") == 0)
        EXPECT_EQ(p.caption.substr(0, p.caption.size() - 3), words.substr(0, p.caption.size() - 3)) << where;
    else
        EXPECT_EQ(p.caption, words) << where;
}

TEST(Picture, EachStepAsTheStepperShowsIt)
{
    // The sample must have exactly 383 frames, steps 0 to 382, which the step table and the texts
    // of the refusals take for granted.
    ASSERT_EQ(sample().frames.size(), 383u);
    for (const auto &s : steps) {
        // Written with -o, so standard output must stay empty.
        const ProgramRun r = companionIn(sample().folder, {"picture", "--step", std::to_string(s.step), "-o", "step.svg"});
        ASSERT_EQ(r.status, 0) << s.name << r.err;
        EXPECT_EQ(r.out, "") << s.name;
        expectPictureOfStep(readFile(sample().folder + "/step.svg"), s.step, s.name);
    }
}

TEST(Picture, ASolutionAndADeadEndByTheirNumbers)
{
    // Solutions are the frames with their own banner. The for's increment runs after each frame is
    // counted, so the loop stops one past the second; with solutions at frames 84 and 120, it
    // stops at 121 and the decrement gives 120.
    size_t secondSolution = 0;
    for (int seen = 0; seen < 2; ++secondSolution)
        seen += !sample().frames[secondSolution].ownBanner.empty();
    --secondSolution;
    // The same count over trace lines for dead ends; numbers given to --solution and --dead-end
    // start at 1.
    size_t thirdDeadEnd = 0;
    for (int seen = 0; seen < 3; ++thirdDeadEnd)
        seen += ownCellOf(traceLines()[thirdDeadEnd]).deadEnd;
    --thirdDeadEnd;
    const struct {
        std::vector<std::string> words;
        size_t step;
    } cases[] = {
        {{"picture", "--solution", "2"}, secondSolution},
        {{"picture", "--dead-end", "3"}, thirdDeadEnd},
    };
    for (const auto &c : cases) {
        // Without -o the picture comes on standard output, which is what is compared.
        const ProgramRun r = companionIn(sample().folder, c.words);
        ASSERT_EQ(r.status, 0) << c.words[1] << r.err;
        expectPictureOfStep(r.out, c.step, c.words[1]);
    }
}

TEST(Picture, RefusesWhatIsNotAStepOfTheSearch)
{
    // A budget below the search's steps: the end is found by walking there.
    const std::vector<std::string> cut = {"SUDOKU_PUZZLE_STEP_BUDGET=100"};
    // Under the budget, counts are of the first 100 steps only, while a step past the end still
    // names the real last step.
    const struct {
        std::vector<std::string> words;
        const char *error;
        std::vector<std::string> environment;
    } cases[] = {
        {{"picture"}, "give one of --step, --solution and --dead-end", {}},
        {{"picture", "--step", "1", "--solution", "1"}, "give one of --step, --solution and --dead-end", {}},
        {{"picture", "--step", "383"}, "--step 383 is past the last step, 382", {}},
        {{"picture", "--step", "383"}, "--step 383 is past the last step, 382", cut},
        {{"picture", "--step", "5000"}, "--step 5000 is past the last step, 382", cut},
        {{"picture", "--step", "x"}, "--step needs a step number, 0 or more, not 'x'", {}},
        {{"picture", "--solution", "6"}, "--solution 6: the search has 5 solutions", {}},
        {{"picture", "--solution", "2"},
         "--solution 2: the search's first 100 steps, where counting stops, hold 1 solution", cut},
        {{"picture", "--dead-end", "12"},
         "--dead-end 12: the search's first 100 steps, where counting stops, hold 11 dead ends", cut},
        {{"picture", "--dead-end", "0"}, "--dead-end needs a number from 1, not '0'", {}},
    };
    for (const auto &c : cases)
        expectUsageError(companionIn(sample().folder, c.words, c.environment), c.words, c.error);
}

// The layout itself, pinned on a small puzzle: the trace fixture's dead end
// with all nine digits refused.
TEST(Picture, TheLayoutAsReviewed)
{
    // A small puzzle from the trace fixture, given a folder of its own; its step 16 is the dead
    // end the golden file shows.
    const std::string folder = puzzleFolder(readFile(SOURCE_DIR "/tests/fixtures/trace/data4_6.txt"));
    const ProgramRun r = companionIn(folder, {"picture", "--step", "16"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string golden = readFile(SOURCE_DIR "/tests/fixtures/pictures/dead-end.svg");
    ASSERT_FALSE(golden.empty());
    // The output is held to the golden file; an empty result is expected, so any difference is
    // reported at its first place.
    EXPECT_EQ(firstDifference(r.out, golden), "");
}

#ifdef RSVG_CONVERT
// rsvg-convert reads a PNG header's size: what it made of the picture.
TEST(Picture, RsvgConvertMakesAPngOfItsSize)
{
    const ProgramRun r = companionIn(sample().folder, {"picture", "--step", "84", "-o", "step.svg"});
    ASSERT_EQ(r.status, 0);
    const std::string svg = readFile(sample().folder + "/step.svg");
    std::smatch m;
    // The width and height the SVG's root declares, to be found again in the PNG.
    ASSERT_TRUE(std::regex_search(svg, m, std::regex("<svg [^>]*width=\"(\\d+)\" height=\"(\\d+)\"")));
    const ProgramRun png = run({RSVG_CONVERT, "step.svg", "-o", "step.png"}, sample().folder);
    ASSERT_EQ(png.status, 0) << png.err;
    const std::string bytes = readFile(sample().folder + "/step.png");
    // A PNG holds its width at byte 16 and its height at byte 20, so the file must be longer than
    // 24 bytes to hold both.
    ASSERT_GT(bytes.size(), 24u);
    // Bytes 1 to 3 of a PNG's signature spell "PNG".
    ASSERT_EQ(bytes.substr(1, 3), "PNG");
    // Reads four bytes at the offset as a big-endian 32-bit number, the way the PNG header stores
    // its sizes.
    const auto bigEndian = [&](size_t at) {
        return (unsigned char)bytes[at] << 24 | (unsigned char)bytes[at + 1] << 16 | (unsigned char)bytes[at + 2] << 8 |
               (unsigned char)bytes[at + 3];
    };
    EXPECT_EQ(bigEndian(16), std::stoi(m[1]));
    EXPECT_EQ(bigEndian(20), std::stoi(m[2]));
}
#endif

// The README's pictures under docs/ are what its commands make of the
// sample today, and it shows each.
TEST(Picture, TheReadmesPicturesAreWhatItsCommandsMake)
{
    const std::string readme = readFile(SOURCE_DIR "/README.md");
    // Each backquoted command in the README that writes into docs/; group 1 is the command's
    // words, group 2 the file name.
    const std::regex made("`sudoku-puzzle ((?:picture|profile)[^`]*) -o docs/([^`\\s]+)`");
    int pictures = 0;
    for (std::sregex_iterator i(readme.begin(), readme.end(), made), end; i != end; ++i, ++pictures) {
        const std::string name = (*i)[2];
        std::istringstream typed((*i)[1]);
        // The command's words are split on white space and -o is given the bare name, so the file
        // is made in the sample folder, to be compared with the one under docs/.
        std::vector<std::string> words{std::istream_iterator<std::string>(typed), std::istream_iterator<std::string>()};
        words.insert(words.end(), {"-o", name});
        const ProgramRun r = companionIn(sample().folder, words);
        ASSERT_EQ(r.status, 0) << name << r.err;
        EXPECT_EQ(firstDifference(readFile(sample().folder + "/" + name), readFile(SOURCE_DIR "/docs/" + name)), "")
            << name;
        EXPECT_NE(readme.find("](docs/" + name + ")"), std::string::npos) << name << " is shown";
    }
    // Exactly two such commands are expected, one picture and one profile.
    EXPECT_EQ(pictures, 2) << "a picture and a profile";
}

// ---- profile

// check's figures of the sample: "steps: 383" and the like.
std::map<std::string, std::string> checkFigures(const std::string &folder, const std::vector<std::string> &environment = {})
{
    // Only lines holding ": " are taken, split at the first one; a name seen twice keeps its last
    // value.
    std::map<std::string, std::string> figures;
    for (const std::string &line : linesOf(companionIn(folder, {"check"}, environment).out)) {
        const size_t colon = line.find(": ");
        if (colon != std::string::npos)
            figures[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return figures;
}

TEST(Profile, TitleMarksAndColumnsOfTheSample)
{
    const ProgramRun r = companionIn(sample().folder, {"profile"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto figures = checkFigures(sample().folder);
    const std::string givens = std::to_string(81 - 37);
    EXPECT_NE(r.out.find("data4_6.txt: " + givens + " givens, " + figures["steps"] + " steps, " + figures["solutions"] +
                         " solutions, " + figures["dead ends"] + " dead ends"),
              std::string::npos);
    // A sample this short takes one step a column.
    EXPECT_NE(r.out.find("a column spans 1 step<"), std::string::npos);
    // One solution path per solution.
    EXPECT_EQ(occurrences(r.out, "<path class=\"solution\""), std::stoi(figures["solutions"])) << "a column a step";
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("<path class=\"dead-end\" d=\"([^\"]*)\"")));
    // All dead ends share one path, with one M move each.
    EXPECT_EQ(occurrences(m[1], "M"), std::stoi(figures["dead ends"]));
    // An uncut search carries no note of a stopped count.
    EXPECT_EQ(r.out.find("counting stopped"), std::string::npos);
}

TEST(Profile, ASearchCutAtTheBudgetSaysSo)
{
    const std::vector<std::string> budget = {"SUDOKU_PUZZLE_STEP_BUDGET=100"};
    const ProgramRun r = companionIn(sample().folder, {"profile"}, budget);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("100 steps counted"), std::string::npos);
    EXPECT_NE(r.out.find("the search goes on past 100 steps"), std::string::npos);
    EXPECT_NE(r.out.find("counting stopped here: the search goes on"), std::string::npos);
}

TEST(Profile, ALongSearchDrawsInBoundedSize)
{
    // The empty grid, cut at three million steps: columns of 4096 steps.
    const std::string folder = puzzleFolder("0\n");
    const ProgramRun r = companionIn(folder, {"profile", "-o", "profile.svg"}, {"SUDOKU_PUZZLE_STEP_BUDGET=3000000"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string svg = readFile(folder + "/profile.svg");
    // A column spans 4096 steps here, against one step for the sample, which keeps the output
    // under the size checked below.
    EXPECT_NE(svg.find("a column spans 4096 steps"), std::string::npos);
    EXPECT_LT(svg.size(), 200000u);
}

// ---- trace --csv

// What a step's CSV line must say, from its trace line.
std::string csvLineOf(size_t step, const std::string &traceLine)
{
    // A solution gives "84,D,,,,solution", empty row, column and digit; a dead end "3,D,r,c,,dead
    // end"; a placement "16,D,r,c,5,placed", D being the step's depth.
    const std::string start = std::to_string(step) + "," + std::to_string(depthOf(traceLine)) + ",";
    const OwnCell own = ownCellOf(traceLine);
    if (own.row < 0)
        return start + ",,,solution";
    const std::string cell = start + std::to_string(own.row) + "," + std::to_string(own.column) + ",";
    return own.deadEnd ? cell + ",dead end" : cell + std::to_string(own.placed) + ",placed";
}

TEST(TraceCsv, EachStepAsTraceTellsIt)
{
    const ProgramRun r = companionIn(sample().folder, {"trace", "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = linesOf(r.out);
    // A header line, then one line per step.
    ASSERT_EQ(lines.size(), traceLines().size() + 1);
    EXPECT_EQ(lines[0], "step,depth,row,column,digit,what");
    for (size_t step = 0; step < traceLines().size(); ++step)
        EXPECT_EQ(lines[step + 1], csvLineOf(step, traceLines()[step]));
}

TEST(TraceCsv, StopsAtTheBudgetWithANote)
{
    const ProgramRun r = companionIn(sample().folder, {"trace", "--csv", "--steps", "10"});
    ASSERT_EQ(r.status, 0);
    // --steps 10 gives the header and steps 0 to 9.
    EXPECT_EQ(linesOf(r.out).size(), 11u);
    EXPECT_EQ(r.err, "sudoku-puzzle: note: trace stopped at its budget, before step 10; the search goes on: --steps N "
                     "or --all traces further\n");
}

// ---- record

struct CastEvent {
    double seconds;
    std::string bytes;
};

// Reads an asciicast: its first line is the header, put into *header, and each later line an
// output event [seconds, "o", text]. One malformed line makes the whole result empty, though the
// header is still set.
std::vector<CastEvent> eventsOf(const std::string &cast, std::string *header)
{
    std::vector<CastEvent> events;
    const std::vector<std::string> lines = linesOf(cast);
    if (lines.empty())
        return events;
    *header = lines[0];
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        const size_t data = line.find(", \"o\", ");
        // An event line must start with '[', end with ']' and hold ", "o", " between.
        if (line[0] != '[' || data == std::string::npos || line.back() != ']')
            return {};
        // seconds is read right after the '['; data + 7 is the quote that opens the event's text,
        // seven characters on from where ", "o", " begins.
        events.push_back({strtod(line.c_str() + 1, nullptr), jsonStringAt(line, data + 7)});
    }
    return events;
}

// A terminal emulator's screen, fed the recording's bytes.
struct Screen {
    // A 24 by 80 terminal in libvterm, the size the recording's header must give.
    VTerm *vt;
    VTermScreen *screen;
    Screen() : vt(vterm_new(24, 80)), screen(vterm_obtain_screen(vt))
    {
        vterm_set_utf8(vt, 1);
        // A full reset, so the screen starts blank and in default colours.
        vterm_screen_reset(screen, 1);
    }
    ~Screen() { vterm_free(vt); }
    void feed(const std::string &bytes) { vterm_input_write(vt, bytes.data(), bytes.size()); }
    std::string row(int row) const
    {
        // Enough for a row of 80 characters of up to three UTF-8 bytes each.
        char text[512];
        // Rows here count from 1, libvterm's from 0; the rect takes one row and all 80 columns,
        // its ends exclusive.
        const VTermRect rect = {row - 1, row, 0, 80};
        std::string line(text, vterm_screen_get_text(screen, text, sizeof text, rect));
        // Trailing spaces are cut; a row of spaces only becomes "".
        return line.erase(line.find_last_not_of(' ') + 1);
    }
    VTermScreenCell cell(int row, int column) const
    {
        VTermScreenCell cell;
        // Converts the one-based row and column to libvterm's zero-based position.
        vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell);
        return cell;
    }
    bool cursorAt(int row, int column) const
    {
        VTermPos at;
        vterm_state_get_cursorpos(vterm_obtain_state(vt), &at);
        return at.row == row - 1 && at.col == column - 1;
    }
};

// The screen shows the stepper's frame: its text, its colours (digits the
// search placed in bright green on black, the rest in the terminal's own
// colours) and the cursor where the stepper's rests during its key wait.
void expectFrame(const Screen &s, const Frame &frame, const std::string &where)
{
    ASSERT_EQ(s.row(1), frame.stepLine) << where;
    for (int r = 0; r < 20; ++r)
        ASSERT_EQ(s.row(2 + r), frame.board[r]) << where << ", row " << 2 + r;
    ASSERT_EQ(s.row(22), "") << where;
    ASSERT_EQ(s.row(23), frame.banner) << where;
    ASSERT_EQ(s.row(24), "") << where;
    // Row 22 column 1, the line left empty between board and banner.
    ASSERT_TRUE(s.cursorAt(22, 1)) << where;
    for (int row = 1; row <= 24; ++row)
        for (int column = 1; column <= 80; ++column) {
            // Digit places are the even rows 4 to 20 and, in each, two columns per cell: field f
            // covers columns 6+4f and 7+4f, the digit being in the second, at board index 6+4f.
            // Column 7 gives field 0 and (7-6)%4 = 1, so it is a digit place.
            const int boardRow = (row - 4) / 2, field = (column - 6) / 4;
            const bool digitPlace = row >= 4 && row <= 20 && row % 2 == 0 && column >= 6 && column <= 41 &&
                                    (column - 6) % 4 < 2;
            // Only a digit the search placed is green; a given digit and an empty place keep the
            // default colours.
            const bool placed = digitPlace && sample().givens.count(boardRow * 9 + field) == 0 &&
                                digitIn(frame, boardRow, field) != 0;
            const VTermScreenCell got = s.cell(row, column);
            // Every one of the 24 by 80 cells is checked, so no colour may stay on outside the
            // placed digits.
            ASSERT_TRUE(placed ? isBrightGreenOnBlack(got) : isDefaultColours(got))
                << where << " row " << row << " column " << column;
        }
}

TEST(Record, EachFrameAsTheStepperShowsIt)
{
    const struct {
        const char *name;
        int from, to;
    } ranges[] = {
        {"a refusal and a dead end", 0, 17},
        {"across a solution: its banner comes with the next step", 80, 90},
        {"from after a solution: the banner on the first frame", 200, 205},
        {"to the last step", 375, 382},
    };
    for (const auto &range : ranges) {
        const ProgramRun r = companionIn(sample().folder, {"record", "--from", std::to_string(range.from), "--to",
                                                           std::to_string(range.to), "--pace", "4"});
        ASSERT_EQ(r.status, 0) << range.name << r.err;
        std::string header;
        const std::vector<CastEvent> events = eventsOf(r.out, &header);
        EXPECT_EQ(header.rfind("{\"version\": 2, \"width\": 80, \"height\": 24,", 0), 0u) << header;
        // One event for each step from --from to --to, both included.
        ASSERT_EQ(events.size(), (size_t)(range.to - range.from + 1)) << range.name;
        Screen screen;
        // Text and a red colour left on the screen first, so each frame must clear the screen and
        // reset the colours by itself.
        screen.feed("some text left on the terminal\r\n\x1b[31min red");
        for (size_t i = 0; i < events.size(); ++i) {
            const size_t step = range.from + i;
            // At --pace 4 event i comes at i/4 seconds: 0, 0.25, 0.5 and so on.
            EXPECT_DOUBLE_EQ(events[i].seconds, i / 4.0) << range.name;
            screen.feed(events[i].bytes);
            ASSERT_NO_FATAL_FAILURE(expectFrame(screen, sample().frames[step], std::string(range.name) + ", step " +
                                                                                     std::to_string(step)));
        }
    }
}

TEST(Record, RefusesStepsOutsideTheSearch)
{
    const struct {
        std::vector<std::string> words;
        const char *error;
    } cases[] = {
        {{"record", "--to", "5"}, "give the steps to record: --from A --to B"},
        {{"record", "--from", "5", "--to", "4"}, "--to needs a step number from --from's on, not '4'"},
        {{"record", "--from", "0", "--to", "383"}, "--to 383 is past the last step, 382"},
        {{"record", "--from", "0", "--to", "3", "--pace", "0"},
         "--pace needs a number of steps a second, 0.01 to 1000, not '0'"},
        {{"record", "--from", "0", "--to", "3", "--pace", "1.2.3"},
         "--pace needs a number of steps a second, 0.01 to 1000, not '1.2.3'"},
    };
    for (const auto &c : cases)
        expectUsageError(companionIn(sample().folder, c.words), c.words, c.error);
}

#ifdef ASCIINEMA
// asciinema itself plays the recording into a terminal, to its last frame.
TEST(Record, AsciinemaPlaysItToTheLastFrame)
{
    // A fast pace, so seven steps play in a fraction of a second.
    const ProgramRun r = companionIn(sample().folder,
                                     {"record", "--from", "80", "--to", "86", "--pace", "50", "-o", "steps.cast"});
    ASSERT_EQ(r.status, 0) << r.err;
    Terminal t({ASCIINEMA, "play", "steps.cast"}, {}, sample().folder, 24, 80);
    // Up to 20 seconds for asciinema to end; the screen is shown if it does not.
    ASSERT_TRUE(t.waitForExit(20000)) << screenText(t);
    EXPECT_TRUE(exitedWith(t, 0));
    const Frame &last = sample().frames[86];
    EXPECT_EQ(t.row(1), last.stepLine);
    for (int row = 0; row < 20; ++row)
        EXPECT_EQ(t.row(2 + row), last.board[row]) << "row " << 2 + row;
    EXPECT_EQ(t.row(23), last.banner);
}
#endif

// ---- page, what the browser need not see

TEST(PageCommand, RefusesStepsOutsideTheSearch)
{
    const struct {
        std::vector<std::string> words;
        const char *error;
    } cases[] = {
        {{"page", "--from", "x"}, "--from needs a step number, 0 or more, not 'x'"},
        {{"page", "--from", "5", "--to", "4"}, "--to needs a step number from --from's on, not '4'"},
        {{"page", "--to", "383"}, "--to 383 is past the last step, 382"},
        {{"page", "--from", "383"}, "--from 383 is past the last step, 382"},
        {{"page", "--from", "0", "--to", "2000000"}, "a page holds at most 2000000 steps; --to 2000000 asks for 2000001"},
    };
    for (const auto &c : cases)
        expectUsageError(companionIn(sample().folder, c.words), c.words, c.error);
}

TEST(PageCommand, APageFromAStepGoesOnToTheSearchsLast)
{
    const ProgramRun r = companionIn(sample().folder, {"page", "--from", "300"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Without --to the page runs to the search's last step, 382.
    EXPECT_NE(r.out.find("\nfrom: 300, to: 382,\n"), std::string::npos);
}

// The moves a page records, a character a step, are of the printable ASCII
// characters from '#' to '~' but '<' and '\\': nothing in them can end the
// page's script or escape in its string. A long search uses most codes.
TEST(PageCommand, ItsMovesCannotEndItsScript)
{
    const std::string folder = puzzleFolder("0\n");
    // The empty grid under a budget of 1000 is asked for 100000 steps, enough moves to use many
    // codes.
    const ProgramRun r = companionIn(folder, {"page", "--to", "99999"}, {"SUDOKU_PUZZLE_STEP_BUDGET=1000"});
    ASSERT_EQ(r.status, 0) << r.err;
    const size_t start = r.out.find("\nmoves: \"");
    ASSERT_NE(start, std::string::npos);
    const size_t from = start + 10, end = r.out.find('"', from);
    ASSERT_NE(end, std::string::npos);
    const std::string moves = r.out.substr(from, end - from);
    EXPECT_GE(moves.size(), 100000u);
    std::set<char> used;
    for (const char c : moves) {
        // Each move character must be printable ASCII from '#' to '~' and neither '<' nor '\\'.
        ASSERT_TRUE(c >= '#' && c <= '~' && c != '<' && c != '\\') << "'" << c << "'";
        used.insert(c);
    }
    // A long search must use at least 50 different codes.
    EXPECT_GE(used.size(), 50u);
}

// ---- -o

// The four commands, each writing more than a file-size limit of 4096 bytes.
const std::vector<std::string> drawings[] = {
    {"picture", "--step", "84"},
    {"profile"},
    {"record", "--from", "0", "--to", "100"},
    {"page"},
};

void overTheFileSizeLimit()
{
    // Soft and hard limit both 4096 bytes, set in the command's process before it runs, so no
    // drawing fits.
    const rlimit limit = {4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(DrawingOutput, AFileWrittenInPartIsRemoved)
{
    for (std::vector<std::string> words : drawings) {
        // A fresh folder for each command, so a file left by one cannot answer for the next.
        const std::string folder = puzzleFolder(samplePuzzleText());
        const std::string name = words[0];
        words.insert(words.begin(), companion);
        words.insert(words.end(), {"-o", "out"});
        const ProgramRun r = runPrepared(words, folder, "", overTheFileSizeLimit);
        // Status 1 is an ordinary failing exit; death by a signal such as SIGXFSZ reads as -1.
        EXPECT_EQ(r.status, 1) << name << ": ended by a signal when -1";
        EXPECT_EQ(r.err, "sudoku-puzzle: cannot write out: File too large\n") << name;
        struct stat seen;
        // stat must fail: the partly written file has to be gone.
        EXPECT_NE(stat((folder + "/out").c_str(), &seen), 0) << name << ": the part written is gone";
    }
}

// -o a FIFO whose reader goes as soon as it has opened it: the write fails,
// and the FIFO, which is not the command's to remove, stays. The page of a
// search longer than a pipe holds, so that the write cannot end first.
TEST(DrawingOutput, WhatIsNoRegularFileStaysWhereItIs)
{
    const std::string folder = puzzleFolder("0\n");
    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The reader's open blocks until a writer opens the FIFO; it then closes at once and exits, so
    // the command's writes meet a pipe with no reader.
    const pid_t reader = fork();
    if (reader == 0) {
        close(open(fifo.c_str(), O_RDONLY));
        _exit(0);
    }
    ASSERT_GT(reader, 0);
    const ProgramRun r = run({companion, "page", "--to", "199999", "-o", "fifo"}, folder, "",
                             {"SUDOKU_PUZZLE_STEP_BUDGET=1000"});
    // a reader still waiting, if the command never opened the FIFO, is let go
    close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    int status;
    // Reaps the reader, which has exited by now.
    waitpid(reader, &status, 0);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("sudoku-puzzle: cannot write fifo: Broken pipe\n"), std::string::npos) << r.err;
    struct stat seen;
    // lstat looks at the FIFO itself, so the check holds only if the FIFO is still there.
    ASSERT_EQ(lstat(fifo.c_str(), &seen), 0) << "the FIFO was removed";
    EXPECT_TRUE(S_ISFIFO(seen.st_mode));
}

}  // namespace
