#pragma once
// Tfrm_lijstetappeuitslag: the options of the stage report; previews, prints or exports
// Tqr_etappe for the chosen stage, or shows that stage on the stage result screen.

#include "platform/optiedialoog.h"
#include "pool/poule.h"

#include <functional>

#include "stages/un_qr_etappe.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace koersgok {

class KeuzeGroep;

class Tfrm_lijstetappeuitslag : public OptieDialoog {
    Q_OBJECT
public:
    // toonScherm shows the stage result screen of a stage slot with the dialog's options,
    // modally ("Overzicht"); without one "Overzicht" stays disabled.
    using ToonScherm = std::function<void(int etappe, const EtappeOpties& opties)>;
    Tfrm_lijstetappeuitslag(Poule& pool, ToonScherm toonScherm, QWidget* parent = nullptr);

    EtappeOpties Opties() const;
    // The stage of the last "Afdrukken" or "Overzicht" (0 before the first).
    int GekozenEtappe() const { return m_etappe; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
    void chk_wielrennersClick();
    void rgp_totalenClick();
    // The stage the field names, which becomes the chosen stage; 0 when none.
    int KiesEtappe();

    Poule& m_pool;
    ToonScherm m_toonScherm;
    int m_etappe = 0;
    QComboBox* m_stage;
    QCheckBox* m_wielrenners;
    QCheckBox* m_deelnemers;
    QGroupBox* m_gbWielrenners;
    QCheckBox* m_rugnummer;
    QCheckBox* m_ploegnaam;
    QGroupBox* m_gbDeelnemers;
    QCheckBox* m_etappePunten;
    QCheckBox* m_etappeGeld;
    QCheckBox* m_totaalPunten;
    QCheckBox* m_totaalGeld;
    KeuzeGroep* m_totalen;
    KeuzeGroep* m_sorteren;
    QCheckBox* m_aantalRenners;
    KeuzeGroep* m_uitval;
    KeuzeGroep* m_adres;
    QPushButton* m_scherm;
};

} // namespace koersgok
