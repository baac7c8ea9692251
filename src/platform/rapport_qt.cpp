#include "platform/rapport_qt.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <algorithm>

#include "platform/tekst_qt.h"

namespace koersgok {

using namespace rapport;

namespace {

constexpr double MargeMm = 10.0;
// Room between a band's text and its frame, and between bands.
constexpr double KaderRuimteMm = 1.5;
constexpr double BandRuimteMm = 1.0;
constexpr double LijnMm = 0.25;

QFont Letter(const Stijl& s, double schaal) {
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(s.punten * schaal);
    f.setBold(s.vet);
    f.setItalic(s.cursief);
    f.setUnderline(s.onderstreept);
    return f;
}

int Sleutel(const Stijl& s) {
    return static_cast<int>(s.punten * 10) * 8 + (s.vet ? 1 : 0) + (s.cursief ? 2 : 0) +
           (s.onderstreept ? 4 : 0);
}

Qt::Alignment Uitlijnen(Uitlijning u) {
    switch (u) {
    case Uitlijning::Midden:
        return Qt::AlignHCenter;
    case Uitlijning::Rechts:
        return Qt::AlignRight;
    case Uitlijning::Links:
        break;
    }
    return Qt::AlignLeft;
}

// Lays the bands out on pages and, with a painter, paints them.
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
    }

    // Walks every page; paints when a painter is given. Returns the number of pages.
    int Loop(QPainter* p, QPagedPaintDevice* pagina, const QDateTime& moment) {
        m_painter = p;
        m_moment = moment.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
        const double voet = Hoogte(m_r.paginaVoet);
        const double onder = m_hoogte - voet;
        int paginas = 1;
        double y = 0;
        auto begin = [&](bool eerste) {
            y = Teken(m_r.paginaKop, 0, paginas);
            if (eerste && m_r.titelBand)
                y = Teken(*m_r.titelBand, y, paginas);
            if (m_r.kolomKop)
                y = Teken(*m_r.kolomKop, y, paginas);
        };
        auto volgende = [&] {
            Teken(m_r.paginaVoet, onder, paginas);
            if (pagina && m_painter)
                pagina->newPage();
            ++paginas;
            begin(false);
        };
        begin(true);
        const double leeg = y;
        for (const Band& b : m_r.detail) {
            const double h = Hoogte(b);
            if (y + h > onder && y > leeg)
                volgende();
            y = Teken(b, y, paginas);
        }
        if (m_r.samenvatting) {
            if (y + Hoogte(*m_r.samenvatting) > onder && y > leeg)
                volgende();
            y = Teken(*m_r.samenvatting, y, paginas);
        }
        Teken(m_r.paginaVoet, onder, paginas);
        return paginas;
    }

private:
    struct Maat {
        QFont letter;
        double regel;
    };

    const Maat& MaatVan(const Stijl& s) {
        const int k = Sleutel(s);
        auto it = m_maten.find(k);
        if (it == m_maten.end()) {
            QFont f = Letter(s, m_schaal);
            const double h = QFontMetricsF(f, &m_apparaat).height();
            it = m_maten.insert(k, Maat{f, h});
        }
        return it.value();
    }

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

    double Hoogte(const Band& b) { return RegelHoogte(b) * b.Regels() + 2 * Ruimte(b) * m_mmY; }

    // Paints the band with its top at y; returns the y below it.
    double Teken(const Band& b, double y, int pagina) {
        const double regel = RegelHoogte(b);
        const double hoogte = regel * b.Regels() + 2 * Ruimte(b) * m_mmY;
        if (!m_painter)
            return y + hoogte;
        QPainter& p = *m_painter;
        const double breedte = m_r.Breedte() * m_mm;
        p.setPen(QPen(Qt::black, LijnMm * m_mm));
        if (b.kader)
            p.drawRect(QRectF(0, y, breedte, hoogte));
        if (b.lijnBoven)
            p.drawLine(QPointF(0, y), QPointF(breedte, y));
        const double top = y + Ruimte(b) * m_mmY;
        int laatste = -1;
        for (const Label& l : b.labels) {
            QString tekst = NaarQt(l.tekst);
            if (l.veld == Veld::Afdrukmoment)
                tekst += m_moment;
            else if (l.veld == Veld::Paginanummer)
                tekst += QString::number(pagina);
            if (tekst.isEmpty())
                continue;
            const int sleutel = Sleutel(l.stijl);
            if (sleutel != laatste) {
                p.setFont(MaatVan(l.stijl).letter);
                laatste = sleutel;
            }
            const QRectF vak(l.x * m_mm, top + l.regel * regel, l.breedte * m_mm, regel);
            p.drawText(vak,
                       static_cast<int>(Uitlijnen(l.uitlijning) | Qt::AlignVCenter) |
                           Qt::TextSingleLine,
                       tekst);
        }
        return y + hoogte;
    }

    const Rapport& m_r;
    QPaintDevice& m_apparaat;
    QPainter* m_painter = nullptr;
    QString m_moment;
    double m_schaal = 1;
    double m_mm = 1;
    double m_mmY = 1;
    double m_hoogte = 0;
    QHash<int, Maat> m_maten;
};

} // namespace

void ZetPagina(QPagedPaintDevice& apparaat, const Rapport& r) {
    apparaat.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), r.liggend ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(MargeMm, MargeMm, MargeMm, MargeMm), QPageLayout::Millimeter));
}

int TekenRapport(const Rapport& r, QPagedPaintDevice& apparaat, const QDateTime& moment) {
    QPainter p;
    if (!p.begin(&apparaat))
        return 0;
    Opmaak o(r, apparaat);
    const int n = o.Loop(&p, &apparaat, moment);
    p.end();
    return n;
}

int TelPaginas(const Rapport& r, QPagedPaintDevice& apparaat) {
    Opmaak o(r, apparaat);
    return o.Loop(nullptr, nullptr, QDateTime());
}

QByteArray PdfVan(const Rapport& r) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(NaarQt(r.titel));
        pdf.setCreator(QStringLiteral("Koersgok"));
        ZetPagina(pdf, r);
        TekenRapport(r, pdf);
    }
    return bytes;
}

MogelijkeFout SchrijfPdf(const Rapport& r, const std::filesystem::path& pad) {
    const QByteArray pdf = PdfVan(r);
    return SchrijfVeilig(pad, pdf.toStdString());
}

} // namespace koersgok
