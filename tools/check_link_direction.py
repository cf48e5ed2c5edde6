#!/usr/bin/env python3
"""Checks that no library of the game calls into a library above it.

Static libraries link in whatever order the program names them, so the linker
alone does not refuse a call that goes up; this check does. The libraries are
given bottom first, in the folder order of check_includes.py. A symbol that a
library uses and that only a library above it defines is a call that goes up:
the check names the library, its object and the symbol. Weak definitions
(inline functions, templates, vtables emitted where they are used) answer for
the library that holds them and are never the one definition looked for.

    check_link_direction.py LIB...    the archives, bottom first
    check_link_direction.py --self-test
"""
import os
import re
import subprocess
import sys

# "address T name", "address W name", "                 U name" (nm -C -g).
SYMBOL = re.compile(r"^(?:[0-9a-f]+| +) ([A-Za-z]) (.+)$")
STRONG = set("TDBRCG")
WEAK = set("VWuvw")


def read_listing(text):
    """Per object of an `nm -C -g` listing: (defined strongly, defined weakly, undefined)."""
    objects = {}
    current = None
    for line in text.splitlines():
        if line.endswith(":") and not line.startswith(" "):
            current = objects.setdefault(line[:-1], (set(), set(), set()))
            continue
        match = SYMBOL.match(line)
        if not match or current is None:
            continue
        kind, name = match.groups()
        if kind in STRONG:
            current[0].add(name)
        elif kind in WEAK:
            current[1].add(name)
        elif kind == "U":
            current[2].add(name)
    return objects


def faults_of(libraries):
    """libraries: [(name, objects)] bottom first; the calls that go up, as lines."""
    defined_at = {}
    for rank, (name, objects) in enumerate(libraries):
        for strong, _, _ in objects.values():
            for symbol in strong:
                defined_at.setdefault(symbol, (rank, name))
    faults = []
    known = set()  # what this library and those below it define, strongly or weakly
    for rank, (name, objects) in enumerate(libraries):
        for strong, weak, _ in objects.values():
            known |= strong | weak
        for member, (_, _, undefined) in sorted(objects.items()):
            for symbol in sorted(undefined - known):
                owner = defined_at.get(symbol)
                if owner and owner[0] > rank:
                    faults.append(f"{name}({member}): {symbol} is defined only above it, in {owner[1]}")
    return faults


def check(paths):
    libraries = []
    for path in paths:
        listing = subprocess.run(["nm", "-C", "-g", path], capture_output=True, text=True, check=True).stdout
        libraries.append((os.path.basename(path), read_listing(listing)))
    faults = faults_of(libraries)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


def self_test():
    """A call down passes; a call up fails naming it; a weak copy below answers for itself."""
    low = read_listing(
        "\nCell.cpp.o:\n0000000000000000 T Cell()\n                 U Map()\n"
        "0000000000000010 W Inline()\n")
    high = read_listing(
        "\nMap.cpp.o:\n0000000000000000 T Map()\n                 U Cell()\n                 U Inline()\n"
        "0000000000000020 T Inline()\n")
    faults = faults_of([("liblow.a", low), ("libhigh.a", high)])
    expected = ["liblow.a(Cell.cpp.o): Map() is defined only above it, in libhigh.a"]
    if faults != expected:
        print(f"self-test: expected {expected}, got {faults}", file=sys.stderr)
        return 1
    print("self-test: the planted upward call fails the check")
    return 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if not sys.argv[1:]:
        print(__doc__, file=sys.stderr)
        return 2
    return check(sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
