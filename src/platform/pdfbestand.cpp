/*
 * Writes a PDF 1.4 file directly. Drawing calls append content-stream operators as text to the
 * current page in m_paginas, and start a page when none exists. Bytes wraps the pages into
 * numbered objects with four fixed fonts and compresses each stream. The open text object and the
 * last font, size and line width are tracked, so a setting is written only when it changes on a
 * page.
 */
#include "platform/pdfbestand.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace koersgok {

namespace {

constexpr const char* LetterNamen[] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique",
                                       "Helvetica-BoldOblique"};

// A number as PDF writes it: at most two decimals (1/7200 inch), no trailing zeros.
void SchrijfGetal(std::string& uit, double v) {
    // Rounds to hundredths: 12.504 becomes 12.5, and "12.50" loses its trailing zero to give
    // "12.5"; 3 is written "3".
    v = std::round(v * 100) / 100;
    if (v == 0)
        v = 0; // no "-0"
    char buf[32];
    auto [eind, fout] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    if (fout != std::errc()) {
        // When the digits don't fit in buf, a 0 is written so the stream still holds a number.
        uit += '0';
        return;
    }
    while (eind[-1] == '0')
        --eind;
    if (eind[-1] == '.')
        --eind;
    uit.append(buf, eind);
}

// A text string of the document information: UTF-16 with its byte order mark, in hex.
std::string InfoTekst(const QString& tekst) {
    std::string uit = "<FEFF";
    char buf[8];
    for (QChar c : tekst) {
        // Each UTF-16 unit becomes four hex digits: "Aé" gives <FEFF004100E9>, and a character
        // outside the basic plane comes as its two surrogate units.
        std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c.unicode()));
        uit += buf;
    }
    return uit + ">";
}

} // namespace

PdfBestand::PdfBestand(double breedte, double hoogte) : m_breedte(breedte), m_hoogte(hoogte) {}

void PdfBestand::NieuwePagina() {
    BuitenTekst();
    m_paginas.emplace_back();
    m_inhoud = &m_paginas.back();
    m_inhoud->reserve(1 << 16);
    // Each content stream starts from PDF's defaults, so -1 forces the first font and line width
    // on the new page to be written.
    m_letter = -1;
    m_grootte = -1;
    m_dikte = -1;
}

void PdfBestand::Getal(double v) {
    SchrijfGetal(*m_inhoud, v);
}

void PdfBestand::Getallen(std::initializer_list<double> v) {
    for (double g : v) {
        Getal(g);
        *m_inhoud += ' ';
    }
}

void PdfBestand::BuitenTekst() {
    if (m_inTekst)
        *m_inhoud += "ET\n";
    m_inTekst = false;
}

void PdfBestand::Dikte(double dikte) {
    // Path operators may not stand inside BT ... ET, so an open text object is closed first.
    BuitenTekst();
    if (dikte != m_dikte) {
        Getal(dikte);
        *m_inhoud += " w\n";
        m_dikte = dikte;
    }
}

void PdfBestand::Tekst(double x, double basis, Letter letter, double grootte,
                       std::string_view cp1252) {
    if (!m_inhoud)
        NieuwePagina();
    std::string& uit = *m_inhoud;
    if (!m_inTekst) {
        uit += "BT\n";
        m_inTekst = true;
    }
    const int l = static_cast<int>(letter);
    if (l != m_letter || grootte != m_grootte) {
        uit += "/F";
        // Letter counts from 0, so /F1 to /F4 name objects 4 to 7, which LetterNamen fills in the
        // same order.
        uit += static_cast<char>('1' + l);
        uit += ' ';
        Getal(grootte);
        uit += " Tf\n";
        m_letter = l;
        m_grootte = grootte;
    }
    // An absolute text matrix, so each piece of text is placed on its own, independent of the one
    // before.
    uit += "1 0 0 1 ";
    Getallen({x, basis});
    uit += "Tm (";
    for (char c : cp1252) {
        const auto b = static_cast<unsigned char>(c);
        // Parentheses and backslash would end or escape the literal string. Control bytes go as
        // octal (a tab as \011), and bytes from 0x80 pass unchanged, read as WinAnsiEncoding.
        if (c == '(' || c == ')' || c == '\\') {
            uit += '\\';
            uit += c;
        } else if (b < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", b);
            uit += buf;
        } else {
            uit += c;
        }
    }
    uit += ") Tj\n";
}

void PdfBestand::Lijn(double x1, double y1, double x2, double y2, double dikte) {
    Figuur({x1, y1}, dikte);
    Getallen({x2, y2});
    *m_inhoud += "l S\n";
}

