#!/usr/bin/python3
"""Reads an .xlsx file as a spreadsheet would and prints what the tests check, one item a
line, fields separated by tabs:

  blad <name>                                   every sheet, in order
  cel <sheet> <ref> <type> <value> <format> <b> type s (text) or n (number); the number
                                                format's code ("General" for none); b is
                                                1 for bold, else 0
  kolom <sheet> <min> <max> <width>             column widths
  vast <sheet> <ref>                            the top-left cell of a frozen pane

Standard library only (zipfile, ElementTree): it reads the file, not the writer's idea of it.
As strictly as a spreadsheet: a number cell, column width or page margin that is no number
("0,42" written under a Dutch C locale) stops it with an error.
"""
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {
    "m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
}
REL = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id"
# The built-in number formats the writer may refer to without defining them.
INGEBOUWD = {0: "General", 1: "0", 2: "0.00", 3: "#,##0", 4: "#,##0.00"}


def tekst(el):
    return "".join(t.text or "" for t in el.iter("{%s}t" % NS["m"]))


def getal(tekst, wat):
    try:
        float(tekst)
    except (TypeError, ValueError):
        raise SystemExit("geen getal in %s: %r" % (wat, tekst))
    return tekst


def main(pad):
    uit = []
    with zipfile.ZipFile(pad) as z:
        if z.testzip() is not None:
            raise SystemExit("beschadigd zip-bestand")
        gedeeld = []
        if "xl/sharedStrings.xml" in z.namelist():
            for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", NS):
                gedeeld.append(tekst(si))
        stijlen = ET.fromstring(z.read("xl/styles.xml"))
        formaten = dict(INGEBOUWD)
        for f in stijlen.findall("m:numFmts/m:numFmt", NS):
            formaten[int(f.get("numFmtId"))] = f.get("formatCode")
        vet = [f.find("m:b", NS) is not None for f in stijlen.findall("m:fonts/m:font", NS)]
        xfs = [(int(x.get("numFmtId", "0")), int(x.get("fontId", "0")))
               for x in stijlen.findall("m:cellXfs/m:xf", NS)]
        rels = ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))
        doel = {r.get("Id"): r.get("Target") for r in rels}
        boek = ET.fromstring(z.read("xl/workbook.xml"))
        for blad in boek.findall("m:sheets/m:sheet", NS):
            naam = blad.get("name")
            uit.append(("blad", naam))
            ws = ET.fromstring(z.read("xl/" + doel[blad.get(REL)]))
            for p in ws.findall("m:sheetViews/m:sheetView/m:pane", NS):
                if p.get("state") == "frozen":
                    uit.append(("vast", naam, p.get("topLeftCell")))
            for k in ws.findall("m:cols/m:col", NS):
                uit.append(("kolom", naam, k.get("min"), k.get("max"),
                            getal(k.get("width"), "kolombreedte")))
            for m in ws.findall("m:pageMargins", NS):
                for sleutel, waarde in m.attrib.items():
                    getal(waarde, "paginamarge " + sleutel)
            for c in ws.findall("m:sheetData/m:row/m:c", NS):
                soort = c.get("t", "n")
                v = c.find("m:v", NS)
                if soort == "s":
                    waarde, soort = gedeeld[int(v.text)], "s"
                elif soort == "inlineStr":
                    waarde, soort = tekst(c.find("m:is", NS)), "s"
                elif soort == "str":
                    waarde, soort = v.text or "", "s"
                else:
                    waarde = v.text if v is not None else ""
                    if waarde:
                        getal(waarde, "cel " + c.get("r"))
                fmt, font = xfs[int(c.get("s", "0"))]
                uit.append(("cel", naam, c.get("r"), soort, waarde.replace("\t", " "),
                            formaten.get(fmt, "?%d" % fmt), "1" if vet[font] else "0"))
    for regel in uit:
        print("\t".join(regel))


if __name__ == "__main__":
    main(sys.argv[1])
