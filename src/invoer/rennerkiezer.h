#pragma once
// The rider picker shared by the participant, stage result and extra-answers dialogs: the
// list of all riders (lib_beschikbaar) per team, by name or by bib number (rgp_weergeven,
// cbb_ploeg), the rider search (grb_zoekrenner with edt_zoekrenner and btn_zoekrenner) and,
// where the host passes one, the button "Wielrenners..." (btn_wielrenners) that opens the
// riders dialog.
//
// A choice (double-click or Enter on an entry, a bib number typed in the search field and
// Enter, or an entry dragged onto a target of the host) hands the rider text "Naam (Ploeg)"
// to the host, which decides what it does. Dragged entries carry it in the MIME data, which
// a drop target reads with KeuzeUit.

#include "invoer/rennerkiezer_regels.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QDialog;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPushButton;

namespace koersgok {

class KeuzeGroep;

// How a choice was made. After Enter in the list the participant dialog moves the selection
// on to the next entry, after a double-click it does not.
enum class KeuzeWijze { Dubbelklik, Enter, Rugnummer };

class RennerKiezer : public QWidget {
    Q_OBJECT
public:
    // What a choice does: the host's. It gets the rider text (pool text).
    using Kies = std::function<void(const std::string& rennerTekst, KeuzeWijze wijze)>;

    // The button "Wielrenners..." with the riders dialog it opens, and the host's steps
    // around it: bewaarWachtend stores the host's pending choices into its record before the
    // dialog opens; toonWachtend shows them again from the record after it closed (so they
    // carry the riders' current names) and refills the host's own team list, if it has one.
    struct RennersKnop {
        QDialog* dialoog;
        std::function<void()> bewaarWachtend;
        std::function<void()> toonWachtend;
    };

    // Without RennersKnop the picker has no button "Wielrenners..." (extra-answers dialog).
    RennerKiezer(const Poule& pool, Kies kies, std::optional<RennersKnop> renners,
                 QWidget* parent = nullptr);

    // Part of the host's activation: the search emptied and reset, the teams filled (the
    // first one chosen), mode "op naam", the list filled.
    void Activeer();
    // Refills the list from the riders in the current mode (and team, in mode "per ploeg").
    void VulRennersLijst();
    // Refills the team box from the occupied teams in slot order; its text stays the chosen
    // team while that is still a team, else it becomes the first one.
    void VulPloegen();

    Weergave Modus() const;
    void ZetModus(Weergave modus); // refills the list
    QString PloegFilter() const;

    QListWidget* Lijst() const { return m_lijst; }
    QLineEdit* ZoekVeld() const { return m_zoekVeld; }
    // The first and the last control of the picker in the tab order.
    QWidget* EersteVeld() const;
    QWidget* LaatsteVeld() const;

    // The slot of the selected entry, 0 for none.
    int GeselecteerdeRenner() const;
    // Moves the selection to the next entry, unless the selected entry is the last one.
    void NaarVolgendeRegel();
    // A digit typed on a control of the host (its grid of places) starts a bib number in the
    // search field, which gets the focus: true when the key was taken.
    bool BeginRugnummer(const QKeyEvent* toets);

    // Drag and drop: whether MIME data carries a rider of the picker, and his rider text.
    static bool DraagtRenner(const QMimeData* data);
    static std::optional<std::string> KeuzeUit(const QMimeData* data);

private:
    void KiesGeselecteerde(KeuzeWijze wijze);
    void Zoek();
    void ZoekOfKiesRugnummer();
    void WerkZoekKnopBij();
    void OpenRenners();

    const Poule& m_pool;
    Kies m_kies;
    std::optional<RennersKnop> m_renners;
    std::vector<LijstRegel> m_regels; // the entries of the list, in its order
    ZoekGeheugen m_zoeken;

    QGroupBox* m_zoekGroep;
    QLineEdit* m_zoekVeld;
    QPushButton* m_zoekKnop;
    QListWidget* m_lijst;
    KeuzeGroep* m_weergave;
    QComboBox* m_ploeg;
    QPushButton* m_rennersKnop = nullptr;
};

} // namespace koersgok
