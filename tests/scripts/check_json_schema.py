#!/usr/bin/env python3
"""Checks a JSON document against a JSON Schema (draft 2020-12) and prints the document's
leaves as POINTER=VALUE lines (values as JSON), so that a test can look for the figures.
Usage: check_json_schema.py SCHEMA DOCUMENT; status 1 with the faults when it does not hold."""
import json
import sys

import jsonschema


def leaves(value, pointer=""):
    if isinstance(value, dict):
        for key, item in value.items():
            yield from leaves(item, f"{pointer}/{key}")
    elif isinstance(value, list) and any(isinstance(i, (dict, list)) for i in value):
        for index, item in enumerate(value):
            yield from leaves(item, f"{pointer}/{index}")
    else:
        yield f"{pointer}={json.dumps(value)}"


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    with open(sys.argv[2], encoding="utf-8") as f:
        document = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    faults = list(jsonschema.Draft202012Validator(schema).iter_errors(document))
    for fault in faults:
        print(f"{'/'.join(map(str, fault.absolute_path))}: {fault.message}", file=sys.stderr)
    if faults:
        sys.exit(1)
    for line in leaves(document):
        print(line)


main()
