# SPDX-License-Identifier: MIT
# bash completion for zumetra-cli: the options, then a quantity, then that quantity's units, then
# the targets permitted from the chosen unit. The program itself lists them (--list), so the
# names are those of the installed tables and a unit may be typed as the program takes it.

# Adds to COMPREPLY the first field of each line of standard input that starts with `prefix`,
# whatever the case.
_zumetra_cli_offer() {
    local prefix=${1,,} line
    while IFS=$'\t' read -r line _; do
        [[ ${line,,} == "$prefix"* ]] && COMPREPLY+=("$line")
    done
}

_zumetra_cli() {
    local program=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]}
    local -a operands=("${COMP_WORDS[@]:1:COMP_CWORD-1}")
    local listing=false
    COMPREPLY=()
    if ((${#operands[@]} == 0)) && [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '--log --batch --list --help --version --' -- "$cur")
        return
    fi
    case ${operands[0]-} in
    --batch | --help | -h | --version) return ;;
    --list) listing=true operands=("${operands[@]:1}") ;;
    --log | --) operands=("${operands[@]:1}") ;;
    esac
    # "--list QUANTITY UNIT" takes nothing more.
    if ((${#operands[@]} < 2)) || { ((${#operands[@]} == 2)) && ! $listing; }; then
        _zumetra_cli_offer "$cur" < <("$program" --list "${operands[@]}" 2>/dev/null)
    fi
}

complete -F _zumetra_cli zumetra-cli
