/*
 * Declares the final-standings options dialog. It holds the pool by reference, so the Poule must
 * outlive the dialog. It also keeps the widget pointers that Opties reads on each call.
 */
#pragma once
// Tfrm_lijsteindstand: the options of the final standings report; previews, prints or
// exports Tqr_eindstand.

#include "platform/optiedialoog.h"
#include "pool/poule.h"

#include "closing/un_qr_eindstand.h"

class QCheckBox;

namespace koersgok {

class KeuzeGroep;

class Tfrm_lijsteindstand : public OptieDialoog {
    Q_OBJECT
public:
    explicit Tfrm_lijsteindstand(Poule& pool, QWidget* parent = nullptr);

    // Builds fresh options from the widgets each time; nothing is cached.
    EindstandOpties Opties() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();

    Poule& m_pool;
    QCheckBox* m_etappePunten;
    QCheckBox* m_etappeGeld;
    QCheckBox* m_vragenPunten;
    QCheckBox* m_eindPunten;
    QCheckBox* m_eindGeld;
    QCheckBox* m_totaalGeld;
    QCheckBox* m_sommeren;
    KeuzeGroep* m_adres;
    KeuzeGroep* m_sortering;
};

} // namespace koersgok
