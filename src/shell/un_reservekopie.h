#pragma once
// Putting a backup back: the list of the pool's backups (date, cause, participants and stages
// in it) and "Terugzetten", which asks first and makes a backup of the present state.

#include <QDialog>
#include <vector>

#include "platform/dialoog.h"
#include "pool/reservekopie.h"

class QPushButton;
class QTableWidget;

namespace koersgok {

class Tfrm_reservekopie : public Dialoog {
    Q_OBJECT
public:
    explicit Tfrm_reservekopie(const Poule& pool, QWidget* parent = nullptr);

    // Closes with Accepted after a backup was put back: the pool must then be loaded again.

protected:
    void FormActivate() override { VulLijst(); }

private:
    void VulLijst();
    void btn_terugzettenClick();

    const Poule& m_pool;
    std::vector<Reservekopie> m_kopieen;
    QTableWidget* m_lijst;
    QPushButton* m_terugzetten;
    QPushButton* m_sluiten;
};

} // namespace koersgok
