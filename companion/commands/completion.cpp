/*
 * Writes a bash completion script made from the command table and each command's option table.
 * sayCompletionScript prints a header, then two lookup functions, _sudoku_puzzle_options (a
 * command's options) and _sudoku_puzzle_value (what may follow an option), then _sudoku_puzzle,
 * which calls both as the user completes and is registered with complete. Everything goes through
 * say and is flushed by the one outputDone at the end.
 */
#include "completion.h"

#include "commands.h"
#include "messages.h"
#include "report.h"

namespace {

// Prints one case arm per command, echoing each option's alias and name and then --help, e.g.
// import) echo "-o --output -n --number --column --help " ;;.
void sayCommandOptions(void)
{
    say("_sudoku_puzzle_options()\n{\n    case $1 in\n");
    for (int i = 0; i < commandCount; ++i) {
        const Command *c = commands[i];
        say("        %s) echo \"", c->name);
        for (int o = 0; o < c->optionCount; ++o) {
            if (c->options[o].alias != nullptr)
                say("%s ", c->options[o].alias);
            say("%s ", c->options[o].name);
        }
        say("--help\" ;;\n");
    }
    say("    esac\n}\n\n");
}

// "number" (nothing to offer: a number or a name), "words W..." or "file"
// for an option's value.
void sayValueKinds(void)
{
    say("_sudoku_puzzle_value()\n{\n    case $1:$2 in\n");
    for (int i = 0; i < commandCount; ++i) {
        const Command *c = commands[i];
        for (int o = 0; o < c->optionCount; ++o) {
            const Option &option = c->options[o];
            // A number or a CSV column name can't be guessed, so both print "number", which makes
            // the script offer nothing; file options and switches get no arm and fall to the "*"
            // arm below.
            const bool nothingToOffer = option.value == NUMBER_VALUE || option.value == NAME_VALUE;
            if (!nothingToOffer && option.value != WORD_VALUE)
                continue;
            say("        ");
            // Patterns are command:option, an alias joined by |: import's --number gives import:-n
            // | import:--number) echo "number" ;;.
            if (option.alias != nullptr)
                say("%s:%s | ", c->name, option.alias);
            say("%s:%s) echo \"", c->name, option.name);
            if (nothingToOffer)
                say("number");
            else
                say("words %s", option.words);
            say("\" ;;\n");
        }
    }
    say("        *) echo file ;;\n    esac\n}\n\n");
}

void sayCompletion(void)
{
    say("_sudoku_puzzle()\n"
        "{\n"
        "    local current=${COMP_WORDS[COMP_CWORD]}\n"
        "    local previous=${COMP_WORDS[COMP_CWORD - 1]}\n"
        "    COMPREPLY=()\n"
        "    if ((COMP_CWORD == 1)); then\n"
        "        mapfile -t COMPREPLY < <(compgen -W \"");
    for (int i = 0; i < commandCount; ++i)
        say("%s ", commands[i]->name);
    // After the command, the previous word decides: "number" ends with no offer, "words ..."
    // offers that list, and anything else goes on to options or file names.
    say("--help --version\" -- \"$current\")\n"
        "        return\n"
        "    fi\n"
        "    local command=${COMP_WORDS[1]} word value\n"
        "    value=$(_sudoku_puzzle_value \"$command\" \"$previous\")\n"
        "    case $value in\n"
        "        number) return ;;\n"
        "        words\\ *)\n"
        "            mapfile -t COMPREPLY < <(compgen -W \"${value#words }\" -- \"$current\")\n"
        "            return\n"
        "            ;;\n"
        "    esac\n"
        "    # Options until \"--\"; after it every word is a file.\n"
        "    local optionsEnded=\n"
        "    for word in \"${COMP_WORDS[@]:2:COMP_CWORD-2}\"; do\n"
        "        [[ $word == -- ]] && optionsEnded=1\n"
        "    done\n"
        "    if [[ -z $optionsEnded && $current == -* ]]; then\n"
        "        mapfile -t COMPREPLY < <(compgen -W \"$(_sudoku_puzzle_options \"$command\") --\" -- \"$current\")\n"
        "        return\n"
        "    fi\n"
        "    compopt -o filenames 2>/dev/null\n"
        "    mapfile -t COMPREPLY < <(compgen -f -- \"$current\")\n"
        "}\n\n"
        "complete -F _sudoku_puzzle " TOOL_NAME "\n");
}

}  // namespace

void sayCompletionScript(void)
{
    say("# bash completion for " TOOL_NAME ": its commands, each command's options,\n"
        "# and file names where a file is expected. Made from the tool's tables of\n"
        "# commands and options when the tool is built.\n\n");
    sayCommandOptions();
    sayValueKinds();
    sayCompletion();
    outputDone();
}
