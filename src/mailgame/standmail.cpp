/*
 * Turns a pool's standings into one mail per participant, keeps a side file of mails already sent,
 * and sends the mails through one or more sender callbacks. MaakStandMailing reads the standings
 * grid once for places and the top rows, then walks the participants in slot order to build each
 * mail. StandMailLog::Laad must read the file before Gehad can skip anything; Noteer appends a
 * line and adds it to the set. VerstuurStandMailing shares one mail index, the log and the result
 * between its workers under one mutex, releasing it only while a mail goes to the server.
 */
#include "mailgame/standmail.h"

#include <cerrno>
#include <mutex>
#include <thread>

#include "consult/raadplegen_regels.h"
#include "mailgame/bevestiging.h"
#include "mailgame/verzending.h"
#include "pool/datamap.h"
#include "pool/systeem.h"
#include "pool/tekst.h"
#include "pool/tekstregel.h"

namespace koersgok {

namespace {

// The largest log file Laad reads, 16 MiB, passed to LeesEigenBestand.
constexpr std::size_t MaxLog = 16 * 1024 * 1024;

// Pads with spaces up to breedte; a longer text comes back whole, not cut, so "3." at width 5
// becomes "3.   ".
std::string Opvullen(std::string tekst, std::size_t breedte) {
    if (tekst.size() < breedte)
        tekst.append(breedte - tekst.size(), ' ');
    return tekst;
}

std::string EtappeNaam(const TEtappe& e) {
    std::string uit = "etappe " + TrimRechts(e.Afkorting.sv());
    if (const std::string oms = TrimRechts(e.Omschrijving.sv()); !oms.empty())
        uit += " (" + oms + ")";
    return uit;
}

} // namespace

// Searches downward from MaxEtappes, so the first occupied slot found is the highest; slot 0 is
// never looked at.
int LaatsteEtappe(const Poule& p) {
    for (int e = MaxEtappes; e >= 1; --e)
        if (Bezet(p.Etappes[e]))
            return e;
    return 0;
}

StandMailing MaakStandMailing(Poule& p, int etappe, std::string_view siteAdres) {
    StandMailing uit;
    uit.etappe = etappe;
    const TSysteem& s = p.Systeem;
    const std::string valuta = s.Valuta.str();
    const Raster stand = VulTussenstand(p); // by the points, as after a stage
    // The place of each participant: on a tie, that of the first of the group.
    std::vector<std::string> plaats(static_cast<std::size_t>(p.Deelnemers.Grootte()) + 1);
    std::vector<std::string> topRegels;
    std::string laatste;
    // Counts participant rows only; it is the "van N" total in every mail.
    int bezet = 0;
    for (int rij = 0; rij < stand.Rijen(); ++rij) {
        const int slot = stand.Slot(rij);
        if (!IsDeelnemerSlot(p, slot))
            continue;
        ++bezet;
        // An empty place cell marks a tie, so the place of the row above is kept: cells "1", "",
        // "3" give places 1, 1, 3.
        if (!stand.Cel(rij, 0).empty())
            laatste = stand.Cel(rij, 0);
        plaats[static_cast<std::size_t>(slot)] = laatste;
        // The limit is on the grid's row index, so rows skipped above as non-participants still
        // use up places in the top.
        if (rij < StandMailTop)
            topRegels.push_back(Opvullen(laatste + ".", 5) + Opvullen(stand.Cel(rij, 1), 32) +
                                Opvullen(stand.Cel(rij, 2) + " punten", 14) + stand.Cel(rij, 3));
    }
    // A stage outside 1..MaxEtappes still gets slot 1's name in the texts, while its stage points
    // show as "0".
    const TEtappe& e = p.Etappes[etappe >= 1 && etappe <= MaxEtappes ? etappe : 1];
    const std::string afzender = TrimRechts(s.Emailadres.sv());
    for (int slot = 1; slot <= p.Deelnemers.Grootte(); ++slot) {
        const TDeelnemer& d = p.Deelnemers[slot];
        if (!Bezet(d))
            continue;
        const std::string naam = TrimRechts(d.Naam.sv());
        const std::string adres = TrimRechts(d.Email.sv());
        // Participants without an address or with an invalid one get no mail; their names are
        // returned for the caller to report.
        if (adres.empty()) {
            uit.zonderAdres.push_back(naam);
            continue;
        }
        if (!IsMailadres(adres)) {
            uit.ongeldig.push_back(naam + ": " + adres);
            continue;
        }
        // When ScoreRij gives no row, total points, stage points and prize money all show as 0.
        const TUitslag* u = ScoreRij(p, slot);
        StandMail mail;
        mail.slot = slot;
        mail.adres = adres;
        MailOpmaak& m = mail.opmaak;
        m.afzenderAdres = afzender;
        m.afzenderNaam = AfzenderNaam(s);
        m.antwoordAdres = afzender;
        m.ontvangers = {adres};
        m.onderwerp = TrimRechts(s.Titel.sv()) + ": je stand na " + EtappeNaam(e);
        m.mailer = std::string(Mailer);
        m.regels.push_back("Beste " + naam + ",");
        m.regels.push_back("");
        const std::string punten = u ? std::to_string(u->TotaalPunten) : "0";
        const std::string etappePunten =
            u && etappe >= 1 && etappe <= MaxEtappes ? std::to_string(u->Punten[etappe]) : "0";
        m.regels.push_back("Na " + EtappeNaam(e) + " sta je op plaats " +
                           plaats[static_cast<std::size_t>(slot)] + " van " +
                           std::to_string(bezet) + " met " + punten + " punten.");
        m.regels.push_back("In deze etappe scoorde je " + etappePunten + " punten.");
        m.regels.push_back(
            "Je prijzengeld tot nu toe: " + GeldTekst(u ? u->TotaalGeld : 0, valuta) + ".");
        m.regels.push_back("");
        m.regels.push_back("De top van de stand:");
        for (const std::string& r : topRegels)
            m.regels.push_back("  " + r);
        if (!siteAdres.empty()) {
            m.regels.push_back("");
            // The site address arrives as UTF-8 and is converted, because the mail lines are pool
            // text.
            m.regels.push_back("De hele stand: " + Utf8NaarCp1252(siteAdres));
        }
        m.regels.push_back("");
        m.regels.push_back(std::string(VerzendSlotregel));
        uit.mails.push_back(std::move(mail));
    }
    return uit;
}

std::filesystem::path StandMailLog::Bestand(const Poule& p) {
    return DataPad(p) / "Koersgok.Standmail";
}

// The path and set are reset before reading, so after a read failure the set is empty but Noteer
// still appends to this path.
MogelijkeFout StandMailLog::Laad(const std::filesystem::path& pad) {
    m_pad = pad;
    m_gehad.clear();
    const Gelezen g = LeesEigenBestand(pad, MaxLog);
    if (g.fout)
        return g.fout;
    std::string_view tekst = g.inhoud;
    while (!tekst.empty()) {
        const auto eind = tekst.find('\n');
        // A line without its end was cut off when the program stopped: it does not count.
        if (eind == std::string_view::npos)
            break;
        const std::string_view regel = ZonderCr(tekst.substr(0, eind));
        tekst.remove_prefix(eind + 1);
        const auto tab1 = regel.find('\t');
        // Without a first tab the search starts at npos and fails, so the line is skipped;
        // everything after the second tab, further tabs included, is the address.
        const auto tab2 = regel.find('\t', tab1 == std::string_view::npos ? tab1 : tab1 + 1);
        if (tab2 == std::string_view::npos)
            continue;
        const auto etappe = LeesGetal(regel.substr(0, tab1));
        const auto slot = LeesGetal(regel.substr(tab1 + 1, tab2 - tab1 - 1));
        // Lines whose stage or slot is not a number are skipped silently.
        if (etappe && slot)
            m_gehad.emplace(*etappe, *slot, std::string(regel.substr(tab2 + 1)));
    }
    return std::nullopt;
}

// All three must match: a participant whose address changed counts as not served and gets the mail
// again.
bool StandMailLog::Gehad(int etappe, int slot, std::string_view adres) const {
    return m_gehad.count({etappe, slot, std::string(adres)}) > 0;
}

MogelijkeFout StandMailLog::Noteer(const Poule& p, int etappe, int slot, const std::string& adres) {
    // When Laad was never called, the file is the pool's default path.
    if (m_pad.empty())
        m_pad = Bestand(p);
    std::error_code ec;
    // A failure here is ignored; opening the file below reports it.
    std::filesystem::create_directories(m_pad.parent_path(), ec);
    const std::string regel =
        std::to_string(etappe) + '\t' + std::to_string(slot) + '\t' + adres + '\n';
    // Appended in one write, so a line is whole or (when the program stops) missing its end.
    const int fd = OpenVoorToevoegen(m_pad, 0600);
    if (fd < 0)
        return BestandsFout{m_pad, "schrijven", RedenVanFout(errno)};
    // Cleared so that a short write that sets no errno is reported as EIO.
    errno = 0;
    int fout = 0;
    if (SchrijfBlok(fd, regel.data(), regel.size()) != static_cast<long>(regel.size()))
        fout = errno ? errno : EIO;
    SluitBestand(fd);
    if (fout)
        return BestandsFout{m_pad, "schrijven", RedenVanFout(fout)};
    // The set grows only after the line is on disk, so Gehad and the file agree.
    m_gehad.emplace(etappe, slot, adres);
    return std::nullopt;
}

MailingUitkomst VerstuurStandMailing(const Poule& p, const StandMailing& mailing, StandMailLog& log,
                                     const std::vector<StandMailZender>& zenders,
                                     const std::function<void(int, int)>& voortgang,
                                     const std::atomic<bool>* stop) {
    MailingUitkomst uit;
    const int totaal = static_cast<int>(mailing.mails.size());
    std::mutex slot;
    std::size_t volgende = 0;
    int n = 0;
    // Each worker takes the next index under the lock, so every mail goes to exactly one sender;
    // the lock is dropped only around zend, so Gehad, Noteer and voortgang run one at a time.
    auto werk = [&](const StandMailZender& zend) {
        std::unique_lock lock(slot);
        // A stop or cancel set by any worker ends every other worker's loop the next time it holds
        // the lock.
        while (volgende < mailing.mails.size() && !uit.gestopt && !uit.afgebroken) {
            const StandMail& mail = mailing.mails[volgende++];
            if (log.Gehad(mailing.etappe, mail.slot, mail.adres)) {
                ++uit.alGehad;
                if (voortgang)
                    voortgang(++n, totaal);
                continue;
            }
            if (stop && stop->load()) {
                uit.afgebroken = true;
                return;
            }
            lock.unlock();
            const ZendResultaat r = zend(mail.opmaak);
            lock.lock();
            if (r.soort == ZendResultaat::Soort::Afgebroken) {
                uit.afgebroken = true;
                return;
            }
            if (r.soort == ZendResultaat::Soort::Gestopt) {
                uit.gestopt = true;
                uit.fouten.push_back(r.fout);
                return;
            }
            // A refused mail is not noted, so a next run tries it again; it still counts for
            // progress.
            if (r.soort == ZendResultaat::Soort::Geweigerd) {
                uit.fouten.push_back(r.fout);
            } else {
                ++uit.verzonden;
                if (auto fout = log.Noteer(p, mailing.etappe, mail.slot, mail.adres)) {
                    // Without the note a next run would send it twice: stop here.
                    uit.fouten.push_back(fout->Tekst());
                    uit.gestopt = true;
                    return;
                }
            }
            if (voortgang)
                voortgang(++n, totaal);
        }
    };
    std::vector<std::thread> draden;
    // Senders after the first get their own thread, and the caller's thread works with the first;
    // with no senders nothing is sent and the result stays empty.
    for (std::size_t i = 1; i < zenders.size(); ++i)
        draden.emplace_back(werk, std::cref(zenders[i]));
    if (!zenders.empty())
        werk(zenders.front());
    for (std::thread& d : draden)
        d.join();
    return uit;
}

} // namespace koersgok
