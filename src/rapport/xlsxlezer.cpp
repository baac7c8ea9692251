/*
 * Reads the first sheet of an .xlsx workbook, given as bytes, into a Rekenblad of text cells. Zip
 * opens the bytes, ZoekDelen follows the workbook's relationships to the sheet and the shared
 * strings, GedeeldeTeksten builds the string table, and LeesBlad streams the sheet's XML into rows
 * with XmlLezer. Every refusal along the way is thrown as an XlsxFout and caught once, in
 * LeesXlsx, which then returns the reason and no rows. LeesRekenbladBestand reads the file within
 * a size limit and sends zip files here and anything else to LeesCsv.
 */
#include "rapport/xlsxlezer.h"

#include <libxml/xmlreader.h>
#include <zip.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

#include "pool/tekst.h"

namespace koersgok {

namespace {

// A workbook holds far fewer different texts; more is a hostile file.
constexpr std::size_t MaxGedeeldeTeksten = 1'000'000;

// Shared opening of most refusals; callers append a detail such as the part's name in brackets.
constexpr std::string_view Beschadigd = "Het Excel-bestand is beschadigd of geen werkmap";

struct XlsxFout {
    std::string reden; // Windows-1252
};

// The streaming reader of libxml2 over one part. No entity is substituted and nothing is
// loaded from outside; a part with a document type declaration is refused before any entity
// in it could be used.
class XmlLezer {
public:
    // XML_PARSE_NOENT is not passed, so entities stay unsubstituted, and NONET forbids network
    // loads. NOERROR and NOWARNING keep libxml2 from printing, so faults surface only as a
    // negative read result. The size cast to int holds for parts limited to MaxXlsxDeel
    // (67,108,864 bytes).
    explicit XmlLezer(std::string_view xml)
        : m_lezer(xmlReaderForMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING)) {}
    ~XmlLezer() {
        if (m_lezer)
            xmlFreeTextReader(m_lezer);
    }
    XmlLezer(const XmlLezer&) = delete;
    XmlLezer& operator=(const XmlLezer&) = delete;

