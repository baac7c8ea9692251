"""Checks every #include "folder/..." of src/ against the table of allowed includes between the
folders of src/ in README.md (the lines after "| Folder | May include |"). An include the
table does not allow is printed as FILE:LINE with the edge it makes; the exit code is then 1.

    python3 lagen_controle.py BRONMAP
"""

import os
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')
NAAM = re.compile(r"`([^`]+)`")


def Tabel(readme):
    """The folders and what each may include, from the table in README.md."""
    toegestaan = {}
    in_tabel = False
    for regel in open(readme, encoding="utf-8"):
        regel = regel.strip()
        if regel.startswith("| Folder | May include |"):
            in_tabel = True
            continue
        if not in_tabel:
            continue
        if not regel.startswith("|"):
            break
        cellen = [c.strip() for c in regel.strip("|").split("|")]
        if len(cellen) < 2 or cellen[0].startswith("---"):
            continue
        mappen = NAAM.findall(cellen[0])
        if mappen:
            toegestaan[mappen[0]] = set(NAAM.findall(cellen[1]))
    return toegestaan


def MapVan(pad, mappen):
    """The folder of the table a path under src/ (or an include) belongs to: the longest that
    fits ("platform/mail" before "platform")."""
    beste = None
    for m in mappen:
        if (pad == m or pad.startswith(m + "/")) and (beste is None or len(m) > len(beste)):
            beste = m
    return beste


def main():
    bron = sys.argv[1]
    toegestaan = Tabel(os.path.join(bron, "README.md"))
    if not toegestaan:
        print("README.md holds no table '| Folder | May include |'")
        return 1
    fouten = 0
    src = os.path.join(bron, "src")
    for wortel, _, bestanden in os.walk(src):
        for naam in sorted(bestanden):
            if not naam.endswith((".h", ".cpp", ".h.in")):
                continue
            pad = os.path.join(wortel, naam)
            relatief = os.path.relpath(pad, src)
            van = MapVan(relatief, toegestaan)
            if van is None:
                print("%s: folder not in the layering table of README.md" % relatief)
                fouten += 1
                continue
            with open(pad, encoding="utf-8", errors="replace") as f:
                for nummer, regel in enumerate(f, 1):
                    m = INCLUDE.match(regel)
                    if not m or "/" not in m.group(1):
                        continue
                    naar = MapVan(m.group(1), toegestaan)
                    if naar is None or naar == van or naar in toegestaan[van]:
                        continue
                    print("src/%s:%d: includes %s: %s -> %s is not allowed by the layering "
                          "table of README.md" % (relatief, nummer, m.group(1), van, naar))
                    fouten += 1
    return 1 if fouten else 0


if __name__ == "__main__":
    sys.exit(main())
