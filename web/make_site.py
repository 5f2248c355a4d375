#!/usr/bin/env python3
"""Finishes the browser build's site: the bunny icons of the web app manifest, and the service
worker with the list of the site's files and a hash of their contents, so that each build that
changes a file is a new worker (which replaces the files it keeps).

usage: make_site.py SITE_DIR WEB_DIR BUNNY_SVG
"""
import hashlib
import json
import os
import re
import subprocess
import sys

ICON_SIZES = (192, 512)


def icon_svg(bunny_svg):
    """The title bunny standing on a butter-yellow square, inside the middle four fifths that a
    phone's icon mask keeps."""
    with open(bunny_svg, encoding='utf-8') as f:
        text = f.read()
    outer = re.search(r'<svg[^>]*\bwidth="([\d.]+)"[^>]*\bheight="([\d.]+)"[^>]*>', text)
    if not outer:
        sys.exit(f'make_site: no size in {bunny_svg}')
    width, height = float(outer.group(1)), float(outer.group(2))
    body = text[outer.end():text.rindex('</svg>')]
    side = 320.0
    scale = side * 0.72 / max(width, height)
    x = (side - width * scale) / 2
    y = (side - height * scale) / 2
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{side:g}" height="{side:g}" '
            f'viewBox="0 0 {side:g} {side:g}">\n'
            f'<rect width="{side:g}" height="{side:g}" fill="#FFD966"/>\n'
            f'<circle cx="{side / 2:g}" cy="{side / 2:g}" r="{side * 0.4:g}" fill="#FFF4E0"/>\n'
            f'<g transform="translate({x:.2f} {y:.2f}) scale({scale:.5f})">{body}</g>\n</svg>\n')


def write_if_changed(path, data):
    if os.path.isfile(path):
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    with open(path, 'wb') as f:
        f.write(data)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[-1])
    site, web, bunny = sys.argv[1:]
    svg = icon_svg(bunny).encode()
    for n in ICON_SIZES:
        png = subprocess.run(['rsvg-convert', '-w', str(n), '-h', str(n)], input=svg,
                             stdout=subprocess.PIPE, check=True).stdout
        write_if_changed(os.path.join(site, f'bunny-{n}.png'), png)

    names = sorted(n for n in os.listdir(site)
                   if os.path.isfile(os.path.join(site, n)) and n != 'service-worker.js')
    digest = hashlib.sha256()
    for n in names:
        digest.update(n.encode() + b'\0')
        with open(os.path.join(site, n), 'rb') as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(os.path.join(web, 'service-worker.js'), encoding='utf-8') as f:
        worker = f.read()
    files = names
    worker = worker.replace('@VERSION@', digest.hexdigest()[:16])
    worker = worker.replace('@FILES@', json.dumps(files))
    write_if_changed(os.path.join(site, 'service-worker.js'), worker.encode())


if __name__ == '__main__':
    main()