    // The next node; false at the end. A damaged part or a declaration throws.
    bool Volgende() {
        // A reader that failed to be created is reported on the first read, not in the
        // constructor.
        if (!m_lezer)
            throw XlsxFout{std::string(Beschadigd) + "."};
        const int r = xmlTextReaderRead(m_lezer);
        if (r < 0)
            throw XlsxFout{std::string(Beschadigd) + " (onleesbare XML)."};
        if (r == 0)
            return false;
        // The declaration is refused as soon as its node is reached, before anything after it is
        // parsed.
        if (xmlTextReaderNodeType(m_lezer) == XML_READER_TYPE_DOCUMENT_TYPE)
            throw XlsxFout{std::string(Beschadigd) + " (XML met een DOCTYPE)."};
        return true;
    }
    bool Begin() const { return xmlTextReaderNodeType(m_lezer) == XML_READER_TYPE_ELEMENT; }
    bool Einde() const { return xmlTextReaderNodeType(m_lezer) == XML_READER_TYPE_END_ELEMENT; }
    // An empty element such as <c/> produces no end-element node, so callers must not set an
    // "inside" flag for it, or the flag would never be cleared.
    bool Leeg() const { return xmlTextReaderIsEmptyElement(m_lezer) == 1; }
    bool IsTekst() const {
        const int s = xmlTextReaderNodeType(m_lezer);
        return s == XML_READER_TYPE_TEXT || s == XML_READER_TYPE_CDATA ||
               s == XML_READER_TYPE_SIGNIFICANT_WHITESPACE || s == XML_READER_TYPE_WHITESPACE;
    }
    // The element's name without its prefix ("c" of "x:c").
    std::string_view Naam() const { return Tekst(xmlTextReaderConstLocalName(m_lezer)); }
    std::string_view Waarde() const { return Tekst(xmlTextReaderConstValue(m_lezer)); }
    // The attribute whose name without prefix is naam; empty when it has none.
    std::string Attribuut(std::string_view naam) {
        std::string uit;
        // The reader's cursor moves onto the attributes, so Naam and Waarde refer to the current
        // attribute. A prefixed name like "r:id" therefore matches "id".
        if (xmlTextReaderMoveToFirstAttribute(m_lezer) != 1)
            return uit;
        do {
            if (Naam() == naam) {
                uit = Waarde();
                break;
            }
        } while (xmlTextReaderMoveToNextAttribute(m_lezer) == 1);
        // Returns the cursor to the element, so Begin, Leeg and further Attribuut calls still
        // refer to the element itself.
        xmlTextReaderMoveToElement(m_lezer);
        return uit;
    }

private:
    // A null pointer from libxml2 becomes an empty view. Views stay valid only until the reader
    // moves on.
    static std::string_view Tekst(const xmlChar* t) {
        return t ? std::string_view(reinterpret_cast<const char*>(t)) : std::string_view();
    }
    xmlTextReaderPtr m_lezer;
};

// The workbook opened from memory; a part is read up to MaxXlsxDeel bytes.
class Zip {
public:
    explicit Zip(std::string_view bytes) {
        zip_error_t fout;
        zip_error_init(&fout);
        // The last argument 0 means the source does not own the bytes, so they must outlive this
        // Zip. On a failed open the source is freed here; after a successful open the archive
        // holds it.
        zip_source_t* bron = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &fout);
        if (bron) {
            m_zip = zip_open_from_source(bron, ZIP_RDONLY, &fout);
            if (!m_zip)
                zip_source_free(bron);
        }
        zip_error_fini(&fout);
        if (!m_zip)
            throw XlsxFout{std::string(Beschadigd) + "."};
    }
    // The archive is opened read-only, so it is discarded without writing anything.
    ~Zip() { zip_discard(m_zip); }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    // The part's bytes; nullopt when the workbook has no such part.
    std::optional<std::string> Deel(const std::string& naam) {
        // Part names are looked up ignoring case.
        const zip_int64_t index = zip_name_locate(m_zip, naam.c_str(), ZIP_FL_NOCASE);
        if (index < 0)
            return std::nullopt;
        zip_file_t* f = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
        if (!f)
            throw XlsxFout{std::string(Beschadigd) + " (" + naam + ")."};
        std::string inhoud;
        std::vector<char> blok(64 * 1024);
        for (;;) {
            const zip_int64_t n = zip_fread(f, blok.data(), blok.size());
            if (n < 0) {
                zip_fclose(f);
                throw XlsxFout{std::string(Beschadigd) + " (" + naam + ")."};
            }
            if (n == 0)
                break;
            // The limit is checked before appending, so the text never grows past MaxXlsxDeel. A
            // small compressed part that unpacks far beyond it is cut off after at most one more
            // 64 KiB block.
            if (inhoud.size() + static_cast<std::size_t>(n) > MaxXlsxDeel) {
                zip_fclose(f);
                throw XlsxFout{"Het Excel-bestand is te groot om in te lezen (" + naam + ")."};
            }
            inhoud.append(blok.data(), static_cast<std::size_t>(n));
        }
        zip_fclose(f);
        return inhoud;
    }

private:
    zip_t* m_zip = nullptr;
};

// A target of a relationship of xl/workbook.xml as a name in the zip file.
std::string DeelVanDoel(std::string_view doel) {
    // Examples: "/xl/worksheets/a.xml" becomes "xl/worksheets/a.xml", "worksheets/sheet1.xml"
    // becomes "xl/worksheets/sheet1.xml", and "../a.xml" becomes "a.xml". Any number of "../" only
    // drops the "xl" folder.
    if (doel.starts_with('/'))
        return std::string(doel.substr(1));
    std::string map = "xl";
    while (doel.starts_with("../")) {
        doel.remove_prefix(3);
        map.clear();
    }
    return map.empty() ? std::string(doel) : map + "/" + std::string(doel);
}

// These defaults stand when the relationships part is missing or names neither part.
struct Werkmap {
    std::string blad = "xl/worksheets/sheet1.xml";
    std::string teksten = "xl/sharedStrings.xml";
};

