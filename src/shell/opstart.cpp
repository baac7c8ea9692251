#include "shell/opstart.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QSettings>

#include "closing/un_extravragen.h"
#include "closing/un_lijsteindstand.h"
#include "closing/un_lijstextravragen.h"
#include "consult/un_infosite.h"
#include "consult/un_publiceren.h"
#include "consult/un_raadplegen.h"
#include "mailgame/un_deelform.h"
#include "mailgame/un_emailproces.h"
#include "mailgame/un_sendemail.h"
#include "mailgame/un_standmail.h"
#include "participants/un_importdeelnemers.h"
#include "participants/un_lijstdeelnemers.h"
#include "participants/un_lijstverdeling.h"
#include "participants/un_muteren.h"
#include "platform/dialogen.h"
#include "platform/reservekopie_vraag.h"
#include "platform/tekst_qt.h"
#include "preparation/un_importrenners.h"
#include "preparation/un_lijstwielrenners.h"
#include "preparation/un_parameters.h"
#include "preparation/un_ploegen.h"
#include "preparation/un_wielrenners.h"
#include "shell/nieuw_regels.h"
#include "shell/un_nieuw.h"
#include "shell/un_over.h"
#include "shell/un_reservekopie.h"
#include "shell/un_splash.h"
#include "stages/un_etappeuitslag.h"
#include "stages/un_lijstetappeuitslag.h"
#include "stages/un_lijsttussenstand.h"
#include "stages/un_scrn_etappe.h"

namespace koersgok {

std::vector<Venster> Vensters() {
    // A window is added here with one line. Windows that another window opens share a plek.
    // The stage result screen, shown by "Overzicht" of the stage report's options.
    auto scrnEtappe = NieuwePlek<Tfrm_scrn_etappe>();
    // The teams dialog, opened by the riders dialog; the riders dialog, opened by the
    // participant and stage dialogs.
    auto ploegen = NieuwePlek<Tfrm_ploegen>();
    auto renners = NieuwePlek<Tfrm_wielrenners>();
    return {
        MenuDialoog<Tfrm_deelform>(QStringLiteral("Tfrm_deelform"),
                                   QStringLiteral("mnu_e_deelnemen"), {}, false),
        // Makes its message dialog Tfrm_em_deelname too.
        MenuDialoog<Tfrm_emailproces>(QStringLiteral("Tfrm_emailproces"),
                                      QStringLiteral("mnu_e_ontvangen")),
        MenuDialoog<Tfrm_sendemail>(QStringLiteral("Tfrm_sendemail"),
                                    QStringLiteral("mnu_e_verzenden")),
        GedeeldVenster<Tfrm_scrn_etappe>(QStringLiteral("Tfrm_scrn_etappe"), scrnEtappe),
        MenuDialoog<Tfrm_raadplegen>(QStringLiteral("Tfrm_raadplegen"),
                                     QStringLiteral("mnu_w_raadplegen")),
        // "Infosite genereren" has no window of its own (and no step of the splash bar).
        Venster{QStringLiteral("Infosite"),
                [](Tfrm_hoofd& hoofd) {
                    hoofd.KoppelMenu(QStringLiteral("mnu_e_infosite"),
                                     [&hoofd] { GenereerInfosite(&hoofd, hoofd.Pool()); });
                },
                false},
        // "Publiceren" and "Stand mailen" make their window each time they are chosen.
        Venster{QStringLiteral("Publiceren"),
                [](Tfrm_hoofd& hoofd) {
                    hoofd.KoppelMenu(QStringLiteral("mnu_e_publiceren"),
                                     [&hoofd] { Publiceer(&hoofd, hoofd.Pool()); });
                    hoofd.KoppelMenu(QStringLiteral("mnu_e_standmail"),
                                     [&hoofd] { MailStand(&hoofd, hoofd.Pool()); });
                },
                false},
        MenuDialoog<Tfrm_importrenners>(QStringLiteral("Tfrm_importrenners"),
                                        QStringLiteral("mnu_v_import")),
        MenuDialoog<Tfrm_nieuw>(QStringLiteral("Tfrm_nieuw"), QStringLiteral("mnu_p_nieuw")),
        // The new title and organiser show as soon as the parameters dialog closes.
        MenuDialoog<Tfrm_parameters>(QStringLiteral("Tfrm_parameters"),
                                     QStringLiteral("mnu_v_parameters"),
                                     [](Tfrm_hoofd& hoofd) { hoofd.VulTitels(); }),
        MenuDialoogGedeeld<Tfrm_ploegen>(QStringLiteral("Tfrm_ploegen"),
                                         QStringLiteral("mnu_v_ploegen"), ploegen),
        MenuDialoogMetVenster<Tfrm_wielrenners, Tfrm_ploegen>(QStringLiteral("Tfrm_wielrenners"),
                                                              QStringLiteral("mnu_v_wielrenners"),
                                                              ploegen, renners),
        MenuDialoog<Tfrm_lijstwielrenners>(QStringLiteral("Tfrm_lijstwielrenners"),
                                           QStringLiteral("mnu_v_lijstwielrenners")),
        MenuDialoogMetVenster<Tfrm_muteren, Tfrm_wielrenners>(
            QStringLiteral("Tfrm_muteren"), QStringLiteral("mnu_d_muteren"), renners),
        MenuDialoog<Tfrm_importdeelnemers>(QStringLiteral("Tfrm_importdeelnemers"),
                                           QStringLiteral("mnu_d_import")),
        MenuDialoog<Tfrm_lijstdeelnemers>(QStringLiteral("Tfrm_lijstdeelnemers"),
                                          QStringLiteral("mnu_d_lijst1")),
        MenuDialoog<Tfrm_lijstverdeling>(QStringLiteral("Tfrm_lijstverdeling"),
                                         QStringLiteral("mnu_d_verdeling")),
        MenuDialoogMetVenster<Tfrm_etappeuitslag, Tfrm_wielrenners>(
            QStringLiteral("Tfrm_etappeuitslag"), QStringLiteral("mnu_w_etappeuitslag"), renners),
        MenuDialoogMet<Tfrm_lijstetappeuitslag>(
            QStringLiteral("Tfrm_lijstetappeuitslag"), QStringLiteral("mnu_w_lijstetappeuitslag"),
            Tfrm_lijstetappeuitslag::ToonScherm{
                [scrnEtappe](int s, const EtappeOpties& o) { scrnEtappe->Geef().Toon(s, o); }}),
        MenuDialoog<Tfrm_lijsttussenstand>(QStringLiteral("Tfrm_lijsttussenstand"),
                                           QStringLiteral("mnu_w_tussenstand")),
        MenuDialoog<Tfrm_extravragen>(QStringLiteral("Tfrm_extravragen"),
                                      QStringLiteral("mnu_a_extravragen")),
        MenuDialoog<Tfrm_lijstextravragen>(QStringLiteral("Tfrm_lijstextravragen"),
                                           QStringLiteral("mnu_a_lijstextravragen")),
        MenuDialoog<Tfrm_lijsteindstand>(QStringLiteral("Tfrm_lijsteindstand"),
                                         QStringLiteral("mnu_a_eindstand")),
        MenuDialoog<Tfrm_over>(QStringLiteral("Tfrm_over"), QStringLiteral("mnu_h_over")),
    };
}

namespace {

namespace fs = std::filesystem;

QSettings Instellingen() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Koersgok"),
                     QStringLiteral("Koersgok"));
}

