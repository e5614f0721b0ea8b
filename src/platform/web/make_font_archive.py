#!/usr/bin/env python3
"""Packs the shipped font sets into one gzip-compressed archive.

Usage: make_font_archive.py OUT.gz FILE...
Each file becomes its name, a NUL, its size as four bytes (little-endian) and its bytes; the
page unpacks them into the program's font folder before the program starts.
"""
import gzip
import os
import struct
import sys

out_path, files = sys.argv[1], sorted(sys.argv[2:])
archive = bytearray()
for path in files:
    with open(path, "rb") as f:
        data = f.read()
    archive += os.path.basename(path).encode("utf-8") + b"\0" + struct.pack("<I", len(data)) + data
with open(out_path, "wb") as out:
    out.write(gzip.compress(bytes(archive), compresslevel=9, mtime=0))
