#ifndef COMPANION_OPTIONS_H
#define COMPANION_OPTIONS_H

// A command's options, each defined once: the table gives the parser, the
// option list of --help, the completion script and what the man page is
// held to. Options come anywhere among the operands, up to "--", which
// makes every later word an operand. A usage error is said in one style,
// and the command returns 2:
//   sudoku-puzzle: import: --number needs a number from 1
//   Try 'sudoku-puzzle import --help'.

#include <stdint.h>

enum OptionValue {
    NO_VALUE,      // a switch
    NUMBER_VALUE,  // a number: nothing to complete
    NAME_VALUE,    // a name of the user's own (a CSV column): nothing to complete
    FILE_VALUE,    // a file's name
    WORD_VALUE,    // a word of a fixed list: see Option.words
};

struct Option {
    const char *name;   // "--number"; "--number=N" is the same
    const char *alias;  // "-n", or nullptr
    OptionValue value;  // what follows it: the next word, or after '='
    const char *valueName;  // as help shows the value: "N", "FILE"; nullptr for a switch
    const char *help;   // what it does, for --help; '\n' between lines
    const char *words;  // WORD_VALUE: the words it takes, blank-separated, for completion
};

enum { OPTIONS_MAX = 8 };

enum WordsResult { WORDS_READ, WORDS_HELP, WORDS_WRONG };

// Reads words[0..count): values[i] becomes the value of options[i] ("" for an
// option without one), or stays nullptr when it is not given. The operands
// are moved to the front of words, in their order; *operands says how many.
// WORDS_HELP when --help or -h stands among the options; WORDS_WRONG when a
// usage error was said. lastAt, when given, receives for each option where it
// was last given among the words (-1 when not), for options where the last
// word wins.
WordsResult readWords(const char *command, int count, char **words, const Option *options, int optionCount,
                      const char **values, int *operands, int *lastAt = nullptr);

// Says a usage error of command (nullptr for none) and returns 2.
int usageError(const char *command, const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// The puzzle file among a command's operands, which readWords moved to the
// front of words: the stepper's own when there is none; nullptr, with the
// usage error said, when there are more.
const char *puzzleFileOperand(const char *command, int operands, char **words);

// A count from 1 written in decimal digits alone, at most largest; 0 when
// text is not one.
int64_t positiveCount(const char *text, int64_t largest);

// Says the usage error of a number option whose value text is not one it
// takes, and returns 2: past largest, "--number takes at most N, not
// '...'"; else "--number needs NEED, not '...'".
int numberUsageError(const char *command, const char *option, const char *need, const char *text, int64_t largest);

// The value of a count option in *value: 1 when text is a count from 1 to
// largest; 0 when not, with the usage error said: "--number needs a number
// from 1, not 'x'", or past largest, "--number takes at most N, not '...'".
int readCountOption(const char *command, const char *option, const char *text, int64_t largest, int64_t *value);

#endif
