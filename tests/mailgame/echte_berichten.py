"""Writes participation messages made by real mail programs into the folder given, one file
per shape (named after it, .eml): mutt and neomutt with format=flowed in several charsets,
s-nail replying with the form quoted and forwarding it as an attached message, mpack
sending the form as an attached file, gpg signing it (inline and as multipart/signed), and
Python's mail library where Debian has no program for the shape (UTF-16 with a byte-order
mark, SMTPUTF8). Every program runs with a private HOME (and GNUPGHOME) inside the folder;
its "sendmail" is a small script that stores the message it is given, so nothing leaves the
machine. Exits with 1 when a program fails."""

import os
import subprocess
import sys
from email.message import EmailMessage
from email.mime.application import MIMEApplication
from email.mime.multipart import MIMEMultipart
from email.mime.text import MIMEText
from email.policy import SMTP, SMTPUTF8

UIT = os.path.abspath(sys.argv[1])
THUIS = os.path.join(UIT, "thuis")
GPG = os.path.join(THUIS, "gnupg")
VANG = os.path.join(THUIS, "vang.sh")

# The form as a person fills it in: accented riders, an answer with an '&'.
FORMULIER = ("naam=Jan de Vries\n"
             "email=jan@example.org\n"
             "wielrenners=Primož Roglič\n"
             "Pogačar\n"
             "21\n"
             "reserverenners=31\n"
             "vraag1=vingegaard\n"
             "vraag2=€ 5 (R&D=ja)\n")
# The same with only letters ISO-8859-15 and Windows-1250 have ("Roglic" without its
# accent, as the pool stores it).
FORMULIER_LATIJN = FORMULIER.replace("Roglič", "Roglic").replace("Pogačar", "Pogacar")
# With format=flowed an editor wraps a long line with a soft break: the blank that ends
# "Primož " joins the next line.
FLOWED = FORMULIER.replace("Primož Roglič", "Primož \nRoglič")
FLOWED_LATIJN = FORMULIER_LATIJN.replace("Primož Roglic", "Primož \nRoglic")
# As a browser posts it, url-encoded.
URL = ("naam=Jan+de+Vries&email=jan%40example.org&wielrenners=1%0D%0A11%0D%0A21"
       "&reserverenners=31&vraag1=vingegaard&vraag2=%E2%82%AC+5\n")


def voer_uit(argumenten, invoer, omgeving=None):
    env = {"HOME": THUIS, "GNUPGHOME": GPG, "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8",
           "VANG": ""}
    env.update(omgeving or {})
    r = subprocess.run(argumenten, input=invoer, env=env, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=60)
    if r.returncode != 0:
        sys.stderr.write("%s: %s\n" % (argumenten[0], r.stderr.decode(errors="replace")))
        sys.exit(1)


def mutt(programma, naam, tekst, tekenset, flowed=True):
    rc = os.path.join(THUIS, naam + ".rc")
    with open(rc, "w") as f:
        f.write('set sendmail="%s"\nset use_from=yes\nset from="Jan <jan@example.org>"\n'
                'set charset="utf-8"\nset send_charset="%s"\nset text_flowed=%s\n'
                'set record=""\nset copy=no\n' % (VANG, tekenset, "yes" if flowed else "no"))
    voer_uit([programma, "-n", "-F", rc, "-s", "KG:deelname", "poule@example.org"],
             tekst.encode(), {"VANG": os.path.join(UIT, naam + ".eml")})


def snail(naam, opdrachten):
    # The message the participant answers or forwards: his own form, in a mailbox.
    mbox = os.path.join(THUIS, naam + ".mbox")
    with open(mbox, "w") as f:
        f.write("From jan@example.org Thu Dec 17 10:00:00 2026\n"
                "From: Jan <jan@example.org>\nTo: poule@example.org\n"
                "Subject: KG:deelname\nMessage-ID: <formulier@example.org>\n"
                "Content-Type: text/plain; charset=utf-8\n"
                "Content-Transfer-Encoding: 8bit\n\n" + FORMULIER_LATIJN + "\n")
    voer_uit(["s-nail", "-n", "-#", "-f", mbox],
             ('set mta="%s" from="Jan <jan@example.org>" sendcharsets=utf-8 '
              'quote=noheading indentprefix="> "\n' % VANG + opdrachten).encode(),
             {"VANG": os.path.join(UIT, naam + ".eml")})


