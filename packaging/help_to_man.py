#!/usr/bin/env python3
"""Writes a command-line tool's man page from its --help text, so the page lists exactly
the commands and options the program itself prints.

    help_to_man.py PROGRAM NAME "ONE-LINE SUMMARY" VERSION OUT.1
"""
import re
import subprocess
import sys


def roff(text):
    # Backslashes first; a line may not begin with a control character; dashes of
    # options are minus signs.
    text = text.replace("\\", "\\e")
    text = re.sub(r"(?<![\w])-(?=[\w-])", r"\\-", text)
    text = re.sub(r"(?<=\\-)-", r"\\-", text)
    if text.startswith((".", "'")):
        text = "\\&" + text
    return text


def main():
    program, name, summary, version, out = sys.argv[1:6]
    help_text = subprocess.run([program, "--help"], check=True, capture_output=True, text=True).stdout
    lines = help_text.rstrip("\n").split("\n")
    page = [
        f'.TH {name.upper()} 1 "" "{name} {version}" "User Commands"',
        ".nh",
        ".ad l",
        ".SH NAME",
        f"{roff(name)} \\- {roff(summary)}",
    ]
    section = None
    for line in lines:
        if not line.strip():
            continue
        if line.startswith("Usage:"):
            page += [".SH SYNOPSIS", f".B {roff(name)}", roff(line[len("Usage:"):].strip().split(" ", 1)[1])]
            continue
        if line == "Commands:":
            page += [".SH COMMANDS"]
            section = "commands"
            continue
        if line.startswith("Exit status:"):
            page += [".SH EXIT STATUS", roff(line[len("Exit status:"):].strip())]
            section = "exit"
            continue
        if section == "commands" and re.match(r"^  \S", line):
            entry = line.strip()
            # "--help       Show this text." has its description on the same line.
            match = re.match(r"^(--?\S+)\s{2,}(.*)$", entry)
            if match:
                page += [".TP", f".B {roff(match.group(1))}", roff(match.group(2))]
            else:
                page += [".TP", f".B {roff(entry)}"]
            continue
        if section == "commands" and re.match(r"^ {7,}\S", line) and not re.match(r"^ {6}\S", line):
            # A synopsis carried onto the next line stays bold, on its own line.
            page += [f".B {roff(line.strip())}", ".br"]
            continue
        page.append(roff(line.strip()))
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(page) + "\n")


if __name__ == "__main__":
    main()
