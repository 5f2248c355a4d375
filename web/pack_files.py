#!/usr/bin/env python3
"""Copies the game's files into the folder the browser build packages, as small as they can be
with nothing the game reads changed: SVG without comments or the spaces between and inside tags
(the drawing is the same), JSON without whitespace outside its strings (the same document), and
none of the notes (*.md) or the screenshot tour's scripts (*.script), which only the desktop
build's --tour reads. Other files are copied as they are. A file already packed and unchanged
is left alone, and files no longer in the source are removed.

usage: pack_files.py SOURCE_DIR DEST_DIR [STAMP_FILE]
"""
import os
import re
import sys

SKIPPED = ('.md', '.script')

COMMENT = re.compile(rb'<!--.*?-->', re.S)
BETWEEN_TAGS = re.compile(rb'>\s+<')
SPACES = re.compile(rb'\s+')
# A JSON string (kept whole) or a run of whitespace outside strings (dropped).
JSON_TOKEN = re.compile(rb'("(?:[^"\\]|\\.)*")|\s+')


def pack_svg(data):
    if b'<!--' in COMMENT.sub(b'', data):
        raise ValueError('a comment that is never closed')
    data = COMMENT.sub(b'', data)
    data = BETWEEN_TAGS.sub(b'><', data)
    return SPACES.sub(b' ', data).strip() + b'\n'


def pack_json(data):
    return JSON_TOKEN.sub(lambda m: m.group(1) or b'', data)


PACKERS = {'.svg': pack_svg, '.json': pack_json}


def pack(source, dest):
    wanted = set()
    for folder, dirs, files in os.walk(source):
        dirs.sort()
        for name in sorted(files):
            ext = os.path.splitext(name)[1].lower()
            if ext in SKIPPED:
                continue
            src = os.path.join(folder, name)
            rel = os.path.relpath(src, source)
            out = os.path.join(dest, rel)
            wanted.add(rel)
            with open(src, 'rb') as f:
                data = f.read()
            packer = PACKERS.get(ext)
            if packer:
                try:
                    data = packer(data)
                except ValueError as e:
                    sys.exit('pack_files: %s: %s' % (src, e))
            try:
                with open(out, 'rb') as f:
                    if f.read() == data:
                        continue
            except OSError:
                pass
            os.makedirs(os.path.dirname(out), exist_ok=True)
            with open(out, 'wb') as f:
                f.write(data)
    for folder, dirs, files in os.walk(dest, topdown=False):
        for name in files:
            path = os.path.join(folder, name)
            if os.path.relpath(path, dest) not in wanted:
                os.remove(path)
        if folder != dest and not os.listdir(folder):
            os.rmdir(folder)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    pack(sys.argv[1], sys.argv[2])
    if len(sys.argv) == 4:
        with open(sys.argv[3], 'w') as f:
            f.write('packed\n')


if __name__ == '__main__':
    main()
