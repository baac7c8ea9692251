#include "platform/dialogen_qt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

namespace koersgok {

// Texts of the boxes are plain text: they carry names from the pool and file names, which
// must never be read as markup.

void QtDialogen::Melding(QWidget* ouder, const QString& tekst, MeldingSoort soort,
                         const QString& titel) {
    const QMessageBox::Icon icoon = soort == MeldingSoort::Fout ? QMessageBox::Critical
                                    : soort == MeldingSoort::Waarschuwing
                                        ? QMessageBox::Warning
                                        : QMessageBox::Information;
    QMessageBox box(icoon, titel.isEmpty() ? QApplication::applicationName() : titel, tekst,
                    QMessageBox::NoButton, ouder);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
}

namespace {

bool JaNeeVraag(QWidget* ouder, const QString& tekst, const QString& titel, bool standaardJa) {
    QMessageBox box(QMessageBox::Question, titel, tekst, QMessageBox::NoButton, ouder);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* nee = box.addButton(QStringLiteral("&Nee"), QMessageBox::NoRole);
    box.setDefaultButton(standaardJa ? ja : nee);
    box.setEscapeButton(nee);
    box.exec();
    return box.clickedButton() == ja;
}

} // namespace

bool QtDialogen::Vraag(QWidget* ouder, const QString& tekst, const QString& titel) {
    return JaNeeVraag(ouder, tekst, titel, true);
}

bool QtDialogen::VraagStandaardNee(QWidget* ouder, const QString& tekst, const QString& titel) {
    return JaNeeVraag(ouder, tekst, titel, false);
}

std::optional<QString> QtDialogen::Invoer(QWidget* ouder, const QString& titel,
                                          const QString& vraag, const QString& standaard) {
    QInputDialog d(ouder);
    d.setWindowTitle(titel);
    d.setLabelText(vraag);
    d.setTextValue(standaard);
    d.setOkButtonText(QStringLiteral("OK"));
    d.setCancelButtonText(QStringLiteral("Annuleren"));
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.textValue();
}

namespace {

QString StartPad(const BestandKeuze& k) {
    if (k.voorgesteldeNaam.isEmpty())
        return k.map;
    if (QFileInfo(k.voorgesteldeNaam).isAbsolute() || k.map.isEmpty())
        return k.voorgesteldeNaam;
    return QDir(k.map).filePath(k.voorgesteldeNaam);
}

// One file dialog for opening and saving, so that both carry the same title, filter,
// default extension and proposed name.
std::unique_ptr<QFileDialog> MaakBestandDialoog(QWidget* ouder, const BestandKeuze& k) {
    auto d = std::make_unique<QFileDialog>(ouder, k.titel, k.map, k.filter);
    if (!k.standaardExtensie.isEmpty())
        d->setDefaultSuffix(k.standaardExtensie);
    if (!k.voorgesteldeNaam.isEmpty())
        d->selectFile(StartPad(k));
    return d;
}

} // namespace

QStringList QtDialogen::OpenBestanden(QWidget* ouder, const BestandKeuze& k) {
    auto d = MaakBestandDialoog(ouder, k);
    d->setAcceptMode(QFileDialog::AcceptOpen);
    if (k.mapKiezen) {
        d->setFileMode(QFileDialog::Directory);
        d->setOption(QFileDialog::ShowDirsOnly);
    } else {
        d->setFileMode(k.meerdere ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (d->exec() != QDialog::Accepted)
        return {};
    return d->selectedFiles();
}

std::optional<QString> QtDialogen::BewaarBestand(QWidget* ouder, const BestandKeuze& k) {
    auto d = MaakBestandDialoog(ouder, k);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
        return std::nullopt;
    if (k.gekozenFilter)
        *k.gekozenFilter = d->selectedNameFilter();
    return d->selectedFiles().first();
}

} // namespace koersgok
