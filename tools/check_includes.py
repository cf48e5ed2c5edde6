#!/usr/bin/env python3
"""Checks that every include of the game's sources goes down the folder order.

A file may include from its own folder and from the folders below it, never
from one above it or beside it outside the order. The order is written here
once; the README's map of the tree follows it. An include that goes up fails
the check with its file and line.

    check_includes.py [--root DIR]    checks the tree at DIR (the checkout)
    check_includes.py --self-test     plants an upward include and expects a failure
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

# Bottom to top.
LAYERS = [
    "platform",
    "engine",
    "world/map",
    "world/items",
    "world/characters",
    "world/objects",
    "world/magic",
    "world/enemies",
    "world/heroes",
    "world/level",
    "ui/saves",
    "script",
    "ui/lobby",
    "ui/play",
    "ui/front",
    "net",
    "app",
]
# Folders that stand apart: they include only themselves (the video player).
STANDALONE = ["player"]
SOURCE_SUFFIXES = (".h", ".cpp")
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The layer or stand-alone folder a path lies in, None when it lies in none."""
    best = None
    for folder in LAYERS + STANDALONE:
        if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def source_files(root):
    tops = sorted({folder.split("/")[0] for folder in LAYERS + STANDALONE})
    for top in tops:
        for directory, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def check(root):
    rank = {folder: i for i, folder in enumerate(LAYERS)}
    faults = []
    for path in source_files(root):
        source = folder_of(path)
        if source is None:
            faults.append(f"{path}: lies in no folder of the order in tools/check_includes.py")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(1)
                target = folder_of(header)
                if target is None or target == source:
                    continue
                if source in STANDALONE or target in STANDALONE:
                    why = f"crosses the stand-alone folder {source if source in STANDALONE else target}"
                elif rank[target] > rank[source]:
                    why = f"goes up from {source} to {target}"
                else:
                    continue
                faults.append(f"{path}:{number}: includes {header}, which {why}")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


def self_test():
    """A clean tree passes; the same tree with one upward include fails naming it."""
    with tempfile.TemporaryDirectory() as root:
        def write(path, text):
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)

        write("world/map/Cell.h", '#pragma once\n#include "engine/Gos.h"\n')
        write("world/level/Map.h", '#pragma once\n#include "world/map/Cell.h"\n')
        run = lambda: subprocess.run([sys.executable, __file__, "--root", root], capture_output=True, text=True)
        clean = run()
        if clean.returncode != 0:
            print("self-test: a downward include was refused:\n" + clean.stderr, file=sys.stderr)
            return 1
        write("world/map/Cell.cpp", '#include "world/map/Cell.h"\n#include "world/level/Map.h"\n')
        planted = run()
        if planted.returncode == 0 or "world/map/Cell.cpp:2: includes world/level/Map.h" not in planted.stderr:
            print("self-test: the planted upward include passed:\n" + planted.stderr, file=sys.stderr)
            return 1
    print("self-test: the planted upward include fails the check")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    return self_test() if args.self_test else check(os.path.abspath(args.root))


if __name__ == "__main__":
    sys.exit(main())