def schrijf(naam, bericht, policy=SMTP):
    with open(os.path.join(UIT, naam + ".eml"), "wb") as f:
        f.write(bericht.as_bytes(policy=policy))


def kop(m):
    m["From"] = "Jan <jan@example.org>"
    m["To"] = "poule@example.org"
    m["Subject"] = "KG:deelname"
    return m


def main():
    os.makedirs(GPG, mode=0o700, exist_ok=True)
    with open(VANG, "w") as f:
        f.write('#!/bin/sh\ncat > "$VANG"\n')
    os.chmod(VANG, 0o755)

    mutt("mutt", "mutt-flowed-iso-8859-15", FLOWED_LATIJN, "iso-8859-15")
    mutt("neomutt", "neomutt-flowed-utf-8", FLOWED, "utf-8")
    mutt("mutt", "mutt-iso-8859-2", FORMULIER.replace("€ 5", "5 euro"), "iso-8859-2",
         flowed=False)
    mutt("neomutt", "neomutt-windows-1250", FORMULIER_LATIJN, "windows-1250", flowed=False)
    # A reply that quotes the form, below one line of its own.
    snail("s-nail-antwoord", "reply 1\nHier is mijn formulier nog eens.\n~.\n")
    # The form forwarded as an attached message.
    snail("s-nail-doorgestuurd",
          "set forward-as-attachment\nforward 1 poule@example.org\n~s Fwd: KG:deelname\n"
          "Zie de bijlage.\n~.\n")
    # mpack: the form saved by a browser as a file and sent as an attachment.
    bestand = os.path.join(THUIS, "formulier.txt")
    with open(bestand, "w") as f:
        f.write(URL)
    voer_uit(["mpack", "-s", "KG:deelname", "-o", os.path.join(UIT, "mpack-bijlage.eml"),
              bestand], b"")

    # gpg: a key without passphrase, the form signed inline and as multipart/signed.
    voer_uit(["gpg", "--batch", "--passphrase", "", "--quick-gen-key", "Jan <jan@example.org>",
              "ed25519", "sign", "never"], b"")
    r = subprocess.run(["gpg", "--batch", "--clearsign"], input=FORMULIER.encode(),
                       env={"GNUPGHOME": GPG, "HOME": THUIS, "PATH": "/usr/bin:/bin"},
                       stdout=subprocess.PIPE, check=True)
    m = kop(EmailMessage())
    m.set_content(r.stdout.decode(), charset="utf-8", cte="quoted-printable")
    schrijf("gpg-inline", m)
    deel = MIMEText(FORMULIER, "plain", "utf-8")
    handtekening = subprocess.run(
        ["gpg", "--batch", "--armor", "--detach-sign"],
        input=deel.as_bytes(policy=SMTP),
        env={"GNUPGHOME": GPG, "HOME": THUIS, "PATH": "/usr/bin:/bin"},
        stdout=subprocess.PIPE, check=True).stdout
    ondertekend = MIMEMultipart("signed", micalg="pgp-sha256",
                                protocol="application/pgp-signature")
    ondertekend.attach(deel)
    sig = MIMEApplication(handtekening, "pgp-signature", _encoder=lambda x: None)
    ondertekend.attach(sig)
    kop(ondertekend)
    schrijf("gpg-multipart-signed", ondertekend)

    # UTF-16 with its byte-order mark, base64 (no mail program here writes it).
    m = kop(EmailMessage())
    m.set_content(FORMULIER.encode("utf-16"), maintype="text", subtype="plain",
                  cte="base64")
    m.set_param("charset", "utf-16")
    schrijf("python-utf-16", m)
    # SMTPUTF8: 8-bit UTF-8 in the header and the body.
    m = EmailMessage(policy=SMTPUTF8)
    m["From"] = "Zoë <jan@example.org>"
    m["To"] = "poule@example.org"
    m["Subject"] = "KG:deelname – Zoë"
    m.set_content(FORMULIER, charset="utf-8", cte="8bit")
    schrijf("python-smtputf8", m, SMTPUTF8)


if __name__ == "__main__":
    main()