// The first sheet of the workbook and the shared strings, as its relationships name them.
Werkmap ZoekDelen(Zip& zip) {
    Werkmap w;
    const auto boek = zip.Deel("xl/workbook.xml");
    const auto relaties = zip.Deel("xl/_rels/workbook.xml.rels");
    if (!boek)
        throw XlsxFout{std::string(Beschadigd) + " (geen xl/workbook.xml)."};
    std::string id;
    // Only the first <sheet> counts; the loop ends once its relationship id is found. The id comes
    // from the prefixed attribute "r:id", matched by its local name.
    for (XmlLezer x(*boek); id.empty() && x.Volgende();)
        if (x.Begin() && x.Naam() == "sheet")
            id = x.Attribuut("id");
    if (!relaties)
        return w;
    for (XmlLezer x(*relaties); x.Volgende();) {
        if (!x.Begin() || x.Naam() != "Relationship")
            continue;
        const std::string soort = x.Attribuut("Type");
        // A relationship matching the sheet's id is never taken as the shared strings. For several
        // sharedStrings relationships the last one wins.
        if (!id.empty() && x.Attribuut("Id") == id)
            w.blad = DeelVanDoel(x.Attribuut("Target"));
        else if (soort.ends_with("/sharedStrings"))
            w.teksten = DeelVanDoel(x.Attribuut("Target"));
    }
    return w;
}

// The text of an <si> or <is>: its <t> elements, the phonetic runs (<rPh>) left out.
class TekstVerzamelaar {
public:
    // Feeds one node; true when it belonged to the text.
    void Voer(XmlLezer& x) {
        // Text is collected only inside <t> and outside <rPh>. For
        // <si><r><t>ab</t></r><r><t>c</t></r></si> the result is "abc".
        if (x.Begin()) {
            if (x.Naam() == "rPh" && !x.Leeg())
                m_inFonetisch = true;
            else if (x.Naam() == "t" && !x.Leeg())
                m_inT = true;
        } else if (x.Einde()) {
            if (x.Naam() == "rPh")
                m_inFonetisch = false;
            else if (x.Naam() == "t")
                m_inT = false;
        } else if (m_inT && !m_inFonetisch && x.IsTekst()) {
            m_tekst += x.Waarde();
        }
    }
    // Resets both flags and moves the collected text out. Callers use it both to take a text and
    // to discard leftovers before a new one.
    std::string Neem() {
        m_inT = m_inFonetisch = false;
        return std::move(m_tekst);
    }

private:
    std::string m_tekst;
    bool m_inT = false;
    bool m_inFonetisch = false;
};

// Position in the vector is the index that cells of type "s" use.
std::vector<std::string> GedeeldeTeksten(const std::string& xml) {
    std::vector<std::string> teksten;
    TekstVerzamelaar t;
    bool inSi = false;
    for (XmlLezer x(xml); x.Volgende();) {
        if (x.Begin() && x.Naam() == "si") {
            // The limit is checked before each new entry, so at most MaxGedeeldeTeksten texts are
            // kept.
            if (teksten.size() >= MaxGedeeldeTeksten)
                throw XlsxFout{"Het Excel-bestand heeft te veel teksten om in te lezen."};
            // An empty <si/> still adds an empty text, which keeps the indexes of later texts
            // aligned.
            inSi = !x.Leeg();
            if (!inSi)
                teksten.emplace_back();
            t.Neem();
        } else if (x.Einde() && x.Naam() == "si") {
            inSi = false;
            teksten.push_back(t.Neem());
        } else if (inSi) {
            t.Voer(x);
        }
    }
    return teksten;
}

// The column of a cell reference ("B7" is 1, "AA3" 26); -1 when it names none.
int KolomVan(std::string_view ref) {
    // Only capital letters count, and any digits after them are ignored.
    long kolom = 0;
    std::size_t i = 0;
    for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z'; ++i) {
        kolom = kolom * 26 + (ref[i] - 'A' + 1);
        // The cap stops a long run of letters from overflowing; such a reference names no column.
        if (kolom > 1'000'000)
            return -1;
    }
    return i == 0 ? -1 : static_cast<int>(kolom - 1);
}

