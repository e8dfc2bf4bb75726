#!/usr/bin/env python3
"""A time-stamp authority for the signing test, on this machine only: answers RFC 3161
time-stamp requests over HTTP with OpenSSL's own `openssl ts -reply`, signed by the test's
throwaway TSA certificate. Prints its port, then serves until it is ended.

    time_stamp_server.py CONFIG SIGNER KEY CHAIN
"""
import http.server
import os
import subprocess
import sys
import tempfile

config, signer, key, chain = sys.argv[1:5]


class TimeStamps(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        request = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with tempfile.TemporaryDirectory() as folder:
            query = os.path.join(folder, "query.tsq")
            reply = os.path.join(folder, "reply.tsr")
            with open(query, "wb") as out:
                out.write(request)
            done = subprocess.run(
                ["openssl", "ts", "-reply", "-config", config, "-queryfile", query,
                 "-signer", signer, "-inkey", key, "-chain", chain, "-out", reply],
                capture_output=True)
            if done.returncode != 0:
                self.send_error(500, done.stderr.decode(errors="replace"))
                return
            with open(reply, "rb") as answer:
                body = answer.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *arguments):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), TimeStamps)
print(server.server_address[1], flush=True)
server.serve_forever()
