# SPDX-License-Identifier: MIT
# bash completion for zumetra-cli: the options, then a quantity, then that quantity's units, then
# the targets permitted from the chosen unit, or the targets right after a unit where the
# quantity is left out. The program answers itself (--complete), from the installed tables, and
# is handed the words as bash holds them: it takes their quotes and backslashes apart without
# expanding or running anything, and matches in any case, with or without diacritics.

_zumetra_cli() {
    COMPREPLY=()
    mapfile -t COMPREPLY < <("${COMP_WORDS[0]}" --complete "${COMP_WORDS[@]:1:COMP_CWORD}" \
        2>/dev/null)
    # Readline quotes what it inserts as it quotes file names: "námorná míla" goes in as
    # námorná\ míla, or closes the quote the user opened.
    ((${#COMPREPLY[@]} > 0)) && compopt -o filenames 2>/dev/null
    return 0
}

complete -F _zumetra_cli zumetra-cli
