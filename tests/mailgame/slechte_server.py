"""Servers that misbehave, for the fault tests of the mail clients. Listens on 127.0.0.1.

    python3 slechte_server.py stil PORT         accepts and never says a word
    python3 slechte_server.py pop3-breekt PORT  a POP3 mailbox of two messages that closes
                                                the connection halfway through message 2
                                                (RETR or TOP)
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


def main():
    soort, poort = sys.argv[1], int(sys.argv[2])
    behandel = {"stil": stil, "pop3-breekt": pop3_breekt}[soort]
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", poort))
    s.listen(5)
    while True:
        verbinding, _ = s.accept()
        threading.Thread(target=behandel, args=(verbinding,), daemon=True).start()


if __name__ == "__main__":
    main()
