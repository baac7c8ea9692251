/*
 * Sends mail over SMTP through libcurl. Verbind makes one connect-only transfer to check the
 * greeting, TLS and login. Zend then sends each message as its own transfer, or reuses one kept
 * handle while HoudSessieOpen is on. Each transfer uses Volg as its debug callback, which fills a
 * Gesprek with the refusals of MAIL FROM and RCPT TO, and Voortgang, which reads the cancel flag.
 * Zend turns those refusals into events, a Weigering kind and a Dutch failure text. Zend fails at
 * once while m_verbonden is false, so Verbind must succeed first.
 */
#include "platform/mail/smtp.h"

#include <curl/curl.h>

#include "platform/mail/mime.h"
#include "pool/bestand.h"
#include "pool/tekst.h"

namespace koersgok {

namespace {

// Follows the conversation for the answers to MAIL FROM and RCPT TO. Only those two
// commands are looked at; nothing else that goes out (the login included) is kept.
struct Gesprek {
    // Which command went out last, so that the answer after it is matched to it; each outgoing
    // line resets it to Ander.
    enum class Opdracht { Ander, Afzender, Ontvanger } opdracht = Opdracht::Ander;
    std::string ontvanger;
    std::vector<std::string> geweigerd;
    std::string afzenderWeigering;
    std::string laatsteWeigering;
};

int Volg(CURL*, curl_infotype soort, char* data, std::size_t n, void* doel) {
    Gesprek& g = *static_cast<Gesprek*>(doel);
    std::string_view regel(data, n);
    while (!regel.empty() && (regel.back() == '\n' || regel.back() == '\r'))
        regel.remove_suffix(1);
    if (soort == CURLINFO_HEADER_OUT) {
        g.opdracht = Gesprek::Opdracht::Ander;
        if (regel.starts_with("MAIL FROM:")) {
            g.opdracht = Gesprek::Opdracht::Afzender;
        } else if (regel.starts_with("RCPT TO:<")) {
            g.opdracht = Gesprek::Opdracht::Ontvanger;
            g.ontvanger = std::string(regel.substr(9, regel.find('>') - 9));
        }
    } else if (soort == CURLINFO_HEADER_IN && regel.size() >= 3) {
        // Only the last line of a reply counts: in "550-..." the dash means more lines follow,
        // while "550 ..." or a bare "550" ends the reply.
        const bool laatste = regel.size() == 3 || regel[3] == ' ';
        const bool weigering = regel[0] == '4' || regel[0] == '5';
        if (!laatste || !weigering)
            return 0;
        // Every refusal is kept as the last one, whatever command it answered; MailFoutTekst and
        // the choice of Weigering read it.
        g.laatsteWeigering = std::string(regel);
        if (g.opdracht == Gesprek::Opdracht::Afzender)
            g.afzenderWeigering = std::string(regel);
        else if (g.opdracht == Gesprek::Opdracht::Ontvanger)
            g.geweigerd.push_back(g.ontvanger);
    }
    return 0;
}

struct Lezer {
    const std::string* tekst;
    std::size_t positie = 0;
};

std::size_t Lees(char* buffer, std::size_t grootte, std::size_t n, void* bron) {
    Lezer& l = *static_cast<Lezer*>(bron);
    // Copies what fits of what is left. A 100-byte text read through a 64-byte buffer gives 64,
    // then 36, then 0, and the 0 ends the upload.
    const std::size_t k = std::min(grootte * n, l.tekst->size() - l.positie);
    std::copy_n(l.tekst->data() + l.positie, k, buffer);
    l.positie += k;
    return k;
}

// Stops the transfer once the cancel flag is set; libcurl calls this at least once a second,
// also while it waits for the server.
int Voortgang(void* vlag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // vlag points at m_afbreken itself, so a flag set with ZetAfbreken after the options were made
    // still counts; a non-zero return makes libcurl abort the transfer.
    const auto* afbreken = *static_cast<const std::atomic<bool>* const*>(vlag);
    return afbreken && afbreken->load() ? 1 : 0;
}

void VolgAfbreken(CURL* c, const std::atomic<bool>* const* vlag) {
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Voortgang);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, vlag);
    // Without this, libcurl calls no progress function.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
}

bool IsVerbindingsFout(CURLcode r) {
    // Failures of the connection itself rather than a refusal by the server; Zend disconnects on
    // these.
    return r == CURLE_COULDNT_CONNECT || r == CURLE_COULDNT_RESOLVE_HOST ||
           r == CURLE_OPERATION_TIMEDOUT || r == CURLE_RECV_ERROR || r == CURLE_SEND_ERROR ||
           r == CURLE_GOT_NOTHING || r == CURLE_SSL_CONNECT_ERROR ||
           r == CURLE_PEER_FAILED_VERIFICATION;
}

