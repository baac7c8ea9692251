#pragma once
// Tfrm_extravragen: the right answers to the extra questions. One row per existing question;
// choosing a row shows the chooser of its kind: the rider picker (a rider question), the
// team list (a team question) or a text field (a free-text question). OK stores the answers
// into the questions (a rider or team as its slot number); "Annuleren" (also Escape) puts
// every answer back as it was after a question. The settings file is written however the
// dialog closes; the window's close button stores nothing of the grid.

#include "invoer/antwoorden.h"
#include "invoer/rennerkiezer.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace koersgok {

class Antwoordenraster;

class Tfrm_extravragen : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_extravragen(Poule& pool, QWidget* parent = nullptr);

    RennerKiezer* kiezer() const { return m_kiezer; }
    Antwoordenraster* raster() const { return m_raster; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    void FormActivate();
    void ToonPunten(int rij);
    void btn_okClick();
    void btn_annulerenClick();

    Poule& m_pool;
    TSysteem m_kopie; // Systeem as it was at activation: what "Annuleren" puts back
    std::vector<VraagRij> m_rijen;
    std::vector<std::string> m_cellen; // the answer of each row as its cell (pool text)

    QLabel* m_punten;
    RennerKiezer* m_kiezer;
    Antwoordenraster* m_raster;
    QPushButton* m_ok;
    QPushButton* m_annuleren;
};

} // namespace koersgok
