#!/usr/bin/env bash
# Runs koersgok-cli.exe under Wine and the native koersgok-cli on copies of the same generated
# pools (the defaults, random pools with the calculation's edge cases, the full-capacity pool)
# and compares what they write byte for byte: the pool files after each command, the reports
# (CSV; Excel by its parts, without the creation time), the pages, the form pages, the web
# site, the imported teams and riders, standard output and the exit codes.
#   vergelijk_cli.sh WINE-START KOERSGOK-CLI.EXE KOERSGOK-POULES.EXE NATIVE-KOERSGOK-CLI WERKMAP
set -euo pipefail
wine=$(realpath "$1") wincli=$(realpath "$2") poules=$(realpath "$3") cli=$(realpath "$4")
werk=$(realpath -m "$5")

rm -rf "$werk"
mkdir -p "$werk/bron"
"$wine" "$poules" "$werk/bron"
cp -r "$werk/bron" "$werk/linux"
cp -r "$werk/bron" "$werk/windows"

# A start list for importeer: teams and riders, one line each, with non-ASCII names.
printf 'Ploeg Een:1:Jan Janssen\nPloeg Een:2:Ren\xC3\xA9 Vi\xC3\xABtor\nPloeg Twee:11:Piet Pieters\n' \
  >"$werk/startlijst.txt"

fouten=0
# voer KANT ARG...: runs the tool of that side in its own tree, appends the exit code and
# standard output (folder separators as '/') to uitvoer.txt.
voer() {
  local kant=$1
  shift
  local code=0 uit
  if [ "$kant" = windows ]; then
    uit=$(cd "$werk/windows" && "$wine" "$wincli" "$@" 2>/dev/null) || code=$?
  else
    uit=$(cd "$werk/linux" && "$cli" "$@" 2>/dev/null) || code=$?
  fi
  printf '$ %s -> %s\n%s\n' "$*" "$code" "${uit//\\//}" >>"$werk/$kant/uitvoer.txt"
}
beide() {
  voer linux "$@"
  voer windows "$@"
}

for pad in "$werk"/bron/*/; do
  p=$(basename "$pad")
  for kant in linux windows; do mkdir -p "$werk/$kant/$p/uit/formulier" "$werk/$kant/$p/uit/site"; done
  beide info "$p"
  beide bereken "$p"
  beide rapport eindstand "$p" --csv "$p/uit/eindstand.csv"
  beide pagina totaalstand "$p" "$p/uit/totaalstand.htm"
  case $p in
  willekeurig-1 | vol)
    for soort in renners deelnemers verdeling tussenstand etappe extravragen; do
      beide rapport "$soort" "$p" --csv "$p/uit/$soort.csv"
    done
    beide rapport tussenstand "$p" --csv "$p/uit/tussenstand-komma.csv" --komma
    beide rapport eindstand "$p" --xlsx "$p/uit/eindstand.xlsx"
    for tab in tussenstand extravragen etappes wielrenners ploegen; do
      beide pagina "$tab" "$p" "$p/uit/$tab.htm"
    done
    beide formulier "$p" "$p/uit/formulier"
    beide infosite "$p" "$p/uit/site"
    beide importeer ../startlijst.txt "$p"
    beide reservekopie "$p" lijst
    ;;
  esac
done
beide info bestaat-niet
beide rapport onzin .

# The backups are named after the minute they were made; their lists hold that time.
sed -i -E 's/^([0-9]+\t)[0-9-]+ [0-9:]+/\1TIJD/' "$werk/linux/uitvoer.txt" "$werk/windows/uitvoer.txt"
if ! diff -r -x '*.xlsx' -x 'Reservekopie*' "$werk/linux" "$werk/windows"; then
  echo "vergelijk_cli: koersgok-cli.exe schreef iets anders dan koersgok-cli" >&2
  fouten=1
fi
for pad in "$werk"/linux/*/uit/*.xlsx; do
  ander=$werk/windows/${pad#"$werk/linux/"}
  if ! /usr/bin/python3 - "$pad" "$ander" <<'PY'; then
import sys, zipfile
a, b = (zipfile.ZipFile(n) for n in sys.argv[1:3])
namen = sorted(set(a.namelist()) | set(b.namelist()))
verschil = [n for n in namen if n != "docProps/core.xml" and
            (n not in a.namelist() or n not in b.namelist() or a.read(n) != b.read(n))]
if verschil:
    print("verschillende delen in", sys.argv[2], verschil)
    sys.exit(1)
PY
    fouten=1
  fi
done
# The backup folder has its Dutch name on disk (UTF-8 "Reservekopieën") on both sides.
for kant in linux windows; do
  if [ ! -d "$werk/$kant/vol/Reservekopieën" ]; then
    echo "vergelijk_cli: geen map Reservekopieën in $kant/vol:" $(ls "$werk/$kant/vol") >&2
    fouten=1
  fi
done
exit $fouten
