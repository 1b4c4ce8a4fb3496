#!/usr/bin/env python3
"""Writes the plug-in's small icon images into res/ as uncompressed greyscale TIFF files.

The pictures are simple generated patterns (a letter V on a plain field, a warning sign); run
again after changing a size.
"""
import os
import struct
import sys

IMAGES = {
    "Vemro_type.tif": (32, 16),      # two 16 x 16 command icons side by side
    "Vemro_window.tif": (32, 32),
    "Vemro_logo.tif": (50, 50),
    "Vemro_name.tif": (160, 40),
    "Vemro_tag.tif": (32, 32),
    "Vemro_nosort.tif": (32, 32),
    "Vemro_noupdate.tif": (32, 32),
    "Vemro_sort.tif": (32, 32),
    "Vemro_delnull.tif": (32, 32),
    "Vemro_update.tif": (32, 32),
}

# Images that are not the V pattern, with the function that paints them.
SIGNS = {
    "Vemro_warning.tif": (32, 32, "warning"),  # the instance dialog's warning area
}


def pixels(width, height):
    """A dark V on a light field, repeated for every square of the image's height."""
    out = bytearray()
    for y in range(height):
        for x in range(width):
            cx = x % height
            half = height / 2.0
            # The two strokes of the V meet at the bottom centre of each square.
            left = abs(cx - (y * half / height)) < 2
            right = abs(cx - (height - 1 - y * half / height)) < 2
            out.append(40 if (left or right) else 230)
    return bytes(out)


def warning_pixels(width, height):
    """A dark outlined triangle standing on its base, with an exclamation mark inside."""
    out = bytearray()
    top, bottom = 2, height - 3
    for y in range(height):
        for x in range(width):
            dark = False
            if top <= y <= bottom:
                # Half width of the triangle at this row: 0 at the apex, half the image at the base.
                half = (y - top) * (width / 2.0 - 2) / (bottom - top)
                dist = abs(x + 0.5 - width / 2.0)
                inside = dist <= half + 0.5
                edge = inside and (dist > half - 2.0 or y > bottom - 2)
                # The mark: a bar from a third of the height, a gap, then a dot above the base.
                column = dist < 1.5
                bar = column and top + (bottom - top) * 0.38 <= y <= bottom - 8
                dot = column and bottom - 5 <= y <= bottom - 3
                dark = edge or bar or dot
            out.append(40 if dark else 230)
    return bytes(out)


PAINTERS = {"warning": warning_pixels}


def tiff(width, height, painter=pixels):
    data = painter(width, height)
    entries = [
        (256, 3, 1, width),
        (257, 3, 1, height),
        (258, 3, 1, 8),
        (259, 3, 1, 1),
        (262, 3, 1, 1),
        (273, 4, 1, 0),  # strip offset, filled below
        (277, 3, 1, 1),
        (278, 3, 1, height),
        (279, 4, 1, len(data)),
    ]
    ifd_offset = 8
    ifd_size = 2 + len(entries) * 12 + 4
    strip_offset = ifd_offset + ifd_size
    out = bytearray(b"II*\x00" + struct.pack("<I", ifd_offset))
    out += struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        if tag == 273:
            value = strip_offset
        if kind == 3:
            out += struct.pack("<HHIHH", tag, kind, count, value, 0)
        else:
            out += struct.pack("<HHII", tag, kind, count, value)
    out += struct.pack("<I", 0)
    out += data
    return bytes(out)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "res")
    for name, (w, h) in IMAGES.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(tiff(w, h))
    for name, (w, h, kind) in SIGNS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(tiff(w, h, PAINTERS[kind]))


if __name__ == "__main__":
    main()
