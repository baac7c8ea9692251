// The parameters dialog through its controls: activation, OK with its conversions,
// "Annuleren" and the close button, the live question edits, totals and the picks limit.

#include "preparation/un_parameters.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <cstddef>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/help.h"
#include "platform/tekst_qt.h"

using namespace koersgok;
using koersgok::test::ScriptedDialogen;
using koersgok::test::TijdelijkeMap;

namespace {

// Reads the whole file as raw bytes, with no newline translation, so the tests can search
// Koersgok.Sys or the publish file for a plain-text password and compare byte ranges. A file that
// cannot be opened gives an empty string, because the stream ends at once.
std::string Bestand(const std::filesystem::path& pad) {
    std::ifstream f(pad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

} // namespace

// Qt Test runs each private slot between init and cleanup. Every test therefore gets its own
// temporary folder, pool, scripted dialogs and dialog, and no state carries from one slot to the
// next.
class ParametersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TijdelijkeMap> m_map;
    // The dialog is built on *m_poule and reads and writes its Systeem directly, so the pool must
    // outlive m_dlg. cleanup and conversiesBijOK reset the dialog before the pool for that reason.
    std::unique_ptr<Poule> m_poule;
    // Holds the answers a test queues (Ja/Nee) before the click that asks, and records every
    // question and message. The tests count those records to prove that a question was or was not
    // asked.
    std::unique_ptr<ScriptedDialogen> m_dialogen;
    // The dialog under test. Some slots rebuild it after replacing or reloading the pool, so it
    // never keeps a reference to an old pool.
    std::unique_ptr<Tfrm_parameters> m_dlg;

    // Finds a control of the dialog by its object name, typed as T. QLineEdit is the default
    // because most fields looked up here are edit fields.
    template <class T = QLineEdit> T* c(const char* naam) {
        return test::Control<T>(m_dlg.get(), naam);
    }
    QTableView* grid(const char* naam) { return c<QTableView>(naam); }
    // Reads the display text of a grid cell through its model, with zero-based row and column.
    // Place N of a grid is row N-1, and column 1 holds its value: Tekst("stg_geldeind", 25, 0)
    // reads the label of place 26.
    QString Tekst(const char* naam, int rij, int kolom) {
        return grid(naam)->model()->index(rij, kolom).data().toString();
    }
    // Types the text into the place's value cell as a user does: its tab shown, the cell's
    // editor opened, its text replaced, Enter. The tab shown before comes back, so that a
    // test still sees which tab OK shows.
    void ZetCel(const char* naam, int plaats, const QString& tekst) {
        // If any check below fails, QVERIFY/QCOMPARE return from this helper only. The calling
        // test is marked failed but carries on.
        QTableView* g = grid(naam);
        auto* pgc = c<QTabWidget>("pgc_parameters");
        // Remembers the tab the caller had shown, so that it can be put back at the end.
        const int tab = pgc->currentIndex();
        // Shows the tab that contains the grid, because a widget on a hidden tab cannot take the
        // keyboard focus that the editor lookup below depends on.
        for (int i = 0; i < pgc->count(); ++i)
            if (pgc->widget(i)->isAncestorOf(g))
                pgc->setCurrentIndex(i);
        // Places are one-based and the value sits in column 1, so place 2 is row 1, column 1.
        const QModelIndex cel = g->model()->index(plaats - 1, 1);
        // The grid must hold the focus before edit(), so that the opened editor becomes the
        // application's focus widget and can be found that way.
        g->setFocus();
        g->setCurrentIndex(cel);
        g->edit(cel);
        // The editor is found through the focus and must be a line edit inside this grid.
        // Otherwise typing would land in some other control.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && g->isAncestorOf(editor));
        // Selecting the old text makes the typed text replace it instead of being added to it.
        editor->selectAll();
        // keyClicks with an empty string types nothing, so an empty value is made by deleting the
        // selection.
        if (tekst.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, tekst);
        // Return commits the editor's text to the model, as a user's Enter does.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor commits and closes
        // The model must hold exactly the typed text, spaces and signs included. The grids keep
        // raw text, and the conversion to numbers happens only at OK.
        QCOMPARE(Tekst(naam, plaats - 1, 1), tekst);
        // Puts back the caller's tab, so that tests which check which tab OK shows see only the
        // dialog's own switch.
        pgc->setCurrentIndex(tab);
    }
    // Moves the keyboard focus as a user does, so that focus events arrive.
    void Focus(QWidget* w) {
        // TabFocusReason makes the change look like keyboard navigation. processEvents delivers
        // the focus-out and focus-in events before the next check, so handlers that act on leaving
        // a field have run.
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // Shows the dialog and waits until it is the active window. Only then do focus checks through
    // QApplication::focusWidget mean anything. A failed wait returns from Open only.
    void Open() {
        m_dlg->show();
        m_dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_dlg.get()));
    }
    // With DataMap "./" the settings file lands in the temporary folder. Whether it exists is how
    // the tests tell that something was written.
    std::filesystem::path SysBestand() const { return m_map->pad() / "Koersgok.Sys"; }

private Q_SLOTS:
    // The temporary folder is created first because the pool, its key file and every file written
    // by OK live under it.
    void init() {
        m_map = std::make_unique<TijdelijkeMap>();
        m_poule = test::NieuwePoule(m_map->pad());
        // The key that protects stored passwords is kept inside the temporary folder too, so tests
        // can replace it with a link or a folder.
        m_poule->SleutelBestand = m_map->pad() / "sleutel";
        // Folders inside the temporary folder, so that OK creates nothing elsewhere.
        m_poule->Systeem.DataMap = "./";
        m_dialogen = std::make_unique<ScriptedDialogen>();
        // The dialog is built last, on a pool that is already fully set up.
        m_dlg = std::make_unique<Tfrm_parameters>(*m_poule);
    }
    // The dialog goes first because it references the pool. Then the queued answers are checked:
    // an answer queued but never asked for fails the test here.
    void cleanup() {
        m_dlg.reset();
        QVERIFY2(!m_dialogen->ongebruikt(), "een klaargezet antwoord is niet gevraagd");
        m_dialogen.reset();
        m_poule.reset();
        m_map.reset();
    }

