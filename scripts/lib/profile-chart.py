#!/usr/bin/env python3
"""Turns the player's --profile CSV into a PNG chart and prints its summary.

Usage: scripts/lib/profile-chart.py PROFILE.csv CHART.png [--last N | --frames FIRST-LAST] [--title TEXT]

The chart stacks the phases of each frame (in the CSV's column order, the frame's rest above them
in grey) with the 16.7 ms line of a 60 Hz frame across. The summary gives each phase's share of the
frames' summed time and the frame time's p50, p99 and maximum. --last N keeps the last N frames;
--frames FIRST-LAST keeps those the profile numbers FIRST to LAST (a scenario's window).
Standard library only: the PNG is written here.
"""
import argparse
import csv
import struct
import sys
import zlib

BUDGET_MS = 1000.0 / 60.0
COLOURS = [(66, 114, 196), (237, 125, 49), (112, 173, 71), (255, 192, 0), (158, 72, 14), (91, 155, 213),
           (165, 42, 160), (38, 68, 120)]
REST = (190, 190, 190)
LINE = (220, 30, 30)
INK = (40, 40, 40)
PAPER = (255, 255, 255)

# A 3x5 pixel font for the legend and the scale: enough letters for the phase names.
GLYPHS = {
    "a": ".#. #.# ### #.# #.#", "b": "##. #.# ##. #.# ##.", "c": "### #.. #.. #.. ###", "d": "##. #.# #.# #.# ##.",
    "e": "### #.. ##. #.. ###", "f": "### #.. ##. #.. #..", "g": "### #.. #.# #.# ###", "h": "#.# #.# ### #.# #.#",
    "i": "### .#. .#. .#. ###", "k": "#.# #.# ##. #.# #.#", "l": "#.. #.. #.. #.. ###", "m": "#.# ### ### #.# #.#",
    "n": "##. #.# #.# #.# #.#", "o": "### #.# #.# #.# ###", "p": "### #.# ### #.. #..", "r": "##. #.# ##. #.# #.#",
    "s": "### #.. ### ..# ###", "t": "### .#. .#. .#. .#.", "u": "#.# #.# #.# #.# ###", "v": "#.# #.# #.# #.# .#.",
    "w": "#.# #.# ### ### #.#", "x": "#.# #.# .#. #.# #.#", "y": "#.# #.# .#. .#. .#.",
    "j": "..# ..# ..# #.# ###", "q": "### #.# #.# ### ..#", "z": "### ..# .#. #.. ###",
    "(": ".#. #.. #.. #.. .#.", ")": ".#. ..# ..# ..# .#.", ",": "... ... ... .#. #..",
    "0": "### #.# #.# #.# ###", "1": ".#. ##. .#. .#. ###", "2": "### ..# ### #.. ###", "3": "### ..# ### ..# ###",
    "4": "#.# #.# ### ..# ..#", "5": "### #.. ### ..# ###", "6": "### #.. ### #.# ###", "7": "### ..# ..# ..# ..#",
    "8": "### #.# ### #.# ###", "9": "### #.# ### ..# ###", ".": "... ... ... ... .#.", "%": "#.# ..# .#. #.. #.#",
    "-": "... ... ### ... ...", "=": "... ### ... ### ...", "/": "..# ..# .#. #.. #..", ":": "... .#. ... .#. ...",
}


def glyph(c):
    return GLYPHS.get(c.lower(), "... ... ... ... ...").replace(" ", "")


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray(PAPER * (width * height))

    def fill(self, x0, y0, x1, y1, colour):
        x0, x1 = max(0, int(x0)), min(self.width, int(x1))
        y0, y1 = max(0, int(y0)), min(self.height, int(y1))
        row = bytes(colour) * max(0, x1 - x0)
        for y in range(y0, y1):
            at = (y * self.width + x0) * 3
            self.pixels[at:at + len(row)] = row

    def text(self, x, y, words, colour=INK, scale=2):
        for c in words:
            bits = glyph(c)
            for row in range(5):
                for column in range(3):
                    if bits[row * 3 + column] == "#":
                        self.fill(x + column * scale, y + row * scale, x + (column + 1) * scale, y + (row + 1) * scale, colour)
            x += 4 * scale
        return x

    def png(self, path):
        raw = b"".join(b"\0" + bytes(self.pixels[y * self.width * 3:(y + 1) * self.width * 3]) for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(p / 100.0 * len(ordered)))]


