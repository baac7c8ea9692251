#pragma once
// Tfrm_lijstdeelnemers: the options of the participant list; previews, prints or exports
// Tqr_deelnemers.

#include "platform/optiedialoog.h"
#include "pool/poule.h"

#include "participants/un_qr_deelnemers.h"

class QCheckBox;

namespace koersgok {

class KeuzeGroep;

class Tfrm_lijstdeelnemers : public OptieDialoog {
    Q_OBJECT
public:
    // The captions that name the address lines are taken from the pool here, once.
    explicit Tfrm_lijstdeelnemers(Poule& pool, QWidget* parent = nullptr);

    DeelnemerlijstOpties Opties() const;

private:
    Poule& m_pool;
    KeuzeGroep* m_volgorde;
    QCheckBox* m_wielrenners;
    QCheckBox* m_rugnummers;
    QCheckBox* m_extra;
    QCheckBox* m_adres1;
    QCheckBox* m_adres2;
    QCheckBox* m_email;
};

} // namespace koersgok
