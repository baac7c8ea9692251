#pragma once
// Tfrm_lijsttussenstand: the options of the intermediate standings report; previews, prints
// or exports Tqr_tussenstand.

#include "pool/poule.h"

#include <QDialog>

#include "stages/un_qr_tussenstand.h"

class QCheckBox;

namespace koersgok {

class AfdrukKnop;

class Tfrm_lijsttussenstand : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_lijsttussenstand(Poule& pool, QWidget* parent = nullptr);

    TussenstandOpties Opties() const;

private:
    Poule& m_pool;
    QCheckBox* m_totaalPunten;
    QCheckBox* m_totaalGeld;
    AfdrukKnop* m_print;
};

} // namespace koersgok
