#!/usr/bin/python3
"""Cuts the game's font down to the glyphs its texts can use: printable ASCII and every other
character that appears in the game's sources and data (every folder of the source tree but
builds, tests and tools). The page downloads the font, and most of its glyphs (Greek, Cyrillic,
symbols) never show.

cut_font.py FONT OUT SOURCE_TREE"""
import pathlib
import sys

from fontTools import subset

kSuffixes = {".cpp", ".h", ".json", ".txt"}
kSkipped = {"tests", "fuzz", "bench", "docs", "web", "scripts", "cmake"}


def game_folders(tree):
    return [folder for folder in pathlib.Path(tree).iterdir()
            if folder.is_dir() and folder.name not in kSkipped
            and not folder.name.startswith((".", "build"))]


def characters_used(tree):
    used = {chr(code) for code in range(0x20, 0x7F)}
    for folder in game_folders(tree):
        for path in folder.rglob("*"):
            if path.suffix in kSuffixes and path.is_file():
                used.update(c for c in path.read_text(encoding="utf-8", errors="ignore")
                            if ord(c) > 0x7F)
    return used


def main():
    font, out, tree = sys.argv[1:]
    codes = ",".join("U+%04X" % ord(c) for c in sorted(characters_used(tree)))
    subset.main([font, "--unicodes=" + codes, "--output-file=" + out, "--layout-features=*",
                 "--name-IDs=*", "--notdef-outline"])


if __name__ == "__main__":
    main()
