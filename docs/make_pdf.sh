#!/bin/sh
# make_pdf.sh SOURCE.md OUTPUT.pdf [PICTURES]: typesets one help document,
# Markdown through pandoc to groff's ms macros, then groff to PDF. Pictures
# named "shots/NAME.png" in the source are taken from PICTURES/NAME.pdf.
# Words are not hyphenated, so that the documents can be searched for the
# program's own texts. The PDF replaces OUTPUT only when complete.
set -eu
src=$1
out=$2
export NELVORA_SHOTS=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
tmp="$out.tmp.$$"
trap 'rm -f "$tmp" "$tmp.ms"' EXIT
pandoc --from markdown-smart --to ms --standalone --lua-filter="$here/ms_pictures.lua" \
  --metadata=date:"" --variable=header-includes:".hy 0" "$src" -o "$tmp.ms"
# -U lets PDFPIC ask pdfinfo for a picture's size; -k reads UTF-8.
groff -ms -k -t -e -U -Tpdf -P-pa4 -dpaper=a4 "$tmp.ms" > "$tmp"
mv -f "$tmp" "$out"