// A number cell as typed: a whole number without decimals, another as the file stores it.
std::string GetalTekst(const std::string& v) {
    double d = 0;
    const auto [eind, fout] = std::from_chars(v.data(), v.data() + v.size(), d);
    // Anything that does not parse completely, is not finite, is 1e15 or more in size, or has a
    // fraction is returned as stored. For example "1E+2" becomes "100", while "0.25" stays "0.25".
    if (fout != std::errc() || eind != v.data() + v.size() || !std::isfinite(d) ||
        std::fabs(d) >= 1e15 || d != std::floor(d))
        return v;
    char tekst[32];
    std::snprintf(tekst, sizeof tekst, "%.0f", d);
    return tekst;
}

// The cell's t attribute chooses the case. Without a t attribute, or with any type not listed, the
// value is treated as a number.
std::string CelTekst(std::string_view soort, const std::string& v, const std::string& inline_,
                     const std::vector<std::string>& teksten) {
    if (soort == "s") {
        std::size_t index = 0;
        const auto [eind, fout] = std::from_chars(v.data(), v.data() + v.size(), index);
        // A malformed or out-of-range shared-string index gives an empty cell instead of a
        // refusal.
        return fout == std::errc() && eind == v.data() + v.size() && index < teksten.size()
                   ? teksten[index]
                   : std::string();
    }
    if (soort == "inlineStr")
        return inline_;
    if (soort == "str" || soort == "d")
        return v;
    if (soort == "b")
        return v == "1" ? "WAAR" : v == "0" ? "ONWAAR" : v;
    // Error cells give an empty text, so they end up as no cell at all.
    if (soort == "e")
        return {};
    return GetalTekst(v);
}

void LeesBlad(const std::string& xml, const std::vector<std::string>& teksten, Rekenblad& blad) {
    BladRij rij;
    bool inRij = false, inCel = false, inV = false, inIs = false;
    int kolom = -1;
    std::string soort, v;
    TekstVerzamelaar inline_;
    std::size_t cellen = 0;
    // Rows without any kept cell are dropped. The row state is reset either way.
    const auto rijKlaar = [&] {
        if (!rij.cellen.empty())
            blad.rijen.push_back(std::move(rij));
        rij = BladRij{};
        inRij = false;
    };
    for (XmlLezer x(xml); x.Volgende();) {
        if (x.Begin()) {
            const std::string_view naam = x.Naam();
            if (naam == "row") {
                if (inRij)
                    rijKlaar();
                // This is the number of the last kept row, which may differ from the last row
                // element, since empty rows are dropped.
                const int vorige = blad.rijen.empty() ? 0 : blad.rijen.back().nummer;
                // Both limits are checked at each new row. When one is reached, reading stops with
                // a message naming the next row, and the rows read so far are kept.
                if (static_cast<int>(blad.rijen.size()) >= MaxBladRijen ||
                    cellen >= MaxBladCellen) {
                    blad.meldingen.push_back(TeGrootMelding(vorige + 1));
                    return;
                }
                const std::string r = x.Attribuut("r");
                rij.nummer = LeesGetal(r, vorige + 1);
                inRij = !x.Leeg();
                // A new row starts its columns again, so a first cell without a reference lands in
                // column 0.
                kolom = -1;
            } else if (naam == "c" && inRij) {
                const int k = KolomVan(x.Attribuut("r"));
                // A cell without a usable reference takes the column after the previous cell.
                kolom = k >= 0 ? k : kolom + 1;
                soort = x.Attribuut("t");
                v.clear();
                inline_.Neem();
                inCel = !x.Leeg();
            } else if (inCel && naam == "v") {
                inV = !x.Leeg();
            } else if (inCel && naam == "is") {
                inIs = !x.Leeg();
            } else if (inIs) {
                inline_.Voer(x);
            }
        } else if (x.Einde()) {
            const std::string_view naam = x.Naam();
            if (naam == "row" && inRij) {
                rijKlaar();
            } else if (naam == "c" && inCel) {
                inCel = inV = inIs = false;
                std::string tekst = CelTekst(soort, v, inline_.Neem(), teksten);
                // Empty texts and columns past MaxBladKolommen are skipped without counting toward
                // the cell limit.
                if (tekst.empty() || kolom >= MaxBladKolommen)
                    continue;
                const auto k = static_cast<std::size_t>(kolom);
                if (k >= rij.cellen.size()) {
                    // Padding counts as well: a first kept cell in column 5 of a row adds 6 to
                    // cellen.
                    cellen += k + 1 - rij.cellen.size();
                    if (cellen > MaxBladCellen) {
                        blad.meldingen.push_back(TeGrootMelding(rij.nummer));
                        return;
                    }
                    // The gap before the cell is filled with empty texts.
                    rij.cellen.resize(k + 1);
                }
                rij.cellen[k] = std::move(tekst);
            } else if (naam == "v") {
                inV = false;
            } else if (naam == "is") {
                inIs = false;
            } else if (inIs) {
                inline_.Voer(x);
            }
        } else if (inV && x.IsTekst()) {
            // Appending stops once the value reaches MaxXlsxDeel, so a huge text node cannot grow
            // it without bound.
            if (v.size() < MaxXlsxDeel)
                v += x.Waarde();
        } else if (inIs) {
            inline_.Voer(x);
        }
    }
    // A row still open at the end of the part is kept as if it had been closed.
    if (inRij)
        rijKlaar();
}

} // namespace

