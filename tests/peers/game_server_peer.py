#!/usr/bin/env python3
"""The game server's protocol endpoint on loopback, for tests.

Written from the protocol's description alone, so a fault shared by both ends of the game's codec cannot hide.

POST /Protocol.aspx?snr=<5 Base62 characters>: the body is Base64 of AES-128-CBC-PKCS#7 under the default
protocol key and IV of the outer envelope {"aid","sid","sig","data"} (members in that order); "sig" is the SHA-1
(lowercase hex) of the text of "data"; "data" is Base64 of AES-128-CBC-PKCS#7 under the app key and the app IV
(the first 16 characters of the lowercase hex MD5 of the app id) of a zlib stream of the inner envelope
{"ver","cmd","seed","aver","data"} (in that order), whose "data" is the request record's JSON text as a string.
Every layer is checked; what does not hold is noted as a violation (seen through the control path) and answered
with code 1003. The reply is the ApiResult {"success","code","message","data"} as JSON, AES under the default key,
zlib, then Base64; a payload in "data" is the reply record's JSON under the app key, Base64, not compressed.

Commands: UserAnalytics keeps the retention entries per session; UserDataUpload keeps "base64" per uid and key;
UserDataDownload answers it ({"base64": ...}; success with no data when nothing is kept); UserDataDelete drops
every item of the uid (2001 when it has none); CouponReward redeems each coupon of --coupons once per user (1005
for an unknown one, 2003 the second time); LogMessage keeps the message; the rest answer success without data.

Control: GET /.control/state answers what arrived: {"requests": [{"cmd", "seed", "sid", "aver", "record", "snr",
"headers"}], "violations": [...], "seedsFromOne": bool, "retention": {sid: [entries]}, "stored": {"uid/key": base64}, "logs": [...]}.
POST /.control/encode with {"cmd", "seed", "sid", "aver", "record"} answers the body a request with those values
would have. POST /.control/fault with {"kind": k, ...} sets the answer of the next protocol request: "html500" (an HTML error
page with status 500), "redirect" (302 to the endpoint again), "garbage" (200 with text that is not Base64), "wrongkey" (a reply under another key),
"reset" (the connection is dropped without an answer), "delay" (the answer after "seconds"), "code" (success
false with "code" and "message"), "empty" (success with no data), "undecodable" (success with data that is not a
payload), "bomb" (a zlib stream that inflates past "bytes"), "notobject" (a reply that is a JSON array),
"nullfields" (success true with null message and data).

Binds 127.0.0.1 on a port the system picks, prints "PORT <n>" on its first line, exits by itself after --lifetime
seconds.
"""

import argparse
import base64
import hashlib
import json
import os
import re
import socket
import struct
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

API_VERSION = 220629
BASE62 = re.compile(r"^[A-Za-z0-9]{5}$")

lock = threading.Lock()
state = {"requests": [], "violations": [], "retention": {}, "stored": {}, "logs": []}
seeds = {}  # sid -> the seeds of each run, in arrival order
redeemed = set()  # (uid, coupon)
next_fault = None
args = None


def aes(key, iv, data, encrypt):
    cipher = Cipher(algorithms.AES(key), modes.CBC(iv))
    if encrypt:
        padder = padding.PKCS7(128).padder()
        data = padder.update(data) + padder.finalize()
        op = cipher.encryptor()
        return op.update(data) + op.finalize()
    op = cipher.decryptor()
    plain = op.update(data) + op.finalize()
    unpadder = padding.PKCS7(128).unpadder()
    return unpadder.update(plain) + unpadder.finalize()


def app_iv():
    return hashlib.md5(args.app_id.encode("utf-8")).hexdigest()[:16].encode("utf-8")


