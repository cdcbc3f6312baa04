/*
 * Writes one HTML page that replays a stretch of the search. The page's style, body and script are
 * copied in whole, and between them a SEARCH object literal holds the puzzle, the walk's state at
 * the first step, the text templates and the moves. The start is read from the walk before
 * writeMoves advances it, and the completion words only afterwards, so the order of calls in
 * writeSearchPage matters. Sentinel numbers in blank walk events let the trace's own eventWords
 * build phrase templates, and writePhrase swaps those numbers for named holes the script fills.
 */
#include "search_page.h"

#include "board_layout.h"
#include "escaped_text.h"
#include "page_text.h"
#include "screen_layout.h"
#include "search_words.h"

#include <inttypes.h>
#include <string.h>

// Maps 0 to 89 onto '#' to '~', stepping over '<' and '\'. The second test sees the value already
// bumped: code 55 gives '[', while code 56 reaches '\' after the first bump and so gives ']'.
// Starting at '#' also leaves out '"', so the moves can sit between quotes unescaped.
char pageMoveCharacter(int code)
{
    int c = code + '#';
    if (c >= '<')
        ++c;
    if (c >= '\\')
        ++c;
    return (char)c;
}

namespace {

enum { MOVE_ESCAPE = 81 };

// The common case, back 0 to 8 with digit 1 to 9, takes one code from 0 to 80; for example, back 1
// with digit 4 gives 12. Anything else, including digit 0 for the end, is written as the escape
// code followed by back and digit as codes of their own.
void writeMove(FILE *out, int back, int digit)
{
    if (back < 9 && digit > 0) {
        putc(pageMoveCharacter(back * 9 + digit - 1), out);
        return;
    }
    putc(pageMoveCharacter(MOVE_ESCAPE), out);
    putc(pageMoveCharacter(back), out);
    putc(pageMoveCharacter(digit), out);
}

// The moves from each step of the walk up to last, each step's move taken by
// walking it.
void writeMoves(FILE *out, Walk *walk, int64_t last)
{
    fputs("\"", out);
    // Each pass takes one step, and the depths before and after it give how far back the placed
    // cell lies.
    while (walk->facts.step <= last) {
        const int depth = walk->facts.depth;
        // With no step left, the end is written with back depth + 1, so the depth d - b comes out
        // as -1, with digit 0.
        if (!walkNext(walk, nullptr, nullptr)) {
            writeMove(out, depth + 1, 0);
            break;
        }
        // After a step to depth d', the placed digit sits at depth d' - 1. A step forward from 4
        // to 5 gives back 0; a step from 6 back to 3 places at depth 2 and gives back 4.
        const int placedAt = walk->facts.depth - 1;
        const int cell = walk->openCells[placedAt];
        writeMove(out, depth - placedAt, walk->board[cell / 9][cell % 9]);
    }
    fputs("\"", out);
}

// Numbers that stand for the blanks of a phrase: formatted into the trace's
// words, then replaced by {names} for the page to fill.
struct Blank {
    int value;
    const char *name;
};
const Blank blanks[] = {
    {700001, "{row}"}, {700002, "{column}"}, {700003, "{digit}"}, {700004, "{atRow}"},
    {700005, "{atColumn}"}, {700006, "{step}"}, {700007, "{solution}"},
};
enum { ROW, COLUMN, DIGIT, AT_ROW, AT_COLUMN, STEP, SOLUTION };

void writePhrase(FILE *out, const char *words)
{
    // The buffer is twice the words' room because each replacement grows a 6-digit number into a
    // name of up to 10 characters. The loop stops 16 short of the end so that one name always
    // fits.
    char phrase[EVENT_WORDS_MAX * 2];
    size_t length = 0;
    for (const char *at = words; *at != '\0' && length + 16 < sizeof phrase;) {
        bool replaced = false;
        for (const Blank &b : blanks) {
            char number[16];
            const int n = snprintf(number, sizeof number, "%d", b.value);
            // Matching is on the digits alone and at any place in the words, so the sentinels must
            // be distinct 6-digit numbers.
            if (strncmp(at, number, (size_t)n) == 0) {
                length += (size_t)snprintf(phrase + length, sizeof phrase - length, "%s", b.name);
                at += n;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            phrase[length++] = *at++;
    }
    // phrase is not terminated, so its length is passed.
    writeJsonString(out, phrase, length);
}

WalkEvent blankEvent(WalkEventKind kind)
{
    // Every field the words may show holds a sentinel, so each one appears in the text as a number
    // writePhrase can recognise.
    WalkEvent e = {};
    e.kind = kind;
    e.step = blanks[STEP].value;
    e.row = blanks[ROW].value;
    e.column = blanks[COLUMN].value;
    e.digit = blanks[DIGIT].value;
    e.conflict = Conflict{NO_CONFLICT, blanks[AT_ROW].value, blanks[AT_COLUMN].value};
    return e;
}

// An item's words without what goes before it: its separator, which is
// what differs between the words after a colon and after other words.
void writeItem(FILE *out, const char *name, WalkEvent e, int *separatorLength)
{
    // The same event is worded twice, after other words (state 0) and after a colon (state 1), and
    // the longest common tail is taken as the item's own words. If they are 30 and 28 characters
    // long with a 26-character tail, the separators are 4 and 2 long.
    char afterItem[EVENT_WORDS_MAX], afterColon[EVENT_WORDS_MAX];
    int state = 0;
    const int itemLength = eventWords(&e, &state, afterItem);
    state = 1;
    const int colonLength = eventWords(&e, &state, afterColon);
    const int common = colonLength < itemLength ? colonLength : itemLength;
    int same = 0;
    while (same < common && afterItem[itemLength - 1 - same] == afterColon[colonLength - 1 - same])
        ++same;
    if (separatorLength != nullptr) {
        separatorLength[0] = itemLength - same;
        separatorLength[1] = colonLength - same;
    }
    fprintf(out, "%s: ", name);
    writePhrase(out, afterItem + itemLength - same);
    fputs(",\n", out);
}

void writePhrases(FILE *out, const char *completeWords)
{
    fputs("phrases: {\n", out);
    char words[EVENT_WORDS_MAX];
    int state = 0;
    WalkEvent e = blankEvent(WALK_STEP);
    // The solution phrase below reuses the state this call leaves behind.
    eventWords(&e, &state, words);
    fputs("cell: ", out);
    writePhrase(out, words);
    e.solution = blanks[SOLUTION].value;
    eventWords(&e, &state, words);
    fputs(",\nsolution: ", out);
    writePhrase(out, words);
    fputs(",\n", out);
    int separators[2];
    // Only the placed item's separator lengths are kept. They are used below to cut its separators
    // out and to strip the front off completeWords.
    writeItem(out, "placed", blankEvent(WALK_PLACED), separators);
    static const struct {
        ConflictPlace place;
        const char *name;
    } refusals[] = {{IN_COLUMN, "inColumn"}, {IN_ROW, "inRow"}, {IN_BOX, "inBox"}};
    for (const auto &r : refusals) {
        e = blankEvent(WALK_REFUSED);
        e.conflict.place = r.place;
        writeItem(out, r.name, e, nullptr);
    }
    e = blankEvent(WALK_EXHAUSTED);
    e.deadEnd = 1;
    writeItem(out, "deadEnd", e, nullptr);
    e.deadEnd = 0;
    writeItem(out, "noDigitLeft", e, nullptr);
    writeItem(out, "back", blankEvent(WALK_BACK), nullptr);
    // the separators, from the placed item's words after words and after a colon
    e = blankEvent(WALK_PLACED);
    state = 0;
    eventWords(&e, &state, words);
    fputs("separator: ", out);
    writeJsonString(out, words, (size_t)separators[0]);
    state = 1;
    eventWords(&e, &state, words);
    fputs(",\nseparatorAfterColon: ", out);
    writeJsonString(out, words, (size_t)separators[1]);
    fputs(",\ncomplete: ", out);
    if (completeWords != nullptr)
        writeJsonString(out, completeWords + separators[0], strlen(completeWords + separators[0]));
    else
        fputs("null", out);
    fputs("\n},\n", out);
}

// A line the run writes with a number, as its text before the number and the
// width the number is padded to.
void writeNumberedLine(FILE *out, const char *name, const char *format)
{
    char sentinel[64], one[64];
    // The sentinel has 6 digits, so the text before the number is the line's length less 6. This
    // holds only when the number ends the line and is padded to at most 6. For a format 'step
    // %6…', the lines are 'step 700006' and 'step      1', giving prefix 5 and width 6.
    const int length = snprintf(sentinel, sizeof sentinel, format, (int64_t)blanks[STEP].value);
    const int oneLength = snprintf(one, sizeof one, format, (int64_t)1);
    const int prefix = length - 6;
    fprintf(out, "%s: {prefix: ", name);
    writeJsonString(out, sentinel, (size_t)prefix);
    fprintf(out, ", width: %d},\n", oneLength - prefix);
}

// The board view's text with the place of each cell's value: laid out for a
// board whose every cell is open and filled, so that each is highlighted.
void writeViewTemplate(FILE *out)
{
    int board[9][9], cells[81];
    // Every cell is given the value 1 and listed as open, in depth order 0 to 80, so all 81 are
    // highlighted. Each [at, cell] pair places a cell's value in the text.
    for (int cell = 0; cell < 81; ++cell) {
        board[cell / 9][cell % 9] = 1;
        cells[cell] = cell;
    }
    static BoardViewText view;
    layBoardView(board, 81, cells, &view);
    fputs("view: {text: ", out);
    writeJsonString(out, view.bytes, (size_t)view.length);
    fputs(", cells: [", out);
    for (int i = 0; i < view.highlightCount; ++i)
        fprintf(out, "%s[%d, %d]", i == 0 ? "" : ", ", view.highlights[i].at, view.highlights[i].cell);
    fputs("]},\n", out);
}

void writeStart(FILE *out, const Walk *walk)
{
    const WalkFacts &f = walk->facts;
    fprintf(out, "start: {step: %" PRId64 ", depth: %d, solutions: %" PRId64 ", deadEnds: %" PRId64 ", digits: [",
            f.step, f.depth, f.solutions, f.deadEnds);
    for (int depth = 0; depth < walk->openCount; ++depth) {
        const int cell = walk->openCells[depth];
        // The digits of depths already reached, and 0 for deeper ones; stepAt below runs up to the
        // current depth inclusive.
        fprintf(out, "%s%d", depth == 0 ? "" : ",", depth < f.depth ? walk->board[cell / 9][cell % 9] : 0);
    }
    fputs("], stepAt: [", out);
    for (int depth = 0; depth <= f.depth && depth < walk->openCount; ++depth)
        fprintf(out, "%s%" PRId64, depth == 0 ? "" : ",", walk->stepAt[depth]);
    fputs("]},\n", out);
}

void writePuzzle(FILE *out, const Walk *walk)
{
    bool open[81] = {};
    fputs("open: [", out);
    for (int depth = 0; depth < walk->openCount; ++depth) {
        fprintf(out, "%s%d", depth == 0 ? "" : ",", walk->openCells[depth]);
        open[walk->openCells[depth]] = true;
    }
    fputs("],\ngivens: \"", out);
    for (int cell = 0; cell < 81; ++cell)
        putc(open[cell] ? '0' : (char)('0' + walk->board[cell / 9][cell % 9]), out);
    fputs("\",\n", out);
}

void writePaces(FILE *out, const PagePaces *paces)
{
    fputs("paces: [", out);
    for (int i = 0; i < paces->count; ++i)
        fprintf(out, "%s%g", i == 0 ? "" : ", ", paces->stepsPerSecond[i]);
    fprintf(out, "], firstPace: %d,\n", paces->first);
}

}  // namespace

void writeSearchPage(FILE *out, Walk *walk, int64_t last, const SearchCount *size, const char *puzzleName,
                     const PagePaces *paces)
{
    fputs("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>", out);
    // The name is escaped as markup here and as a JSON string in the script.
    writeMarkupText(out, puzzleName);
    fputs(": the stepper's search</title>\n<style>\n", out);
    fputs(pageStyle, out);
    fputs("</style>\n</head>\n<body>\n", out);
    fputs(pageBody, out);
    fputs("<script>\nconst SEARCH = {\nname: ", out);
    writeJsonString(out, puzzleName, strlen(puzzleName));
    fprintf(out, ",\nsteps: %" PRId64 ", complete: %d, solutions: %" PRId64 ", deadEnds: %" PRId64 ",\n", size->steps,
            size->complete, size->solutions, size->deadEnds);
    fprintf(out, "from: %" PRId64 ", to: %" PRId64 ",\n", walk->facts.step, last);
    // Puzzle and start are written while the walk still stands at the first step; writeMoves
    // leaves it past last, where facts.over tells whether the page reaches the search's end.
    writePuzzle(out, walk);
    writeStart(out, walk);
    writeNumberedLine(out, "stepLine", STEP_LINE);
    writeNumberedLine(out, "banner", SOLUTION_BANNER);
    writeViewTemplate(out);
    writePaces(out, paces);
    fputs("moves: ", out);
    writeMoves(out, walk, last);
    fputs(",\n", out);
    char complete[EVENT_WORDS_MAX];
    // afterColon starts at 0, so the completion is worded as after other words, matching the first
    // separator that writePhrases strips.
    int afterColon = 0;
    if (walk->facts.over)
        searchCompleteWords(walk->facts.step, walk->facts.solutions, &afterColon, complete);
    writePhrases(out, walk->facts.over ? complete : nullptr);
    fputs("};\n</script>\n<script>\n", out);
    fputs(pageScript, out);
    fputs("</script>\n</body>\n</html>\n", out);
}
