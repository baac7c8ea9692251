#include "platform/rapport_qt.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "platform/pdfbestand.h"
#include "platform/tekst_qt.h"

namespace koersgok {

using namespace rapport;

namespace {

constexpr double MargeMm = 10.0;
// Room between a band's text and its frame, and between bands.
constexpr double KaderRuimteMm = 1.5;
constexpr double BandRuimteMm = 1.0;
constexpr double LijnMm = 0.25;
// Room kept between two texts on one line.
constexpr double TussenRuimteMm = 1.5;
// A text too wide for its room first steps down to these parts of its size (never below
// KleinsteLetter points), and wraps onto more lines when even that is too wide.
constexpr std::array<double, 3> Verkleiningen = {0.9, 0.8, 0.7};
constexpr double KleinsteLetter = 6.0;
// What a footer field measures while the layout is made; its real text is known per page.
const QString MomentVoorbeeld = QStringLiteral("00-00-0000 00:00:00");
const QString PaginaVoorbeeld = QStringLiteral("9999");

// A family with the widths of Helvetica comes first, so that a PDF in the standard fonts
// shows every text exactly as wide as it was measured (see PdfVan).
const QStringList Families = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                              QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica"),
                              QStringLiteral("DejaVu Sans")};

QFont Letter(const Stijl& s, double schaal) {
    QFont f;
    f.setFamilies(Families);
    f.setPointSizeF(s.punten * schaal);
    f.setBold(s.vet);
    f.setItalic(s.cursief);
    f.setUnderline(s.onderstreept);
    // Latin text needs no shaping: skipping it (and kerning with it) makes measuring and
    // painting the many short texts of a report several times faster.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

int Sleutel(const Stijl& s) {
    return static_cast<int>(std::lround(s.punten * 10)) * 8 + (s.vet ? 1 : 0) +
           (s.cursief ? 2 : 0) + (s.onderstreept ? 4 : 0);
}

// Pool text to QString and back through tables: the renderer converts every label, and the
// general conversion goes through UTF-8.
const std::array<QChar, 256>& Cp1252Tabel() {
    static const std::array<QChar, 256> tabel = [] {
        std::array<QChar, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const char c = static_cast<char>(i);
            const QString q = NaarQt(std::string_view(&c, 1));
            t[static_cast<std::size_t>(i)] = q.isEmpty() ? QChar(0xFFFD) : q.at(0);
        }
        return t;
    }();
    return tabel;
}

QString Tekst(std::string_view cp1252) {
    const auto& tabel = Cp1252Tabel();
    QString uit(static_cast<qsizetype>(cp1252.size()), Qt::Uninitialized);
    QChar* d = uit.data();
    for (char c : cp1252)
        *d++ = tabel[static_cast<unsigned char>(c)];
    return uit;
}

// Characters Windows-1252 has no byte for become "?".
std::string TerugNaarCp1252(const QString& tekst) {
    constexpr char16_t Bereik = 0x2200;
    static const std::array<char, Bereik> terug = [] {
        std::array<char, Bereik> t{};
        t.fill('?');
        const auto& heen = Cp1252Tabel();
        for (int i = 255; i >= 0; --i)
            if (heen[static_cast<std::size_t>(i)].unicode() < Bereik)
                t[heen[static_cast<std::size_t>(i)].unicode()] = static_cast<char>(i);
        return t;
    }();
    std::string uit(static_cast<std::size_t>(tekst.size()), '?');
    for (qsizetype i = 0; i < tekst.size(); ++i)
        if (const char16_t c = tekst.at(i).unicode(); c < Bereik)
            uit[static_cast<std::size_t>(i)] = terug[c];
    return uit;
}

bool Leeg(const QString& s) {
    for (QChar c : s)
        if (!c.isSpace())
            return false;
    return true;
}

// One piece of text as it is painted: where on which line of its band, in which letter.
struct Stuk {
    QString tekst;
    int stijl = 0; // key of the letter (Sleutel)
    double x = 0;  // left end of the text, in device pixels from the left margin
    double breedte = 0;
    int regel = 0;
    // A footer field gets its text per page and is aligned within [vanaf, tot].
    Veld veld = Veld::Tekst;
    Uitlijning uitlijning = Uitlijning::Links;
    double vanaf = 0, tot = 0;
};

// A band laid out: its pieces, its lines and its height.
struct Geschikt {
    const Band* band = nullptr;
    std::vector<Stuk> stukken;
    int regels = 1;
    double regelHoogte = 0;
    double hoogte = 0;
};

// Where a laid-out report is painted: in device pixels from the top-left of the page's
// printable area.
class Doek {
public:
    virtual ~Doek() = default;
    virtual void Rechthoek(const QRectF& r, double dikte) = 0;
    virtual void Lijn(QPointF van, QPointF tot, double dikte) = 0;
    virtual void Tekst(QPointF basis, const QString& tekst, const QFont& letter,
                       const QFontMetricsF& maten) = 0;
    virtual void NieuwePagina() = 0;
};

// Through QPainter: the preview, a printer, any paint device.
class SchilderDoek final : public Doek {
public:
    SchilderDoek(QPainter& p, std::function<void()> nieuwePagina)
        : m_p(p), m_nieuwePagina(std::move(nieuwePagina)) {}

