// Every report of a full pool whose names and descriptions fill their fields, painted by the
// real renderer on a device that records what is painted: every text of the model appears
// whole (wrapped at blanks where it had to), only the page header's title and organiser may be
// elided with "…", nothing is clipped, nothing runs off the page and no two texts overlap.

#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <functional>

#include "closing/un_qr_eindstand.h"
#include "closing/un_qr_lijstextra.h"
#include "participants/un_qr_deelnemers.h"
#include "participants/un_qr_verdeling.h"
#include "platform/rapport_qt.h"
#include "platform/tekst_qt.h"
#include "preparation/un_qr_wielrenners.h"
#include "stages/un_qr_etappe.h"
#include "stages/un_qr_tussenstand.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

struct Geschilderd {
    int pagina = 0;
    QString tekst;
    double x = 0, y = 0, breedte = 0, boven = 0, onder = 0; // y is the base line
    bool knip = false;                                      // painted with clipping on
};

// A paint engine that keeps every text item with its place and width; everything else is
// dropped.
class OpnameMotor : public QPaintEngine {
public:
    OpnameMotor() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF*, int) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QFontMetricsF m(item.font(), paintDevice());
        const double w = m.horizontalAdvance(item.text());
        const bool knip = painter()->hasClipping();
        // One drawText whose letters came from two fonts arrives in parts: join them.
        if (!stukken.empty()) {
            Geschilderd& vorig = stukken.back();
            if (vorig.pagina == pagina && std::abs(vorig.y - p.y()) < 0.5 &&
                std::abs(vorig.x + vorig.breedte - p.x()) < 0.5) {
                vorig.tekst += item.text();
                vorig.breedte += w;
                return;
            }
        }
        stukken.push_back(
            {pagina, item.text(), p.x(), p.y(), w, p.y() - m.ascent(), p.y() + m.descent(), knip});
    }

    int pagina = 1;
    std::vector<Geschilderd> stukken;
};

// A page of the size and resolution the PDF writer gives the report.
class OpnameApparaat : public QPaintDevice {
public:
    explicit OpnameApparaat(const rapport::Rapport& r) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        ZetPagina(pdf, r);
        m_breedte = pdf.width();
        m_hoogte = pdf.height();
        m_dpi = pdf.logicalDpiX();
    }
    QPaintEngine* paintEngine() const override { return &m_motor; }
    OpnameMotor& Motor() { return m_motor; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return m_breedte;
        case PdmHeight:
            return m_hoogte;
        case PdmWidthMM:
            return static_cast<int>(m_breedte * 25.4 / m_dpi);
        case PdmHeightMM:
            return static_cast<int>(m_hoogte * 25.4 / m_dpi);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    mutable OpnameMotor m_motor;
    int m_breedte = 0, m_hoogte = 0, m_dpi = 72;
};

QString Schoon(const QString& s) {
    return s.simplified();
}

// Every text of the report whose label the renderer must show, with whether it may be elided
// (the page header's title and organiser).
struct ModelTekst {
    QString tekst;
    bool magInkorten;
};

std::vector<ModelTekst> Teksten(const rapport::Rapport& r) {
    std::vector<ModelTekst> uit;
    auto band = [&](const rapport::Band& b) {
        for (const rapport::Label& l : b.labels) {
            if (l.veld != rapport::Veld::Tekst)
                continue;
            const QString t = Schoon(NaarQt(l.tekst));
            if (t.isEmpty())
                continue;
            const bool kop = b.soort == rapport::BandSoort::PaginaKop && l.regel == 0 &&
                             l.uitlijning != rapport::Uitlijning::Midden;
            uit.push_back({t, kop});
        }
    };
    band(r.paginaKop);
    band(r.paginaVoet);
    if (r.titelBand)
        band(*r.titelBand);
    if (r.kolomKop)
        band(*r.kolomKop);
    for (const rapport::Band& b : r.detail)
        band(b);
    if (r.samenvatting)
        band(*r.samenvatting);
    return uit;
}

