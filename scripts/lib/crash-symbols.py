#!/usr/bin/env python3
"""Names the code addresses of a player's native crash report and of its memory fault lines.

  crash-symbols.py OUTPUT_FILE
      Reads a player run's output; for each "native crash:" line and each "freed from" line (the
      frames of a block the memory manager could not free) that names a module offset
      ("/path/module+0x1f2e"), prints "native crash: symbol <module>+<offset> <function> <file:line>"
      ("  freed from symbol ..." for a freeing frame) from addr2line, once per address. Prints nothing when the output holds neither. The player
      writes offsets only: it cannot read its own symbol table while it crashes, but addr2line can
      read it afterwards, and the binary is still there when the test harness runs this.
"""
import os
import re
import subprocess
import sys

ADDRESS = re.compile(r"(?:native crash: .*?|freed from )(/\S+)\+(0x[0-9a-f]+)")
MARKERS = ("native crash: ", "  freed from ")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], errors="replace") as f:
        lines = [line for line in f if line.startswith(MARKERS)]
    wanted = {}
    prefixes = {}
    for line in lines:
        m = ADDRESS.search(line)
        if m and os.path.isfile(m.group(1)) and m.group(2) not in wanted.setdefault(m.group(1), []):
            wanted[m.group(1)].append(m.group(2))
            prefixes[(m.group(1), m.group(2))] = "native crash: symbol" if line.startswith("native crash: ") \
                else "  freed from symbol"
    for module, offsets in wanted.items():
        try:
            found = subprocess.run(["addr2line", "-f", "-C", "-e", module] + offsets, capture_output=True, text=True,
                                   timeout=60)
        except (OSError, subprocess.TimeoutExpired) as e:
            print(f"native crash: no symbols for {module}: {e}")
            continue
        names = found.stdout.splitlines()
        for i, offset in enumerate(offsets):
            function = names[2 * i] if 2 * i < len(names) else "??"
            where = names[2 * i + 1] if 2 * i + 1 < len(names) else "??:0"
            print(f"{prefixes[(module, offset)]} {os.path.basename(module)}+{offset} {function} {where}")


if __name__ == "__main__":
    main()
