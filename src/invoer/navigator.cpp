#include "invoer/navigator.h"

#include <algorithm>

#include "pool/tekst.h"

namespace koersgok {

int Verplaats(const NavigatorTabel& tabel, int richting, int van) {
    const int c = tabel.Capaciteit();
    auto omlaag = [&](int vanaf) {
        for (int s = std::min(vanaf, c); s >= 1; --s)
            if (tabel.Bezet(s))
                return s;
        return 0;
    };
    auto omhoog = [&](int vanaf) {
        for (int s = std::max(vanaf, 1); s <= c; ++s)
            if (tabel.Bezet(s))
                return s;
        return 0;
    };

    int uit = 0;
    switch (richting) {
    case richting::Vorige:
        uit = omlaag(van - 1);
        break;
    case richting::Laatste:
        uit = omlaag(c);
        break;
    case richting::Volgende:
        uit = omhoog(van + 1);
        if (uit == 0 && van > 0)
            uit = van;
        break;
    case richting::Eerste:
        uit = omhoog(1);
        break;
    case richting::Naar:
        uit = van;
        break;
    default:
        break;
    }
    if (uit < 1 || uit > c)
        uit = omhoog(1);
    return uit == 0 ? 1 : uit;
}

int ZoekVanaf(const NavigatorTabel& tabel, std::string_view tekst, int van) {
    for (int s = std::max(van, 1); s <= tabel.Capaciteit(); ++s) {
        if (!tabel.Bezet(s))
            continue;
        for (const std::string& t : tabel.ZoekTeksten(s))
            if (BevatZoektekst(t, tekst))
                return s;
    }
    return 0;
}

int EersteLegeSlot(const NavigatorTabel& tabel) {
    for (int s = 1; s <= tabel.Capaciteit(); ++s)
        if (!tabel.Bezet(s))
            return s;
    return 0;
}

Navigator::Navigator(std::unique_ptr<NavigatorTabel> tabel, NavigatorInstelling instelling,
                     NavigatorHaken& haken, NavigatorScherm& scherm)
    : m_tabel(std::move(tabel)), m_instelling(std::move(instelling)), m_haken(haken),
      m_scherm(scherm) {}

void Navigator::Activeer() {
    ResetZoeken();
    m_huidig = Verplaats(*m_tabel, m_instelling.startRichting, 0);
    Toon();
}

bool Navigator::MagVerlaten() {
    m_haken.BewaarWachtend();
    const std::optional<std::string> ontbreekt = m_haken.OntbrekendeSleutel(m_huidig);
    if (!ontbreekt)
        return true;
    if (!m_scherm.VraagStandaardNee(*ontbreekt + "\n\n" + std::string(WeggooienVraag))) {
        m_haken.ToonRecord(); // back to it, the focus in its first field
        m_scherm.OnderhoudLijst();
        return false;
    }
    // Dropped whole, so that nothing of it turns up in the next new record of this slot.
    m_haken.WisRecord(m_huidig);
    m_scherm.OnderhoudLijst();
    return true;
}

void Navigator::Navigeren(NavKnop knop) {
    if (knop == NavKnop::Ongedaan)
        m_tabel->Herstel(m_huidig, m_kopie);
    else if (knop == NavKnop::Verwijderen)
        m_haken.BewaarWachtend();
    else if (knop != NavKnop::Toon && !MagVerlaten())
        return;

    if (knop == NavKnop::Verwijderen) {
        bool gewist = false;
        if (const std::optional<std::string> weigering = m_haken.Weigering(m_huidig)) {
            m_scherm.Meld(*weigering);
        } else if (m_scherm.Vraag(m_instelling.wisVraag)) {
            m_haken.WisRecord(m_huidig);
            m_scherm.OnderhoudLijst();
            gewist = true;
        }
        // A refused or declined delete keeps the record the user was working on: shown as
        // it is, with its undo snapshot. Moving on to a neighbour here made the next edit
        // land on a record the user never chose.
        if (!gewist)
            return;
    }

    switch (knop) {
    case NavKnop::Eerste:
        m_huidig = Verplaats(*m_tabel, richting::Eerste, m_huidig);
        break;
    case NavKnop::Vorige:
        m_huidig = Verplaats(*m_tabel, richting::Vorige, m_huidig);
        break;
    case NavKnop::Volgende:
        m_huidig = Verplaats(*m_tabel, richting::Volgende, m_huidig);
        break;
    case NavKnop::Laatste:
        m_huidig = Verplaats(*m_tabel, richting::Laatste, m_huidig);
        break;
    case NavKnop::Verwijderen:
        // Lands on the nearest occupied record below, else on the lowest.
        m_huidig = Verplaats(*m_tabel, richting::Volgende, m_huidig);
        if (m_instelling.terugNaWissen)
            m_huidig = Verplaats(*m_tabel, richting::Vorige, m_huidig);
        break;
    case NavKnop::Invoegen:
        // A full table grows when it can; one that cannot keeps the current record, silently.
        // A new record starts empty, also in a slot where something without a key text was
        // left (an older file).
        if (int leeg = EersteLegeSlot(*m_tabel); leeg > 0 || (leeg = m_tabel->MaakRuimte()) > 0) {
            m_huidig = Verplaats(*m_tabel, richting::Naar, leeg);
            if (m_haken.OntbrekendeSleutel(m_huidig))
                m_haken.WisRecord(m_huidig);
        }
        break;
    case NavKnop::Toon:
    case NavKnop::Ongedaan:
        break;
    }
    Toon();
}

void Navigator::Kies(int slot) {
    if (slot < 1 || slot > m_tabel->Capaciteit())
        return;
    if (slot != m_huidig && !MagVerlaten())
        return;
    m_haken.BewaarWachtend();
    m_huidig = slot;
    Toon();
}

void Navigator::Toon() {
    m_kopie = m_tabel->Kopie(m_huidig);
    m_haken.ToonRecord();
    m_scherm.OnderhoudLijst();
}

ZoekKnopStand ZoekGeheugen::Knop(const std::string& veld) const {
    ZoekKnopStand stand;
    stand.aan = !veld.empty();
    if (m_laatste && veld == *m_laatste)
        stand.tekst = "Volgende";
    return stand;
}

bool ZoekGeheugen::Begin(const std::string& veld) {
    if (m_laatste && veld == *m_laatste)
        return false;
    m_laatste = veld;
    return true;
}

bool BevatZoektekst(std::string_view tekst, std::string_view gezocht) {
    return HoofdlettersAZ(tekst).find(HoofdlettersAZ(gezocht)) != std::string::npos;
}

void Navigator::ResetZoeken() {
    m_zoeken.Reset();
}

ZoekKnopStand Navigator::ZoekKnop(const std::string& veld) const {
    return m_zoeken.Knop(veld);
}

bool Navigator::Zoek(const std::string& veld) {
    const int van = m_zoeken.Begin(veld) ? 1 : m_huidig + 1;
    if (const int s = ZoekVanaf(*m_tabel, veld, van)) {
        Kies(s);
        return true;
    }
    m_scherm.Meld(std::string(NietGevonden));
    return false;
}

MogelijkeFout Navigator::Sluit() {
    m_haken.BewaarWachtend();
    return m_haken.SchrijfTabel();
}

bool AlfabetischVoor(std::string_view a, std::string_view b) {
    return VergelijkAlfabetisch(a, b) < 0;
}

void SorteerAlfabetisch(std::vector<LijstRegel>& regels) {
    // The order of VergelijkAlfabetisch, with each text's Grondvorm made once instead of twice
    // per comparison: the participants' overview of a large pool is sorted on every move. Only
    // texts with the same Grondvorm are compared in full (std::string compares its bytes as
    // unsigned, as VergelijkAlfabetisch does).
    struct Sleutel {
        std::string grond;
        LijstRegel regel;
    };
    std::vector<Sleutel> sleutels;
    sleutels.reserve(regels.size());
    for (LijstRegel& r : regels)
        sleutels.push_back({Grondvorm(r.tekst), std::move(r)});
    std::stable_sort(sleutels.begin(), sleutels.end(), [](const Sleutel& a, const Sleutel& b) {
        if (const int v = a.grond.compare(b.grond); v != 0)
            return v < 0;
        return AlfabetischVoor(a.regel.tekst, b.regel.tekst);
    });
    for (std::size_t i = 0; i < regels.size(); ++i)
        regels[i] = std::move(sleutels[i].regel);
}

} // namespace koersgok
