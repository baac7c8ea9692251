#pragma once
// A PDF file of text and lines, written directly: the reports print Windows-1252 text in one
// sans-serif family, which the four standard Helvetica fonts with their Windows-1252 encoding
// show as is. Every PDF reader has these fonts (their widths are those of Arial, Liberation
// Sans and Nimbus Sans, which the layout measures with), so nothing is embedded, and a text is
// one string instead of one positioned glyph after another: a participant list of a full pool
// is a few megabytes of page content instead of some thirty.
//
// Coordinates are points from the bottom-left corner of the page.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace koersgok {

class PdfBestand {
public:
    enum class Letter { Gewoon = 0, Vet = 1, Cursief = 2, VetCursief = 3 };

    PdfBestand(double breedte, double hoogte);

    // Ends the page being written (if any) and begins the next.
    void NieuwePagina();

    void Tekst(double x, double basis, Letter letter, double grootte, std::string_view cp1252);
    void Lijn(double x1, double y1, double x2, double y2, double dikte);
    void Rechthoek(double x, double y, double breedte, double hoogte, double dikte);

    int Paginas() const { return static_cast<int>(m_paginas.size()); }

    // The whole file (the last page ends here); titel and maker go into its document
    // information.
    QByteArray Bytes(const QString& titel, const QString& maker, const QDateTime& moment);

private:
    void Getal(double v);
    // Numbers each followed by a blank.
    void Getallen(std::initializer_list<double> v);
    // Begins a line (two numbers: its start) or a rectangle (four) in the given width.
    void Figuur(std::initializer_list<double> begin, double dikte);
    void BuitenTekst();
    void Dikte(double dikte);

    double m_breedte;
    double m_hoogte;
    std::vector<std::string> m_paginas; // page content, uncompressed
    std::string* m_inhoud = nullptr;
    bool m_inTekst = false;
    // The font in force on this page: it outlasts the text objects (BT ... ET) between lines.
    int m_letter = -1;
    double m_grootte = -1;
    double m_dikte = -1;
};

} // namespace koersgok
