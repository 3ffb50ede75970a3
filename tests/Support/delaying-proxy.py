#!/usr/bin/env python3
"""A loopback HTTP proxy that holds every reply of the game server for a while before passing it on,
so a client killed at a random moment is often killed while its call has been answered but the answer
has not reached it yet.
    delaying-proxy.py UPSTREAM_PORT DELAY_SECONDS PORT_FILE
Listens on a free loopback port, which it writes to PORT_FILE once it accepts connections."""
import http.client
import http.server
import sys
import time

upstream_port = int(sys.argv[1])
delay = float(sys.argv[2])
port_file = sys.argv[3]
hop_by_hop = {"connection", "keep-alive", "transfer-encoding", "content-length", "host"}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def relay(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        headers = {k: v for k, v in self.headers.items() if k.lower() not in hop_by_hop}
        upstream = http.client.HTTPConnection("127.0.0.1", upstream_port, timeout=30)
        upstream.request(self.command, self.path, body=body, headers=headers)
        reply = upstream.getresponse()
        payload = reply.read()
        upstream.close()
        time.sleep(delay)
        self.send_response(reply.status)
        for key, value in reply.getheaders():
            if key.lower() not in hop_by_hop:
                self.send_header(key, value)
        self.send_header("Content-Length", str(len(payload)))
        self.end_headers()
        self.wfile.write(payload)

    do_GET = do_POST = do_PUT = do_PATCH = do_DELETE = relay

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client killed while its reply is held is what this proxy is for


server = Server(("127.0.0.1", 0), Handler)
with open(port_file, "w") as out:
    out.write(str(server.server_address[1]))
server.serve_forever()
