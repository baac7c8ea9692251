// The mailbox and sending dialogs against real servers on 127.0.0.1: a dovecot mailbox and
// an SMTP server that keeps what it receives, both started and stopped by the tests.

#include "mailgame/postbus.h"
#include "mailgame/postbusmodel.h"
#include "mailgame/postwerker.h"
#include "mailgame/un_em_deelname.h"
#include "mailgame/un_emailproces.h"
#include "mailgame/un_sendemail.h"
#include "support/mailservers.h"
#include "support/modaal.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <type_traits>

#include "bericht_hulp.h"
#include "platform/mail/mailserver.h"
#include "platform/mail/mime.h"
#include "platform/tekst_qt.h"
#include "pool/reservekopie.h"

using namespace koersgok;
using koersgok::test::BijModaal;
using koersgok::test::ScriptedDialogen;
using koersgok::test::TijdelijkeMap;
namespace fs = std::filesystem;

namespace {

using koersgok::test::Control;

const std::string Wachtwoord = "Ge!heim-42"; // the test mailbox's password

std::string Deelname(const std::string& naam, const std::string& email,
                     const std::string& onderwerp = "KG:deelname") {
    return test::Bericht(onderwerp,
                         test::QpRegels(test::FormulierCodering(
                             {{"naam", naam}, {"email", email}, {"wielrenners", "46\n43"}})),
                         "\r\n", naam + " <" + email + ">");
}

std::string GewoneMail(const std::string& onderwerp) {
    return "From: buurman@example.org\r\nSubject: " + onderwerp + "\r\nMessage-ID: <" + onderwerp +
           "@example.org>\r\n\r\nHoi!\r\n";
}

// The longest a window may go without answering while a server holds its reply. A window
// that waits for the server misses it by the whole time the server holds (VastTijd), so the
// limit can be generous: the window thread still writes files (the mailbox's list, a
// backup), which takes its time on a busy disk, and the sanitizer build runs several times
// slower. How long the window really stays away is measured by bench/bench_postbus.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOERSGOK_MET_SANITIZER
#endif
#endif
#ifdef KOERSGOK_MET_SANITIZER
constexpr qint64 AntwoordGrensMs = 1000;
#else
constexpr qint64 AntwoordGrensMs = 500;
#endif
constexpr auto VastTijd = std::chrono::milliseconds(2500);

// The largest gap between the ticks of a 10 ms timer on the window thread, counted until
// the tick after genoeg is set (a gap that spans that moment counts).
class Hartslag {
public:
    explicit Hartslag(const std::atomic<bool>& genoeg) : m_genoeg(genoeg) {
        m_klok.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 gat = m_klok.restart();
            if (!m_klaar)
                m_grootste = std::max(m_grootste, gat);
            m_klaar = m_genoeg.load();
        });
        m_timer.start(10);
    }
    qint64 Grootste() const { return m_grootste; }

private:
    const std::atomic<bool>& m_genoeg;
    QTimer m_timer;
    QElapsedTimer m_klok;
    qint64 m_grootste = 0;
    bool m_klaar = false;
};

QStringList Rij(QTableView* t, int rij) {
    QStringList uit;
    for (int k = 0; k < t->model()->columnCount(); ++k)
        uit << t->model()->index(rij, k).data().toString();
    return uit;
}

} // namespace

class PostbusTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TijdelijkeMap> m_map;
    std::unique_ptr<Poule> m_pool;
    std::unique_ptr<ScriptedDialogen> m_dialogen;
    std::optional<testnaad::VervangTijdslimiet> m_tijdslimiet;

    void VulPoule(const test::Pop3Server* pop, const test::SmtpServer* smtp) {
        TSysteem& s = m_pool->Systeem;
        s.Titel = "Tour 2002";
        s.Organisatie = "Club";
        s.Emailadres = "poule@example.org";
        s.PopHost = pop ? pop->Host() : "";
        s.SmtpHost = smtp ? smtp->Host() : "";
        s.Gebruikersnaam = "organisator";
        s.Wachtwoord = Wachtwoord;
        s.EmailVerwerktMap = ".\\Verwerkt\\";
        s.RennersPerDeelnemer = 2;
        s.AantalReserves = 0;
        test::ZetPloeg(*m_pool, 1, "Rabobank");
        test::ZetRenner(*m_pool, 1, "Michael Boogerd", 1, "46");
        test::ZetRenner(*m_pool, 2, "Erik Dekker", 1, "43");
    }

    // Clicks a button of the mailbox window and waits until the mail work it started ends
    // (the work runs on a thread of its own).
    static void Klik(Tfrm_emailproces& dlg, const char* knop) {
        Control<QPushButton>(&dlg, knop)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dlg.Bezig(), 30000);
    }
    static void Ophalen(Tfrm_emailproces& dlg) { Klik(dlg, "btn_connect"); }

    // Waits until the mail worker has done everything asked of it (a QUIT after a window
    // closed) and its results have reached the windows.
    static void WachtOpPost() {
        QTRY_VERIFY_WITH_TIMEOUT(!Postwerker().Bezig(), 30000);
        QCoreApplication::processEvents();
    }
    // Clicks a button of the sending dialog and waits until the mail work it started ends.
    static void KlikZend(Tfrm_sendemail& dlg, const char* knop) {
        Control<QPushButton>(&dlg, knop)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dlg.Bezig(), 30000);
        WachtOpPost();
    }

    // Double-clicks a row of the list; a participation message opens the message dialog,
    // where actie runs before the dialog is closed.
    // Other mail opens the read-only message window (Tfrm_bericht).
    template <class T = Tfrm_em_deelname>
    void Dubbelklik(Tfrm_emailproces& dlg, int rij,
                    std::type_identity_t<std::function<void(T*)>> actie = nullptr) {
        bool gedaan = false;
        if (actie)
            BijModaal<T>(
                [&](T* d) {
                    actie(d);
                    gedaan = true;
                    d->accept();
                },
                15000);
        auto* lijst = Control<QTableView>(&dlg, "asg_overzicht");
        Q_EMIT lijst->doubleClicked(lijst->model()->index(rij, 0));
        if (actie)
            QTRY_VERIFY_WITH_TIMEOUT(gedaan, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!dlg.Bezig(), 15000);
    }

    // Verwerk, and the wait for its confirmation to come back from the mail worker.
    static void Verwerk(Tfrm_em_deelname* d, bool wissen) {
        Control<QCheckBox>(d, "chk_deletein")->setChecked(wissen);
        Control<QPushButton>(d, "btn_verwerking")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!d->Bezig(), 30000);
    }

    // Runs actie while both proxies hold every line, lets them go after VastTijd (the SMTP
    // proxy only when popBlijftVast: the POP3 one then keeps holding), waits until klaar and
    // checks that the window thread kept answering throughout.
    static void ZonderWachten(const char* wat, test::Pop3Vertrager& pop, test::Pop3Vertrager& smtp,
                              const std::function<void()>& actie,
                              const std::function<bool()>& klaar, bool popBlijftVast = false) {
        pop.Houd(true);
        smtp.Houd(true);
        std::atomic<bool> losgelaten{false};
        Hartslag hart(losgelaten);
        std::jthread los([&] { // joins also when a check below fails
            std::this_thread::sleep_for(VastTijd);
            smtp.Houd(false);
            if (!popBlijftVast)
                pop.Houd(false);
            losgelaten = true;
        });
        QElapsedTimer klok;
        klok.start();
        actie();
        const qint64 actieDuur = klok.elapsed();
        QTRY_VERIFY_WITH_TIMEOUT(losgelaten.load(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(klaar(), 30000);
        los.join();
        QVERIFY2(actieDuur < AntwoordGrensMs,
                 qPrintable(QStringLiteral("%1: de klik duurde %2 ms").arg(wat).arg(actieDuur)));
        QVERIFY2(hart.Grootste() < AntwoordGrensMs,
                 qPrintable(QStringLiteral("%1: het venster antwoordde %2 ms niet")
                                .arg(wat)
                                .arg(hart.Grootste())));
    }

    // What a participation message should enter: the name (Windows-1252) and the address.
    struct Verwacht {
        std::string naam;
        std::string email;
    };

    // Puts the messages into a dovecot mailbox, fetches them in the window and processes
    // each (without a confirmation); participant i+1 must be what verwacht[i] says, with the
    // riders 46 and 43.
    void VoerInUitPostbus(const std::vector<std::string>& berichten,
                          const std::vector<Verwacht>& verwacht) {
        QCOMPARE(berichten.size(), verwacht.size());
        test::Pop3Server pop;
        VulPoule(&pop, nullptr);
        for (const std::string& m : berichten)
            pop.ZetBericht(m);
        Tfrm_emailproces dlg(*m_pool);
        dlg.show();
        Ophalen(dlg);
        for (int i = 0; i < static_cast<int>(verwacht.size()); ++i) {
            const Verwacht& v = verwacht[i];
            Dubbelklik(dlg, i, [&](Tfrm_em_deelname* d) {
                QCOMPARE(Control<QLabel>(d, "lbl_deelnemer2")->text(), NaarQt(v.naam));
                QCOMPARE(Control<QLabel>(d, "lbl_email2")->text(), NaarQt(v.email));
                Control<QCheckBox>(d, "chk_bevestiging")->setChecked(false);
                Verwerk(d, false);
            });
            const TDeelnemer& deelnemer = m_pool->Deelnemers[i + 1];
            QCOMPARE(deelnemer.Naam, v.naam);
            QCOMPARE(deelnemer.Email, v.email);
            QCOMPARE(deelnemer.Renners[1], 1); // 46
            QCOMPARE(deelnemer.Renners[2], 2); // 43
        }
        dlg.accept();
        WachtOpPost();
        QVERIFY2(m_dialogen->Meldingen().isEmpty(), qPrintable(m_dialogen->Meldingen().join('\n')));
    }

private Q_SLOTS:
    void init() {
        m_map = std::make_unique<TijdelijkeMap>();
        m_pool = test::NieuwePoule(m_map->pad());
        m_pool->SleutelBestand = m_map->pad() / "sleutel";
        m_dialogen = std::make_unique<ScriptedDialogen>();
        m_tijdslimiet.emplace(std::chrono::seconds(10));
    }
    void cleanup() {
        WachtOpPost();
        m_tijdslimiet.reset();
        QVERIFY2(!m_dialogen->onverwacht(), "a question came that the test did not expect");
        QVERIFY2(!m_dialogen->ongebruikt(), "a queued answer was never asked for");
        for (const QString& m : m_dialogen->Meldingen())
            QVERIFY2(!m.contains(QString::fromStdString(Wachtwoord)), qPrintable(m));
        m_dialogen.reset();
        m_pool.reset();
        m_map.reset();
    }

    // The list of the window shows a listing in steps of StapRijen rows, one step per turn of
    // the event loop, and says when it is complete; a new listing or a deleted row in the
    // middle of the steps leaves a consistent model (checked by Qt's model tester).
    void deLijstVultZichInStappen() {
        PostbusGeheugen geheugen;
        std::vector<PostbusModel::Rij> rijen;
        const int aantal = 2 * PostbusModel::StapRijen + 50;
        for (int i = 1; i <= aantal; ++i) {
            const std::string uid = "u" + std::to_string(i);
            geheugen.NeemKopOp(uid, "afzender" + std::to_string(i), "Nieuws");
            rijen.push_back({i, uid, i != 2}); // the header of the second is not known yet
        }
        PostbusModel model(geheugen);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy gevuld(&model, &PostbusModel::Gevuld);
        QCOMPARE(model.rowCount(), 1); // an empty list shows one empty row
        QCOMPARE(model.Cel(0, PostbusModel::Nr), QString());

        model.Zet(rijen);
        QCOMPARE(model.rowCount(), PostbusModel::StapRijen);
        QVERIFY(!model.Volledig());
        QCOMPARE(model.Aantal(), aantal);
        QCOMPARE(model.index(0, PostbusModel::Afzender).data().toString(),
                 QStringLiteral("afzender1"));
        QCOMPARE(model.index(1, PostbusModel::Afzender).data().toString(), QString());
        QCOMPARE(model.index(1, PostbusModel::Nr).data().toString(), QStringLiteral("2"));
        QCOMPARE(model.index(0, PostbusModel::Naam).data().toString(),
                 QStringLiteral("Geen Koersgok-bericht"));
        // Rows not shown yet are kept and changed all the same.
        model.Verwijder(aantal - 1);
        QCOMPARE(model.RijVan("u" + std::to_string(aantal)), -1);
        QCOMPARE(model.RijVan("u7"), 6);
        QVERIFY(gevuld.isEmpty());
        QTRY_VERIFY(model.Volledig());
        QCOMPARE(model.rowCount(), aantal - 1);
        QCOMPARE(gevuld.size(), 1);
        model.Opgehaald(1);
        QCOMPARE(model.index(1, PostbusModel::Afzender).data().toString(),
                 QStringLiteral("afzender2"));
        model.Verwijder(0);
        QCOMPARE(model.index(0, PostbusModel::Nr).data().toString(), QStringLiteral("2"));

        // A new listing in the middle of the steps: the steps of the old one stop.
        model.Zet(rijen);
        model.Zet(std::vector<PostbusModel::Rij>(rijen.begin(), rijen.begin() + 3));
        QVERIFY(model.Volledig());
        QCoreApplication::processEvents();
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(gevuld.size(), 2);
        for (int i = 0; i < 3; ++i)
            model.Verwijder(0);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.Cel(0, PostbusModel::Nr), QString());
        model.Zet(rijen);
        model.Leeg();
        QCoreApplication::processEvents();
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(model.Volledig());
    }

    // From the mailbox to entered participants, their confirmations and the standings page.
    void vanPostbusTotBevestigdeDeelnemers() {
        test::Pop3Server pop;
        test::SmtpServer smtp;
        VulPoule(&pop, &smtp);
        pop.ZetBericht(GewoneMail("Hallo"));
        pop.ZetBericht(Deelname("Piet", "piet@example.org"));
        pop.ZetBericht(Deelname("Klaas", "klaas@example.org", "Re: kg:Deelname"));
        pop.ZetBericht(Deelname("Joop", "joop@example.org"));
        pop.ZetBericht("kapot\r\n\0\xff zonder kop of lichaam"); // a broken message

        Tfrm_emailproces dlg(*m_pool);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Email verwerken"));
        dlg.show();
        auto* lijst = Control<QTableView>(&dlg, "asg_overzicht");
        QCOMPARE(lijst->model()->rowCount(), 1);
        Ophalen(dlg);
        QVERIFY2(m_dialogen->Meldingen().isEmpty(), qPrintable(m_dialogen->Meldingen().join('\n')));
        QCOMPARE(Control<QLabel>(&dlg, "lbl_bericht1")->text(),
                 QStringLiteral("Er zijn in totaal 5 berichten aanwezig."));
        QCOMPARE(lijst->model()->rowCount(), 5);
        // From the headers only: the form's name and address are known once it was read.
        const QString geen = QStringLiteral("Geen Koersgok-bericht");
        QCOMPARE(Rij(lijst, 0), (QStringList{"1", "buurman@example.org", geen, geen, "Hallo", ""}));
        QCOMPARE(Rij(lijst, 1),
                 (QStringList{"2", "Piet <piet@example.org>", "", "", "KG:deelname", ""}));
        QCOMPARE(Rij(lijst, 2)[4], QStringLiteral("Re: kg:Deelname"));
        QCOMPARE(Rij(lijst, 4), (QStringList{"5", "", geen, geen, "", ""}));

        // No participation message: shown as it arrived, nothing else changes.
        Dubbelklik<Tfrm_bericht>(dlg, 0, [](Tfrm_bericht* d) {
            QCOMPARE(Control<QLabel>(d, "lbl_onderwerp2")->text(), QStringLiteral("Hallo"));
            QCOMPARE(Control<QPlainTextEdit>(d, "mem_bericht")->toPlainText(),
                     QStringLiteral("Hoi!"));
        });
        QCOMPARE(Control<QLabel>(&dlg, "lbl_bericht1")->text(), QStringLiteral("1=Hallo"));
        QCOMPARE(Rij(lijst, 0), (QStringList{"1", "buurman@example.org", geen, geen, "Hallo", ""}));

        Dubbelklik(dlg, 1, [](Tfrm_em_deelname* d) {
            QCOMPARE(Control<QLabel>(d, "lbl_deelnemer2")->text(), QStringLiteral("Piet"));
            QVERIFY(Control<QCheckBox>(d, "chk_deletein")->isEnabled());
            Verwerk(d, true);
        });
        // Not listed again: Piet's row is gone, the others keep the numbers of the session.
        QCOMPARE(lijst->model()->rowCount(), 4);
        QCOMPARE(Rij(lijst, 1)[0], QStringLiteral("3"));
        Dubbelklik(dlg, 1, [](Tfrm_em_deelname* d) { Verwerk(d, false); });
        QCOMPARE(Rij(lijst, 1), (QStringList{"3", "Klaas <klaas@example.org>", "Klaas",
                                             "klaas@example.org", "Re: kg:Deelname", "verwerkt"}));
        QCOMPARE(Rij(lijst, 2)[0], QStringLiteral("4"));
        // Joop is analysed only, twice: nothing changes.
        Dubbelklik(dlg, 2, [](Tfrm_em_deelname* d) {
            Control<QPushButton>(d, "btn_analyse")->click();
            Control<QPushButton>(d, "btn_analyse")->click();
        });
        dlg.accept();
        WachtOpPost();
        QVERIFY2(m_dialogen->Meldingen().isEmpty(), qPrintable(m_dialogen->Meldingen().join('\n')));

        QCOMPARE(m_pool->Deelnemers[1].Naam, "Piet");
        QCOMPARE(m_pool->Deelnemers[2].Naam, "Klaas");
        QVERIFY(!Bezet(m_pool->Deelnemers[3]));
        QVERIFY(fs::exists(m_map->pad() / "Verwerkt" / "Klaas.txt"));
        const auto over = pop.Berichten();
        QCOMPARE(over.size(), std::size_t{4});
        QCOMPARE(over[0], GewoneMail("Hallo"));
        QVERIFY(over[1].find("Klaas") != std::string::npos);
        QVERIFY(over[2].find("Joop") != std::string::npos);
        const auto post = smtp.Berichten();
        QCOMPARE(post.size(), std::size_t{2});
        QVERIFY(
            post[0].starts_with("X-MailFrom: poule@example.org\r\nX-RcptTo: piet@example.org\r\n"));
        QVERIFY(post[1].starts_with(
            "X-MailFrom: poule@example.org\r\nX-RcptTo: klaas@example.org\r\n"));
        for (const std::string& m : post) {
            QVERIFY(m.find("Jouw deelname aan het Tourspel is verwerkt.") != std::string::npos);
            QVERIFY(m.find(Wachtwoord) == std::string::npos);
        }

        // The standings page to both participants.
        std::ofstream(m_map->pad() / "stand.htm") << "<html>stand</html>";
        Tfrm_sendemail zend(*m_pool);
        zend.show();
        KlikZend(zend, "btn_connect");
        Control<QPushButton>(&zend, "btn_alle")->click();
        m_dialogen->AntwoordOpen({QString::fromStdString((m_map->pad() / "stand.htm").string())});
        Control<QToolButton>(&zend, "btn_bijlagen")->click();
        KlikZend(zend, "btn_send");
        QCOMPARE(smtp.Berichten().size(), std::size_t{3});
        const std::string stand = smtp.Berichten()[2];
        QVERIFY(stand.starts_with("X-MailFrom: poule@example.org\r\nX-RcptTo: piet@example.org, "
                                  "klaas@example.org\r\n"));
        const auto delen = BerichtDelen(stand);
        QCOMPARE(delen.size(), std::size_t{2});
        QCOMPARE(delen[1].naamUtf8, std::string("stand.htm"));
        QCOMPARE(delen[1].inhoud, std::string("<html>stand</html>"));
    }

    // A message is deleted only after its participant was stored.
    void eenMislukteVerwerkingWistNiets() {
        test::Pop3Server pop;
        VulPoule(&pop, nullptr);
        m_pool->Systeem.SmtpHost = "smtp://127.0.0.1:" + std::to_string(test::VrijePoort());
        pop.ZetBericht(Deelname("Piet", "piet@example.org"));
        Tfrm_emailproces dlg(*m_pool);
        dlg.show();
        Ophalen(dlg);
        Dubbelklik(dlg, 0, [](Tfrm_em_deelname* d) { Verwerk(d, true); });
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        QVERIFY(m_dialogen->Meldingen()[0].contains(
            QStringLiteral("De bevestiging is niet verstuurd")));
        QVERIFY2(m_dialogen->Meldingen()[0].contains(
                     QString::fromStdString(m_pool->Systeem.SmtpHost.str())),
                 qPrintable(m_dialogen->Meldingen()[0]));
        QCOMPARE(Control<QTableView>(&dlg, "asg_overzicht")->model()->rowCount(), 1);
        QCOMPARE(Rij(Control<QTableView>(&dlg, "asg_overzicht"), 0)[2], QStringLiteral("Piet"));
        QCOMPARE(Rij(Control<QTableView>(&dlg, "asg_overzicht"), 0)[5], QString());
        dlg.accept();
        WachtOpPost();
        QCOMPARE(pop.Berichten().size(), std::size_t{1});
        QVERIFY(!Bezet(m_pool->Deelnemers[1]));
    }

    // "Verwerk alle nieuwe" makes a backup of the pool before it enters anybody.
    void verwerkAlleNieuweMaaktEerstEenReservekopie() {
        test::Pop3Server pop;
        test::SmtpServer smtp;
        VulPoule(&pop, &smtp);
        QVERIFY(!SchrijfSysteem(*m_pool));
        QVERIFY(!SchrijfWielrenners(*m_pool));
        pop.ZetBericht(Deelname("Piet", "piet@example.org"));

        Tfrm_emailproces dlg(*m_pool);
        dlg.show();
        Ophalen(dlg);
        Klik(dlg, "btn_verwerkalle");
        QCOMPARE(m_pool->Deelnemers[1].Naam, "Piet");
        const auto kopieen = Reservekopieen(*m_pool);
        QCOMPARE(kopieen.size(), std::size_t{1});
        QCOMPARE(kopieen[0].aanleiding, std::string("Voor verwerken e-mail"));
        QCOMPARE(kopieen[0].deelnemers, 0);
        QVERIFY(!fs::exists(kopieen[0].map / "Koersgok.Gok"));
        QVERIFY(m_dialogen->Meldingen().last().startsWith(QStringLiteral("Verwerkt: 1")));
        dlg.accept();
        WachtOpPost();
    }

    // Both servers hold every reply for a while during each mail operation of the windows:
    // the listing, opening a message, entering one with its confirmation and deletion,
    // "Verwerk alle nieuwe" and "Email verzenden". The window answers throughout, and closing
    // a window never waits: a DELE the server never confirmed is sent again at the next
    // listing, and until then the message is not listed.
    void geenVensterWachtOpDeServer() {
        test::Pop3Server pop(test::Beveiliging::Onversleuteld);
        test::SmtpServer smtp({}, test::Beveiliging::Onversleuteld);
        auto popTussen = std::make_unique<test::Pop3Vertrager>(pop.Poort(), 0);
        test::Pop3Vertrager smtpTussen(smtp.Poort(), 0);
        VulPoule(&pop, &smtp);
        m_pool->Systeem.PopHost = popTussen->Host();
        m_pool->Systeem.SmtpHost = "smtp+plain://127.0.0.1:" + std::to_string(smtpTussen.Poort());
        pop.ZetBericht(Deelname("Piet", "piet@example.org"));
        pop.ZetBericht(Deelname("Klaas", "klaas@example.org"));
        pop.ZetBericht(Deelname("Joop", "joop@example.org"));
        auto* dlg = new Tfrm_emailproces(*m_pool);
        std::unique_ptr<Tfrm_emailproces> eigen(dlg);
        dlg->show();
        auto* lijst = Control<QTableView>(dlg, "asg_overzicht");

        m_dialogen->AntwoordJa(); // no TLS behind the proxy: the warning, once per host
        ZonderWachten(
            "ophalen", *popTussen, smtpTussen,
            [&] { Control<QPushButton>(dlg, "btn_connect")->click(); },
            [&] { return !dlg->Bezig(); });
        QCOMPARE(lijst->model()->rowCount(), 3);

        // Piet: opened while the mailbox holds, entered with its confirmation while both
        // hold; the DELE afterwards stays held while both windows close.
        bool gedaan = false;
        BijModaal<Tfrm_em_deelname>(
            [&](Tfrm_em_deelname* d) {
                Control<QCheckBox>(d, "chk_deletein")->setChecked(true);
                m_dialogen->AntwoordJa(); // the warning for the SMTP host
                ZonderWachten(
                    "verwerken", *popTussen, smtpTussen,
                    [&] { Control<QPushButton>(d, "btn_verwerking")->click(); },
                    [&] { return !d->Bezig(); }, true);
                QElapsedTimer klok;
                klok.start();
                d->accept();
                QVERIFY(klok.elapsed() < AntwoordGrensMs);
                gedaan = true;
            },
            15000);
        ZonderWachten(
            "openen", *popTussen, smtpTussen,
            [&] { Q_EMIT lijst->doubleClicked(lijst->model()->index(0, 0)); },
            [&] { return gedaan; });
        QCOMPARE(m_pool->Deelnemers[1].Naam, "Piet");
        QCOMPARE(smtp.Berichten().size(), std::size_t{1});
        QCOMPARE(lijst->model()->rowCount(), 2); // gone from the list at once
        {
            QElapsedTimer klok;
            klok.start();
            dlg->accept(); // DELE and QUIT held: left to the worker
            QVERIFY(klok.elapsed() < AntwoordGrensMs);
        }
        const int poort = popTussen->Poort();
        popTussen.reset(); // the line goes down: the server never saw the DELE
        WachtOpPost();
        QCOMPARE(pop.Berichten().size(), std::size_t{3});

        // The next listing deletes it again and does not list it.
        popTussen = std::make_unique<test::Pop3Vertrager>(pop.Poort(), 0, poort);
        dlg->show();
        Ophalen(*dlg);
        QCOMPARE(lijst->model()->rowCount(), 2);
        QCOMPARE(Rij(lijst, 0)[2], QString());
        QCOMPARE(Rij(lijst, 0)[0], QStringLiteral("2"));
        const auto opdrachten = popTussen->Opdrachten();
        QVERIFY(std::find(opdrachten.begin(), opdrachten.end(), "DELE 1") != opdrachten.end());

        // "Verwerk alle nieuwe": fetching and confirming, both held.
        m_dialogen->Wis();
        ZonderWachten(
            "verwerk alle nieuwe", *popTussen, smtpTussen,
            [&] { Control<QPushButton>(dlg, "btn_verwerkalle")->click(); },
            [&] { return !dlg->Bezig(); });
        QVERIFY2(m_dialogen->Meldingen().size() == 1 &&
                     m_dialogen->Meldingen()[0].startsWith(QStringLiteral("Verwerkt: 2")),
                 qPrintable(m_dialogen->Meldingen().join('\n')));
        QCOMPARE(m_pool->Deelnemers[3].Naam, "Joop");
        ZonderWachten(
            "postbus sluiten", *popTussen, smtpTussen, [&] { dlg->accept(); }, [] { return true; });
        WachtOpPost();
        QCOMPARE(pop.Berichten().size(), std::size_t{2}); // Piet's message gone at the QUIT

        // "Email verzenden": connecting and sending while the server holds, closing as well.
        Tfrm_sendemail zend(*m_pool);
        zend.show();
        Control<QPushButton>(&zend, "btn_alle")->click();
        auto* verbinden = Control<QPushButton>(&zend, "btn_connect");
        ZonderWachten(
            "verbinden", *popTussen, smtpTussen, [&] { verbinden->click(); },
            [&] { return !zend.Bezig(); });
        QCOMPARE(test::Zichtbaar(verbinden->text()), QStringLiteral("Verbreken"));
        ZonderWachten(
            "versturen", *popTussen, smtpTussen,
            [&] { Control<QPushButton>(&zend, "btn_send")->click(); },
            [&] { return !zend.Bezig(); });
        QCOMPARE(smtp.Berichten().size(), std::size_t{4});
        ZonderWachten(
            "verzenden sluiten", *popTussen, smtpTussen,
            [&] {
                verbinden->click();
                zend.accept();
            },
            [] { return true; });
        QVERIFY(m_dialogen->Meldingen().size() == 1);
    }

    void eenLegePostbus() {
        test::Pop3Server pop;
        VulPoule(&pop, nullptr);
        Tfrm_emailproces dlg(*m_pool);
        dlg.show();
        Ophalen(dlg);
        QCOMPARE(Control<QLabel>(&dlg, "lbl_bericht1")->text(),
                 QStringLiteral("Er zijn op dit moment geen berichten in de postbus"));
        QCOMPARE(Control<QTableView>(&dlg, "asg_overzicht")->model()->rowCount(), 1);
    }

    // Each fault: a message naming the server and the reason, an empty list, and the dialog
    // works again once the cause is gone.
    void storingenBijHetOphalen() {
        test::Pop3Server pop;
        VulPoule(&pop, nullptr);
        pop.ZetBericht(GewoneMail("Hallo"));
        Tfrm_emailproces dlg(*m_pool);
        dlg.show();
        auto* lijst = Control<QTableView>(&dlg, "asg_overzicht");
        auto ophalen = [&](const std::string& host, const std::string& wachtwoord,
                           const QString& reden) {
            m_dialogen->Wis();
            m_pool->Systeem.PopHost = host;
            m_pool->Systeem.Wachtwoord = wachtwoord;
            Ophalen(dlg);
            QCOMPARE(m_dialogen->Meldingen().size(), 1);
            const QString melding = m_dialogen->Meldingen()[0];
            QVERIFY2(melding.contains(reden), qPrintable(melding));
            QVERIFY2(melding.contains(QString::fromStdString(host)), qPrintable(melding));
            QVERIFY(!melding.contains(QString::fromStdString(wachtwoord)));
            QCOMPARE(lijst->model()->rowCount(), 1);
            QVERIFY(Rij(lijst, 0).join(QString()).isEmpty());
        };
        ophalen(pop.Host(), "verkeerd-" + Wachtwoord, QStringLiteral("Aanmelden geweigerd"));
        ophalen("bestaat-niet.invalid", Wachtwoord, QStringLiteral("onbekend"));
        {
            // A server without TLS: only with the plain spelling, after the warning.
            test::SlechteServer breekt(test::SlechteServer::Soort::Pop3Breekt);
            const std::string poort = "127.0.0.1:" + std::to_string(breekt.Poort());
            ophalen("pop3://" + poort, Wachtwoord, QStringLiteral("geen beveiligde verbinding"));
            // "Nee" to the warning: nothing happens.
            m_dialogen->Wis();
            m_pool->Systeem.PopHost = "pop3+plain://" + poort;
            m_dialogen->AntwoordNee();
            Ophalen(dlg);
            QCOMPARE(m_dialogen->Vragen().size(), 1);
            QVERIFY(m_dialogen->Vragen()[0].contains(QStringLiteral("niet versleuteld")));
            QVERIFY(m_dialogen->Meldingen().isEmpty());
            // "Ja": it connects, and is not asked again for that server.
            m_dialogen->AntwoordJa();
            Ophalen(dlg);
            QCOMPARE(m_dialogen->Vragen().size(), 2);
            QCOMPARE(m_dialogen->Meldingen().size(), 1);
            QVERIFY(m_dialogen->Meldingen()[0].contains(QStringLiteral("verbroken")));
            ophalen("pop3+plain://" + poort, Wachtwoord, QStringLiteral("verbroken"));
            QVERIFY(m_dialogen->Vragen().isEmpty());
        }
        {
            testnaad::VervangTijdslimiet kort(std::chrono::seconds(1));
            test::SlechteServer stil(test::SlechteServer::Soort::Stil);
            ophalen("127.0.0.1:" + std::to_string(stil.Poort()), Wachtwoord,
                    QStringLiteral("niet binnen de tijd"));
        }
        m_dialogen->Wis();
        m_pool->Systeem.PopHost = pop.Host();
        Ophalen(dlg);
        QVERIFY(m_dialogen->Meldingen().isEmpty());
        QCOMPARE(Rij(lijst, 0)[4], QStringLiteral("Hallo"));
        const std::string host = pop.Host();
        pop.Stop();
        ophalen(host, Wachtwoord, QStringLiteral("Kan geen verbinding maken"));
    }

    // The list from the headers only; what was seen is remembered in the pool folder, so a
    // second Ophalen (also in a new window, after a restart) fetches new headers only, and
    // opening a message fetches that one message and nothing else.
    void eenTweedeOphalenHaaltAlleenNieuweKoppen() {
        test::Pop3Server pop;
        test::Pop3Vertrager tussen(pop.Poort(), 0);
        VulPoule(&pop, nullptr);
        m_pool->Systeem.PopHost = tussen.Host();
        m_dialogen->AntwoordJa(); // the proxy speaks without TLS: the warning, once per host
        const auto tel = [&](std::string_view woord) {
            int n = 0;
            for (const std::string& o : tussen.Opdrachten())
                n += o.starts_with(woord);
            return n;
        };
        pop.ZetBericht(GewoneMail("Hallo"));
        pop.ZetBericht(Deelname("Piet", "piet@example.org"));
        {
            Tfrm_emailproces dlg(*m_pool);
            dlg.show();
            Ophalen(dlg);
            QCOMPARE(tel("TOP"), 2);
            QCOMPARE(tel("RETR"), 0);
            // Opening: one RETR, no listing again.
            const auto voor = tussen.Opdrachten().size();
            Dubbelklik(dlg, 1, [](Tfrm_em_deelname*) {});
            QCOMPARE(tussen.Opdrachten().size(), voor + 1);
            QCOMPARE(tussen.Opdrachten().back(), std::string("RETR 2"));
            QCOMPARE(Rij(Control<QTableView>(&dlg, "asg_overzicht"), 1)[2], QStringLiteral("Piet"));
            pop.ZetBericht(Deelname("Klaas", "klaas@example.org"));
            Ophalen(dlg);
            QCOMPARE(tel("TOP"), 3);
            QCOMPARE(tel("TOP 3 0"), 1);
            dlg.accept();
            WachtOpPost();
        }
        const fs::path geheugen = PostbusGeheugen::Bestand(*m_pool);
        QVERIFY(fs::exists(geheugen));
        QCOMPARE(fs::status(geheugen).permissions() & fs::perms::all,
                 fs::perms::owner_read | fs::perms::owner_write);
        pop.ZetBericht(GewoneMail("Nieuw"));
        Tfrm_emailproces later(*m_pool);
        later.show();
        Ophalen(later);
        QCOMPARE(tel("TOP"), 4);
        auto* lijst = Control<QTableView>(&later, "asg_overzicht");
        QCOMPARE(lijst->model()->rowCount(), 4);
        QCOMPARE(Rij(lijst, 1)[2], QStringLiteral("Piet")); // read before: remembered
        QCOMPARE(Rij(lijst, 2)[1], QStringLiteral("Klaas <klaas@example.org>"));
        QCOMPARE(Rij(lijst, 3)[4], QStringLiteral("Nieuw"));
        QCOMPARE(Control<QLabel>(&later, "lbl_bericht1")->text(),
                 QStringLiteral("Er zijn in totaal 4 berichten aanwezig."));
    }

    // Afbreken while a slow server lists: the listing stops soon, what came stays listed,
    // and the next Ophalen goes on where it stopped.
    void afbrekenTijdensHetOphalen() {
        test::Pop3Server pop;
        test::Pop3Vertrager tussen(pop.Poort(), 100);
        VulPoule(&pop, nullptr);
        m_pool->Systeem.PopHost = tussen.Host();
        m_dialogen->AntwoordJa(); // the warning about a connection without TLS
        const int aantal = 40;
        for (int i = 1; i <= aantal; ++i)
            pop.ZetBericht(GewoneMail("Bericht" + std::to_string(i)));
        Tfrm_emailproces dlg(*m_pool);
        dlg.show();
        auto* status = Control<QLabel>(&dlg, "lbl_bericht1");
        auto* afbreken = Control<QPushButton>(&dlg, "btn_afbreken");
        QVERIFY(!afbreken->isEnabled());
        Control<QPushButton>(&dlg, "btn_connect")->click();
        QVERIFY(dlg.Bezig());
        QVERIFY(afbreken->isEnabled());
        QVERIFY(!Control<QPushButton>(&dlg, "btn_connect")->isEnabled());
        // The window keeps working meanwhile: the list fills and the count goes up.
        QTRY_VERIFY_WITH_TIMEOUT(status->text().startsWith(QStringLiteral("Ophalen: 3 van 40")),
                                 20000);
        afbreken->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dlg.Bezig(), 10000);
        QVERIFY2(status->text().startsWith(QStringLiteral("Afgebroken: ")),
                 qPrintable(status->text()));
        QVERIFY(status->text().contains(QStringLiteral("van 40 berichten opgehaald")));
        auto* lijst = Control<QTableView>(&dlg, "asg_overzicht");
        const int gehaald = lijst->model()->rowCount();
        QVERIFY2(gehaald >= 3 && gehaald < aantal, qPrintable(QString::number(gehaald)));
        QCOMPARE(Rij(lijst, 0)[4], QStringLiteral("Bericht1"));
        QVERIFY(m_dialogen->Meldingen().isEmpty());
        Ophalen(dlg);
        QCOMPARE(lijst->model()->rowCount(), aantal);
        QCOMPARE(Rij(lijst, aantal - 1)[4], QStringLiteral("Bericht40"));
        int tops = 0;
        for (const std::string& o : tussen.Opdrachten())
            tops += o.starts_with("TOP");
        QVERIFY2(tops <= aantal + 1, qPrintable(QString::number(tops))); // at most one again
    }

    // Wis bericht deletes any message after a question: other mail, a duplicate, one that was
    // processed. "Nee" deletes nothing; the server carries it out when the session ends.
    // Any message can be read as it arrived: its decoded text, and its source on request;
    // what it holds is never taken as markup.
    void andereBerichtenTonen() {
        test::Pop3Server pop;
        VulPoule(&pop, nullptr);
        pop.ZetBericht("From: <b>Jan</b> <jan@example.org>\r\nSubject: <i>Vraag</i>\r\n"
                       "Content-Type: text/plain; charset=iso-8859-1\r\n"
                       "Content-Transfer-Encoding: 8bit\r\n\r\nDag Zo\xeb,\r\n<b>mag ik "
                       "nog meedoen?</b>\r\n");
        const char kapot[] = "kapot\r\n\0\xff zonder kop of lichaam";
        pop.ZetBericht(std::string(kapot, sizeof kapot - 1));
        pop.ZetBericht(Deelname("Piet", "piet@example.org"));
        Tfrm_emailproces dlg(*m_pool);
        dlg.show();
        Ophalen(dlg);
        Dubbelklik<Tfrm_bericht>(dlg, 0, [](Tfrm_bericht* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Bericht tonen"));
            for (const char* naam : {"lbl_afzender2", "lbl_onderwerp2"})
                QCOMPARE(Control<QLabel>(d, naam)->textFormat(), Qt::PlainText);
            QCOMPARE(Control<QLabel>(d, "lbl_onderwerp2")->text(), QStringLiteral("<i>Vraag</i>"));
            QVERIFY(Control<QLabel>(d, "lbl_afzender2")
                        ->text()
                        .startsWith(QStringLiteral("<b>Jan</b>")));
            auto* inhoud = Control<QPlainTextEdit>(d, "mem_bericht");
            QVERIFY(inhoud->isReadOnly());
            QCOMPARE(inhoud->toPlainText(),
                     QStringLiteral("Dag Zo\u00eb,\n<b>mag ik nog meedoen?</b>"));
            auto* bron = Control<QCheckBox>(d, "chk_bron");
            QCOMPARE(test::Zichtbaar(bron->text()), QStringLiteral("Bron tonen"));
            bron->setChecked(true);
            QVERIFY(inhoud->toPlainText().startsWith(QStringLiteral("From: <b>Jan</b>")));
            QVERIFY(inhoud->toPlainText().contains(QStringLiteral("Content-Transfer-Encoding")));
            QVERIFY(inhoud->toPlainText().contains(QStringLiteral("Dag Zo\u00eb,")));
            bron->setChecked(false);
            QCOMPARE(inhoud->toPlainText(),
                     QStringLiteral("Dag Zo\u00eb,\n<b>mag ik nog meedoen?</b>"));
        });
        // A message without header or text still opens; its source shows every byte.
        Dubbelklik<Tfrm_bericht>(dlg, 1, [](Tfrm_bericht* d) {
            Control<QCheckBox>(d, "chk_bron")->setChecked(true);
            const QString bron = Control<QPlainTextEdit>(d, "mem_bericht")->toPlainText();
            QVERIFY2(bron.startsWith(QStringLiteral("kapot")), qPrintable(bron));
            QVERIFY2(bron.contains(QStringLiteral("\ufffd\u00ff zonder kop")), qPrintable(bron));
        });
        // The participation dialog shows its message the same way.
        Dubbelklik(dlg, 2, [](Tfrm_em_deelname* d) {
            bool gezien = false;
            BijModaal<Tfrm_bericht>([&](Tfrm_bericht* t) {
                gezien = true;
                QVERIFY(Control<QPlainTextEdit>(t, "mem_bericht")
                            ->toPlainText()
                            .contains(QStringLiteral("naam=Piet")));
                t->accept();
            });
            Control<QPushButton>(d, "btn_tonen")->click();
            QVERIFY(gezien);
        });
        dlg.accept();
        WachtOpPost();
        QVERIFY(m_dialogen->Meldingen().isEmpty());
        QCOMPARE(pop.Berichten().size(), std::size_t(3)); // only looked at
    }

    // A mail program composes the form post as typed, plain 7-bit text, and sends it through
    // the SMTP server into the mailbox; the window reads name, address and riders from it.
    void eenBerichtVanEenMailprogramma() {
        test::SmtpServer smtp({}, test::Beveiliging::Onversleuteld);
        const struct {
            const char* wat;
            const char* tekst;
            const char* naam;
            const char* email;
        } gevallen[] = {
            {"key=value lines", "naam=Piet Jansen\nemail=piet@example.org\nwielrenners=46\n43\n",
             "Piet Jansen", "piet@example.org"},
            {"one encoded line",
             "naam=Klaas+de+Vries&email=klaas%40example.org&wielrenners=46%0D%0A43\n\n-- \nKlaas\n",
             "Klaas de Vries", "klaas@example.org"},
        };
        const fs::path thuis = m_map->pad() / "thuis";
        fs::create_directories(thuis);
        for (const auto& g : gevallen) {
            const fs::path tekst = thuis / "tekst.txt";
            std::ofstream(tekst, std::ios::binary) << g.tekst;
            // A private home and no configuration files: only what is given here counts.
            QProcess snail;
            QProcessEnvironment omgeving;
            omgeving.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
            omgeving.insert(QStringLiteral("HOME"), QString::fromStdString(thuis.string()));
            omgeving.insert(QStringLiteral("MAILRC"), QStringLiteral("/dev/null"));
            omgeving.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
            snail.setProcessEnvironment(omgeving);
            snail.setStandardInputFile(QString::fromStdString(tekst.string()));
            snail.start(QStringLiteral("/usr/bin/s-nail"),
                        {"-n", "-#", "-S", "v15-compat", "-S",
                         "mta=smtp://127.0.0.1:" + QString::number(smtp.Poort()), "-S",
                         "smtp-auth=none", "-S", "nosave", "-S",
                         "DEAD=" + QString::fromStdString((thuis / "dead.letter").string()), "-S",
                         "from=" + QString::fromUtf8(g.naam) + " <" + g.email + ">", "-s",
                         "KG:deelname", "poule@example.org"});
            QVERIFY2(snail.waitForFinished(30000), g.wat);
            QVERIFY2(snail.exitStatus() == QProcess::NormalExit && snail.exitCode() == 0,
                     qPrintable(QString::fromUtf8(snail.readAllStandardError())));
        }
        const std::vector<std::string> verzonden = smtp.Berichten();
        QCOMPARE(verzonden.size(), std::size(gevallen));
        std::vector<Verwacht> verwacht;
        for (const auto& g : gevallen)
            verwacht.push_back({g.naam, g.email});
        for (const std::string& m : verzonden)
            QVERIFY2(m.find("User-Agent: s-nail") != std::string::npos, m.c_str());
        VoerInUitPostbus(verzonden, verwacht);
    }

    // Messages in the shapes mail software sends, made with Python's email library: base64,
    // 8bit Latin-1, HTML only, multipart/alternative, an attachment, LF-only breaks with a
    // signature.
    void berichtenVanPythonsEmailBibliotheek() {
        const fs::path map = m_map->pad() / "vormen";
        fs::create_directories(map);
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QFINDTESTDATA("berichtvormen.py"), QString::fromStdString(map.string())});
        QVERIFY(python.waitForFinished(30000));
        QVERIFY2(python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0,
                 qPrintable(QString::fromUtf8(python.readAllStandardError())));
        const std::vector<Verwacht> verwacht = {{"Zo\xeb \xd8"
                                                 "deg\xe5rd",
                                                 "zoe@example.org"},
                                                {"Ren\xe9 M\xfcller", "rene@example.org"},
                                                {"Jan Smit", "jan@example.org"},
                                                {"Els de Wit", "els@example.org"},
                                                {"Bas Boer", "bas@example.org"},
                                                {"Tom Berg", "tom@example.org"}};
        std::vector<std::string> berichten;
        for (std::size_t i = 0; i < verwacht.size(); ++i) {
            std::ifstream in(map / (std::to_string(i) + ".eml"), std::ios::binary);
            QVERIFY(in);
            berichten.emplace_back(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
        }
        VoerInUitPostbus(berichten, verwacht);
    }

    void wisElkBericht() {
        test::Pop3Server pop;
        test::SmtpServer smtp;
        VulPoule(&pop, &smtp);
        pop.ZetBericht(GewoneMail("Reclame"));
        pop.ZetBericht(Deelname("Piet", "piet@example.org"));
        pop.ZetBericht(Deelname("Piet", "piet@example.org")); // sent twice
        pop.ZetBericht(GewoneMail("Blijft"));
        Tfrm_emailproces dlg(*m_pool);
        dlg.show();
        Ophalen(dlg);
        auto* lijst = Control<QTableView>(&dlg, "asg_overzicht");
        Dubbelklik(dlg, 1, [](Tfrm_em_deelname* d) { Verwerk(d, false); });
        QCOMPARE(Rij(lijst, 1)[5], QStringLiteral("verwerkt"));
        const auto wis = [&](int rij, bool ja) {
            lijst->selectRow(rij);
            ja ? m_dialogen->AntwoordJa() : m_dialogen->AntwoordNee();
            Klik(dlg, "btn_wis");
        };
        wis(3, false); // Blijft
        QCOMPARE(lijst->model()->rowCount(), 4);
        wis(0, true); // other mail
        wis(0, true); // the processed one
        wis(0, true); // its duplicate
        QCOMPARE(lijst->model()->rowCount(), 1);
        QCOMPARE(Rij(lijst, 0)[4], QStringLiteral("Blijft"));
        const QStringList vragen = m_dialogen->Vragen();
        QCOMPARE(vragen.size(), 4);
        QCOMPARE(vragen[1], QStringLiteral("Bericht 1 (\"Reclame\" van buurman@example.org) uit "
                                           "de postbus wissen?"));
        QVERIFY(m_dialogen->gebeurtenissen().back().standaardNee);
        QCOMPARE(Control<QLabel>(&dlg, "lbl_bericht1")->text(),
                 QStringLiteral("Bericht 3 is gewist."));
        dlg.accept();
        WachtOpPost();
        QCOMPARE(pop.Berichten(), std::vector<std::string>{GewoneMail("Blijft")});
        QCOMPARE(m_pool->Deelnemers[1].Naam, "Piet");
        QVERIFY(!Bezet(m_pool->Deelnemers[2]));
    }

    // Verwerk alle nieuwe: every new participation message entered with its confirmation and
    // file; the ones that need a decision stay for the organiser, listed in the summary.
    void verwerkAlleNieuwe() {
        test::Pop3Server pop;
        test::SmtpServer smtp;
        VulPoule(&pop, &smtp);
        test::ZetDeelnemer(*m_pool, 1, "Klaas", {1});
        pop.ZetBericht(Deelname("Anna", "anna@example.org"));
        pop.ZetBericht(GewoneMail("Hallo"));
        pop.ZetBericht(Deelname("Klaas", "klaas2@example.org")); // the name is taken
        pop.ZetBericht(Deelname("Joop", "joop at example.org"));
        pop.ZetBericht(Deelname("", "leeg@example.org"));
        pop.ZetBericht(Deelname("Piet", "piet@example.org"));
        Tfrm_emailproces dlg(*m_pool);
        dlg.show();
        Ophalen(dlg);
        Klik(dlg, "btn_verwerkalle");
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        const QString samenvatting = m_dialogen->Meldingen()[0];
        QVERIFY2(samenvatting.startsWith(QStringLiteral("Verwerkt: 2 deelnemer(s).\nTe "
                                                        "beoordelen (3, dubbelklik")),
                 qPrintable(samenvatting));
        QVERIFY(samenvatting.contains(QStringLiteral("Nr 3, Klaas: er is al een deelnemer met "
                                                     "die naam")));
        QVERIFY(samenvatting.contains(QStringLiteral("Nr 4, Joop: ongeldig e-mailadres")));
        QVERIFY(samenvatting.contains(QStringLiteral("Nr 5, buurman@example.org: geen naam")) ||
                samenvatting.contains(QStringLiteral("Nr 5, <leeg@example.org>: geen naam")));
        QCOMPARE(m_pool->Deelnemers[1].Naam, "Klaas");
        QCOMPARE(m_pool->Deelnemers[1].Renners[1], 1);
        QCOMPARE(m_pool->Deelnemers[2].Naam, "Anna");
        QCOMPARE(m_pool->Deelnemers[3].Naam, "Piet");
        QVERIFY(!Bezet(m_pool->Deelnemers[4]));
        const auto post = smtp.Berichten();
        QCOMPARE(post.size(), std::size_t{2});
        QVERIFY(post[0].find("X-RcptTo: anna@example.org\r\n") != std::string::npos);
        QVERIFY(post[1].find("X-RcptTo: piet@example.org\r\n") != std::string::npos);
        QVERIFY(fs::exists(m_map->pad() / "Verwerkt" / "Anna.txt"));
        QVERIFY(fs::exists(m_map->pad() / "Verwerkt" / "Piet.txt"));
        auto* lijst = Control<QTableView>(&dlg, "asg_overzicht");
        QCOMPARE(Rij(lijst, 0)[5], QStringLiteral("verwerkt"));
        QCOMPARE(Rij(lijst, 2)[5],
                 QStringLiteral("te beoordelen: er is al een deelnemer met die naam"));
        QCOMPARE(Rij(lijst, 2)[2], QStringLiteral("Klaas"));

        // Nothing new is left, also in the next window: nobody is entered twice.
        m_dialogen->Wis();
        Klik(dlg, "btn_verwerkalle");
        QCOMPARE(m_dialogen->Meldingen(),
                 QStringList{QStringLiteral("Er zijn geen nieuwe deelnameberichten.")});
        dlg.accept();
        WachtOpPost();
        Tfrm_emailproces later(*m_pool);
        later.show();
        Ophalen(later);
        m_dialogen->Wis();
        Klik(later, "btn_verwerkalle");
        QCOMPARE(m_dialogen->Meldingen(),
                 QStringList{QStringLiteral("Er zijn geen nieuwe deelnameberichten.")});
        QCOMPARE(smtp.Berichten().size(), std::size_t{2});
        QCOMPARE(pop.Berichten().size(), std::size_t{6});
    }

    // A refused address is that participant's matter: a permanent refusal (5xx) marks the
    // message and the batch goes on; a temporary one (4xx) stops the batch, and what was
    // entered before it is kept, in the list's file too (saved after each message).
    void eenGeweigerdAdresStoptDeReeksNiet() {
        test::Pop3Server pop;
        test::SmtpServer smtp;
        VulPoule(&pop, &smtp);
        pop.ZetBericht(Deelname("Anna", "anna@example.org"));
        pop.ZetBericht(Deelname("Onbekend", "onbekend@example.org")); // 550
        pop.ZetBericht(Deelname("Piet", "piet@example.org"));
        pop.ZetBericht(Deelname("Bezet", "bezet@example.org")); // 451
        pop.ZetBericht(Deelname("Joop", "joop@example.org"));
        Tfrm_emailproces dlg(*m_pool);
        dlg.show();
        Ophalen(dlg);
        Klik(dlg, "btn_verwerkalle");
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        const QString samenvatting = m_dialogen->Meldingen()[0];
        QVERIFY2(samenvatting.startsWith(QStringLiteral("Verwerkt: 2 deelnemer(s).")),
                 qPrintable(samenvatting));
        QVERIFY2(
            samenvatting.contains(QStringLiteral("Nr 2, Onbekend: adres geweigerd door de server")),
            qPrintable(samenvatting));
        QVERIFY2(samenvatting.contains(QStringLiteral("Gestopt: De bevestiging is niet "
                                                      "verstuurd.")) &&
                     samenvatting.contains(QStringLiteral("tijdelijk geweigerd, probeer het later "
                                                          "opnieuw")),
                 qPrintable(samenvatting));
        QCOMPARE(m_pool->Deelnemers[1].Naam, "Anna");
        QCOMPARE(m_pool->Deelnemers[2].Naam, "Piet");
        QVERIFY(!Bezet(m_pool->Deelnemers[3]));
        auto* lijst = Control<QTableView>(&dlg, "asg_overzicht");
        const QStringList staten = {Rij(lijst, 0)[5], Rij(lijst, 1)[5], Rij(lijst, 2)[5],
                                    Rij(lijst, 3)[5], Rij(lijst, 4)[5]};
        QCOMPARE(staten, (QStringList{"verwerkt", "te beoordelen: adres geweigerd door de server",
                                      "verwerkt", "", ""}));
        PostbusGeheugen bewaard;
        QVERIFY(!bewaard.Laad(PostbusGeheugen::Bestand(*m_pool)));
        int verwerkt = 0;
        for (const auto& [uid, regel] : bewaard.regels)
            verwerkt += regel.staat == PostStaat::Verwerkt;
        QCOMPARE(verwerkt, 2);
        dlg.accept();
        WachtOpPost();
    }

    // Entering through the message dialog never loses or doubles anyone.
    // Verwerk alle nieuwe never enters a message from which data may be missing: no form at
    // all, fewer picks found than asked. Each waits with its reason; nobody is entered.
    void verwerkAlleNieuweLaatOntbrekendeGegevensTeBeoordelen() {
        test::Pop3Server pop;
        test::SmtpServer smtp;
        VulPoule(&pop, &smtp);
        pop.ZetBericht("From: Anna <anna@example.org>\r\nSubject: KG:deelname\r\n\r\n"
                       "Hoi, ik doe mee!\r\n");
        pop.ZetBericht(test::Bericht(
            "KG:deelname",
            test::QpRegels(test::FormulierCodering({{"naam", "Piet"},
                                                    {"email", "piet@example.org"},
                                                    {"wielrenners", "46\nonbekend"}})),
            "\r\n", "Piet <piet@example.org>"));
        Tfrm_emailproces dlg(*m_pool);
        dlg.show();
        Ophalen(dlg);
        Klik(dlg, "btn_verwerkalle");
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        const QString samenvatting = m_dialogen->Meldingen()[0];
        QVERIFY2(samenvatting.contains(QStringLiteral("Nr 1, Anna <anna@example.org>: geen "
                                                      "deelnameformulier")),
                 qPrintable(samenvatting));
        QVERIFY2(samenvatting.contains(QStringLiteral("Nr 2, Piet: wielrenner niet gevonden, "
                                                      "minder wielrenners dan gevraagd")),
                 qPrintable(samenvatting));
        auto* lijst = Control<QTableView>(&dlg, "asg_overzicht");
        QCOMPARE(Rij(lijst, 0)[5], QStringLiteral("te beoordelen: geen deelnameformulier"));
        QVERIFY(!Bezet(m_pool->Deelnemers[1]));
        QVERIFY(smtp.Berichten().empty());
        dlg.accept();
    }

    void invoerenZonderVerliesOfDubbel() {
        test::Pop3Server pop;
        test::SmtpServer smtp;
        VulPoule(&pop, &smtp);
        test::ZetDeelnemer(*m_pool, 1, "Piet", {1});
        fs::create_directories(m_map->pad() / "Verwerkt");
        std::ofstream(m_map->pad() / "Verwerkt" / "Piet.txt") << "van eerder";
        pop.ZetBericht(Deelname("Piet", "piet2@example.org"));
        pop.ZetBericht(Deelname("Jan", "jan bij example.org"));
        Tfrm_emailproces dlg(*m_pool);
        dlg.show();
        Ophalen(dlg);
        auto* lijst = Control<QTableView>(&dlg, "asg_overzicht");

        // The name is taken: "Nee" and Annuleren in the name box: nothing sent or entered.
        m_dialogen->AntwoordNee();
        m_dialogen->AntwoordInvoer(std::nullopt);
        Dubbelklik(dlg, 0, [](Tfrm_em_deelname* d) { Verwerk(d, false); });
        QVERIFY(smtp.Berichten().empty());
        QVERIFY(!Bezet(m_pool->Deelnemers[2]));
        QCOMPARE(Rij(lijst, 0)[5], QString());

        // Another name: the confirmation goes to the form's address, the analysis gets a
        // file of its own beside the existing one.
        m_dialogen->AntwoordNee();
        m_dialogen->AntwoordInvoer(QStringLiteral("Piet 2"));
        Dubbelklik(dlg, 0, [](Tfrm_em_deelname* d) { Verwerk(d, false); });
        QCOMPARE(m_pool->Deelnemers[2].Naam, "Piet 2");
        QCOMPARE(m_pool->Deelnemers[1].Renners[1], 1);
        QCOMPARE(smtp.Berichten().size(), std::size_t{1});
        QVERIFY(smtp.Berichten()[0].find("X-RcptTo: piet2@example.org") != std::string::npos);
        std::ifstream oud(m_map->pad() / "Verwerkt" / "Piet.txt");
        QCOMPARE(std::string(std::istreambuf_iterator<char>(oud), {}), std::string("van eerder"));
        QVERIFY(fs::exists(m_map->pad() / "Verwerkt" / "Piet 2.txt"));
        QCOMPARE(Rij(lijst, 0)[5], QStringLiteral("verwerkt"));

        // An address that is no address: entered only after "Ja", without a confirmation.
        m_dialogen->AntwoordNee();
        Dubbelklik(dlg, 1, [](Tfrm_em_deelname* d) { Verwerk(d, false); });
        QVERIFY(!Bezet(m_pool->Deelnemers[3]));
        m_dialogen->AntwoordJa();
        Dubbelklik(dlg, 1, [](Tfrm_em_deelname* d) { Verwerk(d, false); });
        QCOMPARE(m_pool->Deelnemers[3].Naam, "Jan");
        QCOMPARE(smtp.Berichten().size(), std::size_t{1});
        QCOMPARE(Rij(lijst, 1)[5],
                 QStringLiteral("verwerkt, ongeldig e-mailadres (geen bevestiging)"));
        const QStringList vragen = m_dialogen->Vragen();
        QVERIFY(vragen.last().contains(QStringLiteral("\"jan bij example.org\"")));
        QVERIFY(m_dialogen->Meldingen().isEmpty());
    }

    // A connection that breaks after the listing: the window says to press Ophalen.
    void eenVerbrokenVerbindingVraagtOmOphalen() {
        test::Pop3Server pop;
        VulPoule(&pop, nullptr);
        pop.ZetBericht(Deelname("Piet", "piet@example.org"));
        auto tussen = std::make_unique<test::Pop3Vertrager>(pop.Poort(), 0);
        m_pool->Systeem.PopHost = tussen->Host();
        m_dialogen->AntwoordJa(); // the warning about a connection without TLS
        Tfrm_emailproces dlg(*m_pool);
        dlg.show();
        Ophalen(dlg);
        tussen.reset(); // the line goes down
        Dubbelklik(dlg, 0);
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        QVERIFY2(m_dialogen->Meldingen()[0].contains(
                     QStringLiteral("Druk op \"Ophalen\" om opnieuw te verbinden.")),
                 qPrintable(m_dialogen->Meldingen()[0]));
        QCOMPARE(Control<QLabel>(&dlg, "lbl_bericht1")->text(),
                 QStringLiteral("De verbinding met de postbus is verbroken. Druk op \"Ophalen\" "
                                "om opnieuw te verbinden."));
        // Until then nothing is sent to a session that is gone.
        m_dialogen->Wis();
        Dubbelklik(dlg, 0);
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        QVERIFY(m_dialogen->Meldingen()[0].contains(QStringLiteral("Ophalen")));
    }

    void tlsMetEenCertificaatDatWordtVertrouwd() {
        test::Pop3Server pop(test::Beveiliging::Tls); // trusts its certificate while it runs
        VulPoule(&pop, nullptr);
        pop.ZetBericht(GewoneMail("Veilig"));
        Tfrm_emailproces dlg(*m_pool);
        dlg.show();
        {
            // First as any server with a certificate of its own.
            testnaad::VervangCaBestand systeem({});
            Ophalen(dlg);
        }
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        QVERIFY(m_dialogen->Meldingen()[0].contains(QStringLiteral("certificaat")));
        m_dialogen->Wis();
        QVERIFY(testnaad::caBestand == pop.Certificaat().string());
        Ophalen(dlg);
        QVERIFY(m_dialogen->Meldingen().isEmpty());
        QCOMPARE(Rij(Control<QTableView>(&dlg, "asg_overzicht"), 0)[4], QStringLiteral("Veilig"));
    }

    // --- Tfrm_sendemail ---

    void verzendenKiezenEnLog() {
        test::SmtpServer smtp;
        VulPoule(nullptr, &smtp);
        test::ZetDeelnemer(*m_pool, 1, "Piet", {1});
        m_pool->Deelnemers[1].Email = "piet@example.org  ";
        test::ZetDeelnemer(*m_pool, 2, "", {1}); // no name: not listed
        m_pool->Deelnemers[2].Email = "leeg@example.org";
        test::ZetDeelnemer(*m_pool, 3, "Zonder adres", {1});
        test::ZetDeelnemer(*m_pool, 4, "Onbekend", {1});
        m_pool->Deelnemers[4].Email = "onbekend@example.org";
        test::ZetDeelnemer(*m_pool, 5, "Piets broer", {1});
        m_pool->Deelnemers[5].Email = "piet@example.org"; // shared: listed twice

        Tfrm_sendemail dlg(*m_pool);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Versturen (be)stand(en) via email"));
        dlg.show();
        auto* beschikbaar = Control<QListWidget>(&dlg, "lb_beschikbaar");
        auto* gekozen = Control<QListWidget>(&dlg, "lb_selected");
        auto* log = Control<QPlainTextEdit>(&dlg, "mem_details");
        auto teksten = [](QListWidget* l) {
            QStringList uit;
            for (int i = 0; i < l->count(); ++i)
                uit << l->item(i)->text();
            return uit;
        };
        QCOMPARE(teksten(beschikbaar),
                 (QStringList{"piet@example.org", "onbekend@example.org", "piet@example.org"}));
        QVERIFY(!log->isVisible());
        QCOMPARE(Control<QPlainTextEdit>(&dlg, "mem_onderwerp")->toPlainText(),
                 QStringLiteral("Hierbij ontvang je de gegevens over het tourspel."));

        Control<QPushButton>(&dlg, "btn_send")->click();
        QCOMPARE(m_dialogen->Meldingen(),
                 QStringList{QStringLiteral("Je moet eerst verbinding maken.")});
        QVERIFY(smtp.Berichten().empty());

        // Moving: the selected one, all, and back by double-click.
        beschikbaar->setCurrentRow(1);
        Control<QPushButton>(&dlg, "btn_add")->click();
        QCOMPARE(teksten(gekozen), QStringList{"onbekend@example.org"});
        Control<QPushButton>(&dlg, "btn_alle")->click();
        QCOMPARE(teksten(gekozen),
                 (QStringList{"onbekend@example.org", "piet@example.org", "piet@example.org"}));
        QCOMPARE(beschikbaar->count(), 0);
        Q_EMIT gekozen->itemDoubleClicked(gekozen->item(2));
        QCOMPARE(teksten(beschikbaar), QStringList{"piet@example.org"});
        Control<QPushButton>(&dlg, "btn_remove")->click(); // nothing selected there: nothing moves
        QCOMPARE(gekozen->count(), 2);

        // The log comes beside the rest, which keeps its place and size.
        QApplication::processEvents();
        const auto plek = [&](const char* naam) {
            QWidget* w = Control<QWidget>(&dlg, naam);
            return QRect(w->mapTo(&dlg, QPoint(0, 0)), w->size());
        };
        const QStringList vast = {"lb_beschikbaar", "lb_selected", "mem_onderwerp", "btn_send"};
        QList<QRect> voor;
        for (const QString& naam : vast)
            voor << plek(qPrintable(naam));
        KlikZend(dlg, "btn_connect");
        QVERIFY(log->isVisible());
        QApplication::processEvents();
        for (int i = 0; i < vast.size(); ++i)
            QVERIFY2(plek(qPrintable(vast[i])) == voor[i],
                     qPrintable(vast[i] +
                                QStringLiteral(": %1,%2 %3x%4")
                                    .arg(plek(qPrintable(vast[i])).x())
                                    .arg(plek(qPrintable(vast[i])).y())
                                    .arg(plek(qPrintable(vast[i])).width())
                                    .arg(plek(qPrintable(vast[i])).height()) +
                                QStringLiteral(", was %1,%2 %3x%4")
                                    .arg(voor[i].x())
                                    .arg(voor[i].y())
                                    .arg(voor[i].width())
                                    .arg(voor[i].height())));
        QCOMPARE(test::Zichtbaar(Control<QPushButton>(&dlg, "btn_connect")->text()),
                 QStringLiteral("Verbreken"));
        Control<QPlainTextEdit>(&dlg, "mem_onderwerp")->clear();
        const fs::path weg = m_map->pad() / "weg.csv";
        m_dialogen->AntwoordOpen({QString::fromStdString(weg.string())});
        Control<QToolButton>(&dlg, "btn_bijlagen")->click();
        QVERIFY(m_dialogen->gebeurtenissen().back().keuze.meerdere);
        KlikZend(dlg, "btn_send"); // the attachment is missing
        std::ofstream(weg) << "a,b\r\n";
        KlikZend(dlg, "btn_send");
        KlikZend(dlg, "btn_connect");
        QCOMPARE(test::Zichtbaar(Control<QPushButton>(&dlg, "btn_connect")->text()),
                 QStringLiteral("Verbinden"));
        const QString w = QString::fromStdString(weg.string());
        QCOMPARE(
            log->toPlainText().split(QLatin1Char('\n')),
            (QStringList{"Verbonden.", "Versturen bericht.", "Coderen " + w,
                         "Bijlage " + w + " niet gevonden.", "Versturen bericht niet gelukt.",
                         "Bijlage " + w + " niet gevonden.", "Versturen bericht.", "Coderen " + w,
                         w + " gecodeerd", "Geadresseerde onbekend@example.org niet gevonden.",
                         "Bericht succesvol verstuurd.", "Verbinding verbroken"}));
        const auto post = smtp.Berichten();
        QCOMPARE(post.size(), std::size_t{1});
        QVERIFY(
            post[0].starts_with("X-MailFrom: poule@example.org\r\nX-RcptTo: piet@example.org\r\n"));
        QVERIFY(post[0].find("Subject: Tour 2002\r\n") != std::string::npos);
        QVERIFY(post[0].find("\r\n\r\nDit tourspel wordt geadministreerd middels Koersgok\r\n") !=
                std::string::npos);
        QVERIFY(post[0].find(Wachtwoord) == std::string::npos);

        // Opened again: everything chosen before is gone.
        dlg.accept();
        WachtOpPost();
        dlg.show();
        QCOMPARE(gekozen->count(), 0);
        QCOMPARE(Control<QListWidget>(&dlg, "lb_bijlagen")->count(), 0);
        QCOMPARE(beschikbaar->count(), 3);
        QVERIFY(!log->isVisible());
        QVERIFY(log->toPlainText().isEmpty());
    }

    // No participant learns another's address: the message is addressed to the organiser and
    // the participants are envelope recipients only. An entry that is no address is skipped
    // with its line in the log; the others still get the message. Over a connection without
    // TLS only after the warning.
    void verzendenHoudtAdressenPrive() {
        test::SmtpServer smtp({}, test::Beveiliging::Onversleuteld);
        VulPoule(nullptr, &smtp);
        const std::vector<std::pair<std::string, std::string>> deelnemers = {
            {"Piet", "piet@example.org"},
            {"Klaas", "klaas@example.net"},
            {"Joop", "joop op vakantie"},
            {"Anna", "anna@example.org, kees@example.org"},
            {"Mies", "mies@voorbeeld.nl"}};
        for (std::size_t i = 0; i < deelnemers.size(); ++i) {
            test::ZetDeelnemer(*m_pool, static_cast<int>(i + 1), deelnemers[i].first, {1});
            m_pool->Deelnemers[i + 1].Email = deelnemers[i].second;
        }
        Tfrm_sendemail dlg(*m_pool);
        dlg.show();
        Control<QPushButton>(&dlg, "btn_alle")->click();
        m_dialogen->AntwoordNee();
        Control<QPushButton>(&dlg, "btn_connect")->click();
        QCOMPARE(m_dialogen->Vragen().size(), 1);
        QVERIFY(m_dialogen->Vragen()[0].contains(QString::fromStdString(smtp.Host())));
        QCOMPARE(test::Zichtbaar(Control<QPushButton>(&dlg, "btn_connect")->text()),
                 QStringLiteral("Verbinden"));
        m_dialogen->AntwoordJa();
        KlikZend(dlg, "btn_connect");
        QCOMPARE(test::Zichtbaar(Control<QPushButton>(&dlg, "btn_connect")->text()),
                 QStringLiteral("Verbreken"));
        KlikZend(dlg, "btn_send");
        QVERIFY(m_dialogen->Meldingen().isEmpty());

        const QString log = Control<QPlainTextEdit>(&dlg, "mem_details")->toPlainText();
        QVERIFY2(log.contains(QStringLiteral("Geadresseerde joop op vakantie overgeslagen: geen "
                                             "geldig e-mailadres.")),
                 qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("Geadresseerde anna@example.org, kees@example.org "
                                             "overgeslagen")),
                 qPrintable(log));
        QVERIFY2(log.endsWith(QStringLiteral("Bericht succesvol verstuurd.")), qPrintable(log));
        const auto post = smtp.Berichten();
        QCOMPARE(post.size(), std::size_t{1});
        QVERIFY2(post[0].starts_with("X-MailFrom: poule@example.org\r\nX-RcptTo: "
                                     "piet@example.org, klaas@example.net, mies@voorbeeld.nl\r\n"),
                 post[0].c_str());
        // The message as the participants see it: its headers name none of them.
        const std::size_t begin = post[0].find("\r\n", post[0].find("X-RcptTo:")) + 2;
        const std::string koppen = post[0].substr(begin, post[0].find("\r\n\r\n") - begin);
        QVERIFY2(koppen.find("To: poule@example.org\r\n") != std::string::npos, koppen.c_str());
        for (const auto& [naam, adres] : deelnemers)
            QVERIFY2(koppen.find(adres) == std::string::npos, koppen.c_str());
        for (const char* deel : {"piet@", "klaas@", "anna@", "kees@", "mies@"})
            QVERIFY2(koppen.find(deel) == std::string::npos, koppen.c_str());
        QVERIFY(post[0].find(Wachtwoord) == std::string::npos);
    }

    void verbindenMislukt() {
        VulPoule(nullptr, nullptr);
        m_pool->Systeem.SmtpHost = "smtp://127.0.0.1:" + std::to_string(test::VrijePoort());
        Tfrm_sendemail dlg(*m_pool);
        dlg.show();
        KlikZend(dlg, "btn_connect");
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        QVERIFY(m_dialogen->Meldingen()[0].contains(QStringLiteral("Kan geen verbinding maken")));
        QCOMPARE(test::Zichtbaar(Control<QPushButton>(&dlg, "btn_connect")->text()),
                 QStringLiteral("Verbinden"));
        QVERIFY(!Control<QPlainTextEdit>(&dlg, "mem_details")
                     ->toPlainText()
                     .contains(QStringLiteral("Verbonden.")));
    }
};

QTEST_MAIN(PostbusTest)
#include "postbus_test.moc"
