#pragma once
// Tfrm_lijstextravragen: the options of the extra questions report; previews, prints or
// exports Tqr_lijstextra.

#include "pool/poule.h"

#include <QDialog>

#include "closing/un_qr_lijstextra.h"

class QCheckBox;

namespace koersgok {

class AfdrukKnop;

class Tfrm_lijstextravragen : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_lijstextravragen(Poule& pool, QWidget* parent = nullptr);

    LijstExtraOpties Opties() const;

private:
    Poule& m_pool;
    QCheckBox* m_antwoorden;
    QCheckBox* m_deelnemers;
    AfdrukKnop* m_print;
};

} // namespace koersgok
