#pragma once
// Tfrm_lijstwielrenners: the options of the rider list; previews, prints or exports
// Tqr_lijstwielrenners.

#include "platform/optiedialoog.h"
#include "pool/poule.h"

#include "preparation/un_qr_wielrenners.h"

class QCheckBox;

namespace koersgok {

class KeuzeGroep;

class Tfrm_lijstwielrenners : public OptieDialoog {
    Q_OBJECT
public:
    explicit Tfrm_lijstwielrenners(Poule& pool, QWidget* parent = nullptr);

    RennerlijstOpties Opties() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rgp_volgordeClick();

    Poule& m_pool;
    KeuzeGroep* m_volgorde;
    QCheckBox* m_nummer;
    QCheckBox* m_puntenRenner;
    QCheckBox* m_puntenPloeg;
};

} // namespace koersgok
