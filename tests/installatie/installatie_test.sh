#!/bin/sh
# Installs the build in BUILD into a temporary folder and checks what a user gets: every file
# in its place, koersgok-cli running from there and finding its PDF module, the desktop entry
# valid, and the program started by koersgok-start in the pool folder.
set -eu
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fout() {
  echo "installatie: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$tmp/usr" >/dev/null
cd "$tmp/usr"
for f in bin/koersgok bin/koersgok-cli bin/koersgok-start share/applications/koersgok.desktop \
  share/icons/hicolor/scalable/apps/koersgok.svg share/icons/hicolor/48x48/apps/koersgok.png \
  share/icons/hicolor/256x256/apps/koersgok.png; do
  [ -f "$f" ] || fout "$f ontbreekt"
done
[ -x bin/koersgok-start ] || fout "koersgok-start is niet uitvoerbaar"
[ "$(find . -name koersgok-pdf.so | wc -l)" -eq 1 ] || fout "koersgok-pdf.so niet precies eenmaal"
[ ! -e bin/koersgok-pdf.so ] || fout "koersgok-pdf.so hoort niet in bin"
head -c 8 share/icons/hicolor/48x48/apps/koersgok.png | od -An -c | grep -q 'P   N   G' ||
  fout "48x48/koersgok.png is geen PNG"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate share/applications/koersgok.desktop || fout "desktop-bestand ongeldig"
fi

# The installed tool on a pool made from a start list, with a PDF through the installed module.
pool="$tmp/pool"
mkdir "$pool"
printf 'Erik Dekker:47:Rabobank\nRik Verbrugghe:12:Lotto\n' >"$pool/start.txt"
bin/koersgok-cli importeer "$pool/start.txt" "$pool" >/dev/null || fout "importeer faalt"
bin/koersgok-cli info "$pool" >"$tmp/info.txt" || fout "info faalt"
[ -s "$tmp/info.txt" ] || fout "info zegt niets"
bin/koersgok-cli rapport renners "$pool" --pdf "$tmp/renners.pdf" || fout "PDF faalt"
[ "$(head -c 5 "$tmp/renners.pdf")" = "%PDF-" ] || fout "renners.pdf is geen PDF"

# koersgok-start makes the pool folder and starts the program there; it is still running
# after two seconds (timeout's 124), so it found its libraries and opened its window.
rc=0
KOERSGOK_MAP="$tmp/nieuwe map" QT_QPA_PLATFORM=offscreen timeout 2 bin/koersgok-start || rc=$?
[ "$rc" -eq 124 ] || fout "koersgok-start stopte met code $rc"
[ -d "$tmp/nieuwe map" ] || fout "koersgok-start maakte de map niet"
