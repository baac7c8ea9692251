#include "platform/dialogen_qt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "pool/tekst.h"

namespace koersgok {

// Texts of the boxes are plain text: they carry names from the pool and file names, which
// must never be read as markup, nor carry control characters (the same rule as the
// command-line tool's output).

namespace {

QString Zuiver(const QString& tekst) {
    return QString::fromStdString(ZonderStuurtekens(tekst.toStdString(), true));
}

} // namespace

namespace {

// A message of more lines than a message box shows well (a summary of a batch): its first
// line on top, the whole text below in a scrolling box, the window never taller or wider
// than the screen it is on.
constexpr int LangeMeldingRegels = 15;

void LangeMelding(QWidget* ouder, const QString& tekst, QMessageBox::Icon icoon,
                  const QString& titel) {
    QDialog d(ouder);
    d.setObjectName(QStringLiteral("dlg_langemelding"));
    d.setWindowTitle(titel);
    auto* pictogram = new QLabel(&d);
    const QStyle::StandardPixmap soort =
        icoon == QMessageBox::Critical  ? QStyle::SP_MessageBoxCritical
        : icoon == QMessageBox::Warning ? QStyle::SP_MessageBoxWarning
                                        : QStyle::SP_MessageBoxInformation;
    const int maat = d.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &d);
    pictogram->setPixmap(d.style()->standardIcon(soort, nullptr, &d).pixmap(maat, maat));
    auto* kop = new QLabel(tekst.section(QLatin1Char('\n'), 0, 0), &d);
    kop->setTextFormat(Qt::PlainText);
    kop->setWordWrap(true);
    auto* inhoud = new QPlainTextEdit(tekst, &d);
    inhoud->setObjectName(QStringLiteral("mem_melding"));
    inhoud->setReadOnly(true);
    inhoud->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* ok = new QPushButton(QStringLiteral("&OK"), &d);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    auto* boven = new QHBoxLayout;
    boven->addWidget(pictogram, 0, Qt::AlignTop);
    boven->addWidget(kop, 1);
    auto* onder = new QHBoxLayout;
    onder->addStretch(1);
    onder->addWidget(ok);
    auto* kolom = new QVBoxLayout(&d);
    kolom->addLayout(boven);
    kolom->addWidget(inhoud, 1);
    kolom->addLayout(onder);
    const QScreen* scherm =
        ouder && ouder->screen() ? ouder->screen() : QGuiApplication::primaryScreen();
    if (scherm) {
        const QSize ruimte = scherm->availableGeometry().size();
        d.setMaximumSize(ruimte);
        const QFontMetrics letter(inhoud->font());
        const int regels = static_cast<int>(tekst.count(QLatin1Char('\n'))) + 2;
        d.resize(std::min(ruimte.width(), 640),
                 std::min(ruimte.height() * 3 / 4, 140 + regels * letter.lineSpacing()));
    }
    d.exec();
}

} // namespace

void QtDialogen::Melding(QWidget* ouder, const QString& tekst, MeldingSoort soort,
                         const QString& titel) {
    const QMessageBox::Icon icoon = soort == MeldingSoort::Fout ? QMessageBox::Critical
                                    : soort == MeldingSoort::Waarschuwing
                                        ? QMessageBox::Warning
                                        : QMessageBox::Information;
    const QString kop = titel.isEmpty() ? QApplication::applicationName() : titel;
    if (tekst.count(QLatin1Char('\n')) >= LangeMeldingRegels)
        return LangeMelding(ouder, Zuiver(tekst), icoon, kop);
    QMessageBox box(icoon, kop, Zuiver(tekst), QMessageBox::NoButton, ouder);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole));
    box.exec();
}

namespace {

bool JaNeeVraag(QWidget* ouder, const QString& tekst, const QString& titel, bool standaardJa) {
    QMessageBox box(QMessageBox::Question, titel, Zuiver(tekst), QMessageBox::NoButton, ouder);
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
    d.setOkButtonText(QStringLiteral("&OK"));
    d.setCancelButtonText(QStringLiteral("&Annuleren"));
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

// The file dialog of Koersgok. Choosing a folder, a name typed for a folder that does not
// exist yet (beside an existing one) makes that folder and chooses it: a new season's pool
// or a new web site goes into a new folder without making it by hand first.
class KoersgokBestandDialoog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override {
        if (fileMode() == QFileDialog::Directory) {
            const QStringList gekozen = selectedFiles();
            if (gekozen.size() == 1) {
                const QFileInfo info(gekozen.first());
                if (!info.exists() && info.dir().exists())
                    info.dir().mkdir(info.fileName());
            }
        }
        QFileDialog::accept();
    }
};

// One file dialog for opening and saving, so that both carry the same title, filter,
// default extension and proposed name.
std::unique_ptr<QFileDialog> MaakBestandDialoog(QWidget* ouder, const BestandKeuze& k) {
    auto d = std::make_unique<KoersgokBestandDialoog>(ouder, k.titel, k.map, k.filter);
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
