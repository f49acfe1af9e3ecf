#!/usr/bin/env bash
# Serves the web build (build-web/site, or the folder given) with the MIME types the browser insists
# on (application/wasm for the program, image/svg+xml for the art, the manifest's own type).
#   tools/serve-web.sh [--lan] [SITE] [PORT]      (default: build-web/site on port 8080)
# Without --lan only this machine can reach it, at http://localhost:8080/. With --lan it is served
# on this machine's network address too, which it prints with a QR code for a tablet's camera
# (qrencode, from tools/setup.sh): open it on the tablet, then "Add to Home screen"; after that
# first visit the game plays offline. LP_SERVE_BIND overrides the address it binds (the tests bind
# loopback only).
set -euo pipefail
cd "$(dirname "$0")/.."
lan=0
if [ "${1:-}" = --lan ]; then lan=1; shift; fi
site=${1:-build-web/site}
port=${2:-8080}
if [ ! -f "$site/index.html" ]; then
  echo "serve-web: $site/index.html is missing (tools/build-web.sh builds it)" >&2
  exit 2
fi
bind=127.0.0.1
if [ $lan = 1 ]; then
  # The address of the interface that would carry traffic out: asking the kernel for a route
  # sends no packet.
  addr=$(python3 -c 'import socket
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
try:
    s.connect(("192.0.2.255", 9)); print(s.getsockname()[0])
except OSError:
    print("")' 2>/dev/null)
  case "$addr" in ""|127.*) addr=$(hostname -I 2>/dev/null | tr ' ' '\n' | grep -v '^127\.' | grep -v : | head -1 || true) ;; esac
  if [ -z "$addr" ]; then
    echo "serve-web: this machine has no network address for a tablet to reach (serving on localhost only)" >&2
  else
    bind=0.0.0.0
    url="http://$addr:$port/"
    echo "serve-web: on the tablet open $url (same network), then add it to the home screen"
    if command -v qrencode >/dev/null; then
      qrencode -t UTF8 -m 2 "$url"
    else
      echo "serve-web: no QR code: qrencode is missing (tools/setup.sh installs it)" >&2
    fi
  fi
fi
bind=${LP_SERVE_BIND:-$bind}
echo "serve-web: http://localhost:$port/ (Ctrl-C stops it)"
exec python3 - "$site" "$port" "$bind" <<'PY'
import functools, http.server, os, socket, sys

site, port, bind = sys.argv[1], int(sys.argv[2]), sys.argv[3]

class Handler(http.server.SimpleHTTPRequestHandler):
    # Keep-alive: the page asks for a hundred and more pictures.
    protocol_version = "HTTP/1.1"
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm", ".js": "text/javascript", ".json": "application/json",
        ".svg": "image/svg+xml", ".png": "image/png", ".ogg": "audio/ogg", ".wav": "audio/wav",
        ".data": "application/octet-stream", ".html": "text/html; charset=utf-8",
        ".webmanifest": "application/manifest+json",
    }

    def setup(self):
        super().setup()
        # Each answer goes out as soon as it is written: without this, every keep-alive answer
        # after the first waits for the previous one's acknowledgement (Nagle's rule).
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def send_head(self):
        # A file's compressed copy beside it (NAME.br, NAME.gz, made by the build), when the
        # browser takes that encoding and the copy is no older than the file (a file changed
        # since the build is sent as it is).
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?")[0].endswith("/"):
                return super().send_head()  # its redirect to the folder's address
            path = os.path.join(path, "index.html")
        taken = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        for encoding, ext in (("br", ".br"), ("gzip", ".gz")):
            if encoding in taken and os.path.isfile(path) and os.path.isfile(path + ext) and \
                    os.path.getmtime(path + ext) >= os.path.getmtime(path):
                f = open(path + ext, "rb")
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
                self.send_header("Last-Modified", self.date_time_string(os.path.getmtime(path)))
                self.end_headers()
                return f
        return super().send_head()

    def end_headers(self):
        # The same address answers differently by the browser's Accept-Encoding.
        self.send_header("Vary", "Accept-Encoding")
        # A new build is seen at the next load, never a stale program beside new scenes (the
        # service worker keeps its own copy for offline play).
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        pass

class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

Server((bind, port), functools.partial(Handler, directory=site)).serve_forever()
PY
