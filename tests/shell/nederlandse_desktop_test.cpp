// The program on a Dutch desktop (this test runs under LANG=nl_NL.UTF-8): the files the
// windows write are the files koersgok-cli writes in the C locale. A report exported from its
// print preview (Excel, CSV both ways, PDF) and the web site's chart, read back.

#include <QAction>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <regex>

#include "closing/un_lijsteindstand.h"
#include "platform/afdrukknop.h"
#include "platform/afdrukvoorbeeld.h"
#include "pool/berekenen.h"
#include "pool/poule.h"
#include "shell/opstart.h"
#include "shell/un_hoofd.h"
#include "support/modaal.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;
namespace fs = std::filesystem;

namespace {

// Returns the whole file as bytes, or an empty array when the file cannot be opened.
QByteArray Lees(const fs::path& pad) {
    QFile f(QString::fromStdString(pad.string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The exit code stays -1 when the process did not finish in time or did not exit normally, so a
// check for code 0 fails in both cases.
struct Uitvoer {
    int code = -1;
    QByteArray uit, fout;
};

// Waits up to 60 seconds (60000 ms) for the program to finish; on a timeout it returns at once,
// with both output fields empty.
Uitvoer Start(const QString& programma, const QStringList& args) {
    QProcess p;
    p.start(programma, args);
    Uitvoer u;
    if (!p.waitForFinished(60000))
        return u;
    // A crashed process has no meaningful exit code, so -1 is kept for it.
    u.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    u.uit = p.readAllStandardOutput();
    u.fout = p.readAllStandardError();
    return u;
}

// The workbook's cells as a spreadsheet reads them (the reader refuses a number that is none).
Uitvoer Cellen(const fs::path& xlsx) {
    return Start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(KOERSGOK_XLSX_LEZEN), QString::fromStdString(xlsx.string())});
}

// True only when from_chars reads the whole string as a double: "0.42" passes, while "0,42" fails
// because parsing stops at the comma before the end, and "" fails. from_chars does not look at the
// C locale, so it always expects a decimal point.
bool IsGetal(std::string_view s) {
    double d = 0;
    const auto [eind, fout] = std::from_chars(s.data(), s.data() + s.size(), d);
    return !s.empty() && fout == std::errc() && eind == s.data() + s.size();
}

// Looks through every toolbar of the preview for an action with this object name; nullptr when
// none matches, so the caller skips that export.
QAction* Actie(QPrintPreviewDialog* d, const char* naam) {
    for (auto* balk : d->findChildren<QToolBar*>())
        for (QAction* a : balk->actions())
            if (a->objectName() == QLatin1String(naam))
                return a;
    return nullptr;
}

// Three participants at a fee of 7,50 and one stage: stage and final prizes with cents.
std::unique_ptr<Poule> PouleMetPrijzen(const fs::path& map) {
    auto p = test::NieuwePoule(map);
    p->Systeem.Titel = "Giro 2023";
    p->Systeem.Inleg = 750;
    p->Systeem.Etappewinnaars = 3;
    // Places 1, 2 and 3 score 3, 2 and 1 points.
    for (int pl = 1; pl <= 3; ++pl)
        p->Systeem.Punten[pl] = 4 - pl;
    test::ZetRenner(*p, 1, "THOMAS Geraint", 0, "23");
    test::ZetRenner(*p, 2, "ROJAS Jose", 0, "2");
    test::ZetRenner(*p, 3, "OOMEN Sam", 0, "58");
    test::ZetEtappe(*p, 1, "E1", {1, 2, 3});
    test::ZetEtappe(*p, 2, "E2", {3, 1, 2});
    test::ZetDeelnemer(*p, 1, "Anna", {1});
    test::ZetDeelnemer(*p, 2, "Bert", {2});
    test::ZetDeelnemer(*p, 3, "Cor", {3});
    return p;
}

} // namespace

class NederlandseDesktopTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_instellingen;

private Q_SLOTS:
    void initTestCase() {
        // Points QSettings at a temporary folder, so the test neither reads nor writes the user's
        // own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_instellingen.path());
        QCoreApplication::setOrganizationName(QStringLiteral("koersgok-test"));
    }

