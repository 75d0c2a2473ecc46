#!/usr/bin/env python3
# The HTTP server the web-request tests start on 127.0.0.1, recording every request they make.
# It binds a free port and prints it, writes each request as one JSON line to the file named by its argument before
# answering, and exits when its standard input closes. Answers by path: /status/<code> with that status,
# /slow/<seconds> after a wait, anything else 200 "hello <path>".
import http.server
import json
import sys
import threading
import time

record_path = sys.argv[1]
record_lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    def answer(self):
        length = int(self.headers.get("Content-Length", 0))
        body = self.rfile.read(length).decode("utf-8", "replace") if length else ""
        record = {"method": self.command, "path": self.path, "headers": dict(self.headers.items()), "body": body}
        with record_lock, open(record_path, "a", encoding="utf-8") as records:
            records.write(json.dumps(record, ensure_ascii=False) + "\n")
        status, reply = 200, "hello " + self.path
        parts = self.path.split("?")[0].strip("/").split("/")
        if parts[0] == "status":
            status, reply = int(parts[1]), "status " + parts[1]
        elif parts[0] == "slow":
            time.sleep(float(parts[1]))
        data = reply.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    do_GET = answer
    do_POST = answer

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.server_address[1], flush=True)
sys.stdin.read()
