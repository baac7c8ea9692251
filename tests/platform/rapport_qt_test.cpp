// The report renderer on real paint devices: a full-capacity report as a PDF whose pages
// carry the page header, column header and footer, and every row once.

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "platform/rapport_qt.h"
#include "rapport/rapport.h"
#include "stages/un_qr_tussenstand.h"
#include "support/voorbeeldpoule.h"

#include <QPdfWriter>
#include <fstream>

using namespace koersgok;

namespace {

// Counts page objects by matching "/Type /Page" followed by a line end. Requiring \r?\n right
// after "Page" keeps the "/Type /Pages" tree node out of the count, because there the next
// character is "s". This relies on the writer ending each such entry with a line break.
int PaginasInPdf(const QByteArray& pdf) {
    return static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type /Page\\r?\\n"))));
}

// The text of a PDF as pdftotext reads it, one string per page.
QStringList TekstPerPagina(const QString& pad) {
    // Runs pdftotext with -layout and "-" as the output, so the text arrives on standard output
    // and no second file is needed. On a 30-second timeout the empty list makes the page-count
    // comparison fail instead of hanging the test.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pad, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    // pdftotext ends every page with a form feed, so splitting leaves one extra piece after the
    // last page. That piece is dropped only when it is blank, so three pages give three strings,
    // not four.
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

} // namespace

// Qt Test runs each private slot as one test. Every slot writes into its own QTemporaryDir, so
// nothing is shared between them.
class RapportQtTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The title holds the pool bytes 0x80 and 0xE9, and the page check below expects them back as
    // U+20AC and U+00E9. This tests the encoding on every page header.
    void eenVollePouleAlsPdf() {
        auto p = test::NieuwePoule();
        test::VulVolledig(*p);
        p->Systeem.Titel = "Tour \x80 Caf\xE9";
        BerekenStandInGeheugen(*p);
        const auto r = BouwTussenstand(*p, {});
        QVERIFY(r);
        // 999 detail rows is the full capacity. The row count after the page loop checks that each
        // of them lands on some page exactly once.
        QCOMPARE(r->detail.size(), std::size_t{999});

        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("tussenstand.pdf"));
        // SchrijfPdf returns an empty result on success, so a set value fails here.
        QVERIFY(!SchrijfPdf(*r, pad.toStdString()));
        QFile f(pad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));

        // The expected page count comes from the renderer's own pagination on a second writer set
        // up by ZetPagina. The 10..60 range rejects an expectation that collapsed to a few pages
        // or exploded.
        QPdfWriter maat(map.filePath(QStringLiteral("maat.pdf")));
        ZetPagina(maat, *r);
        const int verwacht = TelPaginas(*r, maat);
        QVERIFY2(verwacht > 10 && verwacht < 60, qPrintable(QString::number(verwacht)));
        // The raw page objects in the file, the renderer's count and pdftotext's page split must
        // all agree.
        QCOMPARE(PaginasInPdf(pdf), verwacht);

        const QStringList paginas = TekstPerPagina(pad);
        QCOMPARE(paginas.size(), verwacht);
        int rijen = 0;
        for (int i = 0; i < paginas.size(); ++i) {
            const QString& t = paginas[i];
            // Every page repeats the page header (title and report name), the column header
            // ("Plaats", with E23 present and E24 absent), and the footer with its page number and
            // a dd-mm-yyyy hh:mm stamp.
            QVERIFY2(t.contains(QStringLiteral("Tour \u20AC Caf\u00E9")), qPrintable(t.left(200)));
            QVERIFY(t.contains(QStringLiteral("Tussenstand")));
            QVERIFY(t.contains(QStringLiteral("Plaats")));
            QVERIFY(t.contains(QStringLiteral("E23")));
            QVERIFY(!t.contains(QStringLiteral("E24")));
            QVERIFY2(t.contains(QStringLiteral("Pagina %1").arg(i + 1)), qPrintable(t.right(200)));
            QVERIFY(t.contains(
                QRegularExpression(QStringLiteral("\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d"))));
            // Counts "Deelnemer" plus a number on each page. A total of exactly 999 means no row
            // was dropped or repeated across a page break.
            rijen +=
                static_cast<int>(t.count(QRegularExpression(QStringLiteral("Deelnemer \\d+"))));
        }
        QCOMPARE(rijen, 999);
    }

    // The title band has five labels, and the fourth field of each places label i on line i. The
    // pieces are looked up in order in the single page's text, so each must appear below the
    // previous one.
    void eenBandVanMeerRegelsEnEenSamenvatting() {
        rapport::Rapport r;
        r.titel = "Proef";
        r.paginaKop = rapport::Paginakop("Titel", "Proef", "Org", r.Breedte(), false);
        rapport::Band titel;
        titel.soort = rapport::BandSoort::Titel;
        for (int i = 0; i < 5; ++i)
            titel.labels.push_back({"regel " + std::to_string(i), 0, 50, i});
        r.titelBand = titel;
        r.detail.push_back(
            rapport::Rij(rapport::BandSoort::Detail, rapport::NaastElkaar({50}), {"enige rij"}));
        rapport::Band som;
        som.soort = rapport::BandSoort::Samenvatting;
        som.labels.push_back({"Totaal:", 0, 50});
        r.samenvatting = som;
        r.paginaVoet = rapport::Paginavoet(r.Breedte(), true);
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("proef.pdf"));
        QVERIFY(!SchrijfPdf(r, pad.toStdString()));
        const QStringList paginas = TekstPerPagina(pad);
        QCOMPARE(paginas.size(), 1);
        const QString& t = paginas[0];
        // Starting at -1 makes a missing piece fail too. indexOf then gives -1, which is not
        // greater than -1.
        int vorige = -1;
        for (const char* stuk : {"Titel", "regel 0", "regel 4", "enige rij", "Totaal:",
                                 "Dit overzicht is gegenereerd door Koersgok", "Pagina 1"}) {
            const int plek = t.indexOf(QString::fromLatin1(stuk));
            QVERIFY2(plek > vorige, stuk);
            vorige = plek;
        }
    }

    // Texts that a PDF string must escape or encode come out as they were, in every style,
    // and the title is the document's title.
    void bijzondereTekensEnStijlen() {
        // Each case pairs the pool-encoded input bytes with the UTF-8 text pdftotext must give
        // back.
        struct Geval {
            const char* cp1252;
            const char* utf8;
        };
        // The cases cover parentheses and backslashes, which PDF literal strings must escape, and
        // bytes above 0x7F, which must be encoded.
        const Geval gevallen[] = {
            {"(haakjes) en \\ schuin", "(haakjes) en \\ schuin"},
            {"\x80 12,50 \x85 \x91"
             "a\x92 \x93"
             "b\x94",
             "\u20AC 12,50 \u2026 \u2018a\u2019 \u201Cb\u201D"},
            {"\x8A\x9E\x9F \xC9\xE9\xEF\xF1\xDF\xF8",
             "\u0160\u017E\u0178 \u00C9\u00E9\u00EF\u00F1\u00DF\u00F8"},
            {"((( ))) \\( \\)", "((( ))) \\( \\)"},
        };
        rapport::Rapport r;
        r.titel = "Caf\xE9 (\x80)";
        r.paginaKop = rapport::Paginakop("Titel", "Proef", "Org", r.Breedte(), false);
        // Four styles, each written once per case. That is why each expected text must occur
        // exactly four times on the page.
        const rapport::Stijl stijlen[] = {{}, {9, true}, {9, false, true}, {9, true, true, true}};
        for (const rapport::Stijl& stijl : stijlen)
            for (const Geval& g : gevallen)
                r.detail.push_back(rapport::Rij(rapport::BandSoort::Detail,
                                                rapport::NaastElkaar({150}, {}, stijl),
                                                {std::string(g.cp1252)}));
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("tekens.pdf"));
        QVERIFY(!SchrijfPdf(r, pad.toStdString()));
        const QStringList paginas = TekstPerPagina(pad);
        QCOMPARE(paginas.size(), 1);
        for (const Geval& g : gevallen)
            QCOMPARE(paginas[0].count(QString::fromUtf8(g.utf8)), 4);
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pad});
        QVERIFY(info.waitForFinished(30000));
        // An empty error stream means pdfinfo read the file without complaint. The title line must
        // then show the decoded title.
        QCOMPARE(info.readAllStandardError(), QByteArray());
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QStringLiteral("Title:           Caf\u00E9 (\u20AC)")));
    }

    // The folder does not exist, so the file cannot be created. The returned error's text must
    // name the file.
    void eenMapDieNietBestaatGeeftEenFout() {
        rapport::Rapport r;
        r.detail.push_back(
            rapport::Rij(rapport::BandSoort::Detail, rapport::NaastElkaar({50}), {"x"}));
        const auto fout = SchrijfPdf(r, "/bestaat/niet/proef.pdf");
        QVERIFY(fout);
        QVERIFY(QString::fromStdString(fout->Tekst()).contains(QStringLiteral("proef.pdf")));
    }
};

// QTEST_MAIN supplies main. The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(RapportQtTest)
#include "rapport_qt_test.moc"
