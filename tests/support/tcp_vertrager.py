#!/usr/bin/python3
"""A TCP proxy on 127.0.0.1 that holds what the client sends for a number of milliseconds
before passing it on; what the server sends goes back at once. Every round trip thus takes
that much longer, as with a host far away; data sent meanwhile is held as long, not longer.

    tcp_vertrager.py LUISTERPOORT SERVERPOORT MILLISECONDEN
"""
import asyncio
import sys


async def vertraag(lezer, schrijver, seconden):
    rij = asyncio.Queue()
    lus = asyncio.get_running_loop()

    async def lees():
        while True:
            data = await lezer.read(65536)
            await rij.put((lus.time() + seconden, data))
            if not data:
                return

    async def schrijf():
        while True:
            tijd, data = await rij.get()
            wacht = tijd - lus.time()
            if wacht > 0:
                await asyncio.sleep(wacht)
            if not data:
                schrijver.close()
                return
            schrijver.write(data)
            await schrijver.drain()

    await asyncio.gather(lees(), schrijf(), return_exceptions=True)


async def door(lezer, schrijver):
    try:
        while True:
            data = await lezer.read(65536)
            if not data:
                break
            schrijver.write(data)
            await schrijver.drain()
    finally:
        schrijver.close()


async def main():
    luister, server, ms = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])

    async def verbinding(klant_lezer, klant_schrijver):
        try:
            server_lezer, server_schrijver = await asyncio.open_connection("127.0.0.1", server)
        except OSError:
            klant_schrijver.close()
            return
        await asyncio.gather(vertraag(klant_lezer, server_schrijver, ms / 1000.0),
                             door(server_lezer, klant_schrijver), return_exceptions=True)

    s = await asyncio.start_server(verbinding, "127.0.0.1", luister)
    async with s:
        await s.serve_forever()


asyncio.run(main())