    void Rechthoek(const QRectF& r, double dikte) override {
        m_p.setPen(QPen(Qt::black, dikte));
        m_p.drawRect(r);
    }
    void Lijn(QPointF van, QPointF tot, double dikte) override {
        m_p.setPen(QPen(Qt::black, dikte));
        m_p.drawLine(van, tot);
    }
    void Tekst(QPointF basis, const QString& tekst, const QFont& letter,
               const QFontMetricsF&) override {
        if (&letter != m_letter) {
            m_p.setFont(letter);
            m_letter = &letter;
        }
        m_p.drawText(basis, tekst);
    }
    void NieuwePagina() override {
        if (m_nieuwePagina)
            m_nieuwePagina();
    }

private:
    QPainter& m_p;
    std::function<void()> m_nieuwePagina;
    const QFont* m_letter = nullptr;
};

// Straight into a PDF file in the standard fonts (see pdfbestand.h): Qt's PDF engine places
// every glyph on its own and compresses some thirty megabytes for a participant list of a
// full pool. The layout is the same: it is measured on a QPdfWriter of the same page.
class PdfDoek final : public Doek {
public:
    // Millimetres, not points: QPageLayout rounds its point sizes to whole points.
    PdfDoek(const QPageLayout& pagina, double dpiX, double dpiY)
        : m_bestand(Punten(pagina.fullRect(QPageLayout::Millimeter).width()),
                    Punten(pagina.fullRect(QPageLayout::Millimeter).height())),
          m_links(Punten(pagina.paintRect(QPageLayout::Millimeter).left())),
          m_boven(Punten(pagina.fullRect(QPageLayout::Millimeter).height() -
                         pagina.paintRect(QPageLayout::Millimeter).top())),
          m_fx(72.0 / dpiX), m_fy(72.0 / dpiY) {}

    void Rechthoek(const QRectF& r, double dikte) override {
        m_bestand.Rechthoek(X(r.left()), Y(r.bottom()), r.width() * m_fx, r.height() * m_fy,
                            dikte * m_fx);
    }
    void Lijn(QPointF van, QPointF tot, double dikte) override {
        m_bestand.Lijn(X(van.x()), Y(van.y()), X(tot.x()), Y(tot.y()), dikte * m_fx);
    }
    void Tekst(QPointF basis, const QString& tekst, const QFont& letter,
               const QFontMetricsF& maten) override {
        const auto soort =
            static_cast<PdfBestand::Letter>((letter.bold() ? 1 : 0) + (letter.italic() ? 2 : 0));
        // Qt measures a letter at a whole number of device pixels: the PDF uses that size.
        const double grootte = std::round(letter.pointSizeF() / m_fy) * m_fy;
        m_bestand.Tekst(X(basis.x()), Y(basis.y()), soort, grootte, TerugNaarCp1252(tekst));
        if (letter.underline()) {
            const double onder = basis.y() + maten.underlinePos();
            m_bestand.Lijn(X(basis.x()), Y(onder), X(basis.x() + maten.horizontalAdvance(tekst)),
                           Y(onder), maten.lineWidth() * m_fx);
        }
    }
    void NieuwePagina() override { m_bestand.NieuwePagina(); }

