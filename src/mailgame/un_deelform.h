#pragma once
// Tfrm_deelform: writes the participation form, the rules and the rider list as HTML pages
// for the pool's web site.

#include "platform/dialoog.h"
#include "pool/poule.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace koersgok {

class Tfrm_deelform : public Dialoog {
    Q_OBJECT
public:
    explicit Tfrm_deelform(Poule& pool, QWidget* parent = nullptr);

private:
    struct Pagina {
        QCheckBox* chk;
        QLineEdit* edt;
        QToolButton* bladeren;
        QString standaard;
    };

    void FormActivate() override;
    void ZetVelden();
    void Bladeren(const Pagina& pagina);
    void btn_opslaanClick();

    Poule& m_pool;
    Pagina m_deelname, m_regels, m_renners;
    QPushButton* m_opslaan;
    QPushButton* m_ok;
};

} // namespace koersgok
