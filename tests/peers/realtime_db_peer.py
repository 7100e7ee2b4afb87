#!/usr/bin/env python3
"""A realtime database's REST interface on loopback, for tests.

Serves a JSON tree: GET <path>.json answers the node (null when absent); with "Accept: text/event-stream" it
streams the node as server-sent events (a first "put" of the whole node, then "put" and "patch" events for every
change at or below it, and keep-alives). PUT, PATCH and DELETE on <path>.json change the tree as the database
does (a null removes). POST /.control/drop-streams closes every open stream; POST /.control/cancel-streams sends
them a "cancel" event; POST /.control/send with a body {"event": name, "data": value} sends that event to every
open stream as it stands, the tree unchanged (what a hostile server could send); GET /.control/counts answers
how many streams are open, how many were ever opened and how many plain reads arrived, as
{"open": n, "opened": m, "reads": r}.

Binds 127.0.0.1 on a port the system picks, prints "PORT <n>" on its first line, and exits by itself after
--lifetime seconds. --mode changes the answer of plain reads: "garbage" (200 with a body that is not JSON),
"status" (500), "slow" (the answer only after --delay seconds).
"""

import argparse
import copy
import json
import os
import queue
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

lock = threading.Lock()
tree = None
streams = []  # (segments, queue)
opened = 0
reads = 0


def segments_of(url_path):
    path = url_path.split("?", 1)[0]
    if not path.endswith(".json"):
        return None
    path = path[: -len(".json")]
    return [s for s in path.split("/") if s]


def node_at(segments):
    node = tree
    for s in segments:
        if isinstance(node, dict) and s in node:
            node = node[s]
        elif isinstance(node, list) and s.isdigit() and int(s) < len(node):
            node = node[int(s)]
        else:
            return None
    return node


def set_at(segments, value):
    global tree
    if not segments:
        tree = value
        return
    if not isinstance(tree, dict):
        tree = {}
    node = tree
    for s in segments[:-1]:
        if not isinstance(node.get(s), dict):
            if value is None:
                return
            node[s] = {}
        node = node[s]
    if value is None:
        node.pop(segments[-1], None)
    else:
        node[segments[-1]] = value


def notify(segments, value, patch):
    """Queues the events of a change at `segments` for every stream it concerns. Holds the lock.

    Each event carries a copy: the tree goes on changing in place before the stream's thread writes it out."""
    for watched, q in streams:
        if segments[: len(watched)] == watched:
            rel = "/" + "/".join(segments[len(watched):])
            q.put(("patch" if patch else "put", {"path": rel, "data": copy.deepcopy(value)}))
        elif len(segments) < len(watched) and watched[: len(segments)] == segments:
            q.put(("put", {"path": "/", "data": copy.deepcopy(node_at(watched))}))


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def answer(self, status, body, content_type="application/json"):
        data = body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def body(self):
        length = int(self.headers.get("Content-Length", "0"))
        text = self.rfile.read(length).decode("utf-8")
        return json.loads(text) if text else None

    def do_GET(self):
        global reads
        if self.path == "/.control/counts":
            with lock:
                return self.answer(200, json.dumps({"open": len(streams), "opened": opened, "reads": reads}))
        segments = segments_of(self.path)
        if segments is None:
            return self.answer(404, '{"error": "not found"}')
        if "text/event-stream" in self.headers.get("Accept", ""):
            return self.stream(segments)
        with lock:
            reads += 1
        if args.mode == "garbage":
            return self.answer(200, "<html>this is not the database</html>", "text/html")
        if args.mode == "status":
            return self.answer(500, '{"error": "internal"}')
        if args.mode == "slow":
            time.sleep(args.delay)
        with lock:
            text = json.dumps(node_at(segments))
        self.answer(200, text)

    def stream(self, segments):
        global opened
        q = queue.Queue()
        with lock:
            opened += 1
            first = copy.deepcopy(node_at(segments))
            streams.append((segments, q))
        try:
            self.send_response(200)
            self.send_header("Content-Type", "text/event-stream")
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            self.event("put", {"path": "/", "data": first})
            while True:
                try:
                    name, data = q.get(timeout=args.keepalive)
                except queue.Empty:
                    self.event("keep-alive", None)
                    continue
                if name == "drop":
                    return
                if name == "raw":
                    name, data = data
                self.event(name, data)
                if name == "cancel":
                    return
        except (BrokenPipeError, ConnectionResetError):
            pass
        finally:
            with lock:
                streams[:] = [s for s in streams if s[1] is not q]

    def event(self, name, data):
        # CRLF line ends and a comment line: the client must take both.
        text = ": peer\r\nevent: %s\r\ndata: %s\r\n\r\n" % (name, json.dumps(data))
        self.wfile.write(text.encode("utf-8"))
        self.wfile.flush()

    def change(self, patch):
        segments = segments_of(self.path)
        if segments is None:
            return self.answer(404, '{"error": "not found"}')
        try:
            value = None if self.command == "DELETE" else self.body()
        except ValueError:
            return self.answer(400, '{"error": "not JSON"}')
        with lock:
            if patch:
                if not isinstance(value, dict):
                    return self.answer(400, '{"error": "patch needs an object"}')
                for key, member in value.items():
                    set_at(segments + [key], member)
            else:
                set_at(segments, value)
            notify(segments, value, patch)
        self.answer(200, json.dumps(value))

    def do_PUT(self):
        self.change(False)

    def do_PATCH(self):
        self.change(True)

    def do_DELETE(self):
        self.change(False)

    def do_POST(self):
        if self.path == "/.control/send":
            message = self.body()
            with lock:
                for _, q in streams:
                    q.put(("raw", (message["event"], message["data"])))
            return self.answer(200, "null")
        control = {"/.control/drop-streams": "drop", "/.control/cancel-streams": "cancel"}.get(self.path)
        if control is None:
            return self.answer(404, '{"error": "not found"}')
        with lock:
            for _, q in streams:
                q.put((control, None))
        self.answer(200, "null")


def main():
    global args, tree
    parser = argparse.ArgumentParser()
    parser.add_argument("--tree", required=True)
    parser.add_argument("--lifetime", type=float, default=60)
    parser.add_argument("--mode", default="normal", choices=["normal", "garbage", "status", "slow"])
    parser.add_argument("--delay", type=float, default=5)
    parser.add_argument("--keepalive", type=float, default=1)
    args = parser.parse_args()
    with open(args.tree, encoding="utf-8") as f:
        tree = json.load(f)

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    # Whatever happens to the test, the peer does not outlive its time.
    threading.Timer(args.lifetime, lambda: os._exit(0)).start()
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    os._exit(0)


if __name__ == "__main__":
    main()
