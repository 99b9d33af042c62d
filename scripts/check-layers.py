#!/usr/bin/env python3
"""Fails when a file includes a header from a layer above its own, when one screen's code
includes another screen's code, or when a file includes Qt outside desktop/qt and its tests.

A layer is a top-level folder, or a sub-folder of platform/. Each layer names the layers it
builds on directly; it may include those and everything they build on. tests/ and bench/ sit
above everything. Each folder of screens/ is one screen.

--self-test runs the checks on a small tree of faulty and sound files and fails unless they
report exactly the faults planted there.
"""
import pathlib
import re
import subprocess
import sys
import tempfile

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


def screen_of(path):
    parts = path.split("/")
    return parts[1] if parts[0] == "screens" and len(parts) > 2 else None


def include_faults(path, number, layer, header, allowed):
    target = layer_of(header)
    if target not in allowed[layer]:
        return [f"{path}:{number}: {layer} includes {header} ({target})"]
    if screen_of(path) and screen_of(header) and screen_of(path) != screen_of(header):
        return [f"{path}:{number}: screen {screen_of(path)} includes {header} "
                f"(screen {screen_of(header)})"]
    return []


def faults_in(root, files):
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
            header = match.group(1)
            if layer_of(header) is None or not (root / header).exists():
                continue
            faults += include_faults(path, number, layer, header, allowed)
    return faults


# The self-test's tree: each file and its lines, then the faults it must report.
SAMPLE = {
    "screens/a/A.h": [],
    "screens/a/A.cpp": ['#include "screens/a/A.h"', '#include "range/R.h"'],
    "screens/b/B.cpp": ['#include "range/R.h"', '#include "screens/a/A.h"'],
    "range/R.h": [],
    "range/R.cpp": ['#include "screens/a/A.h"'],
    "frame/F.cpp": ["#include <QWidget>", '#include "frame/missing.h"'],
    "deliverables/D.cpp": ['#include "screens/a/A.h"', '#include "screens/b/B.cpp"'],
    "tests/a/T.cpp": ['#include "screens/a/A.h"', '#include "screens/b/B.cpp"'],
    "other/O.cpp": [],
}
SAMPLE_FAULTS = [
    "screens/b/B.cpp:2: screen b includes screens/a/A.h (screen a)",
    "range/R.cpp:1: range includes screens/a/A.h (screens)",
    "frame/F.cpp:1: Qt outside desktop/qt",
    "other/O.cpp: folder other has no place in scripts/check-layers.py",
]


def self_test():
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for path, lines in SAMPLE.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text("".join(line + "\n" for line in lines))
        faults = faults_in(root, list(SAMPLE))
    if sorted(faults) == sorted(SAMPLE_FAULTS):
        return 0
    print("self-test: expected", *SAMPLE_FAULTS, "got", *faults, sep="\n  ", file=sys.stderr)
    return 1


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = pathlib.Path(__file__).resolve().parent.parent
    listing = ["git", "ls-files", "--cached", "--others", "--exclude-standard"]
    files = subprocess.run(listing, cwd=root, capture_output=True, text=True,
                           check=True).stdout.split()
    faults = faults_in(root, files)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
