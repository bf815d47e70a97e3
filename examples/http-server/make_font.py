#!/usr/bin/env python3
"""Writes site/fonts/blocks.ttf: a TrueType font of one glyph, a block, for
every printable ASCII character. The example site needs a font that is
small, free of any licence and plainly visible when it is used; this script
made the committed file and remakes it byte for byte."""
import struct
import sys

UNITS = 1000
ADVANCE = 600


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def name_table():
    strings = {1: "Blocks", 2: "Regular", 3: "Blocks Regular", 4: "Blocks", 5: "Version 1.0", 6: "Blocks-Regular"}
    records, storage = b"", b""
    for name_id, text in strings.items():
        encoded = text.encode("utf-16-be")
        records += struct.pack(">6H", 3, 1, 0x409, name_id, len(encoded), len(storage))
        storage += encoded
    return struct.pack(">3H", 0, len(strings), 6 + len(records)) + records + storage


def glyph_block():
    # One contour, four on-curve points, clockwise: (50,0) (50,700) (550,700) (550,0).
    points = [(50, 0), (50, 700), (550, 700), (550, 0)]
    data = struct.pack(">5h", 1, 50, 0, 550, 700) + struct.pack(">H", 3) + struct.pack(">H", 0)
    data += bytes([0x01] * 4)
    x = y = 0
    xs, ys = b"", b""
    for px, py in points:
        xs += struct.pack(">h", px - x)
        ys += struct.pack(">h", py - y)
        x, y = px, py
    return data + xs + ys


def font():
    first, last = 0x20, 0x7E
    glyf = glyph_block()
    glyf += b"\0" * (-len(glyf) % 4)
    tables = {
        b"OS/2": struct.pack(">HhHHHhhhhhhhhhhh", 4, ADVANCE, 400, 5, 0, 650, 600, 0, 140, 650, 600, 0, 480, 50, 250, 0)
        + bytes(10)
        + struct.pack(">4I", 1, 0, 0, 0)
        + b"NONE"
        + struct.pack(">HHH", 0x40, first, last)
        + struct.pack(">hhhHH", 800, -200, 0, 800, 200)
        + struct.pack(">II", 1, 0)
        + struct.pack(">hhHHH", 500, 700, 0, 0x20, 0),
        b"cmap": struct.pack(">HHHHI", 0, 1, 3, 1, 12)
        + struct.pack(">7H", 4, 32 + 2 * (last - first + 1), 0, 4, 4, 1, 0)
        + struct.pack(">2H", last, 0xFFFF)
        + struct.pack(">H", 0)
        + struct.pack(">2H", first, 0xFFFF)
        + struct.pack(">2h", 0, 1)
        + struct.pack(">2H", 4, 0)
        + struct.pack(">%dH" % (last - first + 1), *([1] * (last - first + 1))),
        b"glyf": glyf,
        b"head": struct.pack(">IIIIHHQQhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, UNITS, 0, 0,
                             50, 0, 550, 700, 0, 8, 2, 0, 0),
        b"hhea": struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0, ADVANCE, 0, 50, 550, 1, 0, 0, 0, 0, 0, 0,
                             0, 2),
        b"hmtx": struct.pack(">HhHh", ADVANCE, 0, ADVANCE, 50),
        b"loca": struct.pack(">3H", 0, 0, len(glyph_block()) // 2 + len(glyph_block()) % 2),
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, 2, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0),
        b"name": name_table(),
        b"post": struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 1, 0, 0, 0, 0),
    }
    tags = sorted(tables)
    count = len(tags)
    entry_selector = count.bit_length() - 1
    search_range = (1 << entry_selector) * 16
    header = struct.pack(">IHHHH", 0x00010000, count, search_range, entry_selector, count * 16 - search_range)
    offset = 12 + 16 * count
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    whole = header + directory + body
    adjustment = (0xB1B0AFBA - checksum(whole)) & 0xFFFFFFFF
    head_at = offset + sum(len(tables[t]) + (-len(tables[t]) % 4) for t in tags[: tags.index(b"head")])
    return whole[: head_at + 8] + struct.pack(">I", adjustment) + whole[head_at + 12 :]


if __name__ == "__main__":
    sys.stdout.buffer.write(font())
