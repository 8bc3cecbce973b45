#!/usr/bin/env python3
"""Where a wasm's code bytes go: each function's body size, by the name the name section gives
it (a build with MERGELINGS_WEB_PROFILING keeps them), summed by group and listed largest first.

    wasm_sizes.py FILE.wasm [TOP] [SYMBOL_MAP]

SYMBOL_MAP is the link's --emit-symbol-map file ("index:name" lines), for a wasm without names.

A group is the C++ namespace or library a name belongs to (Bullet's bt, Recast's rc, Detour's dt,
libc++'s std, ...), so a top list says what a cut or a split would save."""

import re
import subprocess
import sys
from collections import defaultdict


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def sections(data):
    at = 8
    while at < len(data):
        kind = data[at]
        size, at = leb(data, at + 1)
        yield kind, data[at:at + size]
        at += size


def imported_functions(body):
    count, at = leb(body, 0)
    functions = 0
    for _ in range(count):
        for _ in range(2):
            length, at = leb(body, at)
            at += length
        kind = body[at]
        at += 1
        if kind == 0:
            _, at = leb(body, at)
            functions += 1
        elif kind == 1:
            at += 1
            flags, at = leb(body, at)
            _, at = leb(body, at)
            if flags & 1:
                _, at = leb(body, at)
        elif kind == 2:
            flags, at = leb(body, at)
            _, at = leb(body, at)
            if flags & 1:
                _, at = leb(body, at)
        elif kind == 3:
            at += 2
        else:
            _, at = leb(body, at)
    return functions


def body_sizes(body):
    count, at = leb(body, 0)
    sizes = []
    for _ in range(count):
        size, at = leb(body, at)
        sizes.append(size)
        at += size
    return sizes


def function_names(body):
    names = {}
    at = 0
    length, at = leb(body, at)
    at += length  # "name"
    while at < len(body):
        kind = body[at]
        size, at = leb(body, at + 1)
        end = at + size
        if kind == 1:
            count, at = leb(body, at)
            for _ in range(count):
                index, at = leb(body, at)
                length, at = leb(body, at)
                names[index] = body[at:at + length].decode("utf-8", "replace")
                at += length
        at = end
    return names


def demangled(names):
    text = "\n".join(names)
    result = subprocess.run(["c++filt"], input=text, capture_output=True, text=True, check=False)
    lines = result.stdout.split("\n")
    return lines if len(lines) >= len(names) else names


def group(name):
    for prefix, label in (("bt", "Bullet"), ("dt", "Detour"), ("rc", "Recast"),
                          ("TTF_", "SDL_ttf"), ("FT_", "FreeType"), ("SDL_", "SDL"),
                          ("IMG_", "SDL_image"), ("png", "libpng"), ("__cxa", "libc++abi")):
        if name.startswith(prefix):
            return label
    match = re.match(r"(?:\(anonymous namespace\)::)?([A-Za-z_][A-Za-z0-9_]*)::", name)
    if match:
        return match.group(1)
    match = re.match(r"[^(]*?\b([a-z_][a-z0-9_]*)::", name)
    return match.group(1) if match else "(C and others)"


def main():
    data = open(sys.argv[1], "rb").read()
    top = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    symbols = sys.argv[3] if len(sys.argv) > 3 else None
    imports = 0
    sizes = []
    names = {}
    for kind, body in sections(data):
        if kind == 2:
            imports = imported_functions(body)
        elif kind == 10:
            sizes = body_sizes(body)
        elif kind == 0 and body[1:5] == b"name":
            names = function_names(body)
    if symbols:
        for line in open(symbols, encoding="utf-8"):
            index, _, name = line.rstrip("\n").partition(":")
            # The map writes the characters a wasm name may not hold as \XX hex escapes.
            names[int(index)] = re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)
    raw = [names.get(imports + index, f"function {imports + index}") for index in range(len(sizes))]
    readable = demangled(raw)
    groups = defaultdict(int)
    for name, size in zip(readable, sizes):
        groups[group(name)] += size
    print(f"code: {sum(sizes)} bytes in {len(sizes)} functions")
    for label, size in sorted(groups.items(), key=lambda item: -item[1])[:top]:
        print(f"{size:9d}  {label}")
    print("largest functions:")
    for name, size in sorted(zip(readable, sizes), key=lambda item: -item[1])[:top]:
        print(f"{size:9d}  {name[:140]}")


if __name__ == "__main__":
    main()
