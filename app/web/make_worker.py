#!/usr/bin/env python3
"""Makes the page's service worker from its template:

    make_worker.py TEMPLATE OUTPUT FILE...

The worker keeps the files named (those of the page's folder, and the folder itself, which is
the page), under a version made from their contents: a build whose files differ has a worker
that differs, which the browser takes in place of the last.
"""
import hashlib
import json
import pathlib
import sys


def main():
    template, output, *files = (pathlib.Path(argument) for argument in sys.argv[1:])
    digest = hashlib.sha256()
    for file in files:
        digest.update(file.name.encode() + b"\0" + file.read_bytes())
    names = ["./"] + [file.name for file in files]
    worker = (template.read_text(encoding="utf-8")
              .replace("@VERSION@", digest.hexdigest()[:16])
              .replace("@FILES@", json.dumps(names)))
    output.write_text(worker, encoding="utf-8")


if __name__ == "__main__":
    sys.exit(main())
