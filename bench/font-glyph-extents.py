#!/usr/bin/env python3
"""Measures the largest glyphs of TrueType fonts, in the terms the launcher's font check
bounds them by: points as the rasterizer counts them (outline points plus two per contour,
composite glyphs with their components'), the glyphs above the 256 points that load freely,
and the glyph boxes (as their headers give them) in line heights (ascent minus descent).
  bench/font-glyph-extents.py FONT...
"""
import struct
import sys


def tables_of(data):
    count = struct.unpack_from(">H", data, 4)[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        tables[tag.decode("latin-1")] = offset
    return tables


def measure(path):
    data = open(path, "rb").read()
    tables = tables_of(data)
    long_offsets = struct.unpack_from(">h", data, tables["head"] + 50)[0] == 1
    ascent, descent = struct.unpack_from(">hh", data, tables["hhea"] + 4)
    line = ascent - descent
    glyph_count = struct.unpack_from(">H", data, tables["maxp"] + 4)[0]

    def location(glyph):
        if long_offsets:
            return struct.unpack_from(">I", data, tables["loca"] + 4 * glyph)[0]
        return 2 * struct.unpack_from(">H", data, tables["loca"] + 2 * glyph)[0]

    points = {}

    def points_of(glyph):
        if glyph in points:
            return points[glyph]
        start, end = location(glyph), location(glyph + 1)
        total = 0
        if start != end:
            at = tables["glyf"] + start
            contours = struct.unpack_from(">h", data, at)[0]
            if contours >= 0:
                last = struct.unpack_from(">H", data, at + 10 + 2 * (contours - 1))[0] if contours else -1
                total = last + 1 + 2 * contours
            else:
                at += 10
                while True:
                    flags, component = struct.unpack_from(">HH", data, at)
                    at += 4 + (4 if flags & 1 else 2)
                    at += 2 if flags & 8 else 4 if flags & 0x40 else 8 if flags & 0x80 else 0
                    total += points_of(component)
                    if not flags & 0x20:
                        break
        points[glyph] = total
        return total

    most = heavy = heavy_points = 0
    widest = tallest = largest = 0.0
    for glyph in range(glyph_count):
        p = points_of(glyph)
        most = max(most, p)
        if p > 256:
            heavy += 1
            heavy_points += p
        start, end = location(glyph), location(glyph + 1)
        if start != end:
            x0, y0, x1, y1 = struct.unpack_from(">hhhh", data, tables["glyf"] + start + 2)
            widest = max(widest, (x1 - x0) / line)
            tallest = max(tallest, (y1 - y0) / line)
            largest = max(largest, (x1 - x0) * (y1 - y0) / line / line)
    print(f"| {path.rsplit('/', 1)[-1]} | {glyph_count} | {most} | {heavy} ({heavy_points}) | "
          f"{widest:.2f} | {tallest:.2f} | {largest:.2f} |")


print("| font | glyphs | most points | glyphs over 256 points (their points) | widest | tallest "
      "| largest (square line heights) |")
print("|---|---|---|---|---|---|---|")
for font in sys.argv[1:]:
    measure(font)
