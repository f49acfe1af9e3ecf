#!/usr/bin/env bash
# Serves the web build (build-web/site, or the folder given as $1) on http://localhost:8080/
# (or the port in $2), with the MIME types the browser insists on (application/wasm for the
# program, image/svg+xml for the art). Only this machine can reach it.
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:-build-web/site}
port=${2:-8080}
if [ ! -f "$site/index.html" ]; then
  echo "serve-web: $site/index.html is missing (tools/build-web.sh builds it)" >&2
  exit 2
fi
echo "serve-web: http://localhost:$port/ (Ctrl-C stops it)"
exec python3 - "$site" "$port" <<'PY'
import functools, http.server, sys

site, port = sys.argv[1], int(sys.argv[2])

class Handler(http.server.SimpleHTTPRequestHandler):
    # Keep-alive: the page asks for a hundred and more pictures.
    protocol_version = "HTTP/1.1"
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm", ".js": "text/javascript", ".json": "application/json",
        ".svg": "image/svg+xml", ".png": "image/png", ".ogg": "audio/ogg", ".wav": "audio/wav",
        ".data": "application/octet-stream", ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        # A new build is seen at the next load, never a stale program beside new scenes.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        pass

class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

Server(("127.0.0.1", port), functools.partial(Handler, directory=site)).serve_forever()
PY
