#!/usr/bin/env python3
"""`info --json` of both command-line tools parses as JSON and holds the facts of the
text form, field by field, for sample skins and fonts.

Usage: info_json_matches_text.py TESSARINE_CLI FERROW_CLI SKIN... -- FONT...
"""
import json
import os
import re
import subprocess
import sys
import tempfile


def run(*args):
    done = subprocess.run(args, capture_output=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)} failed ({done.returncode}): {done.stderr.decode(errors='replace')}")
    return done.stdout.decode("utf-8")


def expect(what, got, wanted):
    if got != wanted:
        sys.exit(f"{what}: JSON has {got!r}, the text form {wanted!r}")


def ints(text):
    return [int(n) for n in re.findall(r"-?\d+", text)]


def skin_from_text(text):
    """The text form of tessarine-cli info as the JSON form would hold it."""
    lines = text.split("\n")
    facts = {}
    i = 0

    def rows():
        nonlocal i
        found = []
        while i < len(lines) and lines[i].startswith("  "):
            found.append(lines[i][2:])
            i += 1
        return found

    while i < len(lines) and lines[i]:
        key, _, value = lines[i].partition(": ")
        i += 1
        if key in ("skin", "version", "author"):
            facts[key] = value
        elif key == "ppi":
            facts["ppi"] = int(value)
        elif key == "form border":
            n = ints(value)
            facts["formBorder"] = {"width": n[0], "title": n[1], "maximisedTitle": n[2], "contentOffset": n[3],
                                   "centreOffset": n[4], "shadowOffsets": n[5:9]}
        elif key == "window shadow":
            if value == "none":
                facts["windowShadow"] = None
            elif value.startswith("calculated"):
                n = ints(value)
                facts["windowShadow"] = {"kind": "calculated", "size": n[0], "offset": n[1], "radius": n[2]}
            else:
                n = ints(value)
                facts["windowShadow"] = {"kind": "image", "width": n[0], "height": n[1]}
        elif key == "sections":
            n = ints(value)
            facts["sections"], facts["loadedSections"] = n[0], n[1]
        elif key == "masks":
            masks = []
            for row in rows():
                f = row.split("\t")
                states, size, ppi = ints(f[4])[0], ints(f[5]), ints(f[6])[0]
                masks.append({"section": f[0], "property": f[1], "value": None if f[2] == "?" else f[2],
                              "rect": ints(f[3]), "states": states, "width": size[0], "height": size[1],
                              "fromPpi": ppi, "master": len(f) > 7 and f[7] == "master"})
            expect("mask count", len(masks), int(value))
            facts["masks"] = masks
        elif key == "missing images":
            missing = [dict(zip(("section", "property", "file", "error"), row.split("\t", 3))) for row in rows()]
            expect("missing image count", len(missing), int(value))
            facts["missingImages"] = missing
        elif key == "fallbacks:":
            facts["fallbacks"] = [dict(zip(("section", "uses"), row.split(" -> "))) for row in rows()]
        else:
            sys.exit(f"unknown line in the text form: {lines[i - 1]!r}")
    return facts


def font_from_text(text):
    facts = {}
    lines = text.split("\n")
    i = 0
    while i < len(lines) and lines[i] and not lines[i].startswith("code "):
        key, _, value = lines[i].partition(": ")
        i += 1
        name = {"bitmap bytes": "bitmapBytes", "table bytes": "tableBytes", "device bytes": "deviceBytes"}.get(key, key)
        facts[name] = value if key in ("name", "kind") else int(value, 0)
    if i < len(lines) and lines[i].startswith("code "):
        table = []
        for row in lines[i + 1:]:
            if not row:
                continue
            f = row.split(" ")
            table.append({"code": int(f[0], 16), "width": int(f[1]), "height": int(f[2]), "xAdvance": int(f[3]),
                          "xOffset": int(f[4]), "yOffset": int(f[5]), "bits": "" if f[6] == "-" else f[6]})
        facts["glyphTable"] = table
    return facts


def compare(label, from_json, from_text):
    expect(f"{label}: fields", sorted(from_json), sorted(from_text))
    for key, value in from_text.items():
        expect(f"{label}: {key}", from_json[key], value)


def main():
    tessarine, ferrow = sys.argv[1], sys.argv[2]
    split = sys.argv.index("--")
    skins, fonts = sys.argv[3:split], sys.argv[split + 1:]
    with tempfile.TemporaryDirectory() as scratch:
        # A skin with a missing image and a fallback, so no list is empty.
        skin = os.path.join(scratch, "Gaps")
        os.mkdir(skin)
        with open(os.path.join(skin, "Options.dat"), "w") as f:
            f.write("[GLOBALINFO]\nAUTHOR=Tester \"quoted\" \\ back\n[TOOLBAR]\nCOLOR=65280\n"
                    "[LABEL]\nGLYPH=&0000000000160016000000000000000010000000000GONE.PNG\n")
        checked = 0
        for path in skins + [skin]:
            for ppi in ("96", "144"):
                text = run(tessarine, "info", path, "--ppi", ppi)
                compare(f"{path} at {ppi} ppi", json.loads(run(tessarine, "info", path, "--ppi", ppi, "--json")),
                        skin_from_text(text))
                checked += 1
        for path in fonts:
            for extra in ([], ["--glyphs"]):
                text = run(ferrow, "info", path, *extra)
                compare(f"{path} {' '.join(extra)}", json.loads(run(ferrow, "info", path, *extra, "--json")),
                        font_from_text(text))
                checked += 1
    print(f"info --json matches the text form in {checked} runs")


main()
