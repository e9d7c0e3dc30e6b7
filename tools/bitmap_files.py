"""The classic 16-colour palette and the writer of uncompressed BMP files that the drawing
scripts (draw-pictbuttons.py, draw-resources.py, resources/icons/draw_icons.py) share,
with the pieces the icon and cursor writers build on: packed pixel rows, the
BITMAPINFOHEADER and the icon file's directory."""

import struct

# The 16 colours of the classic palette and the letters the pictures use for them. In a
# bitmap "." is the button-face grey; in an icon or a cursor it is a transparent pixel.
PALETTE = [
    ("K", (0, 0, 0)),          # black
    ("M", (128, 0, 0)),        # maroon
    ("G", (0, 128, 0)),        # green
    ("O", (128, 128, 0)),      # olive
    ("N", (0, 0, 128)),        # navy
    ("P", (128, 0, 128)),      # purple
    ("T", (0, 128, 128)),      # teal
    (".", (192, 192, 192)),    # light grey: the button face, or transparent
    ("S", (128, 128, 128)),    # dark grey: mapped to the button shadow
    ("R", (255, 0, 0)),        # red
    ("L", (0, 255, 0)),        # lime
    ("Y", (255, 255, 0)),      # yellow
    ("B", (0, 0, 255)),        # blue
    ("F", (255, 0, 255)),      # fuchsia
    ("A", (0, 255, 255)),      # aqua
    ("W", (255, 255, 255)),    # white
]
# The (r, g, b) colours of PALETTE in palette order.
CLASSIC_COLOURS = [rgb for _, rgb in PALETTE]


def pack_rows(rows, bits):
    """Packs rows of palette indices (or mask bits) bottom-up, each row padded to 4 bytes."""
    data = bytearray()
    for row in reversed(rows):
        packed = bytearray()
        per_byte = 8 // bits
        for x in range(0, len(row), per_byte):
            value = 0
            for i in range(per_byte):
                pixel = row[x + i] if x + i < len(row) else 0
                value |= pixel << (8 - bits * (i + 1))
            packed.append(value)
        packed.extend(b"\0" * (-len(packed) % 4))
        data.extend(packed)
    return bytes(data)


def info_header(width, height, bits, image_size, colours):
    """Returns a 40-byte BITMAPINFOHEADER (uncompressed, 96 dots per inch)."""
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 3780, 3780,
                       colours, colours)


def colour_table(colours):
    """Returns (r, g, b) colours as a colour table of (blue, green, red, 0)."""
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colours)


def classic_palette():
    """Returns the 16 colours of PALETTE as a colour table."""
    return colour_table(CLASSIC_COLOURS)


def write_bmp(path, indices, colours, bits):
    """Writes an uncompressed BMP from rows of palette indices and (r, g, b) colours."""
    pixel_data = pack_rows(indices, bits)
    table = colour_table(colours)
    offset = 14 + 40 + len(table)
    info = info_header(len(indices[0]), len(indices), bits, len(pixel_data), len(colours))
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixel_data), 0, 0, offset)
    with open(path, "wb") as out:
        out.write(header + info + table + pixel_data)


def write_ico_file(path, entries):
    """Writes an icon file: a directory entry per image, then the images. Each entry is
    (width, height, colour count, bits per pixel, image DIB), the colour count 0 for
    images of more than 256 colours."""
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for width, height, colours, bits, image in entries:
        out += struct.pack("<BBBBHHII", width, height, colours, 0, 1, bits, len(image), offset)
        offset += len(image)
    with open(path, "wb") as f:
        f.write(out + b"".join(image for *_, image in entries))
