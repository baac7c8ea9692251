"""A POP3 proxy on 127.0.0.1 that holds every command of the client for a while before it
passes it on to the real server, as a slow provider does, and writes each command's first
word (with its arguments, except for a login) to a log, one line each.

    python3 pop3_vertrager.py LUISTERPOORT SERVERPOORT VERTRAGING_MS LOG [LEVENSDUUR_S [VASTHOUDEN]]

While the file VASTHOUDEN exists, no line passes in either direction (a server that holds
every reply, the greeting included); the lines go on once it is removed. Any line-based
protocol without TLS works through it (POP3, SMTP).

It stops by itself after LEVENSDUUR_S seconds (default 900) and as soon as the process that
started it is gone, so that it never outlives the test or benchmark that started it.
"""

import asyncio
import os
import sys


async def doorgeven(lezer, schrijver, vertraging, log, vasthouden):
    try:
        while True:
            regel = await lezer.readline()
            if not regel:
                break
            while vasthouden and os.path.exists(vasthouden):
                await asyncio.sleep(0.02)
            if log is not None:
                woorden = regel.strip().split(b" ")
                woord = woorden[0].upper()
                tekst = woord if woord in (b"USER", b"PASS", b"AUTH") else b" ".join(woorden)
                log.write(tekst.decode("ascii", "replace") + "\n")
                log.flush()
            if vertraging:
                await asyncio.sleep(vertraging)
            schrijver.write(regel)
            await schrijver.drain()
    except (ConnectionError, asyncio.IncompleteReadError):
        pass
    finally:
        try:
            schrijver.close()
        except ConnectionError:
            pass


async def main():
    poort, server, vertraging_ms, logpad = (int(sys.argv[1]), int(sys.argv[2]),
                                            int(sys.argv[3]), sys.argv[4])
    levensduur = float(sys.argv[5]) if len(sys.argv) > 5 else 900.0
    vasthouden = sys.argv[6] if len(sys.argv) > 6 else None
    log = open(logpad, "a", encoding="ascii")

    async def verbinding(client_lezer, client_schrijver):
        server_lezer, server_schrijver = await asyncio.open_connection("127.0.0.1", server)
        await asyncio.gather(
            doorgeven(client_lezer, server_schrijver, vertraging_ms / 1000.0, log, vasthouden),
            doorgeven(server_lezer, client_schrijver, 0, None, vasthouden))

    luisteraar = await asyncio.start_server(verbinding, "127.0.0.1", poort)
    lus = asyncio.get_running_loop()
    einde = lus.create_future()
    lus.call_later(levensduur, lambda: einde.done() or einde.set_result(None))

    ouder = os.getppid()

    async def ouder_bewaken():
        while os.getppid() == ouder:
            await asyncio.sleep(1)
        if not einde.done():
            einde.set_result(None)

    bewaker = asyncio.ensure_future(ouder_bewaken())
    async with luisteraar:
        await einde
    bewaker.cancel()
    log.close()


if __name__ == "__main__":
    asyncio.run(main())