    // Checks the dialog's fixed build before and after it is shown: title, help topics, the seven
    // tabs in order, hidden fields, button and label texts, the maximum lengths of the edit
    // fields, date formats, grid sizes and column widths.
    void opbouw() {
        QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Parameters"));
        QCOMPARE(HelpContextVan(m_dlg.get()), 21);
        auto* pgc = c<QTabWidget>("pgc_parameters");
        const QStringList tabs = {"&Algemeen",     "E&mail-instellingen", "&Deelnemers",
                                  "&Extra vragen", "Punten&telling",      "Prijzen&geld",
                                  "&Publiceren"};
        const char* namen[] = {"ts_algemeen", "ts_wan",       "ts_deelnemers", "ts_extra",
                               "ts_punten",   "ts_verdeling", "ts_publiceren"};
        // The tab of the web host has no topic of its own: the dialog's.
        const int help[] = {22, 24, 25, 26, 27, 28, 21};
        // The tabs, namen and help arrays are indexed together. A tab added or moved means all
        // three change.
        QCOMPARE(pgc->count(), 7);
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(pgc->tabText(i), tabs[i]);
            QCOMPARE(pgc->widget(i)->objectName(), QString::fromLatin1(namen[i]));
            QCOMPARE(HelpContextVan(pgc->widget(i)), help[i]);
        }
        // The LAN settings (no function) are not shown; their fields still exist.
        QCOMPARE(pgc->indexOf(c<QWidget>("ts_lan")), -1);
        QVERIFY(!c<QWidget>("ts_lan")->isVisible());
        // The '&' of the keyboard shortcut is removed, so the check holds whichever letter is
        // underlined.
        QCOMPARE(c<QPushButton>("btn_ok")->text().remove(QLatin1Char('&')), QStringLiteral("OK"));
        QCOMPARE(c<QPushButton>("btn_annuleren")->text().remove(QLatin1Char('&')),
                 QStringLiteral("Annuleren"));
        QCOMPARE(c<QLabel>("lbl_attentie1")->text(),
                 QStringLiteral("Let op:\nDeze opties hebben nog geen functie.\nInteresse? Laat "
                                "het dan weten.\nZie menukeuze: Help, Over"));
        QCOMPARE(c<QLabel>("lbl_maximum")->text(),
                 QStringLiteral("Deze mogen samen maximaal 50 zijn."));
        QCOMPARE(c<QGroupBox>("rdg_x_soort")->title(), QStringLiteral("Soort invoer"));
        // Expected maximum length of each edit field, looked up with the QLineEdit default of c().
        const struct {
            const char* naam;
            int max;
        } capaciteit[] = {{"edt_titel", 50},        {"edt_organisatie", 50}, {"edt_valuta", 1},
                          {"edt_infomap", 100},     {"edt_datamap", 100},    {"edt_formsmap", 100},
                          {"edt_verwerktmap", 100}, {"edt_deelnrmap", 100},  {"edt_w_pophost", 50},
                          {"edt_w_smtphost", 50},   {"edt_w_username", 50},  {"edt_w_password", 50},
                          {"edt_emailadres", 50},   {"edt_w_verwerkt", 100}, {"edt_adres1", 20},
                          {"edt_adres2", 20},       {"edt_vraag10", 30}};
        for (const auto& k : capaciteit)
            QVERIFY2(c(k.naam)->maxLength() == k.max, k.naam);
        QCOMPARE(c<QDateEdit>("dtp_deelvandatum")->displayFormat(), QStringLiteral("dd-MM-yyyy"));
        QCOMPARE(c<QTimeEdit>("dtp_deeltottijd")->displayFormat(), QStringLiteral("HH:mm:ss"));
        // Places 26 and 27 of the end-standings prize grid carry names instead of numbers, so that
        // grid has at least 27 rows, while the points grid has exactly 25.
        QCOMPARE(Tekst("stg_geldeind", 25, 0), QStringLiteral("voorlaatste"));
        QCOMPARE(Tekst("stg_geldeind", 26, 0), QStringLiteral("laatste"));
        QCOMPARE(grid("stg_punten")->model()->rowCount(), 25);
        // The grids keep their fixed column widths when they are filled.
        const int breedte = grid("stg_geldeind")->columnWidth(1);
        QVERIFY(breedte != grid("stg_geldeind")->horizontalHeader()->defaultSectionSize());
        Open();
        QCOMPARE(grid("stg_geldeind")->columnWidth(1), breedte);
    }

    // Values put into Systeem before Open appear in the controls, and the other controls show the
    // defaults the new pool starts with.
    void activatieVultElkeKeer() {
        m_poule->Systeem.Titel = "Giro 2003";
        m_poule->Systeem.Wachtwoord = "geheimwoord";
        // An impossible date for the closing day: the tot-date edit then shows today's date, as
        // checked below.
        m_poule->Systeem.DeelnameTotDatum = "31-02-2002"; // no date
        // A negative share is stored for a value typed without a percent sign. It is shown as the
        // plain number in row 1, which is place 2.
        m_poule->Systeem.GeldEtappes[2] = -12;
        Open();
        QCOMPARE(c("edt_titel")->text(), QStringLiteral("Giro 2003"));
        QCOMPARE(c("edt_valuta")->text(), QString(QChar(0x20AC)));
        QCOMPARE(c("edt_inleg")->text(), QStringLiteral("500"));
        QVERIFY(c<QCheckBox>("chk_afronden")->isChecked());
        QCOMPARE(c<QDateEdit>("dtp_deelvandatum")->date(),
                 QDate(QDate::currentDate().year(), 6, 25));
        QCOMPARE(c<QTimeEdit>("dtp_deeltottijd")->time(), QTime(18, 0));
        QCOMPARE(c<QDateEdit>("dtp_deeltotdatum")->date(), QDate::currentDate());
        QCOMPARE(Tekst("stg_punten", 0, 1), QStringLiteral("20"));
        QCOMPARE(Tekst("stg_geldetappes", 1, 1), QStringLiteral("12"));
        QCOMPARE(c<QLabel>("lbl_teletappes")->text(), QStringLiteral("35 %"));
        QCOMPARE(c<QLabel>("lbl_teleind")->text(), QStringLiteral("50 %"));
        QCOMPARE(c("edt_vraag7")->text(), QStringLiteral("Ploeg met minste uitvallers"));

        // The password: masked, and nowhere else on screen.
        auto* ww = c("edt_w_password");
        // The password field masks its text, and neither its display text nor any label or other
        // edit field shows the password.
        QCOMPARE(ww->echoMode(), QLineEdit::Password);
        QVERIFY(!ww->displayText().contains(QStringLiteral("geheim")));
        for (const QLabel* l : m_dlg->findChildren<QLabel*>())
            QVERIFY(!l->text().contains(QStringLiteral("geheim")));
        for (const QLineEdit* e : m_dlg->findChildren<QLineEdit*>())
            if (e != ww)
                QVERIFY(!e->text().contains(QStringLiteral("geheim")));

        // A second show starts again from Systeem on the first tab.
        c<QTabWidget>("pgc_parameters")->setCurrentIndex(4);
        c("edt_titel")->setText(QStringLiteral("weg"));
        m_dlg->close();
        m_poule->Systeem.Titel = "Vuelta";
        Open();
        QCOMPARE(c<QTabWidget>("pgc_parameters")->currentIndex(), 0);
        QCOMPARE(c("edt_titel")->text(), QStringLiteral("Vuelta"));
        QCOMPARE(m_dlg->HuidigeVraag(), 1);
    }

    // Runs the dialog modally the way the application does.
    void okSchrijftSysteem() {
        m_poule->Systeem.Wachtwoord = "geheimwoord";
        // exec() as the main window runs it: activation, OK, Accepted.
        QTimer::singleShot(0, this, [this] {
            c("edt_titel")->setText(QStringLiteral("Tour 2003"));
            c("edt_organisatie")->setText(QStringLiteral("Wielerclub Zürich"));
            c<QPushButton>("btn_ok")->click();
        });
        QCOMPARE(m_dlg->exec(), int(QDialog::Accepted));
        QCOMPARE(m_poule->Systeem.Titel.str(), std::string("Tour 2003"));
        // The organisation name has a non-ASCII letter. Comparing through NaarQt checks that the
        // stored text converts back to the same characters.
        QCOMPARE(NaarQt(m_poule->Systeem.Organisatie.str()), QStringLiteral("Wielerclub Zürich"));
        // A good OK asks nothing and reports nothing.
        QVERIFY(m_dialogen->gebeurtenissen().empty());

        // A fresh pool with the same key file reads the file back. The password comes back whole,
        // while the file's bytes hold no trace of it in plain text.
        auto terug = test::NieuwePoule(m_map->pad());
        terug->SleutelBestand = m_poule->SleutelBestand;
        QVERIFY(LeesSysteem(*terug));
        QCOMPARE(terug->Systeem.Titel.str(), std::string("Tour 2003"));
        QCOMPARE(terug->Systeem.Wachtwoord.str(), std::string("geheimwoord"));
        QVERIFY(Bestand(SysBestand()).find("geheimwoord") == std::string::npos);
    }

    // The web host of "Publiceren": kept in its side file on OK with the password protected,
    // shown again at the next opening; an address that is none is refused on its tab.
    void publicerenInstellingen() {
        Open();
        c("edt_p_adres")->setText(QStringLiteral("http://web.example.nl/poule/"));
        c("edt_p_wachtwoord")->setText(QStringLiteral("geheime zin"));
        c("edt_p_webadres")->setText(QStringLiteral("https://www.example.nl/poule/"));
        QCOMPARE(c("edt_p_wachtwoord")->echoMode(), QLineEdit::Password);
        c<QTabWidget>("pgc_parameters")->setCurrentIndex(0);
        c<QPushButton>("btn_ok")->click();
        QVERIFY(m_dlg->isVisible());
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        QVERIFY2(m_dialogen->Meldingen().front().contains(QStringLiteral("sftp://")),
                 qPrintable(m_dialogen->Meldingen().front()));
        QCOMPARE(c<QTabWidget>("pgc_parameters")->currentWidget()->objectName(),
                 QStringLiteral("ts_publiceren"));
        QCOMPARE(QApplication::focusWidget(), c("edt_p_adres"));
        QVERIFY(!std::filesystem::exists(PubliceerBestand(*m_poule)));

        // With an sftp address OK closes the dialog and writes the side file, which reads back
        // with the address, the web address and the password recovered through the key, and
        // without the password in plain text.
        c("edt_p_adres")->setText(QStringLiteral("sftp://jan@web.example.nl/~/poule/"));
        c<QPushButton>("btn_ok")->click();
        QVERIFY(!m_dlg->isVisible());
        const PubliceerInstellingen i = LeesPubliceerInstellingen(*m_poule).instellingen;
        QCOMPARE(QString::fromStdString(i.adres),
                 QStringLiteral("sftp://jan@web.example.nl/~/poule/"));
        QCOMPARE(QString::fromStdString(i.webadres),
                 QStringLiteral("https://www.example.nl/poule/"));
        QCOMPARE(QString::fromStdString(PubliceerWachtwoord(*m_poule, i)),
                 QStringLiteral("geheime zin"));
        QVERIFY(Bestand(PubliceerBestand(*m_poule)).find("geheime") == std::string::npos);

        // The next opening refills the Publiceren fields from the side file, the password
        // included.
        Open();
        QCOMPARE(c("edt_p_adres")->text(), QStringLiteral("sftp://jan@web.example.nl/~/poule/"));
        QCOMPARE(c("edt_p_wachtwoord")->text(), QStringLiteral("geheime zin"));
        // A change on this tab alone is a change: Annuleren asks.
        c("edt_p_webadres")->setText(QStringLiteral("https://elders.example.nl/"));
        // The queued Ja answers the single question that Annuleren asks. The side file must keep
        // the web address saved before, because cancelling writes nothing.
        m_dialogen->AntwoordJa();
        c<QPushButton>("btn_annuleren")->click();
        QCOMPARE(m_dialogen->Vragen().size(), 1);
        QCOMPARE(QString::fromStdString(LeesPubliceerInstellingen(*m_poule).instellingen.webadres),
                 QStringLiteral("https://www.example.nl/poule/"));
    }

    // An unreadable key of the password (here a link to elsewhere): OK asks to make a new
    // one; "Nee" saves without the password, "Ja" makes the key and saves the password.
    void onleesbareSleutelBijOK() {
        // The key file is made a symbolic link to a file in another temporary folder, which the
        // dialog must report as unreadable.
        TijdelijkeMap buiten;
        std::ofstream(buiten / "doel") << "niet van jou";
        std::filesystem::create_symlink(buiten / "doel", m_poule->SleutelBestand);
        m_poule->Systeem.Wachtwoord = "geheimwoord";
        // Reads the password back as a fresh pool would, through the same key file. An empty
        // string means it was not saved.
        const auto terug = [this] {
            auto p = test::NieuwePoule(m_map->pad());
            p->SleutelBestand = m_poule->SleutelBestand;
            LeesSysteem(*p);
            return p->Systeem.Wachtwoord.str();
        };
        // The Nee round comes first, so the link is still there when the Ja round asks again.
        for (const bool ja : {false, true}) {
            // Clears what the previous round recorded, so the counts below are per round.
            m_dialogen->Wis();
            ja ? m_dialogen->AntwoordJa() : m_dialogen->AntwoordNee();
            Open();
            c<QPushButton>("btn_ok")->click();
            QCOMPARE(m_dialogen->Vragen().size(), 1);
            QVERIFY(m_dialogen->Vragen()[0].contains(QStringLiteral("onleesbaar")));
            // "Nee": the save says that the field in Koersgok.Sys stayed as it was.
            QCOMPARE(m_dialogen->Meldingen().size(), ja ? 0 : 1);
            QCOMPARE(terug(), ja ? std::string("geheimwoord") : std::string());
        }
        // After Ja the key file is a real file instead of the link, and the file the link pointed
        // to still holds its own text, so the new key did not go through the link.
        QVERIFY(!std::filesystem::is_symlink(m_poule->SleutelBestand));
        QCOMPARE(Bestand(buiten / "doel"), std::string("niet van jou"));
    }

    // A password stored protected with a key that has become unreadable since (a folder in
    // its place): OK keeps the field in Koersgok.Sys as it was and says so.
    void bewaardWachtwoordBlijftBijOnleesbareSleutel() {
        // The first write protects the password with a new key; voor keeps the bytes of the file
        // it wrote.
        m_poule->Systeem.Wachtwoord = "geheimwoord";
        QVERIFY(!SchrijfSysteem(*m_poule)); // protected with a new key
        const std::string voor = Bestand(SysBestand());
        // Replacing the key with a folder makes the stored password unreadable. Loading then
        // returns false and leaves the password empty.
        std::filesystem::remove(m_poule->SleutelBestand);
        std::filesystem::create_directory(m_poule->SleutelBestand);
        QVERIFY(!LaadPoule(*m_poule));
        QCOMPARE(m_poule->Systeem.Wachtwoord.lengte(), 0);
        // Rebuilt so that the dialog works on the reloaded pool.
        m_dlg = std::make_unique<Tfrm_parameters>(*m_poule);
        Open();
        c<QPushButton>("btn_ok")->click();
        // Unlike the link case, OK asks nothing here: it shows one warning that names the
        // unreadable key.
        QCOMPARE(m_dialogen->Vragen().size(), 0);
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        QVERIFY(m_dialogen->Meldingen()[0].contains(QStringLiteral("onleesbaar")));
        QCOMPARE(m_dialogen->gebeurtenissen().back().meldingSoort, MeldingSoort::Waarschuwing);
        // Compares only the bytes of the password field at its offset in TSysteem. This assumes
        // the file holds the record in that layout from its first byte. The field must be byte for
        // byte what it was before OK.
        const std::size_t veld = offsetof(TSysteem, Wachtwoord);
        QCOMPARE(Bestand(SysBestand()).substr(veld, sizeof(TSysteem::Wachtwoord)),
                 voor.substr(veld, sizeof(TSysteem::Wachtwoord)));
        QVERIFY(m_poule->WachtwoordMelding.empty());
    }

    // Control texts typed, then OK: the value stored.
    void conversiesBijOK() {
        const struct {
            const char* control;
            int plaats; // grid row (place), 0 for an edit field
            QString tekst;
            std::function<bool(const TSysteem&)> klopt;
        } gevallen[] = {
            {"edt_inleg", 0, "12,50", [](const TSysteem& s) { return s.Inleg == 1250; }},
            {"edt_inleg", 0, "750", [](const TSysteem& s) { return s.Inleg == 750; }},
            {"edt_inleg", 0, QStringLiteral("€ 7,50"),
             [](const TSysteem& s) { return s.Inleg == 750; }},
            {"edt_inleg", 0, "7.5", [](const TSysteem& s) { return s.Inleg == 750; }},
            {"edt_etappewinnaars", 0, "40",
             [](const TSysteem& s) { return s.Etappewinnaars == 25; }},
            {"edt_x_punten1", 0, "12 ",
             [](const TSysteem& s) { return s.ExtraVragen[1].Punten == 12; }},
            {"stg_punten", 4, "15 ", [](const TSysteem& s) { return s.Punten[4] == 15; }},
            {"stg_punten", 5, "", [](const TSysteem& s) { return s.Punten[5] == 0; }},
            {"edt_inleg", 0, " 750 ", [](const TSysteem& s) { return s.Inleg == 750; }},
            {"stg_punten", 11, "4", [](const TSysteem& s) { return s.Punten[11] == 4; }},
            {"stg_geldetappes", 1, "12", [](const TSysteem& s) { return s.GeldEtappes[1] == -12; }},
            {"stg_geldetappes", 2, "%", [](const TSysteem& s) { return s.GeldEtappes[2] == 0; }},
            {"stg_geldeind", 27, "10%", [](const TSysteem& s) { return s.GeldEind[27] == 10; }},
            {"edt_datamap", 0, "data", [](const TSysteem& s) { return s.DataMap == "data/"; }},
            {"edt_infomap", 0, ".\\Info",
             [](const TSysteem& s) { return s.InfoMap == ".\\Info\\"; }},
            {"edt_valuta", 0, "$", [](const TSysteem& s) { return s.Valuta == "$"; }},
        };
        for (const auto& g : gevallen) {
            const QByteArray wat = QByteArray(g.control) + " = " + g.tekst.toUtf8();
            // Each case starts from a fresh pool and dialog, so a value stored by one case cannot
            // make the next one pass. The dialog is reset first because it references the old
            // pool.
            m_dlg.reset();
            m_poule = test::NieuwePoule(m_map->pad());
            m_poule->SleutelBestand = m_map->pad() / "sleutel";
            m_poule->Systeem.DataMap = "./";
            m_dlg = std::make_unique<Tfrm_parameters>(*m_poule);
            Open();
            // Grid cases have a place above zero and go through the cell editor; edit fields get
            // their text set directly.
            if (g.plaats > 0)
                ZetCel(g.control, g.plaats, g.tekst);
            else
                c(g.control)->setText(g.tekst);
            c<QPushButton>("btn_ok")->click();
            QVERIFY2(m_dlg->result() == QDialog::Accepted, wat.constData());
            QVERIFY2(g.klopt(m_poule->Systeem), wat.constData());
        }
        // The data folder typed without separator was made when the settings were written
        // there; the info folder, where nothing was written, was not.
        QVERIFY(std::filesystem::is_directory(m_map->pad() / "data"));
        QVERIFY(std::filesystem::exists(m_map->pad() / "data" / "Koersgok.Sys"));
        QVERIFY(!std::filesystem::exists(m_map->pad() / "Info"));
        QVERIFY(!std::filesystem::exists(m_map->pad() / ".\\Info"));
        // The one cut value was reported.
        QCOMPARE(m_dialogen->Meldingen(),
                 QStringList{"Aantal etappewinnaars: 40 is meer dan een etappe-uitslag bevat; "
                             "bewaard als 25."});
    }

    // A number or amount that cannot be read is refused: a message naming the field, its tab
    // shown, the focus in it, the dialog open and nothing stored.
    void onleesbareGetallenWordenGeweigerd() {
        // Each case types one text that cannot be read and presses OK. It expects exactly that
        // message, the named tab shown, the focus in the field (and for a grid its cell current),
        // Systeem unchanged and no settings file.
        const struct {
            const char* control;
            int plaats;
            QString tekst;
            const char* tab;
            QString melding;
        } gevallen[] = {
            {"edt_inleg", 0, "12,5,0", "ts_algemeen",
             QStringLiteral("Inleg in centen: \"12,5,0\" is geen bedrag. Typ centen (750) of "
                            "euro's (7,50 of € 7,50).")},
            {"edt_etappes", 0, "twintig", "ts_algemeen",
             "Aantal meetellende etappes: \"twintig\" is geen geheel getal."},
            {"edt_etappewinnaars", 0, "x", "ts_algemeen",
             "Aantal etappewinnaars: \"x\" is geen geheel getal."},
            {"edt_wielrenners", 0, "", "ts_deelnemers",
             "Wielrenners per deelnemer is leeg; vul een geheel getal in."},
            {"edt_reserves", 0, "?", "ts_deelnemers",
             "Aantal reserve-renners: \"?\" is geen geheel getal."},
            {"edt_x_punten1", 0, "abc", "ts_extra",
             "Aantal punten van vraag 1: \"abc\" is geen geheel getal."},
            {"stg_punten", 3, "x", "ts_punten",
             "Punten voor plaats 3: \"x\" is geen geheel getal."},
            {"stg_geldeind", 26, "1O%", "ts_verdeling",
             "Prijzengeld eindstand, voorlaatste: \"1O%\" is geen geheel getal of percentage."},
        };
        for (const auto& g : gevallen) {
            const QByteArray wat = QByteArray(g.control) + " = " + g.tekst.toUtf8();
            // Cleared per case so that the message list holds only this case's message.
            m_dialogen->Wis();
            // A copy of Systeem before OK; Inleg and Punten[3] must still match it afterwards.
            const TSysteem voor = m_poule->Systeem;
            Open();
            if (g.plaats > 0)
                ZetCel(g.control, g.plaats, g.tekst);
            else
                c(g.control)->setText(g.tekst);
            c<QPushButton>("btn_ok")->click();
            QVERIFY2(m_dlg->isVisible(), wat.constData());
            QCOMPARE(m_dialogen->Meldingen(), QStringList{g.melding});
            QCOMPARE(c<QTabWidget>("pgc_parameters")->currentWidget(), c<QWidget>(g.tab));
            QCOMPARE(QApplication::focusWidget(), c<QWidget>(g.control));
            if (g.plaats > 0)
                QCOMPARE(grid(g.control)->currentIndex(),
                         grid(g.control)->model()->index(g.plaats - 1, 1));
            QCOMPARE(m_poule->Systeem.Inleg, voor.Inleg);
            QCOMPARE(m_poule->Systeem.Punten[3], voor.Punten[3]);
            QVERIFY(!std::filesystem::exists(SysBestand()));
            // Closed so that the next case's Open refills the dialog from Systeem instead of
            // keeping this case's bad text.
            m_dlg->close();
        }
    }

    // The points of a question take only a whole number: a letter typed there is refused at
    // once, since the points go into the question as they are typed.
    void puntenVanEenVraagAlleenGetallen() {
        // Question 3's text is focused first, so that the detail fields act on question 3.
        Open();
        c<QTabWidget>("pgc_parameters")->setCurrentWidget(c<QWidget>("ts_extra"));
        Focus(c("edt_vraag3"));
        Focus(c("edt_x_punten1"));
        c("edt_x_punten1")->clear();
        // The letter O after the 1 is refused as it is typed, so the field keeps "1" and question
        // 3 already stores 1 point before the field is left.
        QTest::keyClicks(c("edt_x_punten1"), QStringLiteral("1O"));
        QCOMPARE(c("edt_x_punten1")->text(), QStringLiteral("1"));
        QCOMPARE(m_poule->Systeem.ExtraVragen[3].Punten, 1);
        Focus(c("edt_vraag4"));
        QCOMPARE(m_poule->Systeem.ExtraVragen[3].Punten, 1);
    }

    // The fee field shows the cents it stores while it is typed.
    void inlegToontDeCenten() {
        // The label under the fee follows every change of the text: the default 500 cents reads €
        // 5,00. "1.250" is taken as 1250 cents, while "7.5" in conversiesBijOK is 750 cents. A
        // text that is no amount shows "geen bedrag".
        Open();
        auto* uitleg = c<QLabel>("lbl_inleg");
        QCOMPARE(uitleg->text(), QStringLiteral("= € 5,00 (500 centen)"));
        c("edt_inleg")->setText(QStringLiteral("7,50"));
        QCOMPARE(uitleg->text(), QStringLiteral("= € 7,50 (750 centen)"));
        c("edt_inleg")->setText(QStringLiteral("1.250"));
        QCOMPARE(uitleg->text(), QStringLiteral("= € 12,50 (1250 centen)"));
        c("edt_inleg")->setText(QStringLiteral("zeven"));
        QCOMPARE(uitleg->text(), QStringLiteral("geen bedrag"));
    }

    // The note beside "Aantal etappewinnaars" says that fewer places keep the others.
    void etappewinnaarsNotitie() {
        // Checked without Open: the note is already there when the dialog is built.
        QVERIFY(
            c<QLabel>("lbl_maxwinnaars")
                ->text()
                .contains(QStringLiteral("blijven de verdere plaatsen van elke etappe bewaard")));
    }

    // A share typed without a percent sign is stored negative and shown back without the sign when
    // the dialog opens again, with the same total as before OK.
    void aandeelZonderProcentWordtWeerZonderGetoond() {
        Open();
        ZetCel("stg_geldetappes", 1, QStringLiteral("12"));
        c<QPushButton>("btn_ok")->click();
        QCOMPARE(m_poule->Systeem.GeldEtappes[1], -12);
        Open();
        QCOMPARE(Tekst("stg_geldetappes", 0, 1), QStringLiteral("12"));
        QCOMPARE(c<QLabel>("lbl_teletappes")->text(), QStringLiteral("30 %"));
    }

    // Each committed cell updates its own grid's total at once. A change in the end-standings grid
    // leaves the stage total as it was.
    void totalenVolgenDeCellen() {
        Open();
        ZetCel("stg_geldetappes", 1, QStringLiteral("12"));
        QCOMPARE(c<QLabel>("lbl_teletappes")->text(), QStringLiteral("30 %"));
        ZetCel("stg_geldetappes", 26, QStringLiteral("%"));
        QCOMPARE(c<QLabel>("lbl_teletappes")->text(), QStringLiteral("25 %"));
        ZetCel("stg_geldeind", 25, QStringLiteral("50%"));
        QCOMPARE(c<QLabel>("lbl_teleind")->text(), QStringLiteral("100 %"));
        QCOMPARE(c<QLabel>("lbl_teletappes")->text(), QStringLiteral("25 %"));
    }

    // Riders plus reserves may be at most 50, checked when a field is left. Riders 30 keep the
    // default 15 reserves (45), reserves 25 become 20 with an explaining label, and then riders 60
    // become 25 while the reserves stay 20.
    void grensOpKeuzesBijVerlaten() {
        Open();
        c<QTabWidget>("pgc_parameters")->setCurrentIndex(2);
        auto* renners = c("edt_wielrenners");
        auto* reserves = c("edt_reserves");
        Focus(renners);
        renners->setText(QStringLiteral("30"));
        Focus(reserves);
        QCOMPARE(reserves->text(), QStringLiteral("15")); // 45 fits
        reserves->setText(QStringLiteral("25"));
        Focus(c("edt_adres1"));
        QCOMPARE(reserves->text(), QStringLiteral("20"));
        QCOMPARE(c<QLabel>("lbl_begrensd")->text(),
                 QStringLiteral("Wielrenners per deelnemer en reserve-renners mogen samen "
                                "maximaal 50 zijn: reserves 25 is 20 geworden."));

        Focus(renners);
        renners->setText(QStringLiteral("60"));
        Focus(reserves);
        QCOMPARE(renners->text(), QStringLiteral("25"));
        QCOMPARE(reserves->text(), QStringLiteral("20"));
    }

    // Edits on the extra-questions tab go into Systeem while they are typed. Annuleren with Nee
    // keeps them, and with Ja puts back the values the dialog opened with.
    void extraVragenLiveEnAnnuleren() {
        Open();
        auto* pgc = c<QTabWidget>("pgc_parameters");
        pgc->setCurrentWidget(c<QWidget>("ts_extra"));
        // Showing the tab puts the focus on question 1's text, and the detail group follows that
        // question.
        QCOMPARE(QApplication::focusWidget(), c<QWidget>("edt_vraag1"));
        QCOMPARE(c<QGroupBox>("gb_details")->title(), QStringLiteral("Details van vraag 1"));
        QCOMPARE(c("edt_x_punten1")->text(), QStringLiteral("25"));
        QVERIFY(c("edt_x_punten2")->isVisible());
        QVERIFY(!c<QCheckBox>("chk_x_reserve")->isVisible());

        // Focusing question 8 makes it the current question. The second points field and its label
        // hide, while both are shown for question 2 below.
        Focus(c("edt_vraag8"));
        QCOMPARE(m_dlg->HuidigeVraag(), 8);
        QCOMPARE(c<QGroupBox>("gb_details")->title(), QStringLiteral("Details van vraag 8"));
        QVERIFY(!c("edt_x_punten2")->isVisible());
        QVERIFY(!c<QLabel>("lbl_x_punten2")->isVisible());
        QTest::keyClicks(c("edt_vraag8"), "Aantal uitvallers");
        QCOMPARE(m_poule->Systeem.ExtraVragen[8].Omschrijving.str(),
                 std::string("Aantal uitvallers"));
        // Moving into the detail fields keeps question 8 current, so its points and kind are
        // stored in question 8 while question 1 keeps its 25 points.
        Focus(c("edt_x_punten1"));
        c("edt_x_punten1")->setText(QStringLiteral("15"));
        c<QRadioButton>("rdb_x_soort2")->click();
        QCOMPARE(m_poule->Systeem.ExtraVragen[8].Punten, 15);
        QCOMPARE(m_poule->Systeem.ExtraVragen[8].Soort, 2);
        // Question 8 stays the current one while its details are typed.
        QCOMPARE(m_dlg->HuidigeVraag(), 8);
        QCOMPARE(m_poule->Systeem.ExtraVragen[1].Punten, 25);

        Focus(c("edt_vraag2"));
        QVERIFY(c("edt_x_punten2")->isVisible());
        QCOMPARE(c("edt_x_punten1")->text(), QStringLiteral("10"));
        QVERIFY(c<QRadioButton>("rdb_x_soort0")->isChecked());
        c("edt_x_punten2")->setText(QStringLiteral("3"));
        QCOMPARE(m_poule->Systeem.ExtraVragen[2].PuntenFoutePlaats, 3);

        // "Annuleren", No: nothing happens. Yes: every live edit is undone, nothing written.
        c("edt_titel")->setText(QStringLiteral("Niet bewaren"));
        m_dialogen->AntwoordNee();
        c<QPushButton>("btn_annuleren")->click();
        QVERIFY(m_dlg->isVisible());
        QCOMPARE(m_poule->Systeem.ExtraVragen[8].Omschrijving.str(),
                 std::string("Aantal uitvallers"));
        m_dialogen->AntwoordJa();
        c<QPushButton>("btn_annuleren")->click();
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(m_dlg->result(), int(QDialog::Rejected));
        // Both Annuleren clicks asked the same question, and Ja restored question 8 to empty,
        // question 2's wrong-place points to 5 and the default title, without writing a file.
        QCOMPARE(m_dialogen->Vragen(),
                 QStringList(2, QStringLiteral("ALLE wijzigingen ongedaan maken?")));
        QCOMPARE(m_dialogen->gebeurtenissen().back().titel, QStringLiteral("Zeker weten?"));
        QCOMPARE(m_poule->Systeem.ExtraVragen[8].Omschrijving.str(), std::string());
        QCOMPARE(m_poule->Systeem.ExtraVragen[8].Punten, 0);
        QCOMPARE(m_poule->Systeem.ExtraVragen[2].PuntenFoutePlaats, 5);
        QCOMPARE(m_poule->Systeem.Titel.str(),
                 "Tour de France " + std::to_string(static_cast<int>(Vandaag().year())));
        QVERIFY(!std::filesystem::exists(SysBestand()));
    }

    // Tab goes per question: its text, its points (and those for the wrong place), its kind,
    // then the next question; Shift+Tab the same way back. Every control of every question is
    // reached by keyboard.
    void tabVolgordeExtraVragen() {
        // Tab is pressed 33 times from question 1's text. Questions 1 to 3 have four stops (text,
        // points, wrong-place points, kind) and questions 4 to 10 have three, so 3*4 + 7*3 stops
        // cover all ten questions.
        Open();
        c<QTabWidget>("pgc_parameters")->setCurrentWidget(c<QWidget>("ts_extra"));
        Focus(c("edt_vraag1"));
        QStringList gezien;
        QList<int> vragen;
        for (int i = 0; i < 3 * 4 + 7 * 3; ++i) {
            gezien << QApplication::focusWidget()->objectName();
            // The current question is recorded at every stop, so the expected list repeats
            // question k once for each of its stops.
            vragen << m_dlg->HuidigeVraag();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QStringList verwacht;
        QList<int> verwachtVragen;
        for (int k = 1; k <= 10; ++k) {
            verwacht << QStringLiteral("edt_vraag%1").arg(k) << QStringLiteral("edt_x_punten1");
            if (k <= 3)
                verwacht << QStringLiteral("edt_x_punten2");
            // The kind's chosen item has the focus (the defaults: rider, team or text).
            const int soort = m_poule->Systeem.ExtraVragen[k].Soort;
            // A kind outside 0 to 2 has no button of its own, and the first button is expected
            // then.
            verwacht << QStringLiteral("rdb_x_soort%1").arg(soort < 0 || soort > 2 ? 0 : soort);
            for (int i = 0; i < (k <= 3 ? 4 : 3); ++i)
                verwachtVragen << k;
        }
        QCOMPARE(gezien, verwacht);
        QCOMPARE(vragen, verwachtVragen);

        // Back from question 5's text to question 4's kind, its points, its text.
        Focus(c("edt_vraag5"));
        QTest::keyClick(c("edt_vraag5"), Qt::Key_Backtab);
        QCOMPARE(m_dlg->HuidigeVraag(), 4);
        QVERIFY(
            QApplication::focusWidget()->objectName().startsWith(QStringLiteral("rdb_x_soort")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), c<QWidget>("edt_x_punten1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), c<QWidget>("edt_vraag4"));
        // Points typed after Tab land in the question whose text was left.
        QTest::keyClick(c("edt_vraag4"), Qt::Key_Tab);
        c("edt_x_punten1")->setText(QStringLiteral("7"));
        QCOMPARE(m_poule->Systeem.ExtraVragen[4].Punten, 7);
    }

    // Escape with a live change asks the same question as Annuleren. Ja closes the dialog and
    // empties question 9 again.
    void escapeVraagtZoalsAnnuleren() {
        Open();
        c("edt_vraag9")->setText(QStringLiteral("Weg ermee"));
        m_dialogen->AntwoordJa();
        QTest::keyClick(c("edt_titel"), Qt::Key_Escape);
        QCOMPARE(m_dialogen->Vragen().size(), 1);
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(m_poule->Systeem.ExtraVragen[9].Omschrijving.str(), std::string());
    }

    // The hidden LAN settings come out of OK as they went in.
    void lanInstellingenBlijvenZoalsOpgeslagen() {
        // The hidden LAN fields are set to values that differ from the defaults, so a value reset
        // by OK would show.
        m_poule->Systeem.LanActief = 0;
        m_poule->Systeem.FormsMap = "Formulieren/";
        m_poule->Systeem.VerwerktMap = "Klaar/";
        m_poule->Systeem.DeelnemerMap = "Programma/";
        Open();
        c<QPushButton>("btn_ok")->click();
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(m_poule->Systeem.LanActief, 0);
        QCOMPARE(m_poule->Systeem.FormsMap.str(), std::string("Formulieren/"));
        QCOMPARE(m_poule->Systeem.VerwerktMap.str(), std::string("Klaar/"));
        QCOMPARE(m_poule->Systeem.DeelnemerMap.str(), std::string("Programma/"));
    }

    // Nothing changed: Escape and "Annuleren" close without the question.
    void escapeZonderWijzigingenVraagtNiets() {
        // Escape is pressed on whatever holds the focus on tab 3. With nothing changed, neither
        // Escape nor Annuleren asks or reports anything, and nothing is written.
        Open();
        c<QTabWidget>("pgc_parameters")->setCurrentIndex(3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!m_dlg->isVisible());
        QVERIFY(m_dialogen->gebeurtenissen().empty());
        Open();
        c<QPushButton>("btn_annuleren")->click();
        QVERIFY(!m_dlg->isVisible());
        QVERIFY(m_dialogen->gebeurtenissen().empty());
        QVERIFY(!std::filesystem::exists(SysBestand()));
    }

    // A value typed into a grid is a change: "Annuleren" asks, "Nee" keeps it, "Ja" drops it,
    // and the grid shows the stored value when the dialog opens again.
    void annulerenNaEenWaardeInEenRooster() {
        // The stored points for place 2 must differ from the 99 typed, or the checks after Ja
        // could not tell keeping from dropping.
        const QString opgeslagen = QString::number(m_poule->Systeem.Punten[2]);
        QVERIFY(opgeslagen != QStringLiteral("99"));
        Open();
        ZetCel("stg_punten", 2, QStringLiteral("99"));
        m_dialogen->AntwoordNee();
        c<QPushButton>("btn_annuleren")->click();
        // After Nee the dialog stays open and the grid still shows the typed value.
        QVERIFY(m_dlg->isVisible());
        QCOMPARE(Tekst("stg_punten", 1, 1), QStringLiteral("99"));
        m_dialogen->AntwoordJa();
        c<QPushButton>("btn_annuleren")->click();
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(m_dialogen->Vragen(), (QStringList{"ALLE wijzigingen ongedaan maken?",
                                                    "ALLE wijzigingen ongedaan maken?"}));
        // After Ja, Systeem keeps the stored points, and the next opening shows them in the grid
        // again.
        QCOMPARE(QString::number(m_poule->Systeem.Punten[2]), opgeslagen);
        Open();
        QCOMPARE(Tekst("stg_punten", 1, 1), opgeslagen);
        m_dlg->close();
    }

    // Closing the window asks nothing. The live question text stays in Systeem, while the title,
    // which is only taken over at OK, keeps its default, and no file is written.
    void sluitknopHoudtAlleenDeVragen() {
        Open();
        c("edt_vraag8")->setText(QStringLiteral("Aantal uitvallers"));
        c("edt_titel")->setText(QStringLiteral("Niet bewaren"));
        m_dlg->close();
        QVERIFY(!m_dlg->isVisible());
        QVERIFY(m_dialogen->gebeurtenissen().empty());
        QCOMPARE(m_poule->Systeem.ExtraVragen[8].Omschrijving.str(),
                 std::string("Aantal uitvallers"));
        QCOMPARE(m_poule->Systeem.Titel.str(),
                 "Tour de France " + std::to_string(static_cast<int>(Vandaag().year())));
        QVERIFY(!std::filesystem::exists(SysBestand()));
    }

    void schrijffoutWordtGemeldWaardenBlijven() {
        // A file where the data folder should be: the folder cannot be made, the save fails.
        std::ofstream(m_map->pad() / "blok") << "x";
        Open();
        c("edt_titel")->setText(QStringLiteral("Nieuw"));
        c("edt_datamap")->setText(QStringLiteral("blok/sub"));
        c<QPushButton>("btn_ok")->click();
        // The dialog still closes as accepted. It shows one message naming Koersgok.Sys, and the
        // new values stay in Systeem, the data folder with its separator appended.
        QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        QVERIFY(m_dialogen->Meldingen()[0].contains(QStringLiteral("Koersgok.Sys")));
        QCOMPARE(m_poule->Systeem.Titel.str(), std::string("Nieuw"));
        QCOMPARE(m_poule->Systeem.DataMap.str(), std::string("blok/sub/"));
    }

    // Renders every tab to PNG when KOERSGOK_SCHERMEN names a folder; to look at, not tested.
    void schermafdrukken() {
        // Without the environment variable the slot is skipped, so normal runs write no images.
        const QByteArray map = qgetenv("KOERSGOK_SCHERMEN");
        if (map.isEmpty())
            QSKIP("KOERSGOK_SCHERMEN niet gezet");
        Open();
        auto* pgc = c<QTabWidget>("pgc_parameters");
        for (int i = 0; i < pgc->count(); ++i) {
            pgc->setCurrentIndex(i);
            // Lets the newly shown tab lay out and paint before the dialog is grabbed.
            QCoreApplication::processEvents();
            QVERIFY(m_dlg->grab().save(QString::fromLocal8Bit(map) + QStringLiteral("/") +
                                       pgc->widget(i)->objectName() + QStringLiteral(".png")));
        }
    }
};

// Creates the application object and runs every private slot in declaration order, each between
// init and cleanup.
QTEST_MAIN(ParametersTest)
#include "pool/datum.h"
#include "un_parameters_test.moc"
