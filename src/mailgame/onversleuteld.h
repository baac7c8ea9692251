#pragma once
// The question before a login goes over a mail connection without TLS (a host written with
// +plain in the settings): the password would travel readable by anyone on the way.

#include <string_view>

#include "platform/mail/mailserver.h"

class QWidget;

namespace koersgok {

// Whether the connection may be made: it uses TLS, there is no password to send, or the
// organiser answers "Ja" to the warning (remembered for that host until the program ends).
// A host that is no address passes: the client reports that itself.
bool MagVerbinden(QWidget* ouder, MailProtocol protocol, std::string_view host,
                  const Aanmelding& login);

} // namespace koersgok
