// The form pages dialog and the message dialog through their controls, with a saved message
// file and a real SMTP server for the confirmation.

#include "mailgame/deelform.h"
#include "mailgame/deelname.h"
#include "mailgame/un_deelform.h"
#include "mailgame/un_em_deelname.h"
#include "support/bestanden.h"
#include "support/mailservers.h"
#include "support/modaal.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <optional>

#include "bericht_hulp.h"
#include "platform/mail/mailserver.h"
#include "platform/tekst_qt.h"

using namespace koersgok;
using koersgok::test::BijModaal;
using koersgok::test::ScriptedDialogen;
using koersgok::test::TijdelijkeMap;
namespace fs = std::filesystem;

namespace {

using koersgok::test::Control;
using koersgok::test::Inhoud;

// The files of a folder with their contents.
std::map<std::string, std::string> Map(const fs::path& map) {
    // Each key is a file's full path and each value its contents, so two snapshots compare equal
    // only if no file anywhere under the folder, subfolders such as Verwerkt included, was added,
    // removed or changed.
    std::map<std::string, std::string> uit;
    for (const auto& e : fs::recursive_directory_iterator(map))
        if (e.is_regular_file())
            uit[e.path().string()] = Inhoud(e.path());
    return uit;
}

// Kept in one constant so the tests can check that it never shows up in a sent confirmation or in
// a reported error text.
const char* const Wachtwoord = "Ge!heim-42";

} // namespace

// Qt Test runs each private slot as a test case, calling init before it and cleanup after it, so
// every case gets a fresh folder, pool, scripted dialogs and time limit.
class DeelnameVenstersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TijdelijkeMap> m_map;
    std::unique_ptr<Poule> m_pool;
    // Holds the queued answers for message boxes, questions, inputs and file choosers, and records
    // every dialog that was asked for; tests read it through Meldingen, Vragen and gebeurtenissen.
    std::unique_ptr<ScriptedDialogen> m_dialogen;
    // Optional so init can build a fresh one and cleanup can end it first, before the other
    // checks.
    std::optional<testnaad::VervangTijdslimiet> m_tijdslimiet;

    // Every file a test writes or checks goes through here, so relative names such as
    // "web/renners.htm" land inside the temporary folder.
    fs::path Pad(const std::string& naam) const { return m_map->pad() / naam; }

    // A pool with riders, a team question and a mail address, saved in the folder.
    void VulPoule() {
        // The fields set here are the ones the tests read back: the subject of the confirmation is
        // built from Titel and Organisatie, and Emailadres is the sender the SMTP server sees.
        TSysteem& s = m_pool->Systeem;
        s.Titel = "Tour 2002";
        s.Organisatie = "Club";
        s.Emailadres = "poule@example.org";
        s.Gebruikersnaam = "organisator";
        s.Wachtwoord = Wachtwoord;
        // The processed text files appear as Verwerkt/<name>.txt inside the temporary folder, as
        // the confirmation test reads them back.
        s.EmailVerwerktMap = ".\\Verwerkt\\";
        s.RennersPerDeelnemer = 2;
        s.AantalReserves = 1;
        // Clears every extra question first, so only question 1, a team question, is asked and the
        // analysis ends with "Vraag 1".
        for (int k = 1; k <= MaxVragen; ++k)
            s.ExtraVragen[k].Omschrijving = "";
        s.ExtraVragen[1].Omschrijving = "Beste ploeg";
        s.ExtraVragen[1].Soort = 1;
        test::ZetPloeg(*m_pool, 1, "Rabobank");
        // The quoted strings are the start numbers the form uses: 46 and 43 pick Boogerd and
        // Dekker, while Jaksche is only ever picked by name.
        test::ZetRenner(*m_pool, 1, "Michael Boogerd", 1, "46");
        test::ZetRenner(*m_pool, 2, "Erik Dekker", 1, "43");
        test::ZetRenner(*m_pool, 3, "J\xf6rg Jaksche", 1, "47");
        // Anna takes participant slot 1, so a newly entered participant lands in slot 2, and a
        // form from "Anna" triggers the duplicate-name question.
        test::ZetDeelnemer(*m_pool, 1, "Anna", {1, 2});
        // Both writers return something that is false on success; the pool has to be on disk
        // before the dialogs read or extend it.
        QVERIFY(!SchrijfSysteem(*m_pool));
        QVERIFY(!SchrijfDeelnemers(*m_pool));
    }

    // A participation message as a mail program saves it.
    fs::path SchrijfBericht(const std::string& naam, const std::string& email,
                            const std::string& onderwerp = "KG:deelname",
                            const std::string& bestand = "bericht.eml") {
        // The form picks one rider by number (46) and one by name ("jaksche"), plus reserve 43 and
        // the team answer; the default subject marks it as a participation message, which a
        // different subject undoes.
        const std::string ruw = test::Bericht(
            onderwerp, test::QpRegels(test::FormulierCodering({{"naam", naam},
                                                               {"adres", "Dorp 1"},
                                                               {"plaats", "Ergens"},
                                                               {"email", email},
                                                               {"wielrenners", "46\njaksche\n"},
                                                               {"reserverenners", "43"},
                                                               {"vraag1", "Rabobank"}})));
        // Binary mode writes the message bytes, including its CRLF line ends, exactly as built.
        std::ofstream(Pad(bestand), std::ios::binary) << ruw;
        return Pad(bestand);
    }

    // The message dialog with the message of the file open.
    std::unique_ptr<Tfrm_em_deelname> OpenBericht(const fs::path& bestand) {
        // Shown first, then the file chooser's answer is queued before the click, so the scripted
        // open dialog returns this path and the message is read at once.
        auto dlg = std::make_unique<Tfrm_em_deelname>(*m_pool);
        dlg->show();
        m_dialogen->AntwoordOpen({QString::fromStdString(bestand.string())});
        Control<QPushButton>(dlg.get(), "btn_openen")->click();
        return dlg;
    }

