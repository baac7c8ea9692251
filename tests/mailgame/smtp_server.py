"""SMTP sink for the mail tests: listens on 127.0.0.1, stores every message it accepts as a
file, refuses the sender geweigerd@... and the recipients onbekend@..., and with --login
USER:PASSWORD requires that login.

    python3 smtp_server.py PORT MAP [--login USER:PASSWORD]
"""

import os
import signal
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
    opties = {}
    if len(sys.argv) > 4 and sys.argv[3] == "--login":
        gebruiker, wachtwoord = sys.argv[4].split(":", 1)

        def controleer(server, session, envelope, mechanism, auth_data):
            if not isinstance(auth_data, LoginPassword):
                return AuthResult(success=False, handled=False)
            goed = auth_data.login.decode() == gebruiker and auth_data.password.decode() == wachtwoord
            return AuthResult(success=goed, handled=False)

        opties = dict(authenticator=controleer, auth_required=True, auth_require_tls=False)
    controller = Controller(Opslag(map), hostname="127.0.0.1", port=poort, **opties)
    controller.start()
    klaar = threading.Event()
    signal.signal(signal.SIGTERM, lambda *a: klaar.set())
    klaar.wait()
    controller.stop()


if __name__ == "__main__":
    main()