    PdfBestand& Bestand() { return m_bestand; }

private:
    static double Punten(double mm) { return mm * 72 / 25.4; }
    double X(double px) const { return m_links + px * m_fx; }
    double Y(double px) const { return m_boven - px * m_fy; }

    PdfBestand m_bestand;
    double m_links, m_boven, m_fx, m_fy;
};

// Lays the bands out on pages and, with a canvas, paints them.
class Opmaak {
public:
    Opmaak(const Rapport& r, QPaintDevice& apparaat) : m_r(r), m_apparaat(apparaat) {
        const double pxPerMm = apparaat.logicalDpiX() / 25.4;
        const double nodig = r.Breedte() * pxPerMm;
        // Narrower paper than A4: the whole page shrinks, letters included.
        m_schaal = std::min(1.0, apparaat.width() / nodig);
        m_mm = pxPerMm * m_schaal;
        m_mmY = apparaat.logicalDpiY() / 25.4 * m_schaal;
        m_hoogte = apparaat.height();
        m_breedte = r.Breedte() * m_mm;
    }

    // Walks every page; paints when a canvas is given. Returns the number of pages.
    int Loop(Doek* doek, const QDateTime& moment) {
        m_doek = doek;
        m_moment = moment.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
        const Geschikt kop = Schik(m_r.paginaKop);
        const Geschikt voet = Schik(m_r.paginaVoet);
        const std::optional<Geschikt> titel =
            m_r.titelBand ? std::optional(Schik(*m_r.titelBand)) : std::nullopt;
        const std::optional<Geschikt> kolomKop =
            m_r.kolomKop ? std::optional(Schik(*m_r.kolomKop)) : std::nullopt;
        const double onder = m_hoogte - voet.hoogte;
        int paginas = 1;
        double y = 0;
        auto begin = [&](bool eerste) {
            y = Teken(kop, 0, paginas);
            if (eerste && titel)
                y = Teken(*titel, y, paginas);
            if (kolomKop)
                y = Teken(*kolomKop, y, paginas);
        };
        auto volgende = [&] {
            Teken(voet, onder, paginas);
            if (m_doek)
                m_doek->NieuwePagina();
            ++paginas;
            begin(false);
        };
        begin(true);
        const double leeg = y;
        for (const Band& b : m_r.detail) {
            const Geschikt g = Schik(b);
            if (y + g.hoogte > onder && y > leeg)
                volgende();
            y = Teken(g, y, paginas);
        }
        if (m_r.samenvatting) {
            const Geschikt g = Schik(*m_r.samenvatting);
            if (y + g.hoogte > onder && y > leeg)
                volgende();
            y = Teken(g, y, paginas);
        }
        Teken(voet, onder, paginas);
        return paginas;
    }

private:
    struct Maat {
        QFont letter;
        QFontMetricsF maten;
        double regel;
        double stijgen;
        // The advance of each character below TekenTabel, filled as they come: a report
        // measures tens of thousands of texts, and without shaping or kerning a text's width
        // is the sum of its characters'.
        std::vector<double> tekens = std::vector<double>(TekenTabel, -1.0);
    };
    static constexpr char16_t TekenTabel = 0x2200; // Latin-1, the euro, quotes, the ellipsis

    Maat& MaatVan(const Stijl& s) {
        const int k = Sleutel(s);
        auto it = m_maten.find(k);
        if (it == m_maten.end()) {
            QFont f = Letter(s, m_schaal);
            QFontMetricsF m(f, &m_apparaat);
            it = m_maten.emplace(k, Maat{f, m, m.height(), m.ascent()}).first;
        }
        return it->second;
    }
    Maat& MaatVan(int sleutel) { return m_maten.at(sleutel); }

