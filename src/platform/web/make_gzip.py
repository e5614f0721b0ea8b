#!/usr/bin/env python3
"""Writes FILE.gz beside each FILE, compressed as tightly as gzip goes (zopfli where it is
installed, else zlib at level 9), for the server to send as they are.
Usage: make_gzip.py FILE..."""
import gzip
import shutil
import subprocess
import sys

for name in sys.argv[1:]:
    if shutil.which("zopfli"):
        subprocess.run(["zopfli", "--i15", name], check=True)
        continue
    with open(name, "rb") as f:
        data = f.read()
    with open(name + ".gz", "wb") as f:
        f.write(gzip.compress(data, compresslevel=9, mtime=0))
