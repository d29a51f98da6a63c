#!/usr/bin/env python3
"""Draws the home-screen icons (a blade on the game's dark ground) as PNG files."""
import math
import struct
import sys
import zlib


def pixel(x, y):
    # Coordinates from -1 to 1; the blade runs corner to corner, the guard across it.
    along = (x - y) / math.sqrt(2)
    across = (x + y) / math.sqrt(2)
    ground = (16, 20, 24)
    glow = max(0.0, 1.0 - math.hypot(x, y)) * 40
    colour = tuple(min(255, int(c + glow)) for c in ground)
    if -0.75 < along < 0.55 and abs(across) < 0.07 * (0.8 - along * 0.3):
        return (222, 228, 236)
    if 0.5 < along < 0.58 and abs(across) < 0.3:
        return (214, 168, 72)
    if 0.58 <= along < 0.8 and abs(across) < 0.05:
        return (120, 84, 48)
    return colour


def write_png(path, size):
    rows = bytearray()
    for j in range(size):
        rows.append(0)
        for i in range(size):
            rows.extend(pixel(2 * i / (size - 1) - 1, 2 * j / (size - 1) - 1))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        out.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    folder = sys.argv[1]
    for size in (192, 512):
        write_png(f"{folder}/icon-{size}.png", size)
