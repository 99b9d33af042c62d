#!/usr/bin/env python3
"""Fails when a file includes a header from a layer above its own, or includes Qt outside
desktop/qt and its tests.

A layer is a top-level folder, or a sub-folder of platform/. Each layer names the layers it
builds on directly; it may include those and everything they build on. tests/ and bench/ sit
above everything.
"""
import pathlib
import re
import subprocess
import sys

# Each layer and the layers directly below it.
BELOW = {
    "platform/base": [],
    "platform/os": ["platform/base"],
    "platform/store": ["platform/base"],
    "platform/office": ["platform/os"],
    "platform/business": ["platform/store"],
    "platform/erp": ["platform/store", "platform/os"],
    "platform/ui": ["platform/erp"],
    "platform/sdk": ["platform/ui"],
    "support": ["platform/sdk", "platform/office", "platform/business"],
    "frame": ["support"],
    "range": ["frame"],
    "screens": ["range"],
    "deliverables": ["screens"],
    "desktop": ["deliverables"],
    "demo": ["platform/erp", "platform/business"],
}
TOP = ("tests", "bench")
QT_ALLOWED = ("desktop/qt/", "tests/desktop_qt/")
SOURCE = re.compile(r"\.(h|hpp|cpp)$")
LOCAL_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
QT_INCLUDE = re.compile(r"^\s*#\s*include\s*<(Q[A-Za-z]*|Qt[A-Za-z]*/[^>]*)>")


def layer_of(path):
    parts = path.split("/")
    if len(parts) < 2:
        return None
    if parts[0] == "platform":
        return "platform/" + parts[1] if len(parts) > 2 else None
    return parts[0]


def reachable(layer):
    seen, todo = set(), [layer]
    while todo:
        for below in BELOW[todo.pop()]:
            if below not in seen:
                seen.add(below)
                todo.append(below)
    return seen


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    listing = ["git", "ls-files", "--cached", "--others", "--exclude-standard"]
    files = subprocess.run(listing, cwd=root, capture_output=True, text=True,
                           check=True).stdout.split()
    allowed = {layer: reachable(layer) | {layer} for layer in BELOW}
    faults = []
    for path in filter(SOURCE.search, files):
        layer = layer_of(path)
        if layer is None:
            continue
        if layer not in allowed and layer not in TOP:
            faults.append(f"{path}: folder {layer} has no place in scripts/check-layers.py")
            continue
        text = (root / path).read_text(errors="replace").splitlines()
        for number, line in enumerate(text, 1):
            if QT_INCLUDE.match(line) and not path.startswith(QT_ALLOWED):
                faults.append(f"{path}:{number}: Qt outside desktop/qt")
            match = LOCAL_INCLUDE.match(line)
            if not match or layer in TOP:
                continue
            target = layer_of(match.group(1))
            if target is None or not (root / match.group(1)).exists():
                continue
            if target not in allowed[layer]:
                faults.append(f"{path}:{number}: {layer} includes {match.group(1)} ({target})")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
