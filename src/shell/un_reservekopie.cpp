/*
 * A dialog that lists the pool's backups and puts a chosen one back. FormActivate fills m_kopieen
 * from Reservekopieen, and the table rows follow m_kopieen's order, so a row number indexes it
 * directly. Terugzetten asks first, with No as the default, then calls ZetReservekopieTerug with a
 * callback that asks whether to go on when backing up the current files fails. A successful
 * restore reports what came back and closes with Accepted. Otherwise the list is filled again.
 */
#include "shell/un_reservekopie.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/bediening.h"
#include "platform/dialogen.h"
#include "platform/help.h"
#include "platform/reservekopie_vraag.h"

namespace koersgok {

namespace {

// What a backup holds: the state before what caused it ("Voor import" is the state before
// the import, "Etappe-uitslag gewijzigd" the state before that change).
QString Toestand(const Reservekopie& k) {
    // The cause is stored as text. A leading "Voor " is dropped so the label does not say "before"
    // twice, while any other cause is kept whole.
    QString oorzaak = QString::fromStdString(k.aanleiding);
    if (oorzaak.startsWith(QStringLiteral("Voor ")))
        oorzaak.remove(0, 5);
    return QStringLiteral("toestand v\u00f3\u00f3r: ") + oorzaak;
}

QString Aantal(int n, const char* een, const char* meer) {
    // Only a count of exactly 1 takes the singular, so 0 gives "0 deelnemers" and 1 gives "1
    // deelnemer".
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? een : meer);
}

} // namespace

Tfrm_reservekopie::Tfrm_reservekopie(const Poule& pool, QWidget* parent)
    : Dialoog(parent), m_pool(pool) {
    ZetKop(this, "Tfrm_reservekopie", QStringLiteral("Reservekopie terugzetten"), 10);

    auto* uitleg = new QLabel(
        QStringLiteral("Kies de reservekopie die terug moet. De huidige bestanden worden eerst "
                       "zelf in een reservekopie bewaard."),
        this);
    uitleg->setObjectName(QStringLiteral("lbl_uitleg"));
    uitleg->setWordWrap(true);
    // The table starts with no rows and four columns: date, cause, participants and stages.
    m_lijst = new QTableWidget(0, 4, this);
    m_lijst->setObjectName(QStringLiteral("lst_kopieen"));
    m_lijst->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Aanleiding"),
                                        QStringLiteral("Deelnemers"), QStringLiteral("Etappes")});
    m_lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    // The table is read-only and lets the user select one row.
    m_lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lijst->verticalHeader()->hide();
    m_lijst->horizontalHeader()->setStretchLastSection(true);
    m_lijst->setMinimumSize(520, 300);

    m_terugzetten = Knop(this, "btn_terugzetten", QStringLiteral("&Terugzetten"));
    m_sluiten = Knop(this, "btn_sluiten", QStringLiteral("Sluiten"));
    m_sluiten->setDefault(true);
    connect(m_terugzetten, &QPushButton::clicked, this, &Tfrm_reservekopie::btn_terugzettenClick);
    connect(m_sluiten, &QPushButton::clicked, this, &QDialog::reject);
    // The button follows the selection. With no current row, currentRow is -1 and the button is
    // disabled.
    connect(m_lijst, &QTableWidget::itemSelectionChanged, this,
            [this] { m_terugzetten->setEnabled(m_lijst->currentRow() >= 0); });

    auto* knoppen = KnoppenRij({m_terugzetten, m_sluiten});
    auto* kolom = new QVBoxLayout(this);
    kolom->addWidget(uitleg);
    kolom->addWidget(m_lijst, 1);
    kolom->addLayout(knoppen);
}

void Tfrm_reservekopie::VulLijst() {
    m_kopieen = Reservekopieen(m_pool);
    // Setting the row count first trims or extends the table. setItem then replaces every cell
    // with a new item that the table owns.
    m_lijst->setRowCount(static_cast<int>(m_kopieen.size()));
    int rij = 0;
    for (const Reservekopie& k : m_kopieen) {
        const QString cellen[] = {QString::fromStdString(k.tijdstip), Toestand(k),
                                  QString::number(k.deelnemers), QString::number(k.etappes)};
        for (int kolom = 0; kolom < 4; ++kolom)
            m_lijst->setItem(rij, kolom, new QTableWidgetItem(cellen[kolom]));
        ++rij;
    }
    m_lijst->resizeColumnsToContents();
    // The first backup is preselected. Row -1 clears the current row when there is none.
    m_lijst->setCurrentCell(m_kopieen.empty() ? -1 : 0, 0);
    m_terugzetten->setEnabled(!m_kopieen.empty());
}

void Tfrm_reservekopie::btn_terugzettenClick() {
    const int rij = m_lijst->currentRow();
    // This guards against no selection, or a table row with no matching entry in m_kopieen.
    if (rij < 0 || rij >= static_cast<int>(m_kopieen.size()))
        return;
    const Reservekopie& k = m_kopieen[static_cast<std::size_t>(rij)];
    const QString vraag =
        QStringLiteral("Reservekopie van %1 (%2) terugzetten?\nDe huidige bestanden worden "
                       "eerst zelf in een reservekopie bewaard.")
            .arg(QString::fromStdString(k.tijdstip), Toestand(k));
    if (!dialogen().VraagStandaardNee(this, vraag))
        return;
    // The callback is called with a backup error and returns the user's answer on whether to
    // restore without backing up the current files.
    const TerugzetUitkomst uit = ZetReservekopieTerug(m_pool, k, [this](const BestandsFout& fout) {
        return DoorgaanZonderReservekopie(this, fout);
    });
    // An error is shown even when the restore still happened, and the message below then follows
    // it.
    if (uit.fout)
        ToonFout(this, *uit.fout);
    if (uit.teruggezet) {
        // What was put back, so that the user knows which state the windows show now.
        dialogen().Melding(this,
                           QStringLiteral("Teruggezet: de reservekopie van %1 (%2), met %3 en %4.")
                               .arg(QString::fromStdString(k.tijdstip), Toestand(k),
                                    Aantal(k.deelnemers, "deelnemer", "deelnemers"),
                                    Aantal(k.etappes, "etappe", "etappes")),
                           MeldingSoort::Informatie, QStringLiteral("Reservekopie terugzetten"));
        // Accepted is the only outcome that means the backup was put back.
        accept();
    } else
        VulLijst();
}

} // namespace koersgok
