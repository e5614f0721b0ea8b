#!/usr/bin/env python3
"""Writes the service worker from its template: the version is a hash of the page's files, so
that every build that changes one is a new version, and each file's SHA-256 is written in, so
that the worker takes a new build only as it was built.
Usage: make_service_worker.py TEMPLATE OUT FILE..."""
import hashlib
import json
import os
import sys

template, out, files = sys.argv[1], sys.argv[2], sys.argv[3:]
digest = hashlib.sha256()
hashes = {}
for name in files:
    with open(name, "rb") as f:
        data = f.read()
    digest.update(os.path.basename(name).encode() + b"\0")
    digest.update(data)
    hashes[os.path.basename(name)] = hashlib.sha256(data).hexdigest()
text = open(template, encoding="utf-8").read()
text = text.replace("@VERSION@", digest.hexdigest()[:16])
text = text.replace("@FILES@", json.dumps(hashes, indent=2))
with open(out, "w", encoding="utf-8") as f:
    f.write(text)
