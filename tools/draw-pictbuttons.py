#!/usr/bin/env python3
"""Draws the bitmaps of the picture push buttons into resources/bitmaps/.

Each bitmap is a 16-colour BMP on the standard grey (192, 192, 192). The program loads
them with the system's 3-D colour mapping, so that grey becomes the button face of the
running system and the control treats it as transparent. The outer two pixels on every
side are covered by the button's raised edges, so every picture keeps inside them; the
icons of the captioned buttons also keep inside the focus rectangle (4 pixels in).

    tools/draw-pictbuttons.py [OUTPUT_DIR]     (default: resources/bitmaps)

writes pictbutton-add.bmp, pictbutton-left_arrow.bmp and so on, one per button.

The output is deterministic: running the script again gives the same files.
"""

import os
import struct
import sys

# The 16 colours of the classic palette; the letters are the ones used in the pictures.
PALETTE = [
    ("K", (0, 0, 0)),          # black
    ("M", (128, 0, 0)),        # maroon
    ("G", (0, 128, 0)),        # green
    ("O", (128, 128, 0)),      # olive
    ("N", (0, 0, 128)),        # navy
    ("P", (128, 0, 128)),      # purple
    ("T", (0, 128, 128)),      # teal
    (".", (192, 192, 192)),    # grey: the button face, transparent
    ("S", (128, 128, 128)),    # dark grey: mapped to the button shadow
    ("R", (255, 0, 0)),        # red
    ("L", (0, 255, 0)),        # lime
    ("Y", (255, 255, 0)),      # yellow
    ("B", (0, 0, 255)),        # blue
    ("F", (255, 0, 255)),      # fuchsia
    ("A", (0, 255, 255)),      # aqua
    ("W", (255, 255, 255)),    # white
]
INDEX = {letter: i for i, (letter, _) in enumerate(PALETTE)}
FACE = INDEX["."]

# Pictures of 16 x 16 pixels; "." is the face grey.
ICONS = {
    "plus": """
        ................
        ................
        ......GGGG......
        ......GLLG......
        ......GLLG......
        ......GLLG......
        ..GGGGGLLGGGGG..
        ..GLLLLLLLLLLG..
        ..GLLLLLLLLLLG..
        ..GGGGGLLGGGGG..
        ......GLLG......
        ......GLLG......
        ......GLLG......
        ......GGGG......
        ................
        ................
    """,
    "minus": """
        ................
        ................
        ................
        ................
        ................
        ................
        ..GGGGGGGGGGGG..
        ..GLLLLLLLLLLG..
        ..GLLLLLLLLLLG..
        ..GGGGGGGGGGGG..
        ................
        ................
        ................
        ................
        ................
        ................
    """,
    "pen_on_paper": """
        ................
        ................
        ............KRRK
        ...........KRRK.
        .KKKKKKKKKKYYK..
        .KWWWWWWWKYYK...
        .KWSSSSSKYYK....
        .KWWWWWKYYK.....
        .KWSSSKYYKK.....
        .KWWWKYYKWK.....
        .KWSKKKKSWK.....
        .KWWKKWWWWK.....
        .KWKSSSSSWK.....
        .KWWWWWWWWK.....
        .KKKKKKKKKK.....
        ................
    """,
    "binoculars": """
        ................
        ................
        ...KKKK..KKKK...
        ...KSSK..KSSK...
        ...KSSK..KSSK...
        ..KKKKKKKKKKKK..
        ..KSSSKSSKSSSK..
        .KKSSSKKKKSSSKK.
        .KSSSSSKKSSSSSK.
        .KSSSSSKKSSSSSK.
        .KSSSSSKKSSSSSK.
        .KKKKKKKKKKKKKK.
        .KTTTTK..KTTTTK.
        .KTAATK..KTAATK.
        ..KKKK....KKKK..
        ................
    """,
    "eraser": """
        ................
        ................
        ................
        ................
        .....KKKKKKKKKK.
        ....KWWWWRRRRKK.
        ...KWWWWRRRRKMK.
        ..KWWWWRRRRKMMK.
        .KKKKKKKKKKMMMK.
        .KWWWWRRRRKMMK..
        .KWWWWRRRRKMK...
        .KWWWWRRRRKK....
        .KKKKKKKKKK.....
        ................
        ................
        ................
    """,
    "open_folder": """
        ................
        ................
        ................
        ................
        ..KKKK..........
        .KOOOOKKKKKK....
        .KOOOOOOOOOOK...
        .KOOOOOOOOOOK...
        .KOOOKKKKKKKKKKK
        .KOOKYYYYYYYYYYK
        .KOKYYYYYYYYYYK.
        .KKYYYYYYYYYYK..
        .KYYYYYYYYYYK...
        .KKKKKKKKKKK....
        ................
        ................
    """,
    "arrow_up": """
        ................
        ................
        .......KK.......
        ......KKKK......
        .....KKKKKK.....
        ....KKKKKKKK....
        ...KKKKKKKKKK...
        ..KKKKKKKKKKKK..
        ......KKKK......
        ......KKKK......
        ......KKKK......
        ......KKKK......
        ......KKKK......
        ......KKKK......
        ................
        ................
    """,
    "triangle_left": """
        ................
        ................
        ..........K.....
        .........KK.....
        ........KKK.....
        .......KKKK.....
        ......KKKKK.....
        .....KKKKKK.....
        .....KKKKKK.....
        ......KKKKK.....
        .......KKKK.....
        ........KKK.....
        .........KK.....
        ..........K.....
        ................
        ................
    """,
}


