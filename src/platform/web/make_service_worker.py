#!/usr/bin/env python3
"""Writes the service worker from its template: the version is a hash of the page's files, so
that every build that changes one is a new version.
Usage: make_service_worker.py TEMPLATE OUT FILE..."""
import hashlib
import json
import os
import sys

template, out, files = sys.argv[1], sys.argv[2], sys.argv[3:]
digest = hashlib.sha256()
for name in files:
    digest.update(os.path.basename(name).encode() + b"\0")
    with open(name, "rb") as f:
        digest.update(f.read())
text = open(template, encoding="utf-8").read()
text = text.replace("@VERSION@", digest.hexdigest()[:16])
text = text.replace("@FILES@", json.dumps([os.path.basename(n) for n in files]))
with open(out, "w", encoding="utf-8") as f:
    f.write(text)
