#!/usr/bin/env python3
"""A file-transfer (FTP) server on loopback, for tests.

Serves --root (a temporary directory made for the run and removed at exit when none is given) to one account,
--user with --password, made for the run; anonymous logins are refused. Binds 127.0.0.1 on a port the system
picks, prints "PORT <n>" on its first line, and exits by itself after --lifetime seconds.

--mode "stall" accepts connections and never says a word (a server that hangs before its greeting).
"""

import argparse
import os
import shutil
import socket
import sys
import tempfile
import threading
import time


def stall(lifetime):
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(16)
    print("PORT %d" % server.getsockname()[1], flush=True)
    held = []
    server.settimeout(0.2)
    deadline = time.monotonic() + lifetime
    while time.monotonic() < deadline:
        try:
            connection, _ = server.accept()
            held.append(connection)
        except socket.timeout:
            pass
    for connection in held:
        connection.close()


def serve(root, user, password, lifetime):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
    import logging

    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.passive_ports = None
    handler.masquerade_address = None
    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.address[1], flush=True)
    threading.Timer(lifetime, server.close_all).start()
    try:
        server.serve_forever(timeout=0.2, blocking=True, handle_exit=True)
    except Exception:
        pass


def system_interpreter_when_needed():
    """pyftpdlib comes from the Debian package (tools/setup.sh): run under the system's interpreter when the one
    on the path lacks it."""
    try:
        import pyftpdlib  # noqa: F401
    except ImportError:
        system = "/usr/bin/python3"
        if os.path.realpath(sys.executable) != os.path.realpath(system) and os.path.exists(system):
            os.execv(system, [system] + sys.argv)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default="")
    parser.add_argument("--user", default="tester")
    parser.add_argument("--password", default="")
    parser.add_argument("--mode", default="normal")
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()
    if args.mode != "stall":
        system_interpreter_when_needed()
    threading.Timer(args.lifetime + 5, lambda: os._exit(0)).start()
    if args.mode == "stall":
        stall(args.lifetime)
        os._exit(0)
    made = not args.root
    root = tempfile.mkdtemp(prefix="vt-ftp-") if made else args.root
    password = args.password or os.urandom(6).hex()
    try:
        serve(root, args.user, password, args.lifetime)
    finally:
        if made:
            shutil.rmtree(root, ignore_errors=True)
    os._exit(0)


if __name__ == "__main__":
    sys.exit(main())
