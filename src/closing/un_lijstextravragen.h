#pragma once
// Tfrm_lijstextravragen: the options of the extra questions report; previews, prints or
// exports Tqr_lijstextra.

#include "platform/optiedialoog.h"
#include "pool/poule.h"

#include "closing/un_qr_lijstextra.h"

class QCheckBox;

namespace koersgok {

class Tfrm_lijstextravragen : public OptieDialoog {
    Q_OBJECT
public:
    explicit Tfrm_lijstextravragen(Poule& pool, QWidget* parent = nullptr);

    LijstExtraOpties Opties() const;

private:
    Poule& m_pool;
    QCheckBox* m_antwoorden;
    QCheckBox* m_deelnemers;
};

} // namespace koersgok