// Whether the text stands whole among the painted pieces: as one piece, or as pieces painted
// one after the other that together make it (a wrapped text).
bool Heel(const QString& t, const std::vector<Geschilderd>& stukken,
          const QHash<QString, std::vector<std::size_t>>& plek) {
    if (plek.contains(t))
        return true;
    for (qsizetype n = t.size() - 1; n >= 1; --n) {
        const auto it = plek.find(Schoon(t.left(n)));
        if (it == plek.end())
            continue;
        for (std::size_t i : it.value()) {
            QString rest = Schoon(t.mid(n));
            std::size_t j = i + 1;
            while (!rest.isEmpty() && j < stukken.size()) {
                const QString deel = Schoon(stukken[j].tekst);
                if (deel.isEmpty() || !rest.startsWith(deel))
                    break;
                rest = Schoon(rest.mid(deel.size()));
                ++j;
            }
            if (rest.isEmpty())
                return true;
        }
    }
    return false;
}

bool Ingekort(const QString& t, const QHash<QString, std::vector<std::size_t>>& plek) {
    for (auto it = plek.begin(); it != plek.end(); ++it) {
        const QString& s = it.key();
        if (s.size() > 1 && s.endsWith(QChar(0x2026)) && t.startsWith(s.chopped(1).trimmed()))
            return true;
    }
    return false;
}

// Paints the report on the recording device and checks it; returns the painted pieces.
std::vector<Geschilderd> Controleer(const rapport::Rapport& r, const char* naam) {
    OpnameApparaat apparaat(r);
    OpnameMotor& motor = apparaat.Motor();
    const int paginas = TekenRapportOp(r, apparaat, [&] { ++motor.pagina; });
    const auto& stukken = motor.stukken;
    [&] {
        QVERIFY2(paginas >= 1, naam);
        QHash<QString, std::vector<std::size_t>> plek;
        for (std::size_t i = 0; i < stukken.size(); ++i)
            plek[Schoon(stukken[i].tekst)].push_back(i);

        for (const ModelTekst& m : Teksten(r)) {
            const bool ok =
                Heel(m.tekst, stukken, plek) || (m.magInkorten && Ingekort(m.tekst, plek));
            QVERIFY2(ok, qPrintable(QStringLiteral("%1: not whole: \"%2\"")
                                        .arg(QString::fromLatin1(naam), m.tekst)));
        }

        const double breedte = apparaat.width(), hoogte = apparaat.height();
        std::vector<std::vector<const Geschilderd*>> perPagina(static_cast<std::size_t>(paginas) +
                                                               1);
        for (const Geschilderd& s : stukken) {
            const QString wat = QStringLiteral("%1 p%2: \"%3\"")
                                    .arg(QString::fromLatin1(naam))
                                    .arg(s.pagina)
                                    .arg(s.tekst);
            QVERIFY2(!s.knip, qPrintable(wat + QStringLiteral(" clipped")));
            QVERIFY2(s.x >= -1 && s.x + s.breedte <= breedte + 1 && s.boven >= -1 &&
                         s.onder <= hoogte + 1,
                     qPrintable(wat + QStringLiteral(" off the page")));
            QVERIFY(s.pagina >= 1 && s.pagina <= paginas);
            perPagina[static_cast<std::size_t>(s.pagina)].push_back(&s);
        }
        // Texts whose lines share height must lie apart; a blank's width at an end is free.
        for (const auto& pagina : perPagina)
            for (std::size_t i = 0; i < pagina.size(); ++i)
                for (std::size_t j = i + 1; j < pagina.size(); ++j) {
                    const Geschilderd& a = *pagina[i];
                    const Geschilderd& b = *pagina[j];
                    if (a.onder <= b.boven + 1 || b.onder <= a.boven + 1)
                        continue;
                    if (Schoon(a.tekst).isEmpty() || Schoon(b.tekst).isEmpty())
                        continue;
                    const bool apart = a.x + a.breedte <= b.x + 1 || b.x + b.breedte <= a.x + 1;
                    QVERIFY2(apart, qPrintable(QStringLiteral("%1 p%2: \"%3\" overlaps \"%4\"")
                                                   .arg(QString::fromLatin1(naam))
                                                   .arg(a.pagina)
                                                   .arg(a.tekst, b.tekst)));
                }
    }();
    return stukken;
}

// A text that fills a field of the given capacity: words of capitals and small letters, wide
// enough to need the room, different per number.
std::string Vol(std::size_t capaciteit, const std::string& begin, int nummer) {
    std::string t = begin + " " + std::to_string(nummer) + " ";
    static const char* woorden[] = {"WOUTERS-VANDENBROUCKE", "Maximiliaan", "MONTE BONDONE",
                                    "Wielervereniging",      "de Spaak",    "OOSTERHOUT"};
    for (int i = 0; t.size() < capaciteit; ++i)
        t += std::string(woorden[(nummer + i) % 6]) + " ";
    t.resize(capaciteit);
    if (t.back() == ' ')
        t.back() = 'X';
    return t;
}

