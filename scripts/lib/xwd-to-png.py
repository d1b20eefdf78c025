#!/usr/bin/env python3
"""The virtual X server's screen as a PNG: xwd-to-png.py SCREEN.xwd OUT.png [X Y W H]

Xvfb -fbdir keeps its screen in an XWD file (Xvfb_screen0) that it updates as it draws; this reads
it (24-bit colour in 32-bit pixels, the only format that server writes at depth 24) and writes the
whole screen, or the rectangle given, as an 8-bit RGB PNG.
"""
import struct
import sys
import zlib

HEADER_FIELDS = 25


def read_xwd(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < HEADER_FIELDS * 4:
        raise ValueError(f"{path}: {len(data)} bytes is shorter than an XWD header")
    fields = struct.unpack(">25I", data[:HEADER_FIELDS * 4])
    header_size, version, _, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    ncolors = fields[19]
    if version != 7 or bits_per_pixel != 32 or depth != 24:
        raise ValueError(f"{path}: version {version}, {bits_per_pixel} bits a pixel, depth {depth}: only 7, 32 and 24 are read")
    if width == 0 or height == 0 or width > 16384 or height > 16384 or bytes_per_line < width * 4:
        raise ValueError(f"{path}: a {width} x {height} screen of {bytes_per_line} bytes a line")
    start = header_size + ncolors * 12
    if start + bytes_per_line * height > len(data):
        raise ValueError(f"{path}: the pixels run past the file's end")
    return data, start, width, height, bytes_per_line, byte_order


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) not in (3, 7):
        sys.exit(__doc__)
    data, start, width, height, stride, byte_order = read_xwd(sys.argv[1])
    x, y, w, h = (0, 0, width, height) if len(sys.argv) == 3 else map(int, sys.argv[3:7])
    x, y = max(0, x), max(0, y)
    w, h = min(w, width - x), min(h, height - y)
    if w <= 0 or h <= 0:
        sys.exit("xwd-to-png: the rectangle lies off the screen")
    # LSB first: blue, green, red, unused; MSB first the other way round.
    order = (2, 1, 0) if byte_order == 0 else (1, 2, 3)
    rows = []
    for row in range(y, y + h):
        line = data[start + row * stride + x * 4:start + row * stride + (x + w) * 4]
        rgb = bytearray(w * 3)
        for c in range(3):
            rgb[c::3] = line[order[c]::4]
        rows.append(bytes(rgb))
    write_png(sys.argv[2], w, h, rows)


if __name__ == "__main__":
    main()