std::string Opsomming(const std::vector<std::string>& adressen) {
    std::string uit;
    for (const std::string& a : adressen)
        uit += (uit.empty() ? "" : ", ") + a;
    return uit;
}

} // namespace

SmtpClient::SmtpClient(SmtpGebeurtenissen& gebeurtenissen) : m_gebeurtenissen(gebeurtenissen) {}

SmtpClient::~SmtpClient() {
    m_verbonden = false;
}

void SmtpClient::HoudSessieOpen(bool open) {
    m_houdOpen = open;
    // Turning it off drops the kept handle, so the next message starts a fresh session.
    if (!open)
        m_sessie.reset();
}

void SmtpClient::Verbreek() {
    m_sessie.reset();
    if (!m_verbonden)
        return;
    m_verbonden = false;
    m_gebeurtenissen.BijVerbreken();
}

std::optional<std::string> SmtpClient::Verbind(std::string_view host, const Aanmelding& login) {
    // A new Verbind always starts from scratch, and raises BijVerbreken when a server was
    // connected before.
    Verbreek();
    auto adres = MaakServerAdres(MailProtocol::Smtp, host);
    if (auto* fout = std::get_if<std::string>(&adres))
        return *fout;
    m_adres = std::get<ServerAdres>(adres);
    m_login = login;
    char foutBuffer[CURL_ERROR_SIZE];
    Gesprek gesprek;
    // This handle lives only in Verbind; Zend makes or reuses its own from the m_adres and m_login
    // stored above.
    CurlHandle h = MaakHandle(MailProtocol::Smtp, m_adres, m_login, foutBuffer);
    curl_easy_setopt(h.get(), CURLOPT_DEBUGFUNCTION, Volg);
    curl_easy_setopt(h.get(), CURLOPT_DEBUGDATA, &gesprek);
    curl_easy_setopt(h.get(), CURLOPT_VERBOSE, 1L);
    VolgAfbreken(h.get(), &m_afbreken);
    // Greeting, TLS and login, and no message: the check that the server takes us.
    curl_easy_setopt(h.get(), CURLOPT_CONNECT_ONLY, 1L);
    const CURLcode r = curl_easy_perform(h.get());
    if (r != CURLE_OK) {
        if (r == CURLE_LOGIN_DENIED)
            m_gebeurtenissen.BijAanmeldenMislukt();
        // m_verbonden stays false on failure, as the Verbreek above left it.
        return MailFoutTekst(r, m_adres, foutBuffer, gesprek.laatsteWeigering);
    }
    m_verbonden = true;
    m_gebeurtenissen.BijVerbinden();
    return std::nullopt;
}

std::optional<std::string> SmtpClient::Verstuur(const UitgaandeMail& mail) {
    m_gebeurtenissen.BijVerzenden();
    return Zend(mail);
}

std::optional<std::string> SmtpClient::Verstuur(MailOpmaak opmaak,
                                                const std::vector<std::filesystem::path>& bijlagen,
                                                const std::vector<std::string>& enveloppe) {
    m_gebeurtenissen.BijVerzenden();
    for (const std::filesystem::path& pad : bijlagen) {
        const std::string bestandUtf8 = pad.string(); // file names are UTF-8 here
        m_gebeurtenissen.BijCoderenBegin(bestandUtf8);
        constexpr std::size_t MaxBijlage = 64 * 1024 * 1024;
        // Asks for one byte over the limit, so that a file larger than 64 MB shows up below as
        // more than MaxBijlage bytes.
        Gelezen g = LeesBestand(pad, MaxBijlage + 1);
        // A missing file and a read error both raise BijBijlageOntbreekt; only the returned text
        // tells them apart.
        if (!g.bestaat || g.fout) {
            m_gebeurtenissen.BijBijlageOntbreekt(bestandUtf8);
            m_gebeurtenissen.BijMislukt();
            return g.fout ? g.fout->Tekst() : "Bijlage " + bestandUtf8 + " niet gevonden.";
        }
        if (g.inhoud.size() > MaxBijlage) {
            m_gebeurtenissen.BijMislukt();
            return "Bijlage " + bestandUtf8 + " is groter dan 64 MB.";
        }
        opmaak.bijlagen.push_back({pad.filename().string(), std::move(g.inhoud)});
        m_gebeurtenissen.BijCoderenEind(bestandUtf8);
    }
    auto samengesteld = StelMailSamen(opmaak);
    if (auto* fout = std::get_if<std::string>(&samengesteld)) {
        m_gebeurtenissen.BijMislukt();
        return *fout;
    }
    UitgaandeMail& mail = std::get<UitgaandeMail>(samengesteld);
    // The envelope replaces only the addresses given to SMTP; the headers that StelMailSamen wrote
    // stay as they are.
    if (!enveloppe.empty())
        mail.ontvangers = enveloppe;
    return Zend(mail);
}

