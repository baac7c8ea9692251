#pragma once
// Tfrm_lijstverdeling: the options of the pick distribution; previews, prints or exports
// Tqr_verdeling.

#include "platform/optiedialoog.h"
#include "pool/poule.h"

#include "participants/un_qr_verdeling.h"

class QCheckBox;

namespace koersgok {

class KeuzeGroep;

class Tfrm_lijstverdeling : public OptieDialoog {
    Q_OBJECT
public:
    explicit Tfrm_lijstverdeling(Poule& pool, QWidget* parent = nullptr);

    VerdelingOpties Opties() const;

private:
    Poule& m_pool;
    KeuzeGroep* m_volgorde;
    QCheckBox* m_ploeg;
    QCheckBox* m_nummer;
    QCheckBox* m_verklaring;
    QCheckBox* m_vragen;
    QCheckBox* m_gekozen;
};

} // namespace koersgok