constexpr const char* RecentSleutel = "RecentePoules";

// The folders of the list that still exist.
QStringList BestaandeMappen(const QStringList& mappen) {
    QStringList uit;
    for (const QString& m : mappen)
        if (QDir(m).exists())
            uit << m;
    return uit;
}

void ToonRecentePoules(Tfrm_hoofd& hoofd, const std::vector<Venster>& vensters) {
    hoofd.ZetRecentePoules(
        BestaandeMappen(RecentePoulesInstelling()),
        [&hoofd, vensters](const QString& map) { WisselPoule(hoofd, vensters, NaarPad(map)); });
}

// After a pool was opened: its folder first among the recent pools, its daily backup.
void PouleGeopend(Tfrm_hoofd& hoofd, const std::vector<Venster>& vensters, bool openingsKopie) {
    std::vector<std::string> lijst;
    for (const QString& m : RecentePoulesInstelling())
        lijst.push_back(m.toStdString());
    lijst = RecentePoules(lijst, hoofd.Pool().WerkMap.string());
    QStringList mappen;
    for (const std::string& m : lijst)
        mappen << QString::fromStdString(m);
    Instellingen().setValue(QLatin1String(RecentSleutel), mappen);
    ToonRecentePoules(hoofd, vensters);
    if (!openingsKopie)
        return;
    const ReservekopieUitkomst kopie = MaakOpeningsKopie(hoofd.Pool());
    if (kopie.fout)
        dialogen().Melding(&hoofd,
                           QStringLiteral("Er kon geen reservekopie worden gemaakt.\n") +
                               QString::fromStdString(kopie.fout->Tekst()),
                           MeldingSoort::Waarschuwing);
}

// The folder as the program keeps it: absolute, without "." or "..".
fs::path VolledigPad(const fs::path& map) {
    std::error_code ec;
    fs::path pad = fs::weakly_canonical(fs::absolute(map, ec), ec);
    if (ec)
        pad = fs::absolute(map, ec).lexically_normal();
    return pad;
}

// The folder beside which a new pool folder is proposed and where the open dialog starts.
QString BovenMap(const Poule& pool) {
    return QString::fromStdString(VolledigPad(pool.WerkMap).parent_path().string());
}