    double RegelHoogte(const Band& b) {
        double h = MaatVan(Stijl{}).regel;
        if (!b.labels.empty()) {
            h = 0;
            for (const Label& l : b.labels)
                h = std::max(h, MaatVan(l.stijl).regel);
        }
        return h;
    }

    double Ruimte(const Band& b) const {
        return (b.kader || b.lijnBoven ? KaderRuimteMm : 0.0) +
               (b.soort == BandSoort::Detail ? 0.0 : BandRuimteMm);
    }

    // A label waiting for its place on a line.
    struct Kandidaat {
        const Label* label;
        QString tekst;
    };

    // Where a text of the given width stands in its box, by its alignment.
    static double Begin(Uitlijning u, double vakX, double vakB, double breedte) {
        switch (u) {
        case Uitlijning::Midden:
            return vakX + (vakB - breedte) / 2;
        case Uitlijning::Rechts:
            return vakX + vakB - breedte;
        case Uitlijning::Links:
            break;
        }
        return vakX;
    }

    double VakX(const Label& l) const { return l.x * m_mm; }
    double VakB(const Label& l) const { return l.breedte * m_mm; }

    static double Breedte(const QString& t, Maat& m) {
        double b = 0;
        for (QChar c : t) {
            if (c.unicode() >= TekenTabel) {
                b += m.maten.horizontalAdvance(c);
                continue;
            }
            double& a = m.tekens[c.unicode()];
            if (a < 0)
                a = m.maten.horizontalAdvance(c);
            b += a;
        }
        return b;
    }
    double Breedte(const QString& t, const Stijl& s) { return Breedte(t, MaatVan(s)); }

    // A piece without the blanks at its ends, which print nothing: its x moves past the
    // leading ones.
    void ZonderRandblanco(Stuk& s) {
        if (s.veld != Veld::Tekst)
            return;
        qsizetype begin = 0, eind = s.tekst.size();
        while (begin < eind && s.tekst.at(begin) == QChar(' '))
            ++begin;
        while (eind > begin && s.tekst.at(eind - 1) == QChar(' '))
            --eind;
        if (begin == 0 && eind == s.tekst.size())
            return;
        Maat& m = MaatVan(s.stijl);
        s.x += Breedte(s.tekst.left(begin), m);
        s.tekst = s.tekst.mid(begin, eind - begin);
        s.breedte = Breedte(s.tekst, m);
    }

    // Splits a text into lines no wider than the room: at blanks, and within a word only when
    // the word alone is too wide.
    std::vector<QString> Breek(const QString& tekst, const Stijl& s, double ruimte) {
        Maat& m = MaatVan(s);
        std::vector<QString> regels;
        QString regel;
        const QStringList woorden = tekst.split(QChar(' '), Qt::SkipEmptyParts);
        for (const QString& woord : woorden) {
            const QString proef = regel.isEmpty() ? woord : regel + QChar(' ') + woord;
            if (Breedte(proef, m) <= ruimte) {
                regel = proef;
                continue;
            }
            if (!regel.isEmpty())
                regels.push_back(regel);
            regel.clear();
            // The word on a line of its own, cut into parts when it is wider than the room.
            QString rest = woord;
            while (Breedte(rest, m) > ruimte && rest.size() > 1) {
                qsizetype n = rest.size() - 1;
                while (n > 1 && Breedte(rest.left(n), m) > ruimte)
                    --n;
                regels.push_back(rest.left(n));
                rest = rest.mid(n);
            }
            regel = rest;
        }
        if (!regel.isEmpty() || regels.empty())
            regels.push_back(regel);
        return regels;
    }

