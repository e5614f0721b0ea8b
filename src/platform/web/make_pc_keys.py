#!/usr/bin/env python3
"""Writes the PC keyboard's codes (platform/keyboard.h: the scan codes of the extended keys and
the plain keys' codes) as a module of the page's script: export const scan = {...}, keys = {...}.
Usage: make_pc_keys.py KEYBOARD_H OUT.js"""
import json
import re
import sys

header, out = sys.argv[1], sys.argv[2]
text = open(header, encoding="utf-8").read()
tables = {}
for space in ("scan", "keys"):
    block = re.search(r"namespace %s \{(.*?)\}  // namespace %s" % (space, space), text, re.S)
    if not block:
        sys.exit("make_pc_keys.py: no namespace %s in %s" % (space, header))
    codes = {}
    for declaration in re.findall(r"constexpr uint8_t ([^;]*);", block.group(1)):
        for name, value in re.findall(r"(\w+) = (\d+)", declaration):
            codes[name] = int(value)
    tables[space] = codes
with open(out, "w", encoding="utf-8") as f:
    f.write("// Made by make_pc_keys.py from platform/keyboard.h.\n")
    for space, codes in tables.items():
        f.write("export const %s = %s;\n" % (space, json.dumps(codes)))