private Q_SLOTS:
    // The key file is pointed into the temporary folder as well, so each case starts from an empty
    // folder of its own.
    void init() {
        m_map = std::make_unique<TijdelijkeMap>();
        m_pool = test::NieuwePoule(m_map->pad());
        m_pool->SleutelBestand = Pad("sleutel");
        m_dialogen = std::make_unique<ScriptedDialogen>();
        m_tijdslimiet.emplace(std::chrono::seconds(10));
    }
    // The time limit ends first; then every queued answer must have been used and no dialog may
    // have come unasked; the folder is removed last, after the pool that works inside it.
    void cleanup() {
        m_tijdslimiet.reset();
        QVERIFY2(!m_dialogen->onverwacht(), "a question came that the test did not expect");
        QVERIFY2(!m_dialogen->ongebruikt(), "a queued answer was never asked for");
        m_dialogen.reset();
        m_pool.reset();
        m_map.reset();
    }

    // --- Tfrm_deelform ---

    void formulierVensterOpbouwEnActivering() {
        // Checks the captions first, then that unticking a box disables only its own name field,
        // and that showing the dialog again resets the names but not the boxes.
        Tfrm_deelform dlg(*m_pool);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Deelnameformulier"));
        QCOMPARE(Control<QCheckBox>(&dlg, "chk_deelnemen")->text(),
                 QStringLiteral("Deelnameformulier opslaan als:"));
        QCOMPARE(Control<QCheckBox>(&dlg, "chk_regels")->text(),
                 QStringLiteral("Spelregels opslaan als:"));
        QCOMPARE(Control<QCheckBox>(&dlg, "chk_renners")->text(),
                 QStringLiteral("Lijst wielrenners opslaan als:"));
        QCOMPARE(Control<QPushButton>(&dlg, "btn_opslaan")->text(),
                 QStringLiteral("HTML-genereren"));
        dlg.show();
        // Changed on purpose before hiding, so the next show() proves the default name is put
        // back.
        Control<QLineEdit>(&dlg, "edt_deelname")->setText(QStringLiteral("x.htm"));
        Control<QCheckBox>(&dlg, "chk_regels")->click();
        QVERIFY(!Control<QLineEdit>(&dlg, "edt_spelregels")->isEnabled());
        QVERIFY(Control<QLineEdit>(&dlg, "edt_deelname")->isEnabled());
        dlg.hide();
        dlg.show(); // a new activation: the names come back, the boxes keep their state
        QCOMPARE(Control<QLineEdit>(&dlg, "edt_deelname")->text(), QStringLiteral("deelnemen.htm"));
        QCOMPARE(Control<QLineEdit>(&dlg, "edt_spelregels")->text(),
                 QStringLiteral("spelregels.htm"));
        QCOMPARE(Control<QLineEdit>(&dlg, "edt_wielrenners")->text(),
                 QStringLiteral("wielrenners.htm"));
        QVERIFY(!Control<QCheckBox>(&dlg, "chk_regels")->isChecked());
        QVERIFY(!Control<QLineEdit>(&dlg, "edt_spelregels")->isEnabled());

        // The browse button proposes the name and puts the chosen path in the field.
        m_dialogen->AntwoordBewaar(QStringLiteral("/ergens/formulier.html"));
        Control<QToolButton>(&dlg, "edt_deelname_bladeren")->click();
        const auto& keuze = m_dialogen->gebeurtenissen().back().keuze;
        QCOMPARE(keuze.titel, QStringLiteral("Exporteren naar HTML"));
        QCOMPARE(keuze.voorgesteldeNaam, QStringLiteral("deelnemen.htm"));
        QVERIFY(keuze.filter.contains(QStringLiteral("*.htm")));
        QCOMPARE(Control<QLineEdit>(&dlg, "edt_deelname")->text(),
                 QStringLiteral("/ergens/formulier.html"));
        m_dialogen->AntwoordBewaar(std::nullopt); // cancelled: the field stays
        Control<QToolButton>(&dlg, "edt_deelname_bladeren")->click();
        QCOMPARE(Control<QLineEdit>(&dlg, "edt_deelname")->text(),
                 QStringLiteral("/ergens/formulier.html"));
    }

    // By default all three pages are ticked; this click unticks the rules page, and the rider page
    // goes to a path in a subfolder that must be made first.
    void htmlGenererenSchrijftDeAangevinktePaginas() {
        VulPoule();
        Tfrm_deelform dlg(*m_pool);
        dlg.show();
        Control<QCheckBox>(&dlg, "chk_regels")->click();
        fs::create_directory(Pad("web"));
        Control<QLineEdit>(&dlg, "edt_wielrenners")
            ->setText(QString::fromStdString(Pad("web/renners.htm").string()));
        Control<QPushButton>(&dlg, "btn_opslaan")->click();
        QCOMPARE(m_dialogen->Meldingen(), QStringList{QStringLiteral("HTML gegenereerd.")});
        QCOMPARE(m_dialogen->gebeurtenissen().back().titel, QStringLiteral("Klaar"));
        std::string pagina;
        // The expected page is every line of DeelnamePagina followed by "\n", the last line
        // included.
        for (const std::string& r : DeelnamePagina(*m_pool))
            pagina += r + "\n";
        QCOMPARE(Inhoud(Pad("deelnemen.htm")),
                 pagina); // a name without a folder: the working folder
        QVERIFY(!fs::exists(Pad("spelregels.htm")));
        QVERIFY(fs::exists(Pad("web/renners.htm")));

        // Nothing ticked: nothing written, and still the message.
        m_dialogen->Wis();
        fs::remove(Pad("deelnemen.htm"));
        // These two clicks untick the form and rider pages, so with the rules page already off no
        // box is ticked.
        Control<QCheckBox>(&dlg, "chk_deelnemen")->click();
        Control<QCheckBox>(&dlg, "chk_renners")->click();
        Control<QPushButton>(&dlg, "btn_opslaan")->click();
        QCOMPARE(m_dialogen->Meldingen(), QStringList{QStringLiteral("HTML gegenereerd.")});
        QVERIFY(!fs::exists(Pad("deelnemen.htm")));
    }

    // The rules page points into a folder that does not exist: the form page written before it
    // stays, the rider page after it is never written, and exactly one message names the failing
    // file.
    void eenPaginaDieNietKanStoptDeRest() {
        Tfrm_deelform dlg(*m_pool);
        dlg.show();
        Control<QLineEdit>(&dlg, "edt_spelregels")
            ->setText(QStringLiteral("ontbreekt/spelregels.htm"));
        Control<QPushButton>(&dlg, "btn_opslaan")->click();
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        QVERIFY(m_dialogen->Meldingen()[0].contains(QStringLiteral("spelregels.htm")));
        QVERIFY(fs::exists(Pad("deelnemen.htm")));
        QVERIFY(!fs::exists(Pad("wielrenners.htm")));
    }

    // --- Tfrm_em_deelname ---

    void berichtOpenenEnAnalyseren() {
        // The sender label comes from the mail's From header, while participant and address come
        // from the form fields, so they differ here.
        VulPoule();
        auto dlg = OpenBericht(SchrijfBericht("Piet", "piet@example.org"));
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Email: deelname-formulieren"));
        QCOMPARE(Control<QLabel>(dlg.get(), "lbl_naam2")->text(),
                 QStringLiteral("Jan <jan@example.org>"));
        QCOMPARE(Control<QLabel>(dlg.get(), "lbl_deelnemer2")->text(), QStringLiteral("Piet"));
        QCOMPARE(Control<QLabel>(dlg.get(), "lbl_email2")->text(),
                 QStringLiteral("piet@example.org"));
        QVERIFY(Control<QPushButton>(dlg.get(), "btn_analyse")->isEnabled());
        QVERIFY(Control<QPushButton>(dlg.get(), "btn_verwerking")->isEnabled());
        // Disabled because the message was opened from a file rather than from the mailbox.
        QVERIFY(
            !Control<QCheckBox>(dlg.get(), "chk_deletein")->isEnabled()); // not from the mailbox
        // The folder is snapshotted before analysing; analysing twice and closing must leave every
        // file as it was and slot 2 free.
        const auto voor = Map(m_map->pad());
        Control<QPushButton>(dlg.get(), "btn_analyse")->click();
        Control<QPushButton>(dlg.get(), "btn_analyse")->click();
        const QString analyse = Control<QPlainTextEdit>(dlg.get(), "mem_resulaatin")->toPlainText();
        QVERIFY(analyse.startsWith(QStringLiteral("Naam van deelnemer : Piet\n")));
        // Jaksche, picked by name, is shown under his number 47, and the name stored with the byte
        // \xf6 is shown as ö.
        QVERIFY(analyse.contains(QStringLiteral("\n47: J\u00f6rg Jaksche\n")));
        QVERIFY(analyse.endsWith(QStringLiteral("\nVraag 1: Rabobank")));
        dlg->accept();
        QCOMPARE(Map(m_map->pad()), voor);
        QVERIFY(!Bezet(m_pool->Deelnemers[2]));
        QVERIFY(m_dialogen->Meldingen().isEmpty());
    }

    // A name, an address or a line of thousands of letters: the dialog and the message
    // window stay within the screen; the long analysis line scrolls.
    void blijftBinnenHetScherm() {
        // The 4000 letters go into the subject, the participant name, a rider line and the
        // sender's display name, all at once.
        VulPoule();
        const std::string lang(4000, 'x');
        std::ofstream(Pad("lang.eml"), std::ios::binary) << test::Bericht(
            "KG:deelname " + lang,
            test::QpRegels(test::FormulierCodering({{"naam", "Piet" + lang},
                                                    {"email", "piet@example.org"},
                                                    {"wielrenners", "46\n43\n" + lang}})),
            "\r\n", "Jan" + lang + " <jan@example.org>");
        auto dlg = OpenBericht(Pad("lang.eml"));
        // Compares the widget's size with the free area of the screen the widget is on; a failing
        // width check prints both numbers.
        const auto binnen = [](QWidget* w) {
            const QRect ruimte = w->screen()->availableGeometry();
            QVERIFY2(w->width() <= ruimte.width(), qPrintable(QString::number(w->width()) + " > " +
                                                              QString::number(ruimte.width())));
            QVERIFY(w->height() <= ruimte.height());
        };
        QVERIFY(Control<QLabel>(dlg.get(), "lbl_naam2")->text().size() > 4000);
        binnen(dlg.get());
        Control<QPushButton>(dlg.get(), "btn_analyse")->click();
        // Lets the layout settle after the analysis text is filled in, before the size is measured
        // again.
        QApplication::processEvents();
        binnen(dlg.get());
        auto* analyse = Control<QPlainTextEdit>(dlg.get(), "mem_resulaatin");
        QVERIFY(analyse->toPlainText().contains(QStringLiteral("Pietxxxx")));
        // With wrapping off and a horizontal scroll range above zero, the long line scrolls inside
        // the box instead of widening the dialog.
        QCOMPARE(analyse->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(analyse->horizontalScrollBar()->maximum() > 0);
        bool gezien = false;
        // The handler is registered before the click that opens the modal message window; it must
        // accept, or the click would not return, and gezien proves it ran.
        BijModaal<Tfrm_bericht>([&](Tfrm_bericht* t) {
            gezien = true;
            binnen(t);
            QVERIFY(Control<QLabel>(t, "lbl_onderwerp2")->text().endsWith(QString(4000, u'x')));
            t->accept();
        });
        Control<QPushButton>(dlg.get(), "btn_tonen")->click();
        QVERIFY(gezien);
        dlg->accept();
    }

    // A sender, name and subject of many words: each stays on one line, so nothing of the
    // dialog moves or is covered (a wrapped sender let the text cover the OK button); the
    // whole text is in the label and, when cut, in its tool tip.
    void eenLangeAfzenderHoudtDeIndeling() {
        VulPoule();
        QString woorden;
        // 40 copies of the 17-character phrase give a 680-character text made of many short words,
        // which a wrapping label could break over lines.
        for (int i = 0; i < 40; ++i)
            woorden += QStringLiteral("Jan van den Berg ");
        const std::string lang = woorden.toStdString();
        std::ofstream(Pad("lang.eml"), std::ios::binary) << test::Bericht(
            "KG:deelname " + lang,
            test::QpRegels(test::FormulierCodering(
                {{"naam", "Piet " + lang}, {"email", "piet@example.org"}, {"wielrenners", "46"}})),
            "\r\n", lang + "<jan@example.org>");
        // Maps each named control's rectangle into window coordinates; labels containing a 'J'
        // must be less than two line spacings tall, that is one line, and no two rectangles may
        // overlap.
        const auto losVanElkaar = [](QWidget* venster, const QStringList& namen) {
            QApplication::processEvents();
            std::vector<std::pair<QString, QRect>> vakken;
            for (const QString& naam : namen) {
                auto* w = Control<QWidget>(venster, qPrintable(naam));
                vakken.emplace_back(naam, QRect(w->mapTo(venster, QPoint(0, 0)), w->size()));
                if (auto* l = qobject_cast<QLabel*>(w); l && l->text().contains(u'J'))
                    QVERIFY2(l->height() < 2 * l->fontMetrics().lineSpacing(), qPrintable(naam));
            }
            for (std::size_t i = 0; i < vakken.size(); ++i)
                for (std::size_t j = i + 1; j < vakken.size(); ++j)
                    QVERIFY2(!vakken[i].second.intersects(vakken[j].second),
                             qPrintable(vakken[i].first + " / " + vakken[j].first));
        };
        auto dlg = OpenBericht(Pad("lang.eml"));
        auto* afzender = Control<QLabel>(dlg.get(), "lbl_naam2");
        // The label keeps the sender exactly as the header holds it, the trailing space of the
        // words included.
        QCOMPARE(afzender->text(), woorden + QStringLiteral("<jan@example.org>"));
        losVanElkaar(dlg.get(), {"lbl_naam2", "lbl_deelnemer2", "lbl_email2", "btn_analyse",
                                 "btn_verwerking", "mem_resulaatin", "btn_ok"});
        // At half the width the check runs again, now without btn_verwerking in the list.
        dlg->resize(dlg->width() / 2, dlg->height());
        losVanElkaar(dlg.get(), {"lbl_naam2", "lbl_deelnemer2", "lbl_email2", "btn_analyse",
                                 "mem_resulaatin", "btn_ok"});
        // A tool-tip help event at the label's corner, sent directly; afterwards the tool tip must
        // hold the whole sender text.
        QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), afzender->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(afzender, &tip);
        QCOMPARE(afzender->toolTip(), afzender->text());
        bool gezien = false;
        BijModaal<Tfrm_bericht>([&](Tfrm_bericht* t) {
            gezien = true;
            losVanElkaar(t, {"lbl_afzender2", "lbl_onderwerp2", "mem_bericht", "btn_ok"});
            t->accept();
        });
        Control<QPushButton>(dlg.get(), "btn_tonen")->click();
        QVERIFY(gezien);
        dlg->accept();
    }

    // The subject "Vakantiefoto's" is not a participation subject, so analysis and processing are
    // both disabled and the status label says why.
    void geenDeelnameberichtKanNietWordenVerwerkt() {
        VulPoule();
        auto dlg = OpenBericht(SchrijfBericht("Piet", "piet@example.org", "Vakantiefoto's"));
        QVERIFY(!Control<QPushButton>(dlg.get(), "btn_analyse")->isEnabled());
        QVERIFY(!Control<QPushButton>(dlg.get(), "btn_verwerking")->isEnabled());
        QVERIFY(Control<QLabel>(dlg.get(), "lbl_verwerkt")
                    ->text()
                    .contains(QStringLiteral("geen deelnamebericht")));
        // A file that cannot be read is reported; the dialog keeps its message.
        m_dialogen->AntwoordOpen({QString::fromStdString(Pad("bestaat-niet.eml").string())});
        Control<QPushButton>(dlg.get(), "btn_openen")->click();
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        QVERIFY(m_dialogen->Meldingen()[0].contains(QStringLiteral("bestaat niet")));
    }

    void verwerkMetBevestigingTekstbestandEnInvoer() {
        VulPoule();
        // A real SMTP server whose host the pool sends to; it records each message with the
        // envelope sender and recipient as X-MailFrom and X-RcptTo lines.
        test::SmtpServer smtp;
        m_pool->Systeem.SmtpHost = smtp.Host();
        auto dlg = OpenBericht(SchrijfBericht("Piet", "piet@example.org"));
        Control<QPushButton>(dlg.get(), "btn_verwerking")->click();
        // The confirmation is sent on the mail worker, so Bezig is polled for up to 30 seconds
        // instead of being checked once.
        QTRY_VERIFY_WITH_TIMEOUT(!dlg->Bezig(), 30000); // the confirmation on the mail worker
        QVERIFY2(m_dialogen->Meldingen().isEmpty(), qPrintable(m_dialogen->Meldingen().join('\n')));
        // Exactly one confirmation, to the address from the form.
        const auto post = smtp.Berichten();
        QCOMPARE(post.size(), std::size_t{1});
        QVERIFY(
            post[0].starts_with("X-MailFrom: poule@example.org\r\nX-RcptTo: piet@example.org\r\n"));
        QVERIFY(post[0].find("Subject: Deelname Tour 2002 Club\r\n") != std::string::npos);
        QVERIFY(post[0].find("46: Michael Boogerd (Rabobank)") != std::string::npos);
        // The login password set in VulPoule must never appear in the sent message.
        QVERIFY(post[0].find(Wachtwoord) == std::string::npos);
        // The text file and the participant, in the file too.
        QCOMPARE(Inhoud(Pad("Verwerkt/Piet.txt")).substr(0, 26),
                 std::string("Naam van deelnemer : Piet\n"));
        QCOMPARE(m_pool->Deelnemers[2].Naam, "Piet");
        // Slot 2, since Anna holds slot 1; position 2 holds rider 3, Jaksche found by name, and
        // position 50 holds rider 2, Dekker, from reserve number 43.
        QCOMPARE(m_pool->Deelnemers[2].Renners[2], 3);
        QCOMPARE(m_pool->Deelnemers[2].Renners[50], 2);
        // The team answer "Rabobank" is stored as "1", the number that ZetPloeg gave that team.
        QCOMPARE(m_pool->Deelnemers[2].Antwoorden[1], "1");
        // A second pool read from disk proves the new participant was written to the file, not
        // only kept in memory.
        auto gelezen = test::NieuwePoule(m_map->pad());
        QVERIFY(!LeesDeelnemers(*gelezen).fout);
        QCOMPARE(gelezen->Deelnemers[2].Naam, "Piet");
        QVERIFY(!Control<QPushButton>(dlg.get(), "btn_verwerking")->isEnabled());
        dlg->accept();

        // The same message again: it says so and cannot be entered twice.
        auto weer = OpenBericht(Pad("bericht.eml"));
        QCOMPARE(Control<QLabel>(weer.get(), "lbl_verwerkt")->text(),
                 QStringLiteral("Dit bericht is al verwerkt."));
        QVERIFY(!Control<QPushButton>(weer.get(), "btn_verwerking")->isEnabled());
        QVERIFY(Control<QPushButton>(weer.get(), "btn_analyse")->isEnabled());
    }

    void eenBestaandeNaamVervangenOfHernoemen() {
        VulPoule();
        // Port 1 would refuse a connection, but the confirmation box is unticked below, so no
        // connection is made.
        m_pool->Systeem.SmtpHost = "smtp://127.0.0.1:1"; // not used: no confirmation
        auto dlg = OpenBericht(SchrijfBericht("Anna", "anna@example.org"));
        Control<QCheckBox>(dlg.get(), "chk_bevestiging")->setChecked(false);
        Control<QCheckBox>(dlg.get(), "chk_opslaan")->setChecked(false);
        // Answers "Nee" to replacing Anna, then gives "Anna 2" as the new name; recorded dialog 1
        // is the question and dialog 2 the name input.
        m_dialogen->AntwoordNee();
        m_dialogen->AntwoordInvoer(QStringLiteral("Anna 2"));
        Control<QPushButton>(dlg.get(), "btn_verwerking")->click();
        QCOMPARE(m_dialogen->Vragen(),
                 QStringList{QStringLiteral(
                     "Er is al een deelnemer met die naam.\nDeze deelnemer vervangen?")});
        QCOMPARE(m_dialogen->gebeurtenissen()[1].titel, QStringLiteral("Deelnemer al aanwezig"));
        QCOMPARE(m_dialogen->gebeurtenissen()[2].titel, QStringLiteral("Veranderen"));
        QCOMPARE(m_dialogen->gebeurtenissen()[2].tekst, QStringLiteral("Nieuwe naam"));
        QCOMPARE(m_pool->Deelnemers[1].Naam, "Anna");
        QCOMPARE(m_pool->Deelnemers[2].Naam, "Anna 2");
        // With chk_opslaan unticked no text file is written for the renamed participant.
        QVERIFY(!fs::exists(Pad("Verwerkt/Anna.txt")));

        // A reply subject "Re: KG:deelname" is still a participation message; answering "Ja"
        // overwrites slot 1 and takes no new slot.
        auto tweede =
            OpenBericht(SchrijfBericht("Anna", "anna@example.org", "Re: KG:deelname", "b2.eml"));
        Control<QCheckBox>(tweede.get(), "chk_bevestiging")->setChecked(false);
        m_dialogen->AntwoordJa();
        Control<QPushButton>(tweede.get(), "btn_verwerking")->click();
        QCOMPARE(m_pool->Deelnemers[1].Naam, "Anna");
        QCOMPARE(m_pool->Deelnemers[1].Email, "anna@example.org");
        QVERIFY(!Bezet(m_pool->Deelnemers[3]));
    }

    // A failed confirmation stops everything after it: no file, nobody entered. An address
    // that is no address asks first whether to enter without a confirmation: "Nee" stops
    // likewise.
    void eenMislukteBevestigingVoertNietsIn() {
        VulPoule();
        const auto voor = Map(m_map->pad());
        // Each case names itself for the failure text; vraag marks the cases where a question
        // comes first and melding is then the text of that question.
        const struct {
            const char* wat;
            std::string email;
            std::string melding; // or the question when vraag
            bool vraag;
        } gevallen[] = {
            {"server down", "piet@example.org",
             "Kan geen verbinding maken met server 127.0.0.1 (poort ", false},
            {"header injection", "piet@example.org%0D%0ABcc:+x@example.org", "is geen geldig adres",
             true},
            {"two recipients", "piet@example.org,+x@example.org", "is geen geldig adres", true},
            {"no address", "", "geen e-mailadres", false},
        };
        // A free port with nothing listening on it, so the connection in the first case fails.
        int poort = test::VrijePoort();
        m_pool->Systeem.SmtpHost = "smtp://127.0.0.1:" + std::to_string(poort);
        for (const auto& g : gevallen) {
            m_dialogen->Wis();
            // Only the cases that ask a question get a queued "Nee"; cleanup fails the test if an
            // answer is left unused.
            if (g.vraag)
                m_dialogen->AntwoordNee();
            auto dlg = OpenBericht(SchrijfBericht("Piet", g.email));
            Control<QPushButton>(dlg.get(), "btn_verwerking")->click();
            QTRY_VERIFY_WITH_TIMEOUT(!dlg->Bezig(), 30000);
            const QStringList teksten = g.vraag ? m_dialogen->Vragen() : m_dialogen->Meldingen();
            // Exactly one dialog in total per case: the one message or the one question, never
            // both.
            QCOMPARE(m_dialogen->Meldingen().size() + m_dialogen->Vragen().size(), 1);
            QCOMPARE(teksten.size(), 1);
            QVERIFY2(teksten[0].contains(QString::fromStdString(g.melding)),
                     qPrintable(teksten[0]));
            QVERIFY(!teksten[0].contains(QString::fromLatin1(Wachtwoord)));
            QVERIFY(!Bezet(m_pool->Deelnemers[2]));
            // Processing stays enabled after each failure, so the same message can be tried again.
            QVERIFY2(Control<QPushButton>(dlg.get(), "btn_verwerking")->isEnabled(), g.wat);
        }
        // The message file is the only new file; once it is removed the folder must match the
        // snapshot taken before the loop.
        fs::remove(Pad("bericht.eml"));
        QCOMPARE(Map(m_map->pad()), voor);
    }

    void eenBerichtZonderNaamWordtNietIngevoerd() {
        VulPoule();
        // An empty name field gives one message, and slot 2 stays free with its first rider still
        // 0.
        auto dlg = OpenBericht(SchrijfBericht("", "piet@example.org"));
        Control<QPushButton>(dlg.get(), "btn_verwerking")->click();
        QCOMPARE(m_dialogen->Meldingen(),
                 QStringList{QStringLiteral(
                     "Het bericht bevat geen naam: de deelnemer is niet verwerkt.")});
        QVERIFY(!Bezet(m_pool->Deelnemers[2]));
        QCOMPARE(m_pool->Deelnemers[2].Renners[1], 0);
    }

    // A message without a form says so first, and a form quoted in a reply is found with a
    // remark where: the window shows what the rules read, nothing else.
    void geenOfEenGeciteerdFormulierWordtGezegd() {
        VulPoule();
        // A participation subject but no form fields at all: the analysis begins by saying no form
        // was found, followed by an empty name.
        std::ofstream(Pad("leeg.eml"), std::ios::binary)
            << "From: Piet <piet@example.org>\r\nSubject: KG:deelname\r\n\r\nIk doe mee!\r\n";
        auto dlg = OpenBericht(Pad("leeg.eml"));
        Control<QPushButton>(dlg.get(), "btn_analyse")->click();
        QVERIFY(Control<QPlainTextEdit>(dlg.get(), "mem_resulaatin")
                    ->toPlainText()
                    .startsWith(QStringLiteral("Geen deelnameformulier gevonden in dit bericht.\n"
                                               "Naam van deelnemer : \n")));
        Control<QPushButton>(dlg.get(), "btn_verwerking")->click();
        QVERIFY(!Bezet(m_pool->Deelnemers[2]));
        dlg->accept();

        // The form sits only in the quoted part of a reply, each line prefixed with "> "; the
        // participant name is read from the quoted form.
        std::ofstream(Pad("antwoord.eml"), std::ios::binary)
            << "From: Piet <piet@example.org>\r\nSubject: Re: KG:deelname\r\n\r\n"
               "Nog een keer.\r\n\r\nJan schreef:\r\n> naam=Jan\r\n> email=jan@example.org\r\n"
               "> wielrenners=46\r\n> jaksche\r\n> reserverenners=43\r\n> vraag1=rabo\r\n";
        auto antwoord = OpenBericht(Pad("antwoord.eml"));
        QCOMPARE(Control<QLabel>(antwoord.get(), "lbl_deelnemer2")->text(), QStringLiteral("Jan"));
        Control<QPushButton>(antwoord.get(), "btn_analyse")->click();
        const QString analyse =
            Control<QPlainTextEdit>(antwoord.get(), "mem_resulaatin")->toPlainText();
        QVERIFY2(analyse.contains(QStringLiteral("\n47: J\u00f6rg Jaksche\n")),
                 qPrintable(analyse));
        // The analysis ends with the remark that the form was found in a quoted part.
        QVERIFY2(analyse.endsWith(QStringLiteral(
                     "\nLet op: Het formulier staat in een geciteerd deel van het bericht.")),
                 qPrintable(analyse));
    }
};

// QTEST_MAIN supplies main() and runs the slots; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(DeelnameVenstersTest)
#include "deelname_vensters_test.moc"
