"""A promotion server for the tests: serves the files of one folder, plus a few hostile
answers. Prints the port it listens on, then serves until its standard input closes."""
import http.server
import os
import socketserver
import struct
import sys
import threading
import time
import zlib

ROOT = sys.argv[1]


def huge_png_header():
    """A PNG whose header claims 60,000 x 60,000 pixels, followed by nothing sane."""
    ihdr = struct.pack(">IIBBBBB", 60000, 60000, 8, 6, 0, 0, 0)
    chunk = struct.pack(">I", len(ihdr)) + b"IHDR" + ihdr
    chunk += struct.pack(">I", zlib.crc32(b"IHDR" + ihdr) & 0xFFFFFFFF)
    return b"\x89PNG\r\n\x1a\n" + chunk + b"\0" * 64


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=ROOT, **kwargs)

    def log_message(self, *args):
        pass

    def answer(self, body, kind="text/html"):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?")[0]
        try:
            if path.startswith("/loop"):
                self.send_response(302)
                self.send_header("Location", path)
                self.end_headers()
            elif path.startswith("/to-file"):
                self.send_response(302)
                self.send_header("Location", "file:///etc/passwd")
                self.end_headers()
            elif path.startswith("/big/"):
                size = 50 << 20
                self.send_response(200)
                self.send_header("Content-Length", str(size))
                self.end_headers()
                block = b"<game>" * 10000
                sent = 0
                while sent < size:
                    self.wfile.write(block)
                    sent += len(block)
            elif path.startswith("/endless/"):
                self.send_response(200)
                self.end_headers()
                self.wfile.write(b"<moreGames><game>")
                while True:
                    self.wfile.write(b" ")
                    self.wfile.flush()
                    time.sleep(0.05)
            elif path == "/huge.png":
                self.answer(huge_png_header(), "image/png")
            else:
                super().do_GET()
        except (BrokenPipeError, ConnectionResetError):
            pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()
os._exit(0)
