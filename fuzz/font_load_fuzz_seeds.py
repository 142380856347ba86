#!/usr/bin/env python3
"""Writes seeds for font_load_fuzz into a folder: small TrueType fonts cut from a system font
(a few letters, one of them a composite glyph), with each kind of character map and glyph
location table the atlas's reader knows. Small seeds keep each run fast.
  font_load_fuzz_seeds.py OUT_DIR [FONT]
"""
import struct
import sys
from pathlib import Path

DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
LETTERS = "Aa?.Á1Ж"


def tables_of(data):
    count = struct.unpack_from(">H", data, 4)[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        tables[tag.decode("latin-1")] = data[offset:offset + length]
    return tables


def glyph_of(cmap, char):
    """The glyph of a 16-bit character through the (3, 1) segment map."""
    for i in range(struct.unpack_from(">H", cmap, 2)[0]):
        platform, encoding, offset = struct.unpack_from(">HHI", cmap, 4 + 8 * i)
        if (platform, encoding) == (3, 1):
            break
    else:
        raise SystemExit("no (3, 1) character map")
    segments = struct.unpack_from(">H", cmap, offset + 6)[0] // 2
    ends = offset + 14
    starts = ends + 2 * segments + 2
    deltas = starts + 2 * segments
    range_offsets = deltas + 2 * segments
    for s in range(segments):
        end, start = struct.unpack_from(">H", cmap, ends + 2 * s)[0], struct.unpack_from(">H", cmap, starts + 2 * s)[0]
        if start <= char <= end:
            delta = struct.unpack_from(">h", cmap, deltas + 2 * s)[0]
            range_offset = struct.unpack_from(">H", cmap, range_offsets + 2 * s)[0]
            if range_offset == 0:
                return (char + delta) & 0xFFFF
            at = range_offsets + 2 * s + range_offset + 2 * (char - start)
            glyph = struct.unpack_from(">H", cmap, at)[0]
            return (glyph + delta) & 0xFFFF if glyph else 0
    return 0


def subset(font):
    t = tables_of(font)
    long_loca = struct.unpack_from(">h", t["head"], 50)[0] == 1
    glyph_count = struct.unpack_from(">H", t["maxp"], 4)[0]
    long_metrics = struct.unpack_from(">H", t["hhea"], 34)[0]

    def location(g):
        return struct.unpack_from(">I", t["loca"], 4 * g)[0] if long_loca else 2 * struct.unpack_from(">H", t["loca"], 2 * g)[0]

    def data(g):
        return bytearray(t["glyf"][location(g):location(g + 1)])

    def metrics(g):
        if g < long_metrics:
            return struct.unpack_from(">Hh", t["hmtx"], 4 * g)
        advance = struct.unpack_from(">H", t["hmtx"], 4 * (long_metrics - 1))[0]
        return advance, struct.unpack_from(">h", t["hmtx"], 4 * long_metrics + 2 * (g - long_metrics))[0]

    def components(glyph):
        """Offsets of the component glyph indices in a composite glyph's data."""
        at, found = 10, []
        while True:
            flags = struct.unpack_from(">H", glyph, at)[0]
            found.append(at + 2)
            at += 4 + (4 if flags & 1 else 2)
            at += 2 if flags & 8 else 4 if flags & 0x40 else 8 if flags & 0x80 else 0
            if not flags & 0x20:
                return found

    keep = [0]
    chars = {}
    for letter in LETTERS:
        g = glyph_of(t["cmap"], ord(letter))
        chars[ord(letter)] = g
        pending = [g]
        while pending:
            g = pending.pop()
            if g in keep or g >= glyph_count:
                continue
            keep.append(g)
            glyph = data(g)
            if glyph and struct.unpack_from(">h", glyph, 0)[0] < 0:
                pending += [struct.unpack_from(">H", glyph, at)[0] for at in components(glyph)]
    new_index = {g: i for i, g in enumerate(keep)}
    glyphs = []
    for g in keep:
        glyph = data(g)
        if glyph and struct.unpack_from(">h", glyph, 0)[0] < 0:
            for at in components(glyph):
                struct.pack_into(">H", glyph, at, new_index[struct.unpack_from(">H", glyph, at)[0]])
        glyphs.append(bytes(glyph) + b"\0" * (len(glyph) % 2))
    mapping = {c: new_index[g] for c, g in chars.items() if g in new_index}
    return t, glyphs, [metrics(g) for g in keep], mapping


def segment_map(mapping):
    chars = sorted(mapping)
    segments = [(c, c, (mapping[c] - c) & 0xFFFF) for c in chars] + [(0xFFFF, 0xFFFF, 1)]
    n = len(segments)
    power = 1
    while power * 2 <= n:
        power *= 2
    selector = power.bit_length() - 1
    body = struct.pack(">HHHH", 2 * n, 2 * power, selector, 2 * n - 2 * power)
    body += b"".join(struct.pack(">H", e) for _, e, _ in segments) + b"\0\0"
    body += b"".join(struct.pack(">H", s) for s, _, _ in segments)
    body += b"".join(struct.pack(">H", d) for _, _, d in segments)
    body += b"\0\0" * n
    return struct.pack(">HHH", 4, 6 + len(body), 0) + body


def group_map(mapping):
    groups = b"".join(struct.pack(">III", c, c, g) for c, g in sorted(mapping.items()))
    return struct.pack(">HHIII", 12, 0, 16 + len(groups), 0, len(mapping)) + groups


def character_map(subtables):
    header = struct.pack(">HH", 0, len(subtables))
    offset = 4 + 8 * len(subtables)
    records, bodies = b"", b""
    for (platform, encoding), body in subtables:
        records += struct.pack(">HHI", platform, encoding, offset + len(bodies))
        bodies += body
    return header + records + bodies


def font_file(tables):
    tags = sorted(tables)
    offset = 12 + 16 * len(tags)
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag.encode("latin-1"), 0, offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return struct.pack(">IHHHH", 0x00010000, len(tags), 0, 0, 0) + directory + body


def build(t, glyphs, metrics, cmap, long_loca):
    locations, at = [], 0
    for glyph in glyphs + [b""]:
        locations.append(at)
        at += len(glyph)
    loca = b"".join(struct.pack(">I", l) if long_loca else struct.pack(">H", l // 2) for l in locations)
    head = bytearray(t["head"])
    struct.pack_into(">h", head, 50, 1 if long_loca else 0)
    hhea = bytearray(t["hhea"])
    struct.pack_into(">H", hhea, 34, len(metrics))
    maxp = bytearray(t["maxp"])
    struct.pack_into(">H", maxp, 4, len(glyphs))
    return font_file({
        "cmap": cmap, "head": bytes(head), "hhea": bytes(hhea), "maxp": bytes(maxp),
        "hmtx": b"".join(struct.pack(">Hh", a, l) for a, l in metrics),
        "loca": loca, "glyf": b"".join(glyphs),
    })


def main():
    out = Path(sys.argv[1])
    font = Path(sys.argv[2] if len(sys.argv) > 2 else DEFAULT_FONT).read_bytes()
    t, glyphs, metrics, mapping = subset(font)
    out.mkdir(parents=True, exist_ok=True)
    seeds = {
        "segment_map_short_loca.ttf": build(t, glyphs, metrics, character_map([((3, 1), segment_map(mapping))]), False),
        "group_map_long_loca.ttf": build(t, glyphs, metrics, character_map([((3, 10), group_map(mapping))]), True),
        "both_maps.ttf": build(t, glyphs, metrics, character_map([((0, 3), segment_map(mapping)), ((3, 10), group_map(mapping))]), False),
    }
    for name, data in seeds.items():
        (out / name).write_bytes(data)


if __name__ == "__main__":
    main()
