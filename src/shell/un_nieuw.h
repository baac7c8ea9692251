#pragma once
// New pool: clears chosen parts of the pool (files and tables), or only the bib numbers.

#include <QDialog>

#include "pool/poule.h"
#include "shell/nieuw_regels.h"

class QCheckBox;
class QPushButton;

namespace koersgok {

class Tfrm_nieuw : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_nieuw(Poule& pool, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    NieuwKeuze Keuze() const;
    void ToonKeuze(const NieuwKeuze& k);
    void chkClick();
    void btn_okClick();
    void btn_rugnummerClick();

    Poule& m_pool;
    QCheckBox* m_parameters;
    QCheckBox* m_deelnemers;
    QCheckBox* m_etappes;
    QCheckBox* m_wielrenners;
    QCheckBox* m_ploegen;
    QPushButton* m_ok;
    QPushButton* m_annuleren;
    QPushButton* m_rugnummer;
};

} // namespace koersgok
