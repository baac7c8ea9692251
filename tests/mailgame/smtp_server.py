"""SMTP sink for the mail tests: listens on 127.0.0.1, stores every message it accepts as a
file, refuses the sender geweigerd@... and the recipients onbekend@... (bezet@... for now, 451), with --login
USER:PASSWORD requires that login, and with --tls CERT KEY requires STARTTLS before anything
else (the login included).

    python3 smtp_server.py PORT MAP [--login USER:PASSWORD] [--tls CERT KEY]
"""

import os
import signal
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Opslag:
    def __init__(self, map):
        self.map = map
        self.teller = 0

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if address.startswith("geweigerd@"):
            return "553 5.7.1 Afzender niet toegestaan"
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("onbekend@"):
            return "550 5.1.1 Onbekende geadresseerde"
        if address.startswith("bezet@"):
            return "451 4.3.0 Probeer het later"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.teller += 1
        kop = "X-MailFrom: %s\r\nX-RcptTo: %s\r\n" % (envelope.mail_from, ", ".join(envelope.rcpt_tos))
        naam = os.path.join(self.map, "%04d.eml" % self.teller)
        with open(naam + ".tmp", "wb") as f:
            f.write(kop.encode("ascii") + envelope.original_content)
        os.rename(naam + ".tmp", naam)
        return "250 OK"


def main():
    poort = int(sys.argv[1])
    map = sys.argv[2]
    argumenten = sys.argv[3:]
    opties = {}
    if "--tls" in argumenten:
        i = argumenten.index("--tls")
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(argumenten[i + 1], argumenten[i + 2])
        # Behind TLS the server names its login methods; without --login it takes any login.
        opties.update(tls_context=context, require_starttls=True,
                      authenticator=lambda *a: AuthResult(success=True, handled=False))
    if "--login" in argumenten:
        gebruiker, wachtwoord = argumenten[argumenten.index("--login") + 1].split(":", 1)

        def controleer(server, session, envelope, mechanism, auth_data):
            if not isinstance(auth_data, LoginPassword):
                return AuthResult(success=False, handled=False)
            goed = auth_data.login.decode() == gebruiker and auth_data.password.decode() == wachtwoord
            return AuthResult(success=goed, handled=False)

        opties.update(authenticator=controleer, auth_required=True,
                      auth_require_tls="tls_context" in opties)
    controller = Controller(Opslag(map), hostname="127.0.0.1", port=poort, **opties)
    controller.start()
    klaar = threading.Event()
    signal.signal(signal.SIGTERM, lambda *a: klaar.set())
    klaar.wait()
    controller.stop()


if __name__ == "__main__":
    main()
