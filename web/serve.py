#!/usr/bin/env python3
"""Serves the browser build's site on this machine (127.0.0.1) and prints its address.

Files go out gzipped to browsers that accept it, as a web server set up for the game would send
them; the printed sizes of `make web` are what this sends. Port 0 picks a free port.
"""
import argparse
import functools
import gzip
import http.server
import os
import sys

COMPRESSIBLE = ('.wasm', '.js', '.data', '.html', '.svg')


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        '.wasm': 'application/wasm',
        '.js': 'text/javascript',
        '.data': 'application/octet-stream',
        '.svg': 'image/svg+xml',
    }
    cache = {}

    def send_head(self):
        path = self.translate_path(self.path)
        accepts = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not (accepts and path.endswith(COMPRESSIBLE) and os.path.isfile(path)):
            return super().send_head()
        stamp = os.stat(path).st_mtime_ns
        body = self.cache.get(path)
        if not body or body[0] != stamp:
            with open(path, 'rb') as f:
                body = (stamp, gzip.compress(f.read(), 6))
            self.cache[path] = body
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body[1])))
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        return _Bytes(body[1])

    def log_message(self, format, *args):
        if os.environ.get('PELLOWIN_SERVE_QUIET') != '1':
            super().log_message(format, *args)


class _Bytes:
    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b''
        return data

    def close(self):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('site')
    parser.add_argument('--port', type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, 'index.html')):
        sys.exit(f'serve: no site in {args.site} (run make web)')
    handler = functools.partial(Handler, directory=args.site)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', args.port), handler)
    print(f'Pellowin is served at http://127.0.0.1:{server.server_port}/ (Ctrl-C stops)',
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