void OpenPouleMenu(Tfrm_hoofd& hoofd, const std::vector<Venster>& vensters) {
    BestandKeuze k;
    k.titel = QStringLiteral("Poule openen");
    k.map = BovenMap(hoofd.Pool());
    k.mapKiezen = true;
    const QStringList gekozen = dialogen().OpenBestanden(&hoofd, k);
    if (!gekozen.isEmpty())
        WisselPoule(hoofd, vensters, NaarPad(gekozen.first()));
}

void NieuweMapMenu(Tfrm_hoofd& hoofd, const std::vector<Venster>& vensters) {
    BestandKeuze k;
    k.titel = QStringLiteral("Nieuwe poule in nieuwe map");
    k.map = BovenMap(hoofd.Pool());
    k.voorgesteldeNaam = QString::fromStdString(VoorgesteldeNieuweMap(hoofd.Pool()).string());
    k.mapKiezen = true;
    const QStringList gekozen = dialogen().OpenBestanden(&hoofd, k);
    if (gekozen.isEmpty())
        return;
    const fs::path map = NaarPad(gekozen.first());
    const bool renners = dialogen().Vraag(
        &hoofd, QStringLiteral("Ploegen en wielrenners meenemen naar de nieuwe poule?"),
        QStringLiteral("Nieuwe poule in nieuwe map"));
    if (!GeenFout(&hoofd, MaakNieuweMapPoule(hoofd.Pool(), map, renners)))
        return;
    WisselPoule(hoofd, vensters, map);
}

void TerugzettenMenu(Tfrm_hoofd& hoofd, const std::vector<Venster>& vensters) {
    bool teruggezet = false;
    {
        // Gone before the windows are made anew (it is one of the main window's children).
        Tfrm_reservekopie d(hoofd.Pool(), &hoofd);
        teruggezet = d.exec() == QDialog::Accepted;
    }
    if (teruggezet)
        WisselPoule(hoofd, vensters, hoofd.Pool().WerkMap, false);
}

void KoppelPouleMenu(Tfrm_hoofd& hoofd, const std::vector<Venster>& vensters) {
    hoofd.KoppelMenu(QStringLiteral("mnu_p_openen"),
                     [&hoofd, vensters] { OpenPouleMenu(hoofd, vensters); });
    hoofd.KoppelMenu(QStringLiteral("mnu_p_nieuwemap"),
                     [&hoofd, vensters] { NieuweMapMenu(hoofd, vensters); });
    hoofd.KoppelMenu(QStringLiteral("mnu_p_terugzetten"),
                     [&hoofd, vensters] { TerugzettenMenu(hoofd, vensters); });
}

} // namespace

QStringList RecentePoulesInstelling() {
    return Instellingen().value(QLatin1String(RecentSleutel)).toStringList();
}

bool WisselPoule(Tfrm_hoofd& hoofd, const std::vector<Venster>& vensters, const fs::path& map,
                 bool openingsKopie) {
    std::error_code ec;
    if (!fs::is_directory(map, ec)) {
        dialogen().Melding(
            &hoofd,
            QStringLiteral("De map %1 bestaat niet.").arg(QString::fromStdString(map.string())),
            MeldingSoort::Fout);
        return false;
    }
    // A folder without a pool is no pool to open: only on "Ja" does it become a new one (its
    // files written when the first dialog saves); "Nee" keeps the current pool.
    if (!fs::exists(map / "Koersgok.Sys", ec) &&
        !dialogen().VraagStandaardNee(
            &hoofd,
            QStringLiteral("In de map %1 staat geen poule.\n\nEen nieuwe poule "
                           "beginnen in deze map?")
                .arg(QString::fromStdString(map.string())),
            QStringLiteral("Poule openen")))
        return false;
    // Every other window closes as it does when the program ends (a dialog saves there).
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == &hoofd || !w->isVisible() || qobject_cast<QMenu*>(w))
            continue;
        if (!w->close() || w->isVisible())
            return false;
    }
    // The windows show the new pool from scratch: they are made anew when next opened.
    for (QWidget* w : hoofd.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isWindow() && !qobject_cast<QMenu*>(w))
            delete w;
    const fs::path pad = VolledigPad(map);
    hoofd.Pool().WerkMap = pad;
    // File dialogs start there, and relative folders of the pool are relative to it.
    QDir::setCurrent(QString::fromStdString(pad.string()));
    hoofd.LaadPoule();
    for (const Venster& v : vensters)
        v.maak(hoofd);
    PouleGeopend(hoofd, vensters, openingsKopie);
    return true;
}

std::unique_ptr<Tfrm_hoofd> StartOp(Poule& pool, const std::vector<Venster>& vensters) {
    auto splash = std::make_unique<Tfrm_splash>();
    splash->Toon();
    auto hoofd = std::make_unique<Tfrm_hoofd>(pool);
    for (const Venster& v : vensters) {
        v.maak(*hoofd);
        if (v.voortgang)
            splash->Stap(3);
    }
    KoppelPouleMenu(*hoofd, vensters);
    PouleGeopend(*hoofd, vensters, true);
    splash->hide();
    return hoofd;
}

} // namespace koersgok
