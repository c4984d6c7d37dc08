# SPDX-License-Identifier: MIT
# bash completion for zumetra: its options, and the results logs it opens (*.txt) and folders.

_zumetra() {
    local cur=${COMP_WORDS[COMP_CWORD]} word
    COMPREPLY=()
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        [[ $word == -- ]] && break
    done
    if [[ $cur == -* && $word != -- ]]; then
        mapfile -t COMPREPLY < <(compgen -W '--help --version --' -- "$cur")
        return
    fi
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -d -- "$cur"; compgen -f -X '!*.[Tt][Xx][Tt]' -- "$cur")
}

complete -F _zumetra zumetra
