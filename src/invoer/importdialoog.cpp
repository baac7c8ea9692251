/*
 * Builds the shared import frame: a file field with a chooser, Analyseren, a report box with a
 * problems-only check box, and OK and Annuleren, each routed to the derived class's pure virtual
 * steps. The constructor only creates and connects the widgets; the derived constructor then makes
 * its own fields and calls Afronden for the layout and tab order. Every show requested by the
 * program runs Open and clears the file and report. Analyseren runs Analyseer, then shows Verslag;
 * OK closes only when Bewaar succeeds, and every rejection runs Herstel.
 */
#include "invoer/importdialoog.h"

#include <array>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/altletters.h"
#include "platform/bediening.h"
#include "platform/dialogen.h"
#include "platform/tekst_qt.h"

namespace koersgok {

ImportDialoog::ImportDialoog(const char* objectNaam, const QString& titel, int helpContext,
                             const QString& uitleg, const QString& filter, int breedte, int hoogte,
                             QWidget* ouder)
    : QDialog(ouder), m_uitleg(uitleg), m_filter(filter) {
    ZetKop(this, objectNaam, titel, helpContext);
    m_bestand = new QLineEdit(this);
    m_bestand->setObjectName(QStringLiteral("edt_bestand"));
    m_bestand->setMinimumWidth(320);
    m_kies = new QToolButton(this);
    m_kies->setObjectName(QStringLiteral("ldb_bestand"));
    m_kies->setText(QStringLiteral("..."));
    m_kies->setToolTip(QStringLiteral("Bestand kiezen"));
    m_analyseren = KnopZonderEnter(this, "btn_analyseren", QStringLiteral("Analyseren"));
    m_resultaat = Uitvoervak(this, "mem_resultaat", breedte, hoogte);
    m_problemen = Vinkje(this, "chk_problemen", QStringLiteral("Alleen regels met &problemen"));
    m_ok = KnopZonderEnter(this, "btn_ok", QStringLiteral("OK"));
    m_annuleren = KnopZonderEnter(this, "btn_annuleren", QStringLiteral("Annuleren"));

    connect(m_kies, &QToolButton::clicked, this, &ImportDialoog::ldb_bestandClick);
    connect(m_analyseren, &QPushButton::clicked, this, &ImportDialoog::btn_analyserenClick);
    // Enter in the file field reads the file, as the button does.
    connect(m_bestand, &QLineEdit::returnPressed, this, &ImportDialoog::btn_analyserenClick);
    // Toggling the filter only redraws the report from Verslag; the file is not read again.
    connect(m_problemen, &QCheckBox::toggled, this, &ImportDialoog::ToonVerslag);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_annuleren, &QPushButton::clicked, this, &QDialog::reject);
}

void ImportDialoog::Afronden(std::initializer_list<Veld> velden) {
    auto label = [this](const QString& tekst, QWidget* buddy) {
        auto* l = new QLabel(tekst, this);
        l->setBuddy(buddy);
        return l;
    };
    auto* uitleg = new QLabel(m_uitleg, this);
    uitleg->setObjectName(QStringLiteral("lbl_uitleg"));
    uitleg->setTextFormat(Qt::PlainText);
    uitleg->setWordWrap(true);

    // The grid has three columns: labels, fields, and Analyseren beside the file row; column 1
    // takes any extra width.
    auto* rooster = new QGridLayout;
    int rij = 0;
    QWidget* vorige = nullptr;
    for (const Veld& v : velden) {
        rooster->addWidget(label(v.label, v.veld), rij, 0);
        // rij++ gives each field its own row, so the file row lands below them all, or on row 0
        // when there are no fields.
        rooster->addWidget(v.veld, rij++, 1, Qt::AlignLeft);
        if (vorige)
            setTabOrder(vorige, v.veld);
        // vorige carries the last given field into the second chain, so the file field follows it
        // in the tab order.
        vorige = v.veld;
    }
    rooster->addWidget(label(QStringLiteral("Importbestand"), m_bestand), rij, 0);
    auto* bestandRij = new QHBoxLayout;
    bestandRij->setSpacing(0);
    bestandRij->addWidget(m_bestand, 1);
    bestandRij->addWidget(m_kies);
    rooster->addLayout(bestandRij, rij, 1);
    rooster->addWidget(m_analyseren, rij, 2);
    rooster->setColumnStretch(1, 1);

    auto* kopRij = new QHBoxLayout;
    kopRij->addWidget(label(QStringLiteral("Gegevens over dit bestand:"), m_resultaat));
    kopRij->addStretch(1);
    kopRij->addWidget(m_problemen);

    auto* kolom = new QVBoxLayout(this);
    kolom->addWidget(uitleg);
    kolom->addLayout(rooster);
    kolom->addLayout(kopRij);
    kolom->addWidget(m_resultaat, 1);
    kolom->addLayout(KnoppenRij({m_ok, m_annuleren}));

    // The keys go through the dialog from top to bottom: its own fields, the file, the report.
    const std::array<QWidget*, 7> volgorde{m_bestand,   m_kies, m_analyseren, m_problemen,
                                           m_resultaat, m_ok,   m_annuleren};
    // With no fields, vorige starts null and the chain begins at m_bestand; two fields give the
    // order field1, field2, m_bestand, then on to m_annuleren.
    for (QWidget* w : volgorde) {
        if (vorige)
            setTabOrder(vorige, w);
        vorige = w;
    }
    GeefAltLetters(this);
}

void ImportDialoog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as restoring a minimised window.
    // Only a show requested by the program restarts the dialog, so returning to it keeps the file
    // and report.
    if (!e->spontaneous())
        FormActivate();
}

void ImportDialoog::FormActivate() {
    // Open runs before the clearing, so the derived state is captured before any new run.
    Open();
    m_resultaat->clear();
    m_bestand->clear();
    m_bestand->setFocus();
}

void ImportDialoog::ldb_bestandClick() {
    BestandKeuze k;
    k.titel = QStringLiteral("Importbestand");
    k.filter = m_filter;
    k.voorgesteldeNaam = m_bestand->text();
    const QStringList gekozen = dialogen().OpenBestanden(this, k);
    // A cancelled chooser returns an empty list and leaves the field unchanged; when several files
    // are chosen only the first is taken.
    if (!gekozen.isEmpty())
        m_bestand->setText(gekozen.first());
}

void ImportDialoog::btn_analyserenClick() {
    // Cleared first, so even a failing run replaces the previous report.
    m_resultaat->clear();
    const MogelijkeFout fout = Analyseer(NaarPad(m_bestand->text()));
    // The report is shown before any error, so the lines read so far are visible behind the
    // message.
    ToonVerslag();
    GeenFout(this, fout);
}

void ImportDialoog::ToonVerslag() {
    QStringList regels;
    for (const std::string& r : Verslag(m_problemen->isChecked()))
        regels << NaarQt(r);
    m_resultaat->setPlainText(regels.join(QLatin1Char('\n')));
}

void ImportDialoog::accept() {
    // A false Bewaar keeps the dialog open with its state, so the user can correct and try again.
    if (Bewaar())
        QDialog::accept();
}

void ImportDialoog::reject() {
    // Herstel runs on every path to reject, including Escape and the close button.
    Herstel();
    QDialog::reject();
}

} // namespace koersgok
