#pragma once
// Tfrm_lijstwielrenners: the options of the rider list; previews, prints or exports
// Tqr_lijstwielrenners.

#include "pool/poule.h"

#include <QDialog>

#include "preparation/un_qr_wielrenners.h"

class QCheckBox;

namespace koersgok {

class AfdrukKnop;
class KeuzeGroep;

class Tfrm_lijstwielrenners : public QDialog {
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
    AfdrukKnop* m_print;
};

} // namespace koersgok