def parse_icon(text):
    """Returns the rows of an icon as lists of palette indices."""
    rows = [line.strip() for line in text.strip().splitlines()]
    assert len(rows) == 16 and all(len(row) == 16 for row in rows), "icons are 16 x 16"
    return [[INDEX[c] for c in row] for row in rows]


def rotate_clockwise(icon):
    """Returns the icon turned a quarter turn clockwise."""
    size = len(icon)
    return [[icon[size - 1 - x][y] for x in range(size)] for y in range(size)]


def mirror(icon):
    """Returns the icon mirrored left to right."""
    return [list(reversed(row)) for row in icon]


# A small proportional font in the shape of an 8-point sans serif: 8 rows from the top of
# the capitals to the baseline; "#" is ink.
FONT = {
    "A": ["...#...", "..#.#..", "..#.#..", ".#...#.", ".#...#.", ".#####.", "#.....#", "#.....#"],
    "C": ["..###.", ".#...#", "#.....", "#.....", "#.....", "#.....", ".#...#", "..###."],
    "D": ["####..", "#...#.", "#....#", "#....#", "#....#", "#....#", "#...#.", "####.."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#....", "#####"],
    "V": ["#.....#", "#.....#", ".#...#.", ".#...#.", ".#...#.", "..#.#..", "..#.#..", "...#..."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", "#...#", ".####"],
    "d": ["....#", "....#", ".####", "#...#", "#...#", "#...#", "#...#", ".####"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", "#...#", ".###."],
    "i": ["#", ".", "#", "#", "#", "#", "#", "#"],
    "l": ["#", "#", "#", "#", "#", "#", "#", "#"],
    "r": ["...", "...", "#.#", "##.", "#..", "#..", "#..", "#.."],
    "t": ["...", ".#.", "###", ".#.", ".#.", ".#.", ".#.", "..#"],
    "w": [".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."],
    ".": [".", ".", ".", ".", ".", ".", ".", "#"],
}
LETTER_GAP = 1


def text_width(text):
    """Returns the width in pixels of `text` in the small font."""
    return sum(len(FONT[c][0]) for c in text) + LETTER_GAP * (len(text) - 1)


class Canvas:
    """A picture of palette indices, filled with the face grey."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[FACE] * width for _ in range(height)]

    def put(self, x, y, index):
        assert 2 <= x < self.width - 2 and 2 <= y < self.height - 2, "kept off the edges"
        self.pixels[y][x] = index

    def draw_icon(self, icon, left, top):
        """Copies the non-grey pixels of a 16 x 16 icon with its corner at (left, top)."""
        for y, row in enumerate(icon):
            for x, index in enumerate(row):
                if index != FACE:
                    self.put(left + x, top + y, index)

    def draw_text(self, text, left, top, colour="K"):
        """Writes `text` with the top of its capitals at row `top`."""
        x = left
        for c in text:
            glyph = FONT[c]
            for y, row in enumerate(glyph):
                for dx, mark in enumerate(row):
                    if mark == "#":
                        self.put(x + dx, top + y, INDEX[colour])
            x += len(glyph[0]) + LETTER_GAP


def write_bmp(path, canvas):
    """Writes the canvas as an uncompressed 4-bit BMP (bottom-up rows)."""
    row_bytes = ((canvas.width + 1) // 2 + 3) & ~3
    pixel_data = bytearray()
    for row in reversed(canvas.pixels):
        packed = bytearray()
        for x in range(0, canvas.width, 2):
            high = row[x]
            low = row[x + 1] if x + 1 < canvas.width else 0
            packed.append((high << 4) | low)
        packed.extend(b"\0" * (row_bytes - len(packed)))
        pixel_data.extend(packed)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for _, (r, g, b) in PALETTE)
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 4, 0,
                       len(pixel_data), 3780, 3780, 16, 16)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixel_data), 0, 0, offset)
    with open(path, "wb") as out:
        out.write(header + info + palette + pixel_data)


def captioned(icon, caption):
    """A 75 x 23 button face: the icon at the left, the caption centred beside it."""
    canvas = Canvas(75, 23)
    canvas.draw_icon(icon, 5, 3)
    text_area_left, text_area_right = 22, 71
    left = text_area_left + (text_area_right - text_area_left - text_width(caption)) // 2
    canvas.draw_text(caption, left, 7)
    return canvas


def glyph_only(icon):
    """A 22 x 22 button face showing only the icon."""
    canvas = Canvas(22, 22)
    canvas.draw_icon(icon, 3, 3)
    return canvas


def all_buttons():
    """Returns (resource name, canvas) for every picture button."""
    up = parse_icon(ICONS["arrow_up"])
    down = rotate_clockwise(rotate_clockwise(up))
    right_arrow = rotate_clockwise(up)
    left_arrow = mirror(right_arrow)
    left = parse_icon(ICONS["triangle_left"])
    return [
        ("ADD", captioned(parse_icon(ICONS["plus"]), "Add...")),
        ("EDIT", captioned(parse_icon(ICONS["pen_on_paper"]), "Edit...")),
        ("DELETE", captioned(parse_icon(ICONS["minus"]), "Delete")),
        ("VIEW", captioned(parse_icon(ICONS["binoculars"]), "View...")),
        ("CLEAR", captioned(parse_icon(ICONS["eraser"]), "Clear")),
        ("OPEN", glyph_only(parse_icon(ICONS["open_folder"]))),
        ("UP", glyph_only(up)),
        ("DOWN", glyph_only(down)),
        ("LEFT", glyph_only(left)),
        ("RIGHT", glyph_only(mirror(left))),
        ("LEFT_ARROW", glyph_only(left_arrow)),
        ("RIGHT_ARROW", glyph_only(right_arrow)),
    ]


def bitmap_file_name(name):
    """Returns the file name of a button's bitmap, e.g. pictbutton-left_arrow.bmp."""
    return "pictbutton-" + name.lower() + ".bmp"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_dir = os.path.join(here, "..", "resources", "bitmaps")
    out_dir = sys.argv[1] if len(sys.argv) > 1 else default_dir
    os.makedirs(out_dir, exist_ok=True)
    for name, canvas in all_buttons():
        write_bmp(os.path.join(out_dir, bitmap_file_name(name)), canvas)


if __name__ == "__main__":
    main()
