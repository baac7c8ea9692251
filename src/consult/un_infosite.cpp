/*
 * Lets the user choose a folder for the pool's web site and writes the site there. The chosen
 * folder is kept in the program's QSettings, where InfositeMapVoorstel finds it as the proposal
 * for later calls.
 */
#include "consult/un_infosite.h"

#include <QApplication>
#include <QDir>
#include <QSettings>

#include "consult/infosite.h"
#include "platform/dialogen.h"
#include "platform/tekst_qt.h"
#include "pool/bestand.h"

namespace koersgok {

namespace {

// The folder chosen last, kept in the user's settings of the program.
const QString MapSleutel = QStringLiteral("infosite/map");

} // namespace

QString InfositeMapVoorstel(const Poule& pool) {
    // A stored folder always wins. Only when none is stored is the settings' info folder resolved
    // against the pool's working folder.
    const QString gekozen = QSettings().value(MapSleutel).toString();
    if (!gekozen.isEmpty())
        return gekozen;
    return QString::fromStdString(PadVanMap(pool.Systeem.InfoMap.sv(), pool.WerkMap).string());
}

void GenereerInfosite(QWidget* ouder, Poule& pool) {
    QSettings instellingen;
    const QString voorstel = InfositeMapVoorstel(pool);
    BestandKeuze keuze;
    keuze.titel = QStringLiteral("Map voor de infosite");
    keuze.map = voorstel;
    keuze.mapKiezen = true;
    const QStringList gekozen = dialogen().OpenBestanden(ouder, keuze);
    // A cancelled dialog writes nothing and keeps the stored folder.
    if (gekozen.isEmpty() || gekozen.front().isEmpty())
        return;
    const QString map = gekozen.front();
    // Stored before writing, so even a failed write proposes this folder the next time.
    instellingen.setValue(MapSleutel, map);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const InfositeUitkomst uitkomst = SchrijfInfosite(pool, NaarPad(map), Vandaag());
    // The wait cursor is restored before either message is shown.
    QApplication::restoreOverrideCursor();
    if (uitkomst.fout) {
        dialogen().Melding(ouder, QString::fromStdString(*uitkomst.fout), MeldingSoort::Fout);
        return;
    }
    dialogen().Melding(ouder, QStringLiteral("De infosite is geschreven in %1 (%2 bestanden). "
                                             "Open index.html in een browser om hem te bekijken.")
                                  .arg(QDir::toNativeSeparators(map))
                                  .arg(uitkomst.bestanden));
}

} // namespace koersgok