def read(path, last, window=None):
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    if len(rows) < 2 or rows[0][0] != "frame" or rows[0][-1] != "total":
        sys.exit(f"{path}: not a profile of the player (frame,<phases>,total)")
    phases = rows[0][1:-1]
    frames = []
    for number, row in enumerate(rows[1:], 2):
        if len(row) != len(phases) + 2:
            sys.exit(f"{path}:{number}: {len(row)} fields, not {len(phases) + 2}")
        if window and not window[0] <= int(row[0]) <= window[1]:
            continue
        frames.append([float(v) for v in row[1:]])
    if last:
        frames = frames[-last:]
    return phases, frames


def summary(phases, frames):
    totals = [f[-1] for f in frames]
    whole = sum(totals) or 1.0
    lines = [f"{len(frames)} frames: p50 {percentile(totals, 50):.2f} ms, p99 {percentile(totals, 99):.2f} ms, "
             f"max {max(totals):.2f} ms"]
    for i, name in enumerate(phases):
        times = [f[i] for f in frames]
        lines.append(f"  {name:<10} {100.0 * sum(times) / whole:5.1f}%  p50 {percentile(times, 50):6.2f} ms  "
                     f"p99 {percentile(times, 99):6.2f} ms")
    rest = [f[-1] - sum(f[:-1]) for f in frames]
    lines.append(f"  {'rest':<10} {100.0 * sum(rest) / whole:5.1f}%")
    return lines


def chart(phases, frames, path, title):
    column = max(1, 1200 // max(1, len(frames)))
    plot_w, plot_h, left, top = column * len(frames), 360, 60, 40
    legend_h = 20 * ((len(phases) + 1 + 3) // 4) + 10
    canvas = Canvas(left + plot_w + 20, top + plot_h + 30 + legend_h)
    totals = [f[-1] for f in frames]
    ceiling = max(2 * BUDGET_MS, percentile(totals, 99) * 1.1)
    scale = plot_h / ceiling
    base = top + plot_h
    for n, frame in enumerate(frames):
        x = left + n * column
        y = base
        for i, value in enumerate(frame[:-1]):
            height = value * scale
            canvas.fill(x, y - height, x + column, y, COLOURS[i % len(COLOURS)])
            y -= height
        rest = max(0.0, frame[-1] - sum(frame[:-1])) * scale
        canvas.fill(x, y - rest, x + column, y, REST)
    canvas.fill(left - 1, top, left, base, INK)
    canvas.fill(left - 1, base, left + plot_w, base + 1, INK)
    line = base - BUDGET_MS * scale
    canvas.fill(left, line - 1, left + plot_w, line + 1, LINE)
    canvas.text(4, line - 5, "16.7", LINE)
    canvas.text(4, top - 5, f"{ceiling:.0f}ms")
    canvas.text(left, 10, title)
    for i, name in enumerate(phases + ["rest"]):
        x = left + (i % 4) * 220
        y = base + 20 + (i // 4) * 20
        canvas.fill(x, y, x + 14, y + 10, COLOURS[i] if i < len(phases) else REST)
        canvas.text(x + 20, y, name)
    canvas.png(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("profile")
    parser.add_argument("png")
    parser.add_argument("--last", type=int, default=0)
    parser.add_argument("--frames", default="", help="FIRST-LAST")
    parser.add_argument("--title", default="frame time per phase")
    args = parser.parse_args()
    window = None
    if args.frames:
        first, _, last = args.frames.partition("-")
        if not (first.isdigit() and last.isdigit()) or int(first) > int(last):
            sys.exit(f"--frames takes FIRST-LAST, not {args.frames}")
        window = (int(first), int(last))
    phases, frames = read(args.profile, args.last, window)
    if not frames:
        sys.exit(f"{args.profile}: no frames")
    chart(phases, frames, args.png, args.title)
    print("\n".join(summary(phases, frames)))


if __name__ == "__main__":
    main()
