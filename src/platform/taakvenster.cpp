/*
 * Runs one task on a worker thread behind a dialog with a progress bar, a status line and two
 * buttons. StartTaak launches the thread; the task reports through MeldVoortgang and Klaar, which
 * queue their work onto the dialog's thread, and Klaar joins the thread before running the closing
 * step. Stop and reject set the atomic stop flag the task reads; closing during a run waits for
 * Klaar.
 */
#include "platform/taakvenster.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "platform/bediening.h"

namespace koersgok {

TaakVenster::TaakVenster(QWidget* parent) : QDialog(parent) {
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbl_status"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_balk = new QProgressBar(this);
    m_balk->setObjectName(QStringLiteral("pb_voortgang"));
    m_afbreken = KnopZonderEnter(this, "btn_afbreken", QStringLiteral("&Afbreken"));
    m_afbreken->setEnabled(false);
    m_sluiten = KnopZonderEnter(this, "btn_sluiten", QStringLiteral("&Sluiten"));
    // Only sets the flag; the task must read m_stop and end by itself.
    connect(m_afbreken, &QPushButton::clicked, this,
            [this] { Stop(QStringLiteral("Afbreken...")); });
    connect(m_sluiten, &QPushButton::clicked, this, &TaakVenster::reject);
}

TaakVenster::~TaakVenster() {
    // The flag comes first, so a task that follows it returns and the join does not wait for the
    // whole run.
    m_stop = true;
    if (m_draad.joinable())
        m_draad.join();
}

void TaakVenster::StartTaak(std::function<void()> taak) {
    // Assigning to a joinable std::thread would terminate the program, so an earlier thread is
    // joined first.
    if (m_draad.joinable())
        m_draad.join();
    m_stop = false;
    m_klaar = false;
    m_afbreken->setEnabled(true);
    m_draad = std::thread(std::move(taak));
}

void TaakVenster::MeldVoortgang(int n, int m) {
    // Queued onto the window's thread, so the widgets are only touched there.
    QMetaObject::invokeMethod(
        this,
        [this, n, m] {
            m_balk->setRange(0, m);
            m_balk->setValue(n);
            // After a stop the status keeps the stop text; the bar still moves.
            if (!m_stop)
                m_status->setText(QStringLiteral("Versturen: %1 van %2").arg(n).arg(m));
        },
        Qt::QueuedConnection);
}

void TaakVenster::Klaar(std::function<void()> eind) {
    QMetaObject::invokeMethod(
        this,
        [this, eind = std::move(eind)] {
            // Klaar is the task's last call, so this join only waits for the thread to return.
            if (m_draad.joinable())
                m_draad.join();
            m_klaar = true;
            m_afbreken->setEnabled(false);
            eind();
            // Set by reject during the run; QDialog::reject is called directly because this
            // class's reject would not close.
            if (m_sluitNaAfloop)
                QDialog::reject();
        },
        Qt::QueuedConnection);
}

void TaakVenster::Stop(const QString& tekst) {
    m_stop = true;
    m_afbreken->setEnabled(false);
    m_status->setText(tekst);
}

void TaakVenster::reject() {
    if (Bezig()) {
        m_sluitNaAfloop = true;
        Stop(QStringLiteral("Afbreken..."));
        return;
    }
    QDialog::reject();
}

} // namespace koersgok