def dumps(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def ordered(text):
    return json.loads(text, object_pairs_hook=lambda pairs: pairs)


def keys_of(pairs):
    return [k for k, _ in pairs] if isinstance(pairs, list) else None


def encode_reply(result, key=None):
    key = key or args.protocol_key.encode("utf-8")
    cipher = aes(key, args.protocol_iv.encode("utf-8"), dumps(result).encode("utf-8"), True)
    return base64.b64encode(zlib.compress(cipher)).decode("ascii")


def payload(record):
    cipher = aes(args.app_key.encode("utf-8"), app_iv(), dumps(record).encode("utf-8"), True)
    return base64.b64encode(cipher).decode("ascii")


def encode_request(cmd, seed, sid, aver, record_text):
    """A request body as the protocol describes it, for the golden comparison with the game's."""
    inner = dumps({"ver": API_VERSION, "cmd": cmd, "seed": seed, "aver": aver, "data": record_text})
    packed = aes(args.app_key.encode("utf-8"), app_iv(), zlib.compress(inner.encode("utf-8")), True)
    data = base64.b64encode(packed).decode("ascii")
    outer = dumps({"aid": args.app_id, "sid": sid, "sig": hashlib.sha1(data.encode("utf-8")).hexdigest(),
                   "data": data})
    cipher = aes(args.protocol_key.encode("utf-8"), args.protocol_iv.encode("utf-8"), outer.encode("utf-8"), True)
    return base64.b64encode(cipher).decode("ascii")


def result(code=0, message="", data=""):
    return {"success": code == 0, "code": code, "message": message, "data": data}


class Violation(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Violation(what)


def decode_request(body):
    """The inner envelope and the record of a request body, every layer checked."""
    try:
        outer_bytes = aes(args.protocol_key.encode(), args.protocol_iv.encode(), base64.b64decode(body, validate=True),
                          False)
    except Exception as e:  # noqa: BLE001 - any failure is a violation
        raise Violation("outer layer: %s" % e)
    outer = ordered(outer_bytes.decode("utf-8"))
    check(keys_of(outer) == ["aid", "sid", "sig", "data"], "outer members %s" % keys_of(outer))
    outer = dict(outer)
    check(outer["aid"] == args.app_id, "aid %r" % outer["aid"])
    check(isinstance(outer["sid"], str) and outer["sid"], "sid missing")
    check(outer["sig"] == hashlib.sha1(outer["data"].encode("utf-8")).hexdigest(), "signature")
    try:
        packed = aes(args.app_key.encode(), app_iv(), base64.b64decode(outer["data"], validate=True), False)
        inner_text = zlib.decompress(packed).decode("utf-8")
    except Exception as e:  # noqa: BLE001
        raise Violation("inner layer: %s" % e)
    inner = ordered(inner_text)
    check(keys_of(inner) == ["ver", "cmd", "seed", "aver", "data"], "inner members %s" % keys_of(inner))
    inner = dict(inner)
    check(inner["ver"] == API_VERSION, "ver %r" % inner["ver"])
    check(isinstance(inner["data"], str), "data is not a string")
    record = json.loads(inner["data"])
    check(isinstance(record, dict), "record is not an object")
    return outer, inner, record, inner_text


def check_seed(sid, seed):
    # Requests may be in flight together and arrive in any order, and every run of the game counts again from 1
    # under the same session: within a run the seeds must be 1, 2, 3... without a repeat, which the state reports
    # as "seedsFromOne". A 1 met again starts the next run.
    check(isinstance(seed, int) and seed >= 1, "seed %r" % seed)
    runs = seeds.setdefault(sid, [[]])
    if seed == 1 and 1 in runs[-1]:
        runs.append([])
    check(seed not in runs[-1], "seed %r repeated" % seed)
    runs[-1].append(seed)


def handle_command(sid, cmd, record):
    if cmd == "UserAnalytics":
        retention = record.get("Retention") or {}
        state["retention"].setdefault(sid, []).extend(retention.get("LoginList") or [])
        return result()
    if cmd == "UserDataUpload":
        state["stored"]["%s/%s" % (record.get("uid"), record.get("key"))] = record.get("base64")
        return result()
    if cmd == "UserDataDownload":
        kept = state["stored"].get("%s/%s" % (record.get("uid"), record.get("key")))
        if kept is None:
            return result()
        return result(data=payload({"base64": kept}))
    if cmd == "UserDataDelete":
        prefix = "%s/" % record.get("uid")
        mine = [k for k in state["stored"] if k.startswith(prefix)]
        if not mine:
            return result(2001, "NotExistsUser")
        for k in mine:
            del state["stored"][k]
        return result()
    if cmd == "CouponReward":
        coupons = json.loads(args.coupons)
        code = record.get("cpno")
        if code not in coupons:
            return result(1005, "NotAllowData")
        if (record.get("uid"), code) in redeemed:
            return result(2003, "UsedAlreadyData")
        redeemed.add((record.get("uid"), code))
        return result(data=payload({"reward": coupons[code]}))
    if cmd == "LogMessage":
        state["logs"].append(record.get("message"))
        return result()
    if cmd == "UserMailBoxList":
        return result(data=payload({"MID": record.get("MID", 0) + 1}))
    known = {"DataPush", "DataPull", "UserDataUpdate", "SolitaireRecord", "SolitaireBatch", "BoardMyRank",
             "BoardScoreUpdate", "BoardRankComplete", "BoardRankTopList", "BoardRankCount"}
    if cmd in known:
        return result()
    return result(1000, "NotFoundCommand")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def answer(self, status, body, content_type="text/plain"):
        data = body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def do_GET(self):
        if self.path == "/.control/state":
            with lock:
                state["seedsFromOne"] = all(sorted(run) == list(range(1, len(run) + 1))
                                            for runs in seeds.values() for run in runs)
                return self.answer(200, dumps(state), "application/json")
        self.answer(404, "not found")

    def do_POST(self):
        global next_fault
        url = urlsplit(self.path)
        body = self.read_body()
        if url.path == "/.control/encode":
            ask = json.loads(body.decode("utf-8"))
            return self.answer(200, encode_request(ask["cmd"], ask["seed"], ask["sid"], ask["aver"], ask["record"]))
        if url.path == "/.control/fault":
            with lock:
                next_fault = json.loads(body.decode("utf-8"))
            return self.answer(200, "{}", "application/json")
        if url.path != "/Protocol.aspx":
            return self.answer(404, "not found")
        with lock:
            fault, next_fault = next_fault, None
        entry = {"headers": {k.lower(): v for k, v in self.headers.items()}}
        reply = None
        try:
            check(re.fullmatch(r"snr=[A-Za-z0-9]{5}", url.query or "") is not None, "query %r" % url.query)
            entry["snr"] = url.query[4:]
            check("content-type" not in entry["headers"], "a Content-Type header")
            check("expect" not in entry["headers"], "an Expect header")
            outer, inner, record, _ = decode_request(body.decode("ascii"))
            entry.update({"cmd": inner["cmd"], "seed": inner["seed"], "sid": outer["sid"], "aver": inner["aver"],
                          "record": inner["data"]})
            with lock:
                check_seed(outer["sid"], inner["seed"])
                reply = handle_command(outer["sid"], inner["cmd"], record)
        except Violation as v:
            with lock:
                state["violations"].append(str(v))
            reply = result(1003, "NotDataFormat: %s" % v)
        except Exception as e:  # noqa: BLE001
            with lock:
                state["violations"].append("unreadable request: %s" % e)
            reply = result(1003, "NotDataFormat")
        with lock:
            state["requests"].append(entry)
        self.send_reply(reply, fault)

    def send_reply(self, reply, fault):
        kind = fault.get("kind") if fault else None
        if kind == "html500":
            return self.answer(500, "<html><body><h1>500 Internal Server Error</h1></body></html>", "text/html")
        if kind == "redirect":
            self.send_response(302)
            self.send_header("Location", "/Protocol.aspx?snr=AAAAA")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if kind == "garbage":
            return self.answer(200, "this is not a reply %%% at all")
        if kind == "wrongkey":
            return self.answer(200, encode_reply(reply, b"WrongKeyWrongKey"))
        if kind == "reset":
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.connection.close()
            self.close_connection = True
            return
        if kind == "delay":
            time.sleep(float(fault.get("seconds", 5)))
        if kind == "code":
            reply = result(int(fault["code"]), fault.get("message", "fault"))
            reply["success"] = False
        if kind == "empty":
            reply = result()
        if kind == "undecodable":
            reply = result(data="not%%a%%payload")
        if kind == "notobject":
            cipher = aes(args.protocol_key.encode(), args.protocol_iv.encode(), b"[1,2,3]", True)
            return self.answer(200, base64.b64encode(zlib.compress(cipher)).decode("ascii"))
        if kind == "nullfields":
            cipher = aes(args.protocol_key.encode(), args.protocol_iv.encode(),
                         b'{"success":true,"code":0,"message":null,"data":null}', True)
            return self.answer(200, base64.b64encode(zlib.compress(cipher)).decode("ascii"))
        if kind == "bomb":
            stream = zlib.compress(b"\0" * int(fault.get("bytes", 17 << 20)), 9)
            return self.answer(200, base64.b64encode(stream).decode("ascii"))
        self.answer(200, encode_reply(reply))


def main():
    global args
    parser = argparse.ArgumentParser()
    parser.add_argument("--protocol-key", required=True)
    parser.add_argument("--protocol-iv", required=True)
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--app-key", required=True)
    parser.add_argument("--coupons", default='{"WELCOME": [{"ItemType": 1, "ItemCount": 5}]}')
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    time.sleep(args.lifetime)
    os._exit(0)


if __name__ == "__main__":
    main()
