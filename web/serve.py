#!/usr/bin/env python3
"""Serves the browser build's site and prints its address (this machine only, unless --host says
another address: 0.0.0.0 for every network this machine is on).

Files go out gzipped to browsers that accept it, as a web server set up for the game would send
them; the printed sizes of `make web` are what this sends. Every file has an ETag (its size and
time) and must be checked again before use: a visit with the files at hand costs a few hundred
bytes each, and a new build is seen at once. Port 0 picks a free port.
"""
import argparse
import functools
import gzip
import http.server
import os
import socket
import sys

COMPRESSIBLE = ('.wasm', '.js', '.data', '.html', '.svg', '.webmanifest')


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        '.wasm': 'application/wasm',
        '.js': 'text/javascript',
        '.data': 'application/octet-stream',
        '.svg': 'image/svg+xml',
        '.webmanifest': 'application/manifest+json',
    }
    cache = {}

    def send_head(self):
        path = self.translate_path(self.path)
        if not os.path.isfile(path):
            return super().send_head()
        accepts = 'gzip' in self.headers.get('Accept-Encoding', '')
        zipped = accepts and path.endswith(COMPRESSIBLE)
        info = os.stat(path)
        tag = f'"{info.st_size:x}-{info.st_mtime_ns:x}{"-gz" if zipped else ""}"'
        if tag in [t.strip() for t in self.headers.get('If-None-Match', '').split(',')]:
            self.send_response(304)
            self._cache_headers(tag)
            self.end_headers()
            return None
        if zipped:
            body = self.cache.get(path)
            if not body or body[0] != info.st_mtime_ns:
                with open(path, 'rb') as f:
                    body = (info.st_mtime_ns, gzip.compress(f.read(), 6))
                self.cache[path] = body
            data = body[1]
        else:
            with open(path, 'rb') as f:
                data = f.read()
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        if zipped:
            self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(data)))
        self._cache_headers(tag)
        self.end_headers()
        return _Bytes(data)

    def _cache_headers(self, tag):
        self.send_header('ETag', tag)
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('Vary', 'Accept-Encoding')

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


def this_machine():
    """The address other machines on the network reach this one at (no packet is sent)."""
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(('10.255.255.255', 1))
            return s.getsockname()[0]
    except OSError:
        return '127.0.0.1'


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('site')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--host', default='127.0.0.1',
                        help='the address to listen on (0.0.0.0: every network)')
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, 'index.html')):
        sys.exit(f'serve: no site in {args.site} (run make web)')
    handler = functools.partial(Handler, directory=args.site)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    shown = this_machine() if args.host == '0.0.0.0' else args.host
    print(f'Pellowin is served at http://{shown}:{server.server_port}/ (Ctrl-C stops)',
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
