/*
 * Asks the organiser before a password goes over a connection without TLS. Each host that was
 * allowed is kept in a static set for the life of the process, so the question comes once per
 * host. A host that does not parse as an address, a TLS connection or an empty password passes
 * without a question.
 */
#include "mailgame/onversleuteld.h"

#include <set>
#include <string>

#include "platform/dialogen.h"

namespace koersgok {

bool MagVerbinden(QWidget* ouder, MailProtocol protocol, std::string_view host,
                  const Aanmelding& login) {
    const auto adres = MaakServerAdres(protocol, host);
    const auto* a = std::get_if<ServerAdres>(&adres);
    // get_if is null when MaakServerAdres returned something other than a ServerAdres.
    if (!a || !a->onversleuteld || login.wachtwoord.empty())
        return true;
    static std::set<std::string> toegestaan;
    if (toegestaan.contains(a->Tekst()))
        return true;
    const QString tekst =
        QStringLiteral("De verbinding met %1 is niet versleuteld: de host begint met \"%2\".\n"
                       "Het wachtwoord en de berichten gaan dan leesbaar over het netwerk; "
                       "iedereen onderweg kan ze meelezen.\n\n"
                       "Toch verbinden?")
            .arg(QString::fromStdString(a->Tekst()), protocol == MailProtocol::Pop3
                                                         ? QStringLiteral("pop3+plain://")
                                                         : QStringLiteral("smtp+plain://"));
    // A "Nee" is not remembered, so the next attempt asks again.
    if (!dialogen().VraagStandaardNee(ouder, tekst, QStringLiteral("Onversleutelde verbinding")))
        return false;
    toegestaan.insert(a->Tekst());
    return true;
}

} // namespace koersgok