    // Places the texts of one line of a band (in the order of their x) on output line
    // `regel` and below it; returns the number of output lines they take. A text keeps its
    // box where it fits, else moves within the room its neighbours leave, else gets a smaller
    // letter, else wraps onto the lines below; it is never cut.
    int PlaatsRegel(std::vector<Kandidaat>& op, int regel, std::vector<Stuk>& uit) {
        const double tussen = TussenRuimteMm * m_mm;
        std::vector<double> breedtes, natuurlijk;
        for (const Kandidaat& k : op) {
            const double b = Breedte(k.tekst, k.label->stijl);
            breedtes.push_back(b);
            natuurlijk.push_back(Begin(k.label->uitlijning, VakX(*k.label), VakB(*k.label), b));
        }
        int regels = 1;
        double vorigEind = 0;
        for (std::size_t i = 0; i < op.size(); ++i) {
            const Label& l = *op[i].label;
            const double vakX = VakX(l), vakB = VakB(l);
            const double links = i == 0 ? 0.0 : vorigEind + tussen;
            double rechts = m_breedte;
            if (i + 1 < op.size())
                rechts = std::min(m_breedte, std::max(natuurlijk[i + 1] - tussen, vakX + vakB));
            rechts = std::max(rechts, links);
            Stuk s;
            s.veld = l.veld;
            s.uitlijning = l.uitlijning;
            s.vanaf = links;
            s.tot = rechts;
            s.regel = regel;
            Stijl stijl = l.stijl;
            double b = breedtes[i];
            QString tekst = op[i].tekst;
            bool past = b <= rechts - links;
            for (std::size_t v = 0; !past && v < Verkleiningen.size(); ++v) {
                if (l.stijl.punten * Verkleiningen[v] < KleinsteLetter)
                    break;
                stijl.punten = l.stijl.punten * Verkleiningen[v];
                b = Breedte(tekst, stijl);
                past = b <= rechts - links;
            }
            if (past) {
                s.tekst = std::move(tekst);
                s.stijl = Sleutel(stijl);
                s.breedte = b;
                s.x = std::clamp(Begin(l.uitlijning, vakX, vakB, b), links, rechts - b);
                vorigEind = s.x + b;
                ZonderRandblanco(s);
                uit.push_back(std::move(s));
                continue;
            }
            // Wrapped in the label's own letter, each line aligned within the room.
            stijl = l.stijl;
            const std::vector<QString> delen = Breek(tekst, stijl, rechts - links);
            vorigEind = links;
            for (std::size_t d = 0; d < delen.size(); ++d) {
                Stuk deel = s;
                deel.tekst = delen[d];
                deel.stijl = Sleutel(stijl);
                deel.breedte = Breedte(delen[d], stijl);
                deel.regel = regel + static_cast<int>(d);
                deel.x = std::clamp(Begin(l.uitlijning, vakX, vakB, deel.breedte), links,
                                    std::max(links, rechts - deel.breedte));
                vorigEind = std::max(vorigEind, deel.x + deel.breedte);
                ZonderRandblanco(deel);
                uit.push_back(std::move(deel));
            }
            regels = std::max(regels, static_cast<int>(delen.size()));
        }
        return regels;
    }

    // The first line of a page header: the pool's title left, the kind of report in the
    // middle, the organiser right. When the three do not fit side by side, the middle moves
    // to a line of its own below; when title and organiser together are still too wide, the
    // wider of them (or both) is elided with "…". Returns the lines taken.
    int PlaatsKopRegel(std::vector<Kandidaat>& op, int regel, std::vector<Stuk>& uit) {
        const Kandidaat& l = op[0];
        const Kandidaat& m = op[1];
        const Kandidaat& r = op[2];
        const double tussen = 3 * TussenRuimteMm * m_mm;
        const double bl = Breedte(l.tekst, l.label->stijl);
        const double bm = Breedte(m.tekst, m.label->stijl);
        const double br = Breedte(r.tekst, r.label->stijl);
        const double van = VakX(*l.label);
        const double tot = VakX(*r.label) + VakB(*r.label);
        const double midden = VakX(*m.label) + VakB(*m.label) / 2;
        auto zet = [&](const Kandidaat& k, const QString& tekst, double x, double b, int rg) {
            Stuk s;
            s.tekst = tekst;
            s.stijl = Sleutel(k.label->stijl);
            s.x = x;
            s.breedte = b;
            s.regel = rg;
            s.vanaf = van;
            s.tot = tot;
            ZonderRandblanco(s);
            uit.push_back(std::move(s));
        };
        if (van + bl + tussen <= midden - bm / 2 && midden + bm / 2 + tussen <= tot - br) {
            zet(l, l.tekst, van, bl, regel);
            zet(m, m.tekst, midden - bm / 2, bm, regel);
            zet(r, r.tekst, tot - br, br, regel);
            return 1;
        }
        const double ruimte = tot - van - tussen;
        double ml = bl, mr = br;
        if (bl + br > ruimte) {
            if (bl <= ruimte / 2)
                mr = ruimte - bl;
            else if (br <= ruimte / 2)
                ml = ruimte - br;
            else
                ml = mr = ruimte / 2;
        }
        const QString tl =
            ml < bl ? MaatVan(l.label->stijl).maten.elidedText(l.tekst, Qt::ElideRight, ml)
                    : l.tekst;
        const QString tr =
            mr < br ? MaatVan(r.label->stijl).maten.elidedText(r.tekst, Qt::ElideRight, mr)
                    : r.tekst;
        const double btl = Breedte(tl, l.label->stijl), btr = Breedte(tr, r.label->stijl);
        zet(l, tl, van, btl, regel);
        zet(r, tr, tot - btr, btr, regel);
        std::vector<Kandidaat> alleen{m};
        return 1 + PlaatsRegel(alleen, regel + 1, uit);
    }

