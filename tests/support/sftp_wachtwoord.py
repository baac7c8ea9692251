#!/usr/bin/python3
"""An SFTP server on 127.0.0.1 that logs a user in with a password, for the test of that
login (OpenSSH's sshd checks a password only against a real account of the system). Serves
the folder MAP as the root of every path; the host key is an ed25519 key made by ssh-keygen.

    sftp_wachtwoord.py POORT HOSTSLEUTEL GEBRUIKER WACHTWOORD MAP
"""
import os
import socket
import sys
import threading

import paramiko

POORT, HOSTSLEUTEL, GEBRUIKER, WACHTWOORD, MAP = sys.argv[1:6]
MAP = os.path.realpath(MAP)


def pad(p):
    """The file in MAP for an SFTP path; nothing outside MAP."""
    echt = os.path.realpath(os.path.join(MAP, p.lstrip("/")))
    if echt != MAP and not echt.startswith(MAP + os.sep):
        raise PermissionError(p)
    return echt


class Server(paramiko.ServerInterface):
    def get_allowed_auths(self, username):
        return "password"

    def check_auth_password(self, username, password):
        if username == GEBRUIKER and password == WACHTWOORD:
            return paramiko.AUTH_SUCCESSFUL
        return paramiko.AUTH_FAILED

    def check_channel_request(self, kind, chanid):
        return paramiko.OPEN_SUCCEEDED if kind == "session" else \
            paramiko.OPEN_FAILED_ADMINISTRATIVELY_PROHIBITED


class Handle(paramiko.SFTPHandle):
    def stat(self):
        return paramiko.SFTPAttributes.from_stat(os.fstat(self.writefile.fileno()))


class Bestanden(paramiko.SFTPServerInterface):
    def canonicalize(self, p):
        rel = os.path.relpath(pad(p), MAP)
        return "/" if rel == "." else "/" + rel

    def stat(self, p):
        try:
            return paramiko.SFTPAttributes.from_stat(os.stat(pad(p)))
        except OSError as e:
            return paramiko.SFTPServer.convert_errno(e.errno)

    lstat = stat

    def open(self, p, flags, attr):
        try:
            fd = os.open(pad(p), flags | getattr(os, "O_BINARY", 0), 0o644)
            f = os.fdopen(fd, "wb" if flags & (os.O_WRONLY | os.O_RDWR) else "rb")
        except OSError as e:
            return paramiko.SFTPServer.convert_errno(e.errno)
        h = Handle(flags)
        h.writefile = f
        h.readfile = f
        return h

    def remove(self, p):
        try:
            os.remove(pad(p))
        except OSError as e:
            return paramiko.SFTPServer.convert_errno(e.errno)
        return paramiko.SFTP_OK

    def rename(self, oud, nieuw):
        # As OpenSSH: no rename over a file that is there.
        if os.path.exists(pad(nieuw)):
            return paramiko.SFTP_FAILURE
        try:
            os.rename(pad(oud), pad(nieuw))
        except OSError as e:
            return paramiko.SFTPServer.convert_errno(e.errno)
        return paramiko.SFTP_OK

    def mkdir(self, p, attr):
        try:
            os.mkdir(pad(p))
        except OSError as e:
            return paramiko.SFTPServer.convert_errno(e.errno)
        return paramiko.SFTP_OK


def verbinding(sok, sleutel):
    t = paramiko.Transport(sok)
    t.add_server_key(sleutel)
    t.set_subsystem_handler("sftp", paramiko.SFTPServer, Bestanden)
    try:
        t.start_server(server=Server())
        while t.is_active():
            t.join(1)
    except Exception:
        pass


def main():
    sleutel = paramiko.Ed25519Key(filename=HOSTSLEUTEL)
    luister = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    luister.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    luister.bind(("127.0.0.1", int(POORT)))
    luister.listen(16)
    while True:
        sok, _ = luister.accept()
        threading.Thread(target=verbinding, args=(sok, sleutel), daemon=True).start()


main()
