// The windows of "Publiceren" and "Stand mailen" against real servers on 127.0.0.1: the
// upload and the mailing run off the window's thread, the host's unknown key and a connection
// without encryption are asked about first (default "Nee"), the preview shows a participant's
// mail, and pressing both again sends nothing new.

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "consult/publiceren.h"
#include "consult/un_publiceren.h"
#include "mailgame/un_standmail.h"
#include "pool/berekenen.h"
#include "support/bestanden.h"
#include "support/mailservers.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"
#include "support/webhosts.h"

using namespace koersgok;
namespace fs = std::filesystem;

namespace {

// Builds a pool with one team, two riders, one stage and three participants. Only Anna and Bert
// get an e-mail address, so Cor is the one the mail window lists as without.
std::unique_ptr<Poule> Poule3(const fs::path& map) {
    auto p = test::NieuwePoule(map);
    // The key file sits in the temporary folder, so the protected upload password never touches
    // the user's real key.
    p->SleutelBestand = map / "sleutel";
    p->Systeem.DataMap = "./";
    p->Systeem.Emailadres = "organisator@example.nl";
    test::ZetPloeg(*p, 1, "Rabo");
    test::ZetRenner(*p, 1, "Ren", 1);
    test::ZetRenner(*p, 2, "Jan", 1);
    test::ZetEtappe(*p, 1, "E1", {1, 2});
    test::ZetDeelnemer(*p, 1, "Anna", {1});
    test::ZetDeelnemer(*p, 2, "Bert", {2});
    test::ZetDeelnemer(*p, 3, "Cor", {1, 2});
    p->Deelnemers[1].Email = "anna@example.nl";
    p->Deelnemers[2].Email = "bert@example.nl";
    // Computes the standings in memory so the pages and mails have results to show.
    BerekenStandInGeheugen(*p);
    return p;
}

// Stores only the upload and web addresses. On failure QVERIFY returns from this helper and marks
// the running test as failed.
void ZetAdres(const Poule& p, const std::string& adres) {
    PubliceerInstellingen i;
    i.adres = adres;
    i.webadres = "https://www.example.nl/tour/";
    QVERIFY(!SchrijfPubliceerInstellingen(p, i));
}

// Starts the upload and waits until it ended; the status text.
QString Publiceer(Poule& p) {
    // The window lives only for this call, so each upload starts from a fresh window.
    Tfrm_publiceren venster(p);
    // Start returns false when the organiser refuses at a question; the FTP test expects the
    // resulting empty status.
    if (!venster.Start())
        return {};
    venster.show();
    // The window answers while the upload runs.
    if (!QTest::qWaitFor([&] { return !venster.Bezig(); }, 60000))
        return QStringLiteral("nog bezig na een minuut");
    return test::Control<QLabel>(&venster, "lbl_status")->text();
}

} // namespace

