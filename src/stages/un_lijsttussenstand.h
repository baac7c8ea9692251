#pragma once
// Tfrm_lijsttussenstand: the options of the intermediate standings report; previews, prints
// or exports Tqr_tussenstand.

#include "platform/optiedialoog.h"
#include "pool/poule.h"

#include "stages/un_qr_tussenstand.h"

class QCheckBox;

namespace koersgok {

class Tfrm_lijsttussenstand : public OptieDialoog {
    Q_OBJECT
public:
    explicit Tfrm_lijsttussenstand(Poule& pool, QWidget* parent = nullptr);

    TussenstandOpties Opties() const;

private:
    Poule& m_pool;
    QCheckBox* m_totaalPunten;
    QCheckBox* m_totaalGeld;
};

} // namespace koersgok
