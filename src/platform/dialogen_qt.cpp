#include "platform/dialogen_qt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace koersgok {

void QtDialogen::Melding(QWidget* ouder, const QString& tekst, MeldingSoort soort,
                         const QString& titel) {
    const QMessageBox::Icon icoon = soort == MeldingSoort::Fout           ? QMessageBox::Critical
                                    : soort == MeldingSoort::Waarschuwing ? QMessageBox::Warning
                                                                          : QMessageBox::Information;
    QMessageBox box(icoon, titel.isEmpty() ? QApplication::applicationName() : titel, tekst,
                    QMessageBox::Ok, ouder);
    box.exec();
}

bool QtDialogen::Vraag(QWidget* ouder, const QString& tekst, const QString& titel) {
    QMessageBox box(QMessageBox::Question, titel, tekst, QMessageBox::NoButton, ouder);
    QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* nee = box.addButton(QStringLiteral("&Nee"), QMessageBox::NoRole);
    box.setDefaultButton(ja);
    box.setEscapeButton(nee);
    box.exec();
    return box.clickedButton() == ja;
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

} // namespace

QStringList QtDialogen::OpenBestanden(QWidget* ouder, const BestandKeuze& k) {
    if (k.meerdere)
        return QFileDialog::getOpenFileNames(ouder, k.titel, StartPad(k), k.filter);
    const QString naam = QFileDialog::getOpenFileName(ouder, k.titel, StartPad(k), k.filter);
    return naam.isEmpty() ? QStringList{} : QStringList{naam};
}

std::optional<QString> QtDialogen::BewaarBestand(QWidget* ouder, const BestandKeuze& k) {
    QFileDialog d(ouder, k.titel, StartPad(k), k.filter);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    if (!k.standaardExtensie.isEmpty())
        d.setDefaultSuffix(k.standaardExtensie);
    if (!k.voorgesteldeNaam.isEmpty())
        d.selectFile(StartPad(k));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return std::nullopt;
    return d.selectedFiles().first();
}

} // namespace koersgok