// The home folder and the settings folder are members, so they outlive every test function and are
// removed with the object.
class PublicerenVenstersTest : public QObject {
    Q_OBJECT
    test::TijdelijkeMap m_home;
    QTemporaryDir m_instellingen;

private Q_SLOTS:
    void initTestCase() {
        // The user's ~/.ssh is the test's own.
        ::setenv("HOME", m_home.pad().string().c_str(), 1);
        ::unsetenv("SSH_AUTH_SOCK");
        // And so are the program's settings (the folder "Infosite genereren" chose last).
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_instellingen.path());
        // Together with setPath this sends every QSettings write of the program into the temporary
        // settings folder.
        QCoreApplication::setOrganizationName(QStringLiteral("koersgok-test"));
    }

    void publicerenVraagtNaarEenOnbekendeSleutelEnStuurtDaarnaAlleenWatVeranderde() {
        test::TijdelijkeMap map;
        test::SftpServer host;
        // fs::copy without overwrite_existing fails on files already there, so the old ~/.ssh is
        // removed first.
        fs::remove_all(m_home / ".ssh");
        fs::copy(host.SshMap(), m_home / ".ssh", fs::copy_options::recursive);
        auto p = Poule3(map.pad());
        ZetAdres(*p, host.Adres());
        test::ScriptedDialogen dialogen;

        // The first run refuses the unknown host key, so nothing may reach the server.
        dialogen.AntwoordNee();
        QString status = Publiceer(*p);
        QVERIFY2(status.contains(QStringLiteral("niet vertrouwd")), qPrintable(status));
        // Exactly one question was asked, and its default button is "Nee".
        QCOMPARE(dialogen.gebeurtenissen().size(), std::size_t{1});
        QVERIFY(dialogen.gebeurtenissen()[0].standaardNee);
        // The question shows the key's SHA256 fingerprint.
        QVERIFY(dialogen.Vragen()[0].contains(QStringLiteral("SHA256:")));
        QVERIFY(!fs::exists(host.Map() / "index.html"));

        dialogen.AntwoordJa();
        status = Publiceer(*p);
        QVERIFY2(status.startsWith(QStringLiteral("Gepubliceerd")), qPrintable(status));
        QVERIFY(fs::exists(host.Map() / "index.html"));
        QVERIFY(fs::exists(host.Map() / "deelnemer-3.html"));
        // Also written as "Infosite genereren" writes it: into the "Map infobestand" as no
        // other folder was chosen there.
        QCOMPARE(test::Inhoud(map / "Info" / "index.html"),
                 test::Inhoud(host.Map() / "index.html"));
        QVERIFY2(status.contains(QStringLiteral("De site staat ook in")), qPrintable(status));

        // The third run finds the host list unchanged. Two questions over three runs means the key
        // accepted in the second run is not asked about again.
        status = Publiceer(*p);
        QVERIFY2(status.startsWith(QStringLiteral("Niets veranderd")), qPrintable(status));
        QCOMPARE(dialogen.Vragen().size(), 2);
    }

    void ftpZonderVersleutelingAlleenNaEenVraag() {
        test::TijdelijkeMap map;
        // This server offers no encryption, so the window must ask before connecting.
        test::FtpServer host(false);
        auto p = Poule3(map.pad());
        ZetAdres(*p, host.Adres());
        test::ScriptedDialogen dialogen;
        dialogen.AntwoordNee();
        // Refusing makes Start fail, so the status is empty and the host folder stays empty.
        QCOMPARE(Publiceer(*p), QString());
        QVERIFY(dialogen.gebeurtenissen()[0].standaardNee);
        QVERIFY(OpHostLeeg(host));
        dialogen.AntwoordJa();
        const QString status = Publiceer(*p);
        QVERIFY2(status.startsWith(QStringLiteral("Gepubliceerd")), qPrintable(status));
    }

    void standMailenToontEenVoorbeeldEnStuurtIedereenEenKeer() {
        test::TijdelijkeMap map;
        test::SmtpServer smtp;
        auto p = Poule3(map.pad());
        // No upload address; the web address written with it still appears as the link in the
        // preview.
        ZetAdres(*p, "");
        p->Systeem.SmtpHost = smtp.Host();
        test::ScriptedDialogen dialogen;
        {
            Tfrm_standmail venster(*p);
            venster.show();
            auto* kop = test::Control<QLabel>(&venster, "lbl_kop");
            // Only the two participants with an address are counted.
            QVERIFY2(kop->text().contains(QStringLiteral("2 deelnemers")), qPrintable(kop->text()));
            QVERIFY(kop->text().contains(QStringLiteral("Zonder e-mailadres: Cor.")));
            auto* voorbeeld = test::Control<QPlainTextEdit>(&venster, "mem_voorbeeld");
            QVERIFY(voorbeeld->toPlainText().contains(QStringLiteral("Beste Anna,")));
            QVERIFY(voorbeeld->toPlainText().contains(QStringLiteral("Aan: anna@example.nl")));
            QVERIFY(voorbeeld->toPlainText().contains(
                QStringLiteral("De hele stand: https://www.example.nl/tour/")));
            // Index 1 is Bert: the list holds only the participants with an address.
            test::Control<QComboBox>(&venster, "cbb_deelnemer")->setCurrentIndex(1);
            QVERIFY(voorbeeld->toPlainText().contains(QStringLiteral("Beste Bert,")));
            QVERIFY(smtp.Berichten().empty()); // the preview sent nothing

            // Sending runs off the window's thread; the wait polls the window for up to 30
            // seconds.
            test::Control<QPushButton>(&venster, "btn_versturen")->click();
            QTRY_VERIFY_WITH_TIMEOUT(!venster.Bezig(), 30000);
            const QString status = test::Control<QLabel>(&venster, "lbl_status")->text();
            QVERIFY2(status.startsWith(QStringLiteral("2 verstuurd")), qPrintable(status));
            // After sending, the button stays disabled so the same mail cannot go twice.
            QVERIFY(!test::Control<QPushButton>(&venster, "btn_versturen")->isEnabled());
        }
        // Counted after the window is destroyed: exactly one message per participant with an
        // address.
        QCOMPARE(smtp.Berichten().size(), std::size_t{2});
        // A new window still knows both participants received this mail, so what was sent is
        // remembered beyond the window.
        Tfrm_standmail opnieuw(*p);
        QVERIFY(!test::Control<QPushButton>(&opnieuw, "btn_versturen")->isEnabled());
        QVERIFY(test::Control<QLabel>(&opnieuw, "lbl_kop")
                    ->text()
                    .contains(QStringLiteral("2 hadden deze mail al")));
        // The mail window asked no questions at all.
        QVERIFY(dialogen.gebeurtenissen().empty());
    }

private:
    // An empty host folder means nothing was uploaded.
    static bool OpHostLeeg(const test::FtpServer& host) { return fs::is_empty(host.Map()); }
};

// QTEST_MAIN creates the application and runs every private slot in turn; the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(PublicerenVenstersTest)
#include "publiceren_vensters_test.moc"
