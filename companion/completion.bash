# bash completion for sudoku-puzzle: its commands, each command's options,
# and file names where a file is expected.

_sudoku_puzzle_options()
{
    case $1 in
        import) echo "-o --output -n --number --help" ;;
        check) echo "--help" ;;
        trace) echo "--steps --all --help" ;;
        survey) echo "--csv --help" ;;
        watch) echo "--help" ;;
    esac
}

_sudoku_puzzle()
{
    local current=${COMP_WORDS[COMP_CWORD]}
    local previous=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    if ((COMP_CWORD == 1)); then
        mapfile -t COMPREPLY < <(compgen -W "import check trace survey watch --help --version" -- "$current")
        return
    fi
    local command=${COMP_WORDS[1]} word
    case $previous in
        -n | --number | --steps) return ;;  # a number: nothing to offer
    esac
    # Options until "--"; after it every word is a file.
    local optionsEnded=
    for word in "${COMP_WORDS[@]:2:COMP_CWORD-2}"; do
        [[ $word == -- ]] && optionsEnded=1
    done
    if [[ -z $optionsEnded && $current == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_sudoku_puzzle_options "$command") --" -- "$current")
        return
    fi
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$current")
}

complete -F _sudoku_puzzle sudoku-puzzle
