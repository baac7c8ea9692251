// The Qt user dialogs as the user sees them (titles, buttons, icons, file-dialog settings),
// the file-error message, the help window with F1, and the opening of addresses.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/adres.h"
#include "platform/dialogen_qt.h"
#include "platform/help.h"
#include "platform/venstermaat.h"
#include "support/modaal.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"

using namespace koersgok;
using koersgok::test::BijModaal;

namespace {

// Strips the '&' shortcut markers and sorts, so the comparison does not depend on button order or
// on which letter is the shortcut.
QStringList KnopTeksten(QMessageBox* box) {
    QStringList uit;
    for (QAbstractButton* b : box->buttons())
        uit << b->text().remove(QLatin1Char('&'));
    uit.sort();
    return uit;
}

// Null while no help window exists yet; HelpBestand then reports an empty name.
QTextBrowser* HelpBrowser() {
    QWidget* venster = HelpVenster();
    return venster ? venster->findChild<QTextBrowser*>(QStringLiteral("tb_help")) : nullptr;
}

// The file name of the page the help browser shows, such as "22.html", which the F1 tests compare
// against.
QString HelpBestand() {
    QTextBrowser* b = HelpBrowser();
    return b ? b->source().fileName() : QString();
}

// Every help context number the windows and menu items of the program carry.
const int AlleContexten[] = {1,  10, 12, 13, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34,
                             35, 36, 37, 40, 42, 50, 51, 52, 53, 54, 60, 61, 62, 64, 70, 71, 72};

} // namespace

class DialogenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt runs initTestCase once before all test slots, so every help test below finds ActiveerHelp
    // already called.
    void initTestCase() { ActiveerHelp(); }

    // A message of many lines (the summary of a batch) scrolls inside a window that fits on
    // the screen; a short one stays a plain message box.
    void eenLangeMeldingPastOpHetScherm() {
        QtDialogen d;
        // One summary line plus 105 numbered lines: 106 lines in all, far more than a screen
        // holds, whereas the five lines used later stay a plain message box.
        QStringList regels{QStringLiteral("Verwerkt: 3 deelnemer(s).")};
        for (int i = 1; i <= 105; ++i)
            regels << QStringLiteral("Nr %1, Deelnemer %1: er is al een deelnemer met die naam")
                          .arg(i);
        bool gezien = false;
        BijModaal<QDialog>([&](QDialog* venster) {
            gezien = true;
            QCOMPARE(venster->objectName(), QStringLiteral("dlg_langemelding"));
            QCOMPARE(venster->windowTitle(), QStringLiteral("Verwerk alle nieuwe"));
            // The available geometry leaves out task bars, so the window must fit the part of the
            // screen that can really be used.
            const QRect scherm = venster->screen()->availableGeometry();
            QVERIFY2(
                venster->height() <= scherm.height() && venster->width() <= scherm.width(),
                qPrintable(QStringLiteral("%1x%2").arg(venster->width()).arg(venster->height())));
            auto* tekst = venster->findChild<QPlainTextEdit*>(QStringLiteral("mem_melding"));
            QVERIFY(tekst);
            QCOMPARE(tekst->toPlainText(), regels.join(QLatin1Char('\n')));
            QVERIFY(tekst->isReadOnly());
            QVERIFY(tekst->verticalScrollBar()->maximum() > 0); // it scrolls
            venster->accept();
        });
        // The last argument becomes the window title, checked at 207.
        d.Melding(nullptr, regels.join(QLatin1Char('\n')), MeldingSoort::Informatie,
                  QStringLiteral("Verwerk alle nieuwe"));
        QVERIFY(gezien);
        gezien = false;
        BijModaal<QMessageBox>([&](QMessageBox* box) {
            gezien = true;
            QCOMPARE(box->text(), regels.mid(0, 5).join(QLatin1Char('\n')));
            box->accept();
        });
        // An empty title is passed here; only the text of the short message is compared.
        d.Melding(nullptr, regels.mid(0, 5).join(QLatin1Char('\n')), MeldingSoort::Informatie,
                  QString());
        QVERIFY(gezien);
    }

    void vraagIsZekerWetenMetJaEnNee() {
        QtDialogen d;
        // Both answers are run, so Vraag must return true for "Ja" and false for "Nee", not one
        // fixed value.
        for (bool ja : {true, false}) {
            BijModaal<QMessageBox>([ja](QMessageBox* box) {
                QCOMPARE(box->windowTitle(), QStringLiteral("Zeker weten?"));
                QCOMPARE(box->text(), QStringLiteral("Deze ploeg wissen?"));
                QCOMPARE(box->icon(), QMessageBox::Question);
                QCOMPARE(KnopTeksten(box), (QStringList{"Ja", "Nee"}));
                // Buttons are found by their text without '&', the same way KnopTeksten reads
                // them.
                for (QAbstractButton* b : box->buttons())
                    if (b->text().remove(QLatin1Char('&')) == (ja ? "Ja" : "Nee"))
                        b->click();
            });
            QCOMPARE(d.Vraag(nullptr, QStringLiteral("Deze ploeg wissen?"),
                             QStringLiteral("Zeker weten?")),
                     ja);
        }
        // Escape is "Nee".
        BijModaal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
        QVERIFY(!d.Vraag(nullptr, QStringLiteral("Wissen?"), QStringLiteral("Zeker weten?")));
    }

    void meldingToontTekstLetterlijk() {
        // Pool names may hold '<' and '&': they must show as typed, not as markup.
        QtDialogen d;
        const QString tekst = QStringLiteral("Ploeg <b>Jansen & Zn</b> bestaat al.");
        BijModaal<QMessageBox>([tekst](QMessageBox* box) {
            // Plain text format is what keeps "<b>" and "&" from being read as markup or
            // shortcuts.
            QCOMPARE(box->textFormat(), Qt::PlainText);
            QCOMPARE(box->text(), tekst);
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(box->windowTitle(), QStringLiteral("Let op"));
            QCOMPARE(KnopTeksten(box), QStringList{"OK"});
            box->buttons().first()->click();
        });
        d.Melding(nullptr, tekst, MeldingSoort::Waarschuwing, QStringLiteral("Let op"));
    }

    void invoerGeeftTekstOfNiets() {
        QtDialogen d;
        BijModaal<QInputDialog>([](QInputDialog* in) {
            QCOMPARE(in->windowTitle(), QStringLiteral("Zoeken"));
            QCOMPARE(in->labelText(), QStringLiteral("Naam:"));
            // The third argument of Invoer is the starting text of the field; the user's
            // replacement is what comes back.
            QCOMPARE(in->textValue(), QStringLiteral("onzin"));
            in->setTextValue(QStringLiteral("Zoetemelk"));
            in->accept();
        });
        QCOMPARE(d.Invoer(nullptr, QStringLiteral("Zoeken"), QStringLiteral("Naam:"),
                          QStringLiteral("onzin")),
                 std::optional<QString>(QStringLiteral("Zoetemelk")));
        // A cancelled input gives an empty optional, not an empty string.
        BijModaal<QInputDialog>([](QInputDialog* in) { in->reject(); });
        QVERIFY(!d.Invoer(nullptr, QStringLiteral("Zoeken"), QStringLiteral("Naam:"),
                          QStringLiteral("x")));
    }

    void bewaarVoegtExtensieToeEnStelNaamVoor() {
        test::TijdelijkeMap map;
        QtDialogen d;
        BestandKeuze k;
        k.titel = QStringLiteral("Opslaan als");
        k.filter = QStringLiteral("Kommagescheiden (*.csv);;Alle bestanden (*)");
        k.standaardExtensie = QStringLiteral("csv");
        k.voorgesteldeNaam = QStringLiteral("stand.csv");
        // Starting in the temporary folder means the chosen path can be compared exactly with a
        // path built from the same folder.
        k.map = QString::fromStdString(map.pad().string());
        BijModaal<QFileDialog>([](QFileDialog* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Opslaan als"));
            QCOMPARE(f->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(f->nameFilters(),
                     (QStringList{"Kommagescheiden (*.csv)", "Alle bestanden (*)"}));
            auto* naam = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(naam);
            QCOMPARE(naam->text(), QStringLiteral("stand.csv"));
            naam->setText(QStringLiteral("eindstand")); // typed without extension
            static_cast<QDialog*>(f)->accept();         // QFileDialog::accept is protected
        });
        const auto gekozen = d.BewaarBestand(nullptr, k);
        QVERIFY(gekozen);
        // "eindstand" typed without extension comes back as "eindstand.csv" in the start folder,
        // the standard extension having been added.
        QCOMPARE(*gekozen, QString::fromStdString((map.pad() / "eindstand.csv").string()));

        // The file type the user chose comes back when asked for.
        QString filter;
        // When gekozenFilter is set, BewaarBestand writes the chosen filter's full text there on
        // acceptance.
        k.gekozenFilter = &filter;
        BijModaal<QFileDialog>([](QFileDialog* f) {
            f->selectNameFilter(QStringLiteral("Alle bestanden (*)"));
            f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText("x.csv");
            static_cast<QDialog*>(f)->accept();
        });
        QVERIFY(d.BewaarBestand(nullptr, k));
        QCOMPARE(filter, QStringLiteral("Alle bestanden (*)"));

        // Cancelling gives no path, also while gekozenFilter is set.
        BijModaal<QFileDialog>([](QFileDialog* f) { f->reject(); });
        QVERIFY(!d.BewaarBestand(nullptr, k));
    }

    void openKiestEenOfMeerBestanden() {
        test::TijdelijkeMap map;
        // The files must exist, since the dialog only accepts existing files in both modes.
        for (const char* naam : {"a.txt", "b.txt"})
            std::ofstream(map / naam) << "x";
        QtDialogen d;
        BestandKeuze k;
        k.titel = QStringLiteral("Importbestand");
        k.filter = QStringLiteral("Tekstbestanden (*.txt)");
        k.map = QString::fromStdString(map.pad().string());
        for (bool meerdere : {false, true}) {
            k.meerdere = meerdere;
            BijModaal<QFileDialog>([meerdere](QFileDialog* f) {
                QCOMPARE(f->windowTitle(), QStringLiteral("Importbestand"));
                QCOMPARE(f->fileMode(),
                         meerdere ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
                // Several names are typed as quoted names separated by spaces, which a file dialog
                // in ExistingFiles mode splits into separate files.
                f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                    ->setText(meerdere ? QStringLiteral("\"a.txt\" \"b.txt\"")
                                       : QStringLiteral("b.txt"));
                static_cast<QDialog*>(f)->accept(); // QFileDialog::accept is protected
            });
            QStringList namen;
            for (const QString& n : d.OpenBestanden(nullptr, k))
                namen << QFileInfo(n).fileName();
            // Sorted, so the comparison does not depend on the order in which the dialog returns
            // the names.
            namen.sort();
            QCOMPARE(namen, meerdere ? (QStringList{"a.txt", "b.txt"}) : QStringList{"b.txt"});
        }
        BijModaal<QFileDialog>([](QFileDialog* f) { f->reject(); });
        // Cancelling gives an empty list, not a list with an empty name.
        QVERIFY(d.OpenBestanden(nullptr, k).isEmpty());
    }

    // Choosing a folder, a new name typed beside existing folders makes that folder and is
    // the choice; an existing folder is chosen as it is.
    void mapKiezenMaaktEenNieuweMap() {
        test::TijdelijkeMap map;
        std::filesystem::create_directory(map / "bestaand");
        QtDialogen d;
        BestandKeuze k;
        k.titel = QStringLiteral("Nieuwe poule in nieuwe map");
        k.map = QString::fromStdString(map.pad().string());
        k.mapKiezen = true;
        for (const char* naam : {"Giro 2024", "bestaand"}) {
            BijModaal<QFileDialog>([naam](QFileDialog* f) {
                QCOMPARE(f->fileMode(), QFileDialog::Directory);
                f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                    ->setText(QString::fromLatin1(naam));
                static_cast<QDialog*>(f)->accept(); // QFileDialog::accept is protected
            });
            const QStringList gekozen = d.OpenBestanden(nullptr, k);
            QCOMPARE(gekozen.size(), 1);
            QCOMPARE(QFileInfo(gekozen.first()).fileName(), QString::fromLatin1(naam));
            // Holds for both: "Giro 2024" exists only after the choice, "bestaand" already did.
            QVERIFY(std::filesystem::is_directory(map / naam));
        }
    }

    // A dialog opens at the size it was closed with, again and again, and never smaller than
    // its content needs; a dialog of fixed size keeps nothing.
    void dialogenHoudenHunMaat() {
        QTemporaryDir instellingen;
        // Points user settings at a temporary folder, so the sizes stored here neither come from
        // nor reach the real settings of the user.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, instellingen.path());
        // Made before any dialog is shown; nothing else in this test stores or restores sizes, so
        // the sizes checked below come through it.
        VenstermaatGeheugen maten;
        // Each dialog holds content of at least 200 by 150 in a layout, which gives the dialog a
        // minimum size to check against at 413.
        const auto maak = [](const char* naam) {
            auto d = std::make_unique<QDialog>();
            d->setObjectName(QString::fromLatin1(naam));
            auto* inhoud = new QWidget(d.get());
            inhoud->setMinimumSize(200, 150);
            (new QVBoxLayout(d.get()))->addWidget(inhoud);
            return d;
        };
        {
            auto d = maak("dlg_proef");
            d->show();
            // Resized after show and then hidden: the size at hiding is the one expected back on
            // every later show.
            d->resize(520, 410);
            d->hide();
            // Three rounds show that showing again does not drift the size, for example by adding
            // frame margins each time.
            for (int i = 0; i < 3; ++i) {
                d->show();
                QCOMPARE(d->size(), QSize(520, 410));
                d->hide();
            }
        }
        auto opnieuw = maak("dlg_proef"); // made anew, as after a restart
        opnieuw->show();
        QCOMPARE(opnieuw->size(), QSize(520, 410));
        opnieuw->hide();
        // A size too small for the content (another screen, an older layout): the content wins.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Koersgok"),
                  QStringLiteral("Koersgok"))
            .setValue(QStringLiteral("Venstermaten/dlg_proef"), QSize(20, 20));
        opnieuw->show();
        QVERIFY(opnieuw->width() >= 200 && opnieuw->height() >= 150);
        opnieuw->hide();

        auto vast = maak("dlg_vast");
        // A fixed-size dialog must leave no key at all, checked at 420.
        vast->setFixedSize(300, 200);
        vast->show();
        vast->hide();
        QVERIFY(!QSettings(QSettings::NativeFormat, QSettings::UserScope,
                           QStringLiteral("Koersgok"), QStringLiteral("Koersgok"))
                     .contains(QStringLiteral("Venstermaten/dlg_vast")));
    }

    void bestandsFoutNoemtBestandEnReden() {
        // While s exists the messages are recorded instead of shown, so Meldingen lists the texts
        // in order.
        test::ScriptedDialogen s;
        ToonFout(nullptr, BestandsFout{"/pool/Koersgok.Ren", "schrijven", "Toegang geweigerd."});
        // GeenFout returns true when there is no error, and false after showing the error when
        // there is one.
        QVERIFY(GeenFout(nullptr, std::nullopt));
        QVERIFY(!GeenFout(nullptr, BestandsFout{"/pool/Koersgok.Gok", "lezen",
                                                "Het bestand is korter dan verwacht."}));
        // Each message is "Fout bij het", the action, "van bestand", the path, a colon and the
        // reason.
        QCOMPARE(s.Meldingen(),
                 (QStringList{"Fout bij het schrijven van bestand /pool/Koersgok.Ren: "
                              "Toegang geweigerd.",
                              "Fout bij het lezen van bestand /pool/Koersgok.Gok: "
                              "Het bestand is korter dan verwacht."}));
        // The first recorded event is the error ToonFout showed, and it must be of the error kind.
        QCOMPARE(s.gebeurtenissen().front().meldingSoort, MeldingSoort::Fout);
    }

    // Every known context needs both a registered topic and a page in the resources with a
    // heading.
    void elkeContextHeeftEenHelpPagina() {
        for (int c : AlleContexten) {
            QVERIFY2(HeeftHelpOnderwerp(c), qPrintable(QString::number(c)));
            QFile f(QStringLiteral(":/help/%1.html").arg(c));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            QVERIFY2(html.contains(QStringLiteral("<h1>")), qPrintable(QString::number(c)));
        }
        QVERIFY(!HeeftHelpOnderwerp(0));
        QVERIFY(!HeeftHelpOnderwerp(999));
        // An unknown context such as 999 falls back to the contents page.
        QCOMPARE(HelpPagina(999).fileName(), QStringLiteral("index.html"));
    }

    void helpKoppelingenWijzenNaarBestaandePaginas() {
        // Every link of every page, the contents included, leads to a page of the help, and
        // the contents reach every topic.
        QDir dir(QStringLiteral(":/help"));
        QSet<QString> bereikbaar;
        // Captures the value of each href; the link is read as a file beside the page in the help
        // resources.
        const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
        for (const QString& naam : dir.entryList({QStringLiteral("*.html")})) {
            QFile f(dir.filePath(naam));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            for (const auto& m : href.globalMatch(html)) {
                QVERIFY2(QFile::exists(dir.filePath(m.captured(1))),
                         qPrintable(naam + " -> " + m.captured(1)));
                // Only links from the contents page count as reachable, so each topic must be
                // linked from the contents itself.
                if (naam == QStringLiteral("index.html"))
                    bereikbaar.insert(m.captured(1));
            }
        }
        for (int c : AlleContexten)
            QVERIFY2(bereikbaar.contains(QStringLiteral("%1.html").arg(c)),
                     qPrintable(QString::number(c)));
    }

    void f1OpentHetOnderwerpVanDeFocus() {
        // A dialog (context 21) with a tab page of its own context (22) and a plain one.
        QDialog dlg;
        // The dialog's context 21 is the fallback for any widget in it without a context of its
        // own.
        ZetHelpContext(&dlg, 21);
        auto* tabs = new QTabWidget(&dlg);
        auto* eigen = new QWidget;
        ZetHelpContext(eigen, 22);
        auto* veldEigen = new QLineEdit(eigen);
        auto* gewoon = new QWidget;
        auto* veldGewoon = new QLineEdit(gewoon);
        tabs->addTab(eigen, QStringLiteral("Algemeen"));
        tabs->addTab(gewoon, QStringLiteral("Overig"));
        dlg.resize(300, 200);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));

        veldEigen->setFocus();
        // F1 in a field of the page with context 22 opens 22, the nearest context above the field.
        QTest::keyClick(veldEigen, Qt::Key_F1);
        QCOMPARE(HelpBestand(), QStringLiteral("22.html"));
        QVERIFY(HelpVenster()->isVisible());

        tabs->setCurrentIndex(1);
        veldGewoon->setFocus();
        // The plain page has no context, so F1 there climbs to the dialog and opens 21.
        QTest::keyClick(veldGewoon, Qt::Key_F1);
        QCOMPARE(HelpBestand(), QStringLiteral("21.html"));

        // A key with a modifier is left to the window.
        ToonHelp(12);
        QTest::keyClick(veldGewoon, Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(HelpBestand(), QStringLiteral("12.html"));

        // Without a context: the contents.
        QDialog zonder;
        auto* veld = new QLineEdit(&zonder);
        zonder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zonder));
        veld->setFocus();
        QTest::keyClick(veld, Qt::Key_F1);
        // Neither the field nor its window carries a context, so F1 opens the contents page.
        QCOMPARE(HelpBestand(), QStringLiteral("index.html"));
        HelpVenster()->close();
    }

    void f1InEenOpenMenuGeeftHetOnderwerpVanHetItem() {
        QMainWindow w;
        ZetHelpContext(&w, 1);
        QMenu* menu = w.menuBar()->addMenu(QStringLiteral("&Poule"));
        // A menu takes its context from its menu action, used when no item is active.
        ZetHelpContext(menu->menuAction(), 10);
        QAction* nieuw = menu->addAction(QStringLiteral("&Nieuwe poule"));
        ZetHelpContext(nieuw, 12);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        menu->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(menu));

        // With an item active, F1 gives that item's topic 12, not the menu's 10 or the window's 1.
        menu->setActiveAction(nieuw);
        QTest::keyClick(menu, Qt::Key_F1);
        QCOMPARE(HelpBestand(), QStringLiteral("12.html"));

        menu->setActiveAction(nullptr);
        QTest::keyClick(menu, Qt::Key_F1);
        QCOMPARE(HelpBestand(), QStringLiteral("10.html"));
        menu->close();
        HelpVenster()->close();
    }

    void helpKnopVanDeTitelbalkOpentHetOnderwerpVanHetVenster() {
        QDialog dlg;
        ZetHelpContext(&dlg, 30);
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // On a window with a context, entering What's This mode opens that window's topic and
        // leaves the mode at once, as both checks show.
        QWhatsThis::enterWhatsThisMode();
        QVERIFY(!QWhatsThis::inWhatsThisMode());
        QCOMPARE(HelpBestand(), QStringLiteral("30.html"));
        HelpVenster()->close();
    }

    void helpVensterBovenEenModaleDialoogIsZelfModaal() {
        // With a dialog open, only a modal help window can be read and scrolled.
        QDialog dlg;
        ZetHelpContext(&dlg, 29);
        bool gezien = false;
        // Runs while dlg.exec() is in its own event loop, so a modal dialog is really open when
        // help is shown.
        BijModaal<QDialog>([&gezien](QDialog* d) {
            ToonHelp(HelpContextVan(d));
            QCOMPARE(HelpVenster()->windowModality(), Qt::ApplicationModal);
            QCOMPARE(QApplication::activeModalWidget(), HelpVenster());
            QCOMPARE(HelpBestand(), QStringLiteral("29.html"));
            gezien = true;
            // Help is closed before the dialog is rejected, so exec() returns with no modal help
            // window left over.
            HelpVenster()->close();
            d->reject();
        });
        dlg.exec();
        QVERIFY(gezien);
        // With no modal dialog open, the same window is shown non-modal, and context 0 shows the
        // contents.
        ToonHelp(0);
        QCOMPARE(HelpVenster()->windowModality(), Qt::NonModal);
        QCOMPARE(HelpBestand(), QStringLiteral("index.html"));
        HelpVenster()->close();
    }

    void helpVensterTerugEnInhoud() {
        ToonHelp(12);
        QTextBrowser* b = HelpBrowser();
        QVERIFY(b);
        // Going from 12 to 21 gives the back button a page to return to.
        b->setSource(QUrl(QStringLiteral("qrc:/help/21.html")));
        auto* terug = HelpVenster()->findChild<QPushButton*>(QStringLiteral("btn_terug"));
        QVERIFY(terug->isEnabled());
        terug->click();
        QCOMPARE(HelpBestand(), QStringLiteral("12.html"));
        HelpVenster()->findChild<QPushButton*>(QStringLiteral("btn_inhoud"))->click();
        QCOMPARE(HelpBestand(), QStringLiteral("index.html"));
        QVERIFY(!b->document()->toPlainText().isEmpty());
        // An open help window does not keep the program running.
        QVERIFY(!HelpVenster()->testAttribute(Qt::WA_QuitOnClose));
        // Escape closes it, like every other window.
        HelpVenster()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(HelpVenster()));
        QTest::keyClick(b, Qt::Key_Escape);
        QVERIFY(!HelpVenster()->isVisible());
    }

    // A wait for a modal window that never comes fails the test within seconds and closes
    // the window that came instead, so that the test does not hang in its exec().
    void modaalDatNietKomtFaaltBinnenSeconden() {
        QElapsedTimer klok;
        klok.start();
        QDialog ander;
        // Marks the failure the given-up wait reports as expected, and Continue lets the checks
        // below still run.
        QEXPECT_FAIL("", "no file dialog comes: the wait gives up", Continue);
        const auto wacht = BijModaal<QFileDialog>([](QFileDialog* f) { f->reject(); }, 300);
        // The wait closes the dialog that came instead, so exec() returns Rejected rather than
        // hanging.
        QCOMPARE(ander.exec(), int(QDialog::Rejected));
        QVERIFY(wacht->opgegeven);
        QVERIFY(!wacht->gezien);
        // The whole test, wait included, must finish within 3000 ms.
        QVERIFY(klok.elapsed() < 3000);
    }

    void adresGaatNaarDeOpener() {
        QList<QUrl> geopend;
        // For the lifetime of opener, every address goes to this lambda, which records it and
        // reports success.
        testnaad::VervangAdresOpener opener([&geopend](const QUrl& u) {
            geopend << u;
            return true;
        });
        // OpenAdres passes on the opener's true, and the address must arrive unchanged.
        QVERIFY(OpenAdres(QUrl(QStringLiteral("mailto:support@koersgok.example.org"))));
        QCOMPARE(geopend, QList<QUrl>{QUrl(QStringLiteral("mailto:support@koersgok.example.org"))});
    }
};

QTEST_MAIN(DialogenTest)
#include "dialogen_test.moc"
