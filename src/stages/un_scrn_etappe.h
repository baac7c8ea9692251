#pragma once
// Tfrm_scrn_etappe: the stage result screen. Shows one stage as the stage report prints it,
// with the report's options: the paid places with their riders and points, and the
// participants with what the stage and the race so far brought them; "Opslaan als HTML..."
// saves both grids as pages.

#include "stages/un_qr_etappe.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace koersgok {

class RasterTabel;

class Tfrm_scrn_etappe : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_scrn_etappe(Poule& pool, QWidget* parent = nullptr);

    // Fills the screen for stage slot etappe with the options (the score table is ordered as
    // they choose) and shows it modally.
    void Toon(int etappe, const EtappeOpties& opties);
    // Only the filling, for a screen that is shown otherwise.
    void Vul(int etappe, const EtappeOpties& opties);

private:
    void btn_exportClick();

    Poule& m_pool;
    int m_etappe = 0;
    QLabel *m_afko, *m_naam, *m_datum;
    QLabel* m_zwaarte; // the weight of a stage that does not count normally
    RasterTabel* m_renners;
    RasterTabel* m_gokkers;
    QPushButton* m_export;
    QString m_exportMap;
};

} // namespace koersgok
