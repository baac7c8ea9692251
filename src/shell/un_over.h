#pragma once
// The about box: product, maker, version and copyright from the program's version record,
// and links to the web site and the support address.

#include <QDialog>
#include <filesystem>

#include "pool/poule.h"

class QLabel;
class QPushButton;

namespace koersgok {

class Tfrm_over : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_over(Poule& pool, QWidget* parent = nullptr);

    // The program file whose version record is shown; the running program's own by default.
    void ZetProgrammaBestand(const std::filesystem::path& bestand);

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::filesystem::path m_programma;
    QLabel* m_productnaam;
    QLabel* m_bedrijfsnaam;
    QLabel* m_versie;
    QLabel* m_copyright;
    QPushButton* m_ok;
};

} // namespace koersgok