// The full pool with every name and description as long as its field allows.
std::unique_ptr<Poule> VolleLangePoule() {
    auto p = test::NieuwePoule();
    test::VulVolledig(*p);
    TSysteem& s = p->Systeem;
    s.Titel = Vol(50, "Tourpoule", 0);
    s.Organisatie = Vol(50, "Jan-Willem de Vries", 0);
    s.Adresregel1 = Vol(20, "Adres", 1);
    s.Adresregel2 = Vol(20, "Plaats", 2);
    s.AantalReserves = 15;
    for (int k = 1; k <= MaxVragen; ++k) {
        s.ExtraVragen[k].Omschrijving = Vol(30, "Vraag", k);
        if (s.ExtraVragen[k].Soort == 2)
            s.ExtraVragen[k].Antwoord = Vol(50, "Antwoord", k);
    }
    for (int t = 1; t <= MaxPloegen; ++t) {
        p->Ploegen[t].Naam = Vol(30, "UAE TEAM EMIRATES", t);
        p->Ploegen[t].Land = Vol(30, "Land", t);
    }
    for (int r = 1; r <= MaxWielrenners; ++r) {
        p->Wielrenners[r].Naam = Vol(25, "EVENEPOEL", r);
        p->Wielrenners[r].Nederlander = r % 7 == 0;
    }
    for (int e = 1; e <= MaxEtappes; ++e)
        p->Etappes[e].Omschrijving = Vol(50, "Rovereto", e);
    for (int d = 1; d <= BasisDeelnemers; ++d) {
        TDeelnemer& dn = p->Deelnemers[d];
        dn.Naam = Vol(30, "Deelnemer", d);
        dn.Adres1 = Vol(30, "Straat", d);
        dn.Adres2 = Vol(30, "Woonplaats", d);
        dn.Email = Vol(50, "mail", d);
        for (int k = 1; k <= MaxVragen; ++k)
            if (s.ExtraVragen[k].Soort == 2)
                dn.Antwoorden[k] = Vol(50, "Antwoord", d + k);
    }
    BerekenStandInGeheugen(*p);
    return p;
}

} // namespace

class RapportHeelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyReportOfAFullPoolShowsEveryTextWhole() {
        auto p = VolleLangePoule();
        struct Geval {
            const char* naam;
            std::function<std::optional<rapport::Rapport>()> bouw;
        };
        DeelnemerlijstOpties alles;
        VerdelingOpties alleRenners;
        alleRenners.alleenGekozen = false;
        RennerlijstOpties perPloeg;
        perPloeg.volgorde = RennerlijstVolgorde::Ploeg;
        EtappeOpties etappe;
        etappe.adres = AdresKeuze::Email;
        etappe.resterend = EtappeResterend::AlleEtappes;
        EindstandOpties eind;
        eind.adres = AdresKeuze::Adres1;
        const Geval gevallen[] = {
            {"renners", [&] { return BouwRennerlijst(*p, {}); }},
            {"renners per ploeg", [&] { return BouwRennerlijst(*p, perPloeg); }},
            {"deelnemers", [&] { return BouwDeelnemerlijst(*p, alles); }},
            {"verdeling", [&] { return BouwVerdeling(*p, alleRenners); }},
            {"etappe", [&] { return BouwEtappe(*p, 2, etappe); }},
            {"tussenstand", [&] { return BouwTussenstand(*p, {}); }},
            {"extra vragen", [&] { return BouwLijstExtra(*p, {}); }},
            {"eindstand", [&] { return BouwEindstand(*p, eind); }},
        };
        for (const Geval& g : gevallen) {
            const auto r = g.bouw();
            QVERIFY2(r, g.naam);
            Controleer(*r, g.naam);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The cases the organiser met: the organiser's name in a standing report's header, the
    // stage's description with its date and weight, and a long answer.
    void theCasesThatWereCut() {
        auto p = VolleLangePoule();
        p->Etappes[2].Puntentelling = 2;
        const auto etappe = BouwEtappe(*p, 2, {});
        const auto stukken = Controleer(*etappe, "etappe");
        auto geschilderd = [&](const std::string& t) {
            for (const Geschilderd& s : stukken)
                if (s.tekst == NaarQt(t))
                    return true;
            return false;
        };
        QVERIFY(geschilderd(p->Etappes[2].Omschrijving.str() + " (" + p->Etappes[2].Datum.str() +
                            ") - punten x 2"));
        // Lying there is room for all three: title and organiser whole, not elided.
        const auto tussenstand = Controleer(*BouwTussenstand(*p, {}), "tussenstand");
        for (const std::string& t : {p->Systeem.Titel.str(), p->Systeem.Organisatie.str()}) {
            bool heel = false;
            for (const Geschilderd& s : tussenstand)
                heel = heel || (s.pagina == 1 && s.tekst == NaarQt(t));
            QVERIFY2(heel, t.c_str());
        }
        // Portrait: title and organiser share a line; the organiser keeps his name's start.
        const QString organisatie = NaarQt(p->Systeem.Organisatie.sv());
        bool begin = false;
        for (const Geschilderd& s : stukken)
            begin = begin || (s.pagina == 1 && s.tekst.startsWith(organisatie.left(20)));
        QVERIFY(begin);
    }

    // The PDF file shows each text where the layout put it and exactly as wide as it was
    // measured: a letter of other widths would leave right-aligned numbers ragged and let
    // texts run into each other. Read back with pdftotext, word by word.
    void thePdfShowsEveryTextWhereItWasLaidOut() {
        auto p = VolleLangePoule();
        const auto tussenstand = BouwTussenstand(*p, {});
        const auto deelnemers = BouwDeelnemerlijst(*p, {});
        for (const rapport::Rapport* r : {&*tussenstand, &*deelnemers}) {
            OpnameApparaat apparaat(*r);
            OpnameMotor& motor = apparaat.Motor();
            const QDateTime moment = QDateTime::currentDateTime();
            const int paginas = TekenRapportOp(
                *r, apparaat, [&] { ++motor.pagina; }, moment);

            QTemporaryDir map;
            const QString pad = map.filePath(QStringLiteral("r.pdf"));
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(PdfVan(*r, moment));
            f.close();
            QProcess pdftotext;
            pdftotext.start(QStringLiteral("pdftotext"),
                            {QStringLiteral("-bbox"), pad, QStringLiteral("-")});
            QVERIFY(pdftotext.waitForFinished(120000));
            const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());

            // Words per page: text -> left and right edge in points.
            struct Woord {
                double links, rechts;
            };
            std::vector<QMultiHash<QString, Woord>> woorden(1);
            const QRegularExpression regel(
                QStringLiteral(R"re(<page |<word xMin="([\d.]+)" yMin="[\d.]+" )re"
                               R"re(xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
            for (auto it = regel.globalMatch(html); it.hasNext();) {
                const auto m = it.next();
                if (m.captured(0).startsWith(QStringLiteral("<page")))
                    woorden.emplace_back();
                else
                    woorden.back().insert(
                        QTextDocumentFragment::fromHtml(m.captured(3)).toPlainText(),
                        {m.captured(1).toDouble(), m.captured(2).toDouble()});
            }
            QCOMPARE(static_cast<int>(woorden.size()) - 1, paginas);

            const double pt = 72.0 / apparaat.logicalDpiX();
            const double marge = 10 / 25.4 * 72;
            int vergeleken = 0;
            for (const Geschilderd& s : motor.stukken) {
                const QStringList delen = s.tekst.split(QChar(' '), Qt::SkipEmptyParts);
                if (delen.isEmpty())
                    continue;
                // The first word begins where the text does, the last ends where it does.
                const auto staat = [&](const QString& woord, bool begin, double x) {
                    for (const Woord& w : woorden[static_cast<std::size_t>(s.pagina)].values(woord))
                        if (std::abs((begin ? w.links : w.rechts) - x) < 0.3)
                            return true;
                    return false;
                };
                const double links = marge + s.x * pt, rechts = marge + (s.x + s.breedte) * pt;
                QVERIFY2(staat(delen.front(), true, links) && staat(delen.back(), false, rechts),
                         qPrintable(QStringLiteral("p%1: \"%2\" from %3 to %4 pt")
                                        .arg(s.pagina)
                                        .arg(s.tekst)
                                        .arg(links)
                                        .arg(rechts)));
                ++vergeleken;
            }
            QVERIFY(vergeleken > 10000);
        }
    }
};

QTEST_MAIN(RapportHeelTest)
#include "rapport_heel_test.moc"