void PdfBestand::Rechthoek(double x, double y, double breedte, double hoogte, double dikte) {
    Figuur({x, y, breedte, hoogte}, dikte);
    *m_inhoud += "re S\n";
}

void PdfBestand::Figuur(std::initializer_list<double> begin, double dikte) {
    if (!m_inhoud)
        NieuwePagina();
    Dikte(dikte);
    Getallen(begin);
    // Two numbers are the start point of a line (x y m); four are a rectangle's operands, which
    // Rechthoek follows with re.
    if (begin.size() == 2)
        *m_inhoud += "m ";
}

QByteArray PdfBestand::Bytes(const QString& titel, const QString& maker, const QDateTime& moment) {
    // Objects: 1 catalog, 2 page tree, 3 resources, 4-7 fonts, 8 information, then per page
    // the page and its content.
    BuitenTekst();
    if (m_paginas.empty())
        NieuwePagina();
    const std::vector<std::string>& paginas = m_paginas;
    const int n = static_cast<int>(paginas.size());
    const int eerstePagina = 9;
    std::string uit = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    // One slot per object plus slot 0 for the free entry. With 2 pages, objects 9 and 11 are the
    // pages, 10 and 12 their contents, and the table has 13 entries.
    std::vector<std::size_t> plaats(static_cast<std::size_t>(eerstePagina + 2 * n), 0);
    auto begin = [&](int obj) {
        plaats[static_cast<std::size_t>(obj)] = uit.size();
        uit += std::to_string(obj) + " 0 obj\n";
    };
    auto eind = [&] { uit += "endobj\n"; };

    begin(1);
    uit += "<<\n/Type /Catalog\n/Pages 2 0 R\n>>\n";
    eind();
    begin(2);
    uit += "<<\n/Type /Pages\n/Kids [";
    for (int i = 0; i < n; ++i)
        uit += std::to_string(eerstePagina + 2 * i) + " 0 R ";
    uit += "]\n/Count " + std::to_string(n) + "\n>>\n";
    eind();
    begin(3);
    uit += "<<\n/Font << /F1 4 0 R /F2 5 0 R /F3 6 0 R /F4 7 0 R >>\n/ProcSet [/PDF /Text]\n>>\n";
    eind();
    for (int f = 0; f < 4; ++f) {
        begin(4 + f);
        uit += "<<\n/Type /Font\n/Subtype /Type1\n/BaseFont /";
        uit += LetterNamen[f];
        uit += "\n/Encoding /WinAnsiEncoding\n>>\n";
        eind();
    }
    begin(8);
    uit += "<<\n/Title " + InfoTekst(titel) + "\n/Creator " + InfoTekst(maker) + "\n/Producer " +
           InfoTekst(maker) +
           "\n/CreationDate (D:" + moment.toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() +
           ")\n>>\n";
    eind();

    std::string mediaBox = "[0 0 ";
    SchrijfGetal(mediaBox, m_breedte);
    mediaBox += ' ';
    SchrijfGetal(mediaBox, m_hoogte);
    mediaBox += ']';
    for (int i = 0; i < n; ++i) {
        const int obj = eerstePagina + 2 * i;
        begin(obj);
        uit += "<<\n/Type /Page\n/Parent 2 0 R\n/MediaBox " + mediaBox +
               "\n/Resources 3 0 R\n/Contents " + std::to_string(obj + 1) + " 0 R\n>>\n";
        eind();
        const std::string& inhoud = paginas[static_cast<std::size_t>(i)];
        // qCompress puts the length in four bytes before the zlib stream.
        const QByteArray z =
            qCompress(QByteArray::fromRawData(inhoud.data(), static_cast<qsizetype>(inhoud.size())),
                      6)
                .mid(4);
        begin(obj + 1);
        // The length is that of the compressed bytes, as FlateDecode reads them.
        uit += "<<\n/Length " + std::to_string(z.size()) + "\n/Filter /FlateDecode\n>>\nstream\n";
        uit.append(z.constData(), static_cast<std::size_t>(z.size()));
        uit += "\nendstream\n";
        eind();
    }

    const std::size_t xref = uit.size();
    uit += "xref\n0 " + std::to_string(plaats.size()) + "\n0000000000 65535 f \n";
    char buf[32];
    for (std::size_t i = 1; i < plaats.size(); ++i) {
        // Each entry is exactly 20 bytes, with its offset padded to ten digits.
        std::snprintf(buf, sizeof buf, "%010zu 00000 n \n", plaats[i]);
        uit += buf;
    }
    uit += "trailer\n<<\n/Size " + std::to_string(plaats.size()) +
           "\n/Root 1 0 R\n/Info 8 0 R\n>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return QByteArray(uit.data(), static_cast<qsizetype>(uit.size()));
}

} // namespace koersgok
