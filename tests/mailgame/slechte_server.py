"""Servers that misbehave, for the fault tests of the mail clients. Listens on 127.0.0.1.

    python3 slechte_server.py stil PORT         accepts and never says a word
    python3 slechte_server.py pop3-breekt PORT  a POP3 mailbox of two messages that closes
                                                the connection halfway through message 2
                                                (RETR or TOP)
    python3 slechte_server.py pop3-zonder-tls PORT LOG
    python3 slechte_server.py smtp-zonder-tls PORT LOG
                                                a POP3 or SMTP server that offers no STARTTLS
                                                and takes any login; every line it receives is
                                                appended to LOG
    python3 slechte_server.py pop3-groot PORT LOG N M
                                                a POP3 mailbox whose LIST answers N entries
                                                and UIDL M entries
"""

import socket
import sys
import threading
import time

BERICHT = (b"From: a@example.org\r\nSubject: KG:deelname\r\n\r\n" + b"naam=3DJan&" * 200 + b"\r\n")


def stil(verbinding):
    time.sleep(3600)


def pop3_breekt(verbinding):
    f = verbinding.makefile("rb")
    verbinding.sendall(b"+OK klaar\r\n")
    for regel in f:
        opdracht = regel.strip().split(b" ")
        woord = opdracht[0].upper()
        if woord in (b"USER", b"PASS", b"NOOP"):
            verbinding.sendall(b"+OK\r\n")
        elif woord == b"CAPA":
            verbinding.sendall(b"+OK\r\nUSER\r\n.\r\n")
        elif woord == b"LIST":
            verbinding.sendall(b"+OK 2 berichten\r\n1 %d\r\n2 %d\r\n.\r\n" % (len(BERICHT), len(BERICHT)))
        elif woord == b"UIDL":
            verbinding.sendall(b"+OK\r\n1 een\r\n2 twee\r\n.\r\n")
        elif woord == b"TOP" and opdracht[1] == b"1":
            verbinding.sendall(b"+OK\r\n" + BERICHT.split(b"\r\n\r\n")[0] + b"\r\n\r\n.\r\n")
        elif woord == b"TOP":
            verbinding.sendall(b"+OK\r\nFrom: a@exa")
            verbinding.shutdown(socket.SHUT_RDWR)
            verbinding.close()
            return
        elif woord == b"RETR" and opdracht[1] == b"1":
            verbinding.sendall(b"+OK\r\n" + BERICHT + b".\r\n")
        elif woord == b"RETR":
            verbinding.sendall(b"+OK\r\n" + BERICHT[: len(BERICHT) // 2])
            verbinding.shutdown(socket.SHUT_RDWR)
            verbinding.close()
            return
        elif woord == b"QUIT":
            verbinding.sendall(b"+OK\r\n")
            return
        else:
            verbinding.sendall(b"-ERR onbekend\r\n")


def schrijf_log(regel):
    with open(sys.argv[3], "ab") as f:
        f.write(regel)


def pop3_zonder_tls(verbinding):
    f = verbinding.makefile("rb")
    verbinding.sendall(b"+OK klaar\r\n")
    for regel in f:
        schrijf_log(regel)
        woord = regel.strip().split(b" ")[0].upper()
        if woord == b"CAPA":
            verbinding.sendall(b"+OK\r\nUSER\r\nSASL PLAIN\r\n.\r\n")
        elif woord == b"LIST":
            verbinding.sendall(b"+OK 0 berichten\r\n.\r\n")
        elif woord == b"QUIT":
            verbinding.sendall(b"+OK\r\n")
            return
        elif woord == b"AUTH" and len(regel.split()) == 2:
            verbinding.sendall(b"+ \r\n")
        else:
            verbinding.sendall(b"+OK\r\n")


def smtp_zonder_tls(verbinding):
    f = verbinding.makefile("rb")
    verbinding.sendall(b"220 klaar\r\n")
    inloggen = False
    for regel in f:
        schrijf_log(regel)
        woord = regel.strip().split(b" ")[0].upper()
        if inloggen:
            inloggen = False
            verbinding.sendall(b"235 goed\r\n")
        elif woord == b"AUTH" and len(regel.split()) == 2:
            inloggen = True
            verbinding.sendall(b"334 \r\n")
        elif woord == b"EHLO":
            verbinding.sendall(b"250-klaar\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n")
        elif woord == b"AUTH":
            verbinding.sendall(b"235 goed\r\n")
        elif woord == b"DATA":
            verbinding.sendall(b"354 ga door\r\n")
        elif woord == b"QUIT":
            verbinding.sendall(b"221 dag\r\n")
            return
        else:
            verbinding.sendall(b"250 OK\r\n")


def pop3_groot(verbinding, lijst, uidl):
    f = verbinding.makefile("rb")
    verbinding.sendall(b"+OK klaar\r\n")
    for regel in f:
        woord = regel.strip().split(b" ")[0].upper()
        if woord in (b"USER", b"PASS", b"NOOP"):
            verbinding.sendall(b"+OK\r\n")
        elif woord == b"CAPA":
            verbinding.sendall(b"+OK\r\nUSER\r\nUIDL\r\n.\r\n")
        elif woord == b"LIST":
            verbinding.sendall(b"+OK\r\n" + b"".join(b"%d 10\r\n" % (i + 1) for i in range(lijst))
                               + b".\r\n")
        elif woord == b"UIDL":
            verbinding.sendall(b"+OK\r\n" + b"".join(b"%d u%d\r\n" % (i + 1, i) for i in range(uidl))
                               + b".\r\n")
        elif woord == b"QUIT":
            verbinding.sendall(b"+OK\r\n")
            return
        else:
            verbinding.sendall(b"-ERR onbekend\r\n")


def main():
    soort, poort = sys.argv[1], int(sys.argv[2])
    if soort == "pop3-groot":
        lijst, uidl = int(sys.argv[4]), int(sys.argv[5])
        behandel = lambda v: pop3_groot(v, lijst, uidl)
    else:
        behandel = {"stil": stil, "pop3-breekt": pop3_breekt, "pop3-zonder-tls": pop3_zonder_tls,
                    "smtp-zonder-tls": smtp_zonder_tls}[soort]
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", poort))
    s.listen(5)
    while True:
        verbinding, _ = s.accept()
        threading.Thread(target=behandel, args=(verbinding,), daemon=True).start()


if __name__ == "__main__":
    main()