    static bool IsKopRegel(const Band& b, const std::vector<Kandidaat>& op, int regel) {
        return b.soort == BandSoort::PaginaKop && regel == 0 && op.size() == 3 &&
               op[0].label->uitlijning == Uitlijning::Links &&
               op[1].label->uitlijning == Uitlijning::Midden &&
               op[2].label->uitlijning == Uitlijning::Rechts;
    }

    Geschikt Schik(const Band& b) {
        Geschikt g;
        g.band = &b;
        g.regelHoogte = RegelHoogte(b);
        const int regels = b.Regels();
        std::vector<std::vector<Kandidaat>> perRegel(static_cast<std::size_t>(regels));
        for (const Label& l : b.labels) {
            QString tekst = Tekst(l.tekst);
            if (l.veld == Veld::Afdrukmoment)
                tekst += MomentVoorbeeld;
            else if (l.veld == Veld::Paginanummer)
                tekst += PaginaVoorbeeld;
            if (Leeg(tekst))
                continue;
            perRegel[static_cast<std::size_t>(l.regel)].push_back({&l, std::move(tekst)});
        }
        int uitRegel = 0;
        for (int r = 0; r < regels; ++r) {
            auto& op = perRegel[static_cast<std::size_t>(r)];
            std::stable_sort(op.begin(), op.end(), [](const Kandidaat& a, const Kandidaat& c) {
                return a.label->x < c.label->x;
            });
            if (op.empty())
                uitRegel += 1;
            else if (IsKopRegel(b, op, r))
                uitRegel += PlaatsKopRegel(op, uitRegel, g.stukken);
            else
                uitRegel += PlaatsRegel(op, uitRegel, g.stukken);
        }
        g.regels = std::max(uitRegel, 1);
        g.hoogte = g.regelHoogte * g.regels + 2 * Ruimte(b) * m_mmY;
        return g;
    }

    // Paints the band with its top at y; returns the y below it.
    double Teken(const Geschikt& g, double y, int pagina) {
        if (!m_doek)
            return y + g.hoogte;
        const Band& b = *g.band;
        Doek& d = *m_doek;
        if (b.kader)
            d.Rechthoek(QRectF(0, y, m_breedte, g.hoogte), LijnMm * m_mm);
        if (b.lijnBoven)
            d.Lijn(QPointF(0, y), QPointF(m_breedte, y), LijnMm * m_mm);
        const double top = y + Ruimte(b) * m_mmY;
        for (const Stuk& s : g.stukken) {
            Maat& maat = MaatVan(s.stijl);
            const double basis =
                top + s.regel * g.regelHoogte + (g.regelHoogte - maat.regel) / 2 + maat.stijgen;
            if (s.veld == Veld::Tekst) {
                d.Tekst(QPointF(s.x, basis), s.tekst, maat.letter, maat.maten);
                continue;
            }
            // A footer field: its text of this page, aligned within its room.
            QString tekst = s.tekst;
            tekst.chop(s.veld == Veld::Afdrukmoment ? MomentVoorbeeld.size()
                                                    : PaginaVoorbeeld.size());
            tekst += s.veld == Veld::Afdrukmoment ? m_moment : QString::number(pagina);
            const double w = Breedte(tekst, maat);
            double x = s.uitlijning == Uitlijning::Rechts   ? s.x + s.breedte - w
                       : s.uitlijning == Uitlijning::Midden ? s.x + (s.breedte - w) / 2
                                                            : s.x;
            x = std::clamp(x, s.vanaf, std::max(s.vanaf, s.tot - w));
            d.Tekst(QPointF(x, basis), tekst, maat.letter, maat.maten);
        }
        return y + g.hoogte;
    }