bool IsZip(std::string_view bytes) {
    // Only the first four bytes are compared; a damaged zip still fails later, in Zip.
    return bytes.starts_with("PK\x03\x04");
}

XlsxBlad LeesXlsx(std::string_view bytes) {
    XlsxBlad uit;
    try {
        Zip zip(bytes);
        const Werkmap delen = ZoekDelen(zip);
        std::vector<std::string> teksten;
        if (const auto xml = zip.Deel(delen.teksten))
            teksten = GedeeldeTeksten(*xml);
        const auto blad = zip.Deel(delen.blad);
        if (!blad)
            throw XlsxFout{std::string(Beschadigd) + " (geen werkblad)."};
        LeesBlad(*blad, teksten, uit.blad);
    } catch (const XlsxFout& f) {
        // Rows read before the refusal are discarded, so an error always comes with an empty
        // table.
        uit.blad.rijen.clear();
        // The reason is passed through Utf8NaarCp1252 before it is stored.
        uit.fout = Utf8NaarCp1252(f.reden);
    }
    return uit;
}

GelezenBlad LeesRekenbladBestand(const std::filesystem::path& pad) {
    GelezenBlad uit;
    std::error_code ec;
    // is_regular_file also gives false when the check itself fails, so a folder or an unreadable
    // path reports "not found".
    if (!std::filesystem::is_regular_file(pad, ec)) {
        uit.meldingen.push_back("Bestand niet gevonden.");
        return uit;
    }
    // One byte more than the limit shows a file that is too large.
    Gelezen gelezen = LeesBestand(pad, MaxBladBestand + 1);
    if (!gelezen.bestaat) {
        uit.meldingen.push_back("Bestand niet gevonden.");
        return uit;
    }
    if (gelezen.fout) {
        uit.fout = gelezen.fout;
        return uit;
    }
    if (gelezen.inhoud.size() > MaxBladBestand) {
        // The limit is shown in whole MB, rounded down.
        uit.meldingen.push_back("Het bestand is te groot om in te lezen (meer dan " +
                                std::to_string(MaxBladBestand / (1024 * 1024)) + " MB).");
        return uit;
    }
    if (IsZip(gelezen.inhoud)) {
        XlsxBlad xlsx = LeesXlsx(gelezen.inhoud);
        if (xlsx.fout) {
            uit.meldingen.push_back(*xlsx.fout);
            return uit;
        }
        uit.blad = std::move(xlsx.blad);
    } else {
        uit.blad = LeesCsv(gelezen.inhoud);
    }
    // Warnings gathered while reading, such as the too-large message of LeesBlad, reach the caller
    // here, even though the sheet was read.
    uit.meldingen = uit.blad.meldingen;
    uit.gelezen = true;
    return uit;
}

} // namespace koersgok
