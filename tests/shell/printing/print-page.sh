#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The printed log is the same page on every system: PrintPage (built for this one, run through
# the emulator if there is one) prints page-lines.txt, and poppler reads back what Linux prints:
# the lines where page-expected.txt has them, the size of the pages and the face embedded.
#   print-page.sh SOURCE_DIR PRINT_PAGE [EMULATOR...]
set -euo pipefail
source_dir=$1 tool=$2
shift 2
for command in pdftotext pdfinfo pdffonts; do
    command -v "$command" >/dev/null || { echo "print-page.sh: $command is missing" >&2; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/print-page.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$source_dir/page-lines.txt" "$work/lines.txt"
(cd "$work" && QT_QPA_PLATFORM=offscreen "$@" "$tool" lines.txt page.pdf)
[[ -s $work/page.pdf ]] || { echo "print-page.sh: no PDF printed" >&2; exit 1; }

pdftotext -layout "$work/page.pdf" "$work/page.txt"
if ! diff -u "$source_dir/page-expected.txt" "$work/page.txt"; then
    echo "print-page.sh: the printed lines differ from Linux's page" >&2
    exit 1
fi
pages=$(pdfinfo "$work/page.pdf" | sed -n 's/^Pages: *//p')
size=$(pdfinfo "$work/page.pdf" | sed -n 's/^Page size: *//p')
[[ $pages == 2 ]] || { echo "print-page.sh: $pages pages, not 2" >&2; exit 1; }
[[ $size == "595 x 842 pts (A4)" ]] || { echo "print-page.sh: page size $size" >&2; exit 1; }
faces=$(pdffonts "$work/page.pdf" | tail -n +3 | awk '{print $1, $(NF-4)}')
[[ $faces == *Tahoma*" yes" ]] || { echo "print-page.sh: faces $faces" >&2; exit 1; }
echo "print-page.sh: the page is Linux's"