    // The desktop's locale reached the C library (else this test proves nothing), except its
    // numbers; the windows still show Dutch numbers.
    void theCLibraryKeepsItsDecimalPointOnADutchDesktop() {
        // setlocale with nullptr only reads the current setting. An LC_TIME that starts with nl_NL
        // shows the environment's Dutch locale was applied; LC_NUMERIC must still be "C", so
        // printf writes 0.42 with a point.
        const std::string tijd = std::setlocale(LC_TIME, nullptr);
        QVERIFY2(tijd.starts_with("nl_NL"),
                 "de locale nl_NL.UTF-8 ontbreekt: scripts/install-deps maakt hem");
        QCOMPARE(std::string(std::setlocale(LC_NUMERIC, nullptr)), std::string("C"));
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.2f", 0.42);
        QCOMPARE(QByteArray(buf), QByteArray("0.42"));
        // QLocale() follows the system locale, so the windows group thousands with a point and use
        // a decimal comma.
        QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
    }

    void aReportExportedFromThePreviewIsTheFileTheCommandLineWrites() {
        test::TijdelijkeMap map;
        auto pool = PouleMetPrijzen(map.pad());
        // The standings are computed and written to disk first, so the command line, which reads
        // the pool from the folder, starts from the same data as the window.
        QVERIFY(!BerekenStand(*pool));
        QVERIFY(!SchrijfDeelnemers(*pool));
        QVERIFY(!SchrijfEtappes(*pool));
        const fs::path uit = map / "uit";
        fs::create_directory(uit);
        const auto pad = [&](const char* naam) {
            return QString::fromStdString((uit / naam).string());
        };

        // Four save answers, queued in the order the preview's actions are triggered below:
        // workbook, CSV, CSV with CsvKomma, PDF.
        test::ScriptedDialogen dialogen;
        dialogen.AntwoordBewaar(pad("venster.xlsx"));
        dialogen.AntwoordBewaar(pad("venster.csv"));
        dialogen.AntwoordBewaar(pad("venster-komma.csv"), CsvKomma);
        dialogen.AntwoordBewaar(pad("venster.pdf"));
        Tfrm_lijsteindstand d(*pool);
        d.show();
        test::BijModaal<QPrintPreviewDialog>([&](QPrintPreviewDialog* v) {
            // act_csv is triggered twice so that it meets both CSV answers queued above.
            for (const char* naam : {"act_xlsx", "act_csv", "act_csv", "act_pdf"})
                if (QAction* a = Actie(v, naam))
                    a->trigger();
            // Rejecting the preview closes it, so that the click on the print button returns.
            v->reject();
        });
        test::Control<AfdrukKnop>(&d, "btn_print")->click();
        // Four events, one for each save; an action that was not found leaves fewer.
        QCOMPARE(dialogen.gebeurtenissen().size(), std::size_t{4});

        const QString cli = QStringLiteral(KOERSGOK_CLI);
        const QString poule = QString::fromStdString(map.pad().string());
        for (const QStringList& args :
             {QStringList{"--xlsx", pad("cli.xlsx")}, QStringList{"--csv", pad("cli.csv")},
              QStringList{"--csv", pad("cli-komma.csv"), "--komma"},
              QStringList{"--pdf", pad("cli.pdf")}}) {
            // Runs the command line's "rapport eindstand" on the pool folder once per format;
            // --komma is its counterpart of CsvKomma.
            const Uitvoer u = Start(cli, QStringList{"rapport", "eindstand", poule} + args);
            QVERIFY2(u.code == 0, u.fout.constData());
        }

        // The CSV files must be equal byte for byte.
        QCOMPARE(Lees(uit / "venster.csv"), Lees(uit / "cli.csv"));
        QCOMPARE(Lees(uit / "venster-komma.csv"), Lees(uit / "cli-komma.csv"));
        QVERIFY(Lees(uit / "cli-komma.csv").contains(".")); // amounts with cents

        // The workbooks are compared through the reader's text output, not byte by byte.
        const Uitvoer venster = Cellen(uit / "venster.xlsx"), opdracht = Cellen(uit / "cli.xlsx");
        QVERIFY2(venster.code == 0, venster.fout.constData());
        QVERIFY2(opdracht.code == 0, opdracht.fout.constData());
        QCOMPARE(venster.uit, opdracht.uit);
        // Money cells with cents among them, each a number.
        int bedragen = 0;
        for (const QByteArray& regel : venster.uit.split('\n')) {
            const QList<QByteArray> v = regel.split('\t');
            // Only lines with more than five tab-separated fields count: "cel" first, type "n" in
            // field 3, and the money bytes in field 5. The value in field 4 must parse as a
            // number.
            if (v.size() > 5 && v[0] == "cel" && v[3] == "n" && v[5].contains("\xE2\x82\xAC")) {
                QVERIFY2(IsGetal(v[4].toStdString()), regel.constData());
                // The bool adds 1 for each amount written with a decimal point.
                bedragen += v[4].contains('.');
            }
        }
        QVERIFY(bedragen > 0);

        // The PDF reads as the command line's does.
        const Uitvoer pdfVenster = Start(QStringLiteral("pdftotext"), {pad("venster.pdf"), "-"});
        const Uitvoer pdfCli = Start(QStringLiteral("pdftotext"), {pad("cli.pdf"), "-"});
        QCOMPARE(pdfVenster.code, 0);
        QCOMPARE(pdfVenster.fout, QByteArray());
        QVERIFY(pdfVenster.uit.contains("Anna"));
        // The same text, but for the time each was printed.
        const QRegularExpression tijd(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
        // The pattern removes times such as "14:05:33" from both texts before they are compared.
        QCOMPARE(QString::fromUtf8(pdfVenster.uit).remove(tijd),
                 QString::fromUtf8(pdfCli.uit).remove(tijd));
    }

    // Every coordinate of the site's chart is one number with a decimal point.
    void theSitesChartHasCoordinatesThatParse() {
        test::TijdelijkeMap map;
        auto pool = PouleMetPrijzen(map.pad());
        // On disk, as the program finds a pool it opens.
        QVERIFY(!BerekenStand(*pool));
        QVERIFY(!SchrijfDeelnemers(*pool));
        QVERIFY(!SchrijfEtappes(*pool));
        test::ScriptedDialogen dialogen;
        auto hoofd = StartOp(*pool, Vensters());
        const fs::path site = map / "site";
        dialogen.AntwoordOpen({QString::fromStdString(site.string())});
        hoofd->MenuActie(QStringLiteral("mnu_e_infosite"))->trigger();
        QCOMPARE(dialogen.Meldingen().size(), 1);
        // The chart's file is read from the folder chosen in the open dialog; the failure message
        // shows the program's messages.
        const std::string svg = Lees(site / "verloop.svg").toStdString();
        QVERIFY2(svg.find("<polyline") != std::string::npos,
                 qPrintable(dialogen.Meldingen().join(QLatin1Char('|'))));

        // Group 1 is the attribute's name and group 2 its value between the quotes.
        const std::regex attribuut(
            "\\b(x|y|width|height|font-size|stroke-width|viewBox|points|transform)=\"([^\"]*)\"");
        int getallen = 0, decimalen = 0;
        for (std::sregex_iterator i(svg.begin(), svg.end(), attribuut), eind; i != eind; ++i) {
            std::string waarde = (*i)[2];
            if ((*i)[1] == "transform") // rotate(a x y)
                waarde = waarde.substr(7, waarde.size() - 8);
            std::vector<std::string> delen;
            std::string deel;
            // The extra space flushes the last part; runs of spaces produce no empty parts.
            for (char c : waarde + ' ') {
                if (c == ' ') {
                    if (!deel.empty())
                        delen.push_back(deel);
                    deel.clear();
                } else {
                    deel += c;
                }
            }
            for (const std::string& d : delen) {
                // A point of a polyline is "x,y": exactly two numbers.
                const auto komma = d.find(',');
                const bool punt = (*i)[1] == "points";
                // A points part must hold exactly one comma and every other attribute none:
                // "10.5,20" splits into "10.5" and "20", and "10,5" in a width fails.
                QVERIFY2(punt == (komma != std::string::npos) &&
                             (!punt || d.find(',', komma + 1) == std::string::npos),
                         (*i).str().c_str());
                for (const std::string& g :
                     punt ? std::vector<std::string>{d.substr(0, komma), d.substr(komma + 1)}
                          : std::vector<std::string>{d}) {
                    QVERIFY2(IsGetal(g), (*i).str().c_str());
                    ++getallen;
                    decimalen += g.find('.') != std::string::npos;
                }
            }
        }
        // More than 20 numbers shows the chart was really read, and at least one decimal shows
        // fractions are written with a point.
        QVERIFY(getallen > 20);
        QVERIFY(decimalen > 0);
    }
};

QTEST_MAIN(NederlandseDesktopTest)
#include "nederlandse_desktop_test.moc"
