#pragma once
// Tfrm_parameters: the settings of the pool on seven tabs. Most fields reach Systeem on OK;
// the extra questions are edited in Systeem at once, so the dialog keeps a copy of the
// whole record to restore on "Annuleren".

#include "consult/publiceren.h"
#include "pool/poule.h"
#include "preparation/parameters_regels.h"

#include <QDialog>
#include <array>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimeEdit;

namespace koersgok {

class Tfrm_parameters : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_parameters(Poule& poule, QWidget* parent = nullptr);

    // The question whose details are shown, 1..10.
    int HuidigeVraag() const { return m_vraag; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* MaakAlgemeen();
    QWidget* MaakLan();
    QWidget* MaakWan();
    QWidget* MaakDeelnemers();
    QWidget* MaakExtra();
    QWidget* MaakPunten();
    QWidget* MaakVerdeling();
    QWidget* MaakPubliceren();
    // The settings of "Publiceren" (a side file of the pool): shown, checked and written.
    void VulPubliceren();
    bool PubliceerenGewijzigd() const;
    bool NeemPublicerenOver();

    void FormActivate();
    void btn_okClick();
    // An unreadable key of the password: asks to make a new one.
    void VraagNieuweSleutel();
    void btn_annulerenClick();
    void pgc_parametersChange(int tab);
    void KiesVraag(int k);
    void VraagGewijzigd(int k);
    TExtraVraag& HuidigeVraagRecord();
    void BerekenTotalen();
    void BegrensKeuzesBijVerlaten();
    void ToonInleg();
    // A field that cannot be read: its tab shown, the message, the focus in it.
    void WeigerVeld(const QString& control, int rij, const QString& melding);

    ParameterInvoer LeesControls() const;
    void VulControls(const ParameterInvoer& in);

    Poule& m_poule;
    TSysteem m_kopie{};
    int m_vraag = 1;
    bool m_vullen = false; // controls are being filled: no live edits

    QTabWidget* m_pgc = nullptr;
    QWidget* m_tsExtra = nullptr;

    QLineEdit *m_titel = nullptr, *m_organisatie = nullptr, *m_inleg = nullptr;
    QLabel* m_inlegUitleg = nullptr; // the cents the fee field stores
    QLabel* m_begrensd = nullptr;    // what the limit on picks and reserves cut
    QCheckBox* m_afronden = nullptr;
    QLineEdit *m_valuta = nullptr, *m_etappes = nullptr, *m_etappewinnaars = nullptr;
    QLineEdit *m_infomap = nullptr, *m_datamap = nullptr;

    QCheckBox* m_lanactief = nullptr;
    QLineEdit *m_formsmap = nullptr, *m_verwerktmap = nullptr, *m_deelnrmap = nullptr;

    QCheckBox* m_wanactief = nullptr;
    QLineEdit *m_pophost = nullptr, *m_smtphost = nullptr, *m_username = nullptr;
    QLineEdit *m_password = nullptr, *m_emailadres = nullptr, *m_wverwerkt = nullptr;

    QLineEdit *m_padres = nullptr, *m_pwachtwoord = nullptr, *m_pwebadres = nullptr;
    PubliceerInstellingen m_publiceren; // as read at the opening
    std::string m_publiceerWachtwoord;  // as read at the opening

    QLineEdit *m_wielrenners = nullptr, *m_reserves = nullptr;
    QLineEdit *m_adres1 = nullptr, *m_adres2 = nullptr;
    QCheckBox* m_email = nullptr;
    QDateEdit *m_deelvandatum = nullptr, *m_deeltotdatum = nullptr;
    QTimeEdit *m_deelvantijd = nullptr, *m_deeltottijd = nullptr;
    QDateEdit *m_raadpvan = nullptr, *m_raadptot = nullptr;

    std::array<QLineEdit*, MaxVragen> m_vragen{};
    QGroupBox* m_details = nullptr;
    QLineEdit *m_punten1 = nullptr, *m_punten2 = nullptr;
    QLabel* m_lblPunten2 = nullptr;
    QButtonGroup* m_soort = nullptr;
    QCheckBox* m_reserve = nullptr;

    // The form's grid texts (points, prize shares), which the grids edit; its other members
    // are read from the controls.
    ParameterInvoer m_invoer;
    QTableView *m_stgPunten = nullptr, *m_stgGeldEtappes = nullptr, *m_stgGeldEind = nullptr;
    QLabel *m_teletappes = nullptr, *m_teleind = nullptr;

    QPushButton *m_ok = nullptr, *m_annuleren = nullptr;
};

} // namespace koersgok