std::optional<std::string> SmtpClient::Zend(const UitgaandeMail& mail) {
    m_weigering = Weigering::Geen;
    if (!m_verbonden) {
        m_gebeurtenissen.BijMislukt();
        return std::string("Er is geen verbinding met de SMTP-server.");
    }
    char foutBuffer[CURL_ERROR_SIZE];
    Gesprek gesprek;
    CurlHandle h;
    // ZetHandle sets the kept handle's options again, with this call's error buffer, before the
    // handle is reused.
    if (m_houdOpen && m_sessie) {
        h = std::move(m_sessie);
        ZetHandle(h.get(), MailProtocol::Smtp, m_adres, m_login, foutBuffer);
    } else {
        h = MaakHandle(MailProtocol::Smtp, m_adres, m_login, foutBuffer);
    }
    CURL* c = h.get();
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, Volg);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &gesprek);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    VolgAfbreken(c, &m_afbreken);
    const std::string afzender = "<" + mail.afzender + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, afzender.c_str());
    curl_slist* ontvangers = nullptr;
    for (const std::string& o : mail.ontvangers)
        ontvangers = curl_slist_append(ontvangers, ("<" + o + ">").c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, ontvangers);
    // A refused recipient does not stop the message to the others.
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
    Lezer lezer{&mail.tekst};
    curl_easy_setopt(c, CURLOPT_READFUNCTION, Lees);
    curl_easy_setopt(c, CURLOPT_READDATA, &lezer);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(mail.tekst.size()));
    const CURLcode r = curl_easy_perform(c);
    // The session stays for the next message, unless this one failed: then a fresh one.
    if (m_houdOpen && r == CURLE_OK) {
        // The kept handle must not point at this call's locals, which are gone by the next
        // message: the recipient list freed below, the error buffer and the Gesprek.
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, static_cast<curl_slist*>(nullptr));
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
        curl_easy_setopt(c, CURLOPT_DEBUGDATA, static_cast<void*>(nullptr));
        curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
        m_sessie = std::move(h);
    }
    // After a success with m_houdOpen, h is already empty. Otherwise the handle is released here,
    // before the list it points to is freed.
    h.reset();
    curl_slist_free_all(ontvangers);

    // Refused recipients are reported after success as well as failure, because a message still
    // goes out when only some recipients are refused.
    for (const std::string& adres : gesprek.geweigerd)
        m_gebeurtenissen.BijOntvangerGeweigerd(adres);
    if (r == CURLE_OK) {
        m_gebeurtenissen.BijVerzonden();
        return std::nullopt;
    }
    if (r == CURLE_LOGIN_DENIED)
        m_gebeurtenissen.BijAanmeldenMislukt();
    m_gebeurtenissen.BijMislukt();
    std::string tekst;
    // A refusal with a 4xx code is temporary: the same mail may go through later.
    const auto weigert = [this](const std::string& wie, const std::string& antwoord) {
        const std::string server = "De server (" + m_adres.Tekst() + ") ";
        if (IsTijdelijkeWeigering(antwoord))
            return server + "heeft " + wie +
                   " tijdelijk geweigerd, probeer het later opnieuw: " + antwoord;
        return server + "weigert " + wie + ": " + antwoord;
    };
    // Example: the sender is taken and two recipients each get "550 ...". laatsteWeigering starts
    // with '5' and geweigerd holds both addresses, so the kind is OntvangerBlijvend.
    if (IsTijdelijkeWeigering(gesprek.laatsteWeigering))
        m_weigering = Weigering::Tijdelijk;
    else if (gesprek.afzenderWeigering.empty() && !gesprek.geweigerd.empty() &&
             gesprek.laatsteWeigering.starts_with('5'))
        m_weigering = Weigering::OntvangerBlijvend;
    // The sender's refusal comes first, since then the message went to no one. Next come the
    // refused recipients, quoting the last refusal. Otherwise libcurl's own failure is used.
    if (!gesprek.afzenderWeigering.empty())
        tekst = weigert("de afzender " + mail.afzender, gesprek.afzenderWeigering);
    else if (!gesprek.geweigerd.empty())
        tekst =
            weigert("de geadresseerde " + Opsomming(gesprek.geweigerd), gesprek.laatsteWeigering);
    else
        tekst = MailFoutTekst(r, m_adres, foutBuffer, gesprek.laatsteWeigering);
    // Only a lost connection with no refusal seen disconnects. Verbonden turns false and
    // BijVerbreken is raised, so the caller must call Verbind again.
    if (gesprek.afzenderWeigering.empty() && gesprek.geweigerd.empty() && IsVerbindingsFout(r))
        Verbreek();
    return tekst;
}

} // namespace koersgok