    const Rapport& m_r;
    QPaintDevice& m_apparaat;
    Doek* m_doek = nullptr;
    QString m_moment;
    double m_schaal = 1;
    double m_mm = 1;
    double m_mmY = 1;
    double m_hoogte = 0;
    double m_breedte = 0;
    std::unordered_map<int, Maat> m_maten;
};

} // namespace

void ZetPagina(QPagedPaintDevice& apparaat, const Rapport& r) {
    apparaat.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), r.liggend ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(MargeMm, MargeMm, MargeMm, MargeMm), QPageLayout::Millimeter));
}

int TekenRapportOp(const Rapport& r, QPaintDevice& apparaat,
                   const std::function<void()>& nieuwePagina, const QDateTime& moment) {
    QPainter p;
    if (!p.begin(&apparaat))
        return 0;
    SchilderDoek doek(p, nieuwePagina);
    Opmaak o(r, apparaat);
    const int n = o.Loop(&doek, moment);
    p.end();
    return n;
}

int TekenRapport(const Rapport& r, QPagedPaintDevice& apparaat, const QDateTime& moment) {
    return TekenRapportOp(
        r, apparaat, [&apparaat] { apparaat.newPage(); }, moment);
}

int TelPaginas(const Rapport& r, QPagedPaintDevice& apparaat) {
    Opmaak o(r, apparaat);
    return o.Loop(nullptr, QDateTime());
}

// Whether the reports' letter, as this machine has it, has the widths of the standard
// Helvetica fonts of a PDF reader.
bool HelveticaBreedtes() {
    static const bool ja = [] {
        // Qt adds the foundry when two have the family: "Nimbus Sans [urw]".
        const QString familie =
            QFontInfo(Letter(Stijl{}, 1)).family().section(QStringLiteral(" ["), 0, 0);
        for (const char* f :
             {"Arial", "Liberation Sans", "Nimbus Sans", "Nimbus Sans L", "Helvetica", "Arimo"})
            if (familie.compare(QLatin1String(f), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }();
    return ja;
}

QByteArray PdfVan(const Rapport& r, const QDateTime& moment) {
    // The writer is only measured on (its page and resolution); nothing is painted on it.
    QBuffer leeg;
    QPdfWriter maat(&leeg);
    ZetPagina(maat, r);
    if (!HelveticaBreedtes()) {
        // Only another letter is there: Qt's engine embeds it, slower but as measured.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            pdf.setTitle(NaarQt(r.titel));
            pdf.setCreator(QStringLiteral("Koersgok"));
            ZetPagina(pdf, r);
            TekenRapport(r, pdf, moment);
        }
        return bytes;
    }
    PdfDoek doek(maat.pageLayout(), maat.logicalDpiX(), maat.logicalDpiY());
    Opmaak o(r, maat);
    o.Loop(&doek, moment);
    return doek.Bestand().Bytes(NaarQt(r.titel), QStringLiteral("Koersgok"), moment);
}

MogelijkeFout SchrijfPdf(const Rapport& r, const std::filesystem::path& pad) {
    const QByteArray pdf = PdfVan(r);
    return SchrijfVeilig(pad, pdf.toStdString());
}

} // namespace koersgok
