"""Writes participation messages in the shapes mail software sends, made with Python's email
library, one file each (0.eml, 1.eml, ...) in the folder given. Each carries the form of
one participant: the name, the address and the riders 46 and 43."""

import sys
from email.message import EmailMessage
from email.policy import SMTP


def bericht(naam_afzender, adres):
    m = EmailMessage(policy=SMTP)
    m["From"] = "%s <%s>" % (naam_afzender, adres)
    m["To"] = "poule@example.org"
    m["Subject"] = "KG:deelname"
    return m


def url(naam, adres):
    return "naam=%s&email=%s&wielrenners=46%%0D%%0A43" % (naam.replace(" ", "+"),
                                                           adres.replace("@", "%40"))


def vormen():
    # text/plain form encoding in UTF-8, base64.
    m = bericht("Zoe", "zoe@example.org")
    m.set_content("naam=Zo\u00eb \u00d8deg\u00e5rd\nemail=zoe@example.org\nwielrenners=46\n43\n",
                  charset="utf-8", cte="base64")
    yield m
    # text/plain form encoding in Latin-1, 8bit.
    m = bericht("Rene", "rene@example.org")
    m.set_content("naam=Ren\u00e9 M\u00fcller\nemail=rene@example.org\nwielrenners=46\n43\n",
                  charset="iso-8859-1", cte="8bit")
    yield m
    # HTML only, quoted-printable.
    m = bericht("Jan", "jan@example.org")
    m.set_content("<html><body><div>%s</div><p>Groeten</p></body></html>\n"
                  % url("Jan Smit", "jan@example.org"), subtype="html", cte="quoted-printable")
    yield m
    # multipart/alternative: the plain text and the same in HTML.
    m = bericht("Els", "els@example.org")
    m.set_content(url("Els de Wit", "els@example.org") + "\n")
    m.add_alternative("<p>%s</p>\n" % url("Fout", "fout@example.org"), subtype="html")
    yield m
    # An attachment after the form, which holds a form of its own.
    m = bericht("Bas", "bas@example.org")
    m.set_content(url("Bas Boer", "bas@example.org") + "\n")
    m.add_attachment(url("Bijlage", "bijlage@example.org").encode(), maintype="text",
                     subtype="plain", filename="formulier.txt")
    yield m
    # LF-only line breaks in the riders and a signature after the last field.
    m = bericht("Tom", "tom@example.org")
    m.set_content("naam=Tom+Berg&email=tom%40example.org&wielrenners=46%0A43\n\n-- \n"
                  "Verstuurd vanaf mijn telefoon\n")
    yield m


def main():
    for i, m in enumerate(vormen()):
        with open("%s/%d.eml" % (sys.argv[1], i), "wb") as f:
            f.write(m.as_bytes())


if __name__ == "__main__":
    main()
