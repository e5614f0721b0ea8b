#!/usr/bin/env python3
"""Writes the catalogues (po/LANG.po) as a module of the page's script, whose default export is
{"en": {"German": "English", ...}}. Usage: make_page_catalogues.py OUT.js LANG.po..."""
import json
import os
import re
import sys


def entries(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    table = {}
    for block in text.split("\n\n"):
        if "#, fuzzy" in block:
            continue
        parts = {}
        for key in ("msgid", "msgstr"):
            m = re.search(r'^%s ((?:".*"\n?)+)' % key, block + "\n", re.M)
            if not m:
                break
            parts[key] = "".join(json.loads(s) for s in re.findall(r'"(?:[^"\\]|\\.)*"', m.group(1)))
        if parts.get("msgid") and parts.get("msgstr"):
            table[parts["msgid"]] = parts["msgstr"]
    return table


catalogues = {os.path.basename(p)[:-3]: entries(p) for p in sys.argv[2:]}
with open(sys.argv[1], "w", encoding="utf-8") as out:
    out.write("export default %s;\n" % json.dumps(catalogues, ensure_ascii=False,
                                                        sort_keys=True))
