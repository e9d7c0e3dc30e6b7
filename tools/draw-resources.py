#!/usr/bin/env python3
"""Draws the program's tool-button bitmaps, dialog icons, cursors, the pattern of pressed
toggle buttons and the splash picture.

    tools/draw-resources.py [RESOURCES_DIR]     (default: the resources folder of the repo)

writes RESOURCES_DIR/bitmaps/*.bmp, RESOURCES_DIR/icons/*.ico and RESOURCES_DIR/cursors/*.cur
(the files listed below). The output is deterministic: running the script again gives the
same files. The picture-button bitmaps (pictbutton-*.bmp) are drawn by draw-pictbuttons.py,
the program and document icons (tavik.ico, view.ico) by resources/icons/draw_icons.py.

Resource    Kind    Size, colours   File                            Shows; where it is used
----------  ------  --------------  ------------------------------  --------------------------
35          BITMAP  26 x 26, 16     bitmaps/tool-lock.bmp           a padlock; matrix view
                                                                    tool button "Lock data"
                                                                    (toggle)
21          BITMAP  26 x 26, 16     bitmaps/tool-manage-taxa.bmp    a beetle; tool button
                                                                    "Manage taxa"
24          BITMAP  26 x 26, 16     bitmaps/tool-manage-chars.bmp   a ticked list with a pen;
                                                                    "Manage characters"
11          BITMAP  26 x 26, 16     bitmaps/tool-char-report.bmp    a page marked "W"; tool
                                                                    button "Character report"
32          BITMAP  26 x 26, 16     bitmaps/tool-html.bmp           a page marked "H"; tool
                                                                    button "Output to HTML"
12          BITMAP  26 x 26, 16     bitmaps/tool-delta.bmp          a red triangle; tool button
                                                                    "Export to DELTA"
25          BITMAP  26 x 26, 16     bitmaps/tool-goto-taxon.bmp     a torch; tool button
                                                                    "Goto taxon"
31          BITMAP  26 x 26, 16     bitmaps/tool-attribute.bmp      a note card with a pin;
                                                                    tool button "Attribute"
106         BITMAP  26 x 26, 16     bitmaps/tool-print.bmp          a printer; tool button
                                                                    "Print"
5           BITMAP  26 x 26, 16     bitmaps/grid-autotab-down.bmp   an arrow pointing down onto
                                                                    a bar; grid tool button
                                                                    "Autotab down" (toggle)
6           BITMAP  26 x 26, 16     bitmaps/grid-autotab-right.bmp  an arrow pointing right
                                                                    onto a bar; grid tool
                                                                    button "Autotab right"
                                                                    (toggle)
HATCH       BITMAP  8 x 8, 16       bitmaps/hatch.bmp               white and grey checks; the
                                                                    face of a pressed toggle or
                                                                    latch tool button
SPLASH      BITMAP  263 x 121, 256  bitmaps/splash.bmp              the program's name beside
                                                                    its matrix emblem; the
                                                                    splash screen, whose
                                                                    version line is written
                                                                    across its empty middle
                                                                    band
zDELTAICON  ICON    32 and 16, 16   icons/delta.ico                 a page with a red triangle;
                                                                    DELTA files (DELTA dialogs)
zARROW      ICON    32 and 16, 16   icons/arrow.ico                 a green arrow to the right;
                                                                    "becomes" (DELTA dialogs)
zNEXUS      ICON    32 and 16, 16   icons/nexus.ico                 a page with "NEX" and a
                                                                    matrix; the NEXUS file
zAPP        ICON    32 and 16, 16   icons/app.ico                   a program window;
                                                                    "Associated program"
                                                                    (preferences)
zUNORDERED  ICON    32 and 16, 16   icons/unordered.ico             three states each linked to
                                                                    each; "Unordered" type
zORDERED    ICON    32 and 16, 16   icons/ordered.ico               three states in a chain;
                                                                    "Ordered" type
zNOTES      ICON    32 and 16, 16   icons/notes.ico                 a ruled note pad and a
                                                                    pencil; beside notes edits
                                                                    and "Include notes"
zPICTURE    ICON    32 and 16, 16   icons/picture.ico               a framed landscape; beside
                                                                    picture file names
zPAUP       ICON    32 and 16, 16   icons/paup.ico                  a tree of four taxa; the
                                                                    PAUP block dialog
zLIST       ICON    32 and 16, 16   icons/list.ico                  a page with a bulleted
                                                                    list; "List" report format
zPARA       ICON    32 and 16, 16   icons/para.ico                  a page with a paragraph;
                                                                    "Paragraph" report format
zWARNING    ICON    32 and 16, 16   icons/warning.ico               a yellow warning triangle;
                                                                    "Polymorphic Taxa Found"
VLOG        ICON    32 and 16, 16   icons/log.ico                   a page of log lines, one
                                                                    marked red (and a pencil);
                                                                    the text windows (the
                                                                    reading log)
245         CURSOR  32 x 32, mono   cursors/hand.cur                a pointing hand, hot spot
                                                                    at the finger tip (6, 0);
                                                                    the grid's header strips
257         CURSOR  32 x 32, mono   cursors/cross.cur               a thick white cross, hot
                                                                    spot in its middle
                                                                    (15, 15); the grid's cells

(Sizes in pixels; colours: 16 = the classic 16-colour palette, 256 = an 8-bit palette, mono
= black, white and transparent. Icons hold a 32 x 32 and a 16 x 16 image.)

Bitmaps that sit on a button use the light grey (192, 192, 192) as their background: the
program may load them with the system's 3-D colour mapping, so that grey becomes the
running system's button face, and the buttons treat face-coloured pixels as transparent. A tool
button's raised or sunken frame covers the two outer pixels on every side and a pressed
button draws its picture one pixel right and down, so each tool picture keeps to the
20 x 20 pixels from (3, 3). Inside the toggle buttons no grey is used, because their face
shows the HATCH pattern while they are down. A disabled tool button keeps only the dark
pixels of its picture (white ones drop out), so every picture has a dark outline.

The icons carry an AND mask: "." pixels are transparent, all others opaque.
"""

import math
import os
import struct
import sys

from bitmap_files import (CLASSIC_COLOURS, PALETTE, classic_palette, info_header, pack_rows,
                          write_bmp, write_ico_file)

# ---------------------------------------------------------------------------------------
# Colours
# ---------------------------------------------------------------------------------------

# The palette index of each picture letter (bitmap_files.PALETTE). "E" is the same light
# grey drawn as an opaque pixel of an icon.
INDEX = {letter: i for i, (letter, _) in enumerate(PALETTE)}
INDEX["E"] = INDEX["."]
CLEAR = "."

# ---------------------------------------------------------------------------------------
# A picture of palette letters and the ways to draw on it
# ---------------------------------------------------------------------------------------


class Canvas:
    """A picture of palette letters, every pixel "." at first."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[CLEAR] * width for _ in range(height)]

    def put(self, x, y, letter):
        """Sets one pixel; pixels outside the picture are ignored."""
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = letter

    def get(self, x, y):
        """Returns the letter at (x, y), or "." outside the picture."""
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.pixels[y][x]
        return CLEAR

    def rect(self, x0, y0, x1, y1, letter):
        """Fills the pixels x0 <= x < x1, y0 <= y < y1."""
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, letter)

    def frame(self, x0, y0, x1, y1, letter):
        """Draws the one-pixel border of the rectangle x0 <= x < x1, y0 <= y < y1."""
        self.rect(x0, y0, x1, y0 + 1, letter)
        self.rect(x0, y1 - 1, x1, y1, letter)
        self.rect(x0, y0, x0 + 1, y1, letter)
        self.rect(x1 - 1, y0, x1, y1, letter)

    def line(self, x0, y0, x1, y1, letter):
        """Draws a one-pixel line from (x0, y0) to (x1, y1), both ends included."""
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        error = dx + dy
        while True:
            self.put(x0, y0, letter)
            if x0 == x1 and y0 == y1:
                return
            doubled = 2 * error
            if doubled >= dy:
                error += dy
                x0 += sx
            if doubled <= dx:
                error += dx
                y0 += sy

    def polygon(self, points, fill, outline=None):
        """Fills the pixels whose centres lie inside the polygon; with an outline letter,
        the filled pixels that touch an unfilled one (sideways) get that letter."""
        inside = set()
        for y in range(self.height):
            cy = y + 0.5
            crossings = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= cy < by) or (by <= cy < ay):
                    crossings.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            crossings.sort()
            for left, right in zip(crossings[0::2], crossings[1::2]):
                for x in range(self.width):
                    if left <= x + 0.5 < right:
                        inside.add((x, y))
        self._fill_region(inside, fill, outline)

    def disc(self, cx, cy, radius, fill, outline=None):
        """Fills the pixels whose centres lie within radius of (cx, cy)."""
        inside = set()
        for y in range(self.height):
            for x in range(self.width):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                    inside.add((x, y))
        self._fill_region(inside, fill, outline)

    def _fill_region(self, inside, fill, outline):
        for (x, y) in inside:
            edge = any((x + dx, y + dy) not in inside
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            self.put(x, y, outline if (edge and outline) else fill)

    def stamp(self, art, left, top):
        """Copies a picture given as rows of letters; "." in the art leaves the pixel."""
        for y, row in enumerate(rows_of(art)):
            for x, letter in enumerate(row):
                if letter != CLEAR:
                    self.put(left + x, top + y, letter)

    def text(self, font, text, left, top, letter):
        """Writes text in one of the pixel fonts below, the top of its capitals at top."""
        x = left
        for c in text:
            glyph = font[c]
            for y, row in enumerate(glyph):
                for dx, mark in enumerate(row):
                    if mark == "#":
                        self.put(x + dx, top + y, letter)
            x += len(glyph[0]) + 1


def rows_of(art):
    """Returns the rows of an art text, stripped of indentation."""
    return [line.strip() for line in art.strip().splitlines()]


def from_art(art):
    """Returns a canvas holding exactly the given art."""
    rows = rows_of(art)
    assert all(len(row) == len(rows[0]) for row in rows), "art rows differ in length"
    canvas = Canvas(len(rows[0]), len(rows))
    canvas.stamp(art, 0, 0)
    return canvas


def rotate_counterclockwise(canvas):
    """Returns the canvas turned a quarter turn counterclockwise."""
    turned = Canvas(canvas.height, canvas.width)
    for y in range(canvas.height):
        for x in range(canvas.width):
            turned.put(y, canvas.width - 1 - x, canvas.pixels[y][x])
    return turned


# A 3 x 5 font for the labels inside icons; "#" is ink.
TINY = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["##.", "..#", ".#.", "#..", "###"],
    "E": ["###", "#..", "##.", "#..", "###"],
    "N": ["#..#", "##.#", "#.##", "#..#", "#..#"],
    "X": ["#.#", "#.#", ".#.", "#.#", "#.#"],
}

# A 7-row font for the subtitle of the splash picture (capitals 7 rows, x-height 5).
SMALL = {
    " ": ["..", "..", "..", "..", "..", "..", "..", ".."],
    "N": ["#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#", "....."],
    "E": ["####", "#...", "#...", "###.", "#...", "#...", "####", "...."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#", "....."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###.", "....."],
    "S": [".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###.", "....."],
    "a": ["....", "....", ".##.", "...#", ".###", "#..#", ".###", "...."],
    "d": ["...#", "...#", ".###", "#..#", "#..#", "#..#", ".###", "...."],
    "e": ["....", "....", ".##.", "#..#", "####", "#...", ".###", "...."],
    "i": ["#", ".", "#", "#", "#", "#", "#", "."],
    "m": [".....", ".....", "####.", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "....."],
    "o": ["....", "....", ".##.", "#..#", "#..#", "#..#", ".##.", "...."],
    "r": ["...", "...", "#.#", "##.", "#..", "#..", "#..", "..."],
    "t": [".#.", ".#.", "###", ".#.", ".#.", ".#.", "..#", "..."],
    "x": ["...", "...", "#.#", "#.#", ".#.", "#.#", "#.#", "..."],
}


def text_width(font, text):
    """Returns the width in pixels of text in a pixel font."""
    return sum(len(font[c][0]) for c in text) + len(text) - 1


# ---------------------------------------------------------------------------------------
# File writers
# ---------------------------------------------------------------------------------------


def write_bmp16(path, canvas):
    """Writes a canvas as a 16-colour BMP in the classic palette."""
    indices = [[INDEX[letter] for letter in row] for row in canvas.pixels]
    write_bmp(path, indices, CLASSIC_COLOURS, 4)


def icon_image(canvas):
    """Returns the DIB of one icon image: 16-colour pixels, then the AND mask."""
    size = canvas.width
    colours = [[0 if letter == CLEAR else INDEX[letter] for letter in row]
               for row in canvas.pixels]
    mask = [[1 if letter == CLEAR else 0 for letter in row] for row in canvas.pixels]
    pixels = pack_rows(colours, 4)
    mask_bits = pack_rows(mask, 1)
    info = info_header(size, size * 2, 4, len(pixels) + len(mask_bits), 0)
    return info + classic_palette() + pixels + mask_bits


def write_ico(path, canvases):
    """Writes an icon file holding one 16-colour image per canvas (32 x 32 first)."""
    write_ico_file(path, [(canvas.width, canvas.height, 16, 4, icon_image(canvas))
                          for canvas in canvases])


def write_cur(path, canvas, hot_x, hot_y):
    """Writes a monochrome cursor: "K" black, "W" white, "." transparent, "I" inverted."""
    xor = [[1 if letter in "WI" else 0 for letter in row] for row in canvas.pixels]
    mask = [[1 if letter in ".I" else 0 for letter in row] for row in canvas.pixels]
    pixels = pack_rows(xor, 1)
    mask_bits = pack_rows(mask, 1)
    info = info_header(canvas.width, canvas.height * 2, 1, len(pixels) + len(mask_bits), 0)
    image = info + struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0) + pixels + mask_bits
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", canvas.width, canvas.height, 2, 0, hot_x, hot_y,
                        len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(header + entry + image)


# ---------------------------------------------------------------------------------------
# Tool-button bitmaps (26 x 26; the picture is 20 x 20 at (3, 3))
# ---------------------------------------------------------------------------------------

TOOL_SIZE = 26
TOOL_INSET = 3

PADLOCK = """
    ......KKKKKKKK......
    .....KSWWWWWWSK.....
    ....KSWKKKKKKWSK....
    ....KWK......KWK....
    ....KWK......KWK....
    ....KWK......KWK....
    ....KSK......KSK....
    ....KSK......KSK....
    ..KKKKKKKKKKKKKKKK..
    ..KWWWWWWWWWWWWWOK..
    ..KWYYYYYYYYYYYYOK..
    ..KWYYYYYKKYYYYYOK..
    ..KWYYYYKKKKYYYYOK..
    ..KWYYYYKKKKYYYYOK..
    ..KWYYYYYKKYYYYYOK..
    ..KWYYYYYKKYYYYYOK..
    ..KWYYYYYKKYYYYYOK..
    ..KWYYYYYYYYYYYYOK..
    ..KOOOOOOOOOOOOOOK..
    ..KKKKKKKKKKKKKKKK..
"""

BEETLE = """
    .....K.........K....
    ......K.......K.....
    .......K.KKK.K......
    ........KKKKK.......
    ...K...KTTTTTK...K..
    ....K.KTATTTTTK.K...
    .....KKTATTTTTKK....
    ......KKKKKKKKK.....
    .....KGGGGKGGGGK....
    ....KGLGGGKGLGGGK...
    ..KKKGLGGGKGLGGGKKK.
    .K..KGLGGGKGLGGGK..K
    ....KGLGGGKGLGGGK...
    ....KGLGGGKGLGGGK...
    ....KGGGGGKGGGGGK...
    ...KKGGGGGKGGGGGKK..
    ..K..KGGGGKGGGGK..K.
    .K....KGGGKGGGK....K
    .......KKKKKKK......
    ....................
"""

TICKED_LIST = """
    KKKKKKKKKKKKKKK.....
    KWWWWWWWWWWWWWK.....
    KWWWWWGWWWWWWWK.....
    KWWWWGGWWWWWWWK.....
    KWGWGGWWKKKKKWK.....
    KWGGGWWWWWWWWWK.....
    KWWGWWWWWWWWWWK..KK.
    KWWWWWWWWWWWWWK.KRRK
    KWWWWWGWWWWWWWKKRRK.
    KWWWWGGWWWWWWWKKKK..
    KWGWGGWWKKKKKKYYK...
    KWGGGWWWWWWWKYYK....
    KWWGWWWWWWWWKYYK....
    KWWWWWWWWWWKYYKK....
    KWWWWWGWWWKYYKWK....
    KWWWWGGWWKYYKWWK....
    KWGWGGWWKWWKKWWK....
    KWGGGWWWKWKKWWWK....
    KWWGWWWWKKWWWWWK....
    KKKKKKKKKKKKKKKK....
"""

PAGE_W = """
    ...KKKKKKKKKK.......
    ...KWWWWWWWWKK......
    ...KWWWWWWWWKWK.....
    ...KWWWWWWWWKWWK....
    ...KWWWWWWWWKKKKK...
    ...KWWWWWWWWWWWWK...
    ...KWNNWWWWWWNNWK...
    ...KWNNWWWWWWNNWK...
    ...KWNNWWNNWWNNWK...
    ...KWNNWWNNWWNNWK...
    ...KWNNWNNNNWNNWK...
    ...KWNNNNWWNNNNWK...
    ...KWNNNWWWWNNNWK...
    ...KWNNWWWWWWNNWK...
    ...KWWWWWWWWWWWWK...
    ...KWSSSSSSSSSWWK...
    ...KWWWWWWWWWWWWK...
    ...KWSSSSSSSWWWWK...
    ...KWWWWWWWWWWWWK...
    ...KKKKKKKKKKKKKK...
"""

PAGE_H = """
    ...KKKKKKKKKK.......
    ...KWWWWWWWWKK......
    ...KWWWWWWWWKWK.....
    ...KWWWWWWWWKWWK....
    ...KWWWWWWWWKKKKK...
    ...KWWWWWWWWWWWWK...
    ...KWWRRWWWWRRWWK...
    ...KWWRRWWWWRRWWK...
    ...KWWRRWWWWRRWWK...
    ...KWWRRRRRRRRWWK...
    ...KWWRRRRRRRRWWK...
    ...KWWRRWWWWRRWWK...
    ...KWWRRWWWWRRWWK...
    ...KWWRRWWWWRRWWK...
    ...KWWWWWWWWWWWWK...
    ...KWSSSSSSSSSWWK...
    ...KWWWWWWWWWWWWK...
    ...KWSSSSSSSWWWWK...
    ...KWWWWWWWWWWWWK...
    ...KKKKKKKKKKKKKK...
"""

NOTE = """
    ........KK..........
    .......KRRK.........
    .......KRRK.........
    ..KKKKKKKKKKKKKKKK..
    ..KYYYYYYSYYYYYYYK..
    ..KYYYYYYYYYYYYYYK..
    ..KOOOOOOOOOOOOOOK..
    ..KWWWWWWWWWWWWWWK..
    ..KWNNNNNNNNNNNWWK..
    ..KWWWWWWWWWWWWWWK..
    ..KWNNNNNNNNNNWWWK..
    ..KWWWWWWWWWWWWWWK..
    ..KWNNNNNNNNNNNWWK..
    ..KWWWWWWWWWWWWWWK..
    ..KWNNNNNNNWWWKKKK..
    ..KWWWWWWWWWWWKWSK..
    ..KWWWWWWWWWWWKSK...
    ..KWWWWWWWWWWWKK....
    ..KKKKKKKKKKKKK.....
    ....................
"""

PRINTER = """
    ....................
    .....KKKKKKKKKK.....
    .....KWWWWWWWWK.....
    .....KWSSSSSSWK.....
    .....KWWWWWWWWK.....
    .....KWSSSSWWWK.....
    ...KKKKKKKKKKKKKK...
    ..KWWWWWWWWWWWWWSK..
    .KWWWWWWWWWWWWWWSSK.
    KKKKKKKKKKKKKKKKKKSK
    KWWWWWWWWWWWWWWWWKSK
    KW.............LLKSK
    KW...............KSK
    KW...............KK.
    KSSSSSSSSSSSSSSSSK..
    KKKKKWWWWWWWWWWKKK..
    ....KWSSSSSSSSWK....
    ....KWWWWWWWWWWK....
    ....KKKKKKKKKKKK....
    ....................
"""

AUTOTAB_DOWN = """
    ....................
    .......NNNNNN.......
    .......NBBBBN.......
    .......NBBBBN.......
    .......NBBBBN.......
    .......NBBBBN.......
    .......NBBBBN.......
    .......NBBBBN.......
    ...NNNNNBBBBNNNNN...
    ....NBBBBBBBBBBN....
    .....NBBBBBBBBN.....
    ......NBBBBBBN......
    .......NBBBBN.......
    ........NBBN........
    .........NN.........
    ....................
    ..KKKKKKKKKKKKKKKK..
    ..KKKKKKKKKKKKKKKK..
    ....................
    ....................
"""


def red_triangle():
    """An upright red triangle with a maroon edge and a light left side."""
    canvas = Canvas(20, 20)
    canvas.polygon([(10, 0.5), (19.6, 19), (0.4, 19)], "R", "M")
    return canvas


def torch():
    """A red torch lying on its side, its beam shining to the right."""
    canvas = Canvas(20, 20)
    canvas.polygon([(14, 6), (20, 1), (20, 19), (14, 14)], "Y")
    for y in (3, 10, 17):
        canvas.line(15, 10 + (y - 10) // 3, 19, y, "W")
    canvas.rect(0, 7, 10, 13, "R")
    canvas.frame(0, 7, 10, 13, "K")
    canvas.rect(1, 8, 9, 9, "W")
    canvas.rect(1, 11, 9, 12, "M")
    canvas.rect(3, 6, 7, 7, "K")
    canvas.polygon([(9, 7), (14, 4), (14, 16), (9, 13)], "S", "K")
    canvas.line(10, 7, 13, 5, "W")
    canvas.rect(13, 5, 14, 15, "Y")
    canvas.rect(14, 4, 15, 16, "K")
    return canvas


def tool_button(picture):
    """A 26 x 26 grey button face with the 20 x 20 picture at (3, 3)."""
    button = Canvas(TOOL_SIZE, TOOL_SIZE)
    for y, row in enumerate(picture.pixels):
        for x, letter in enumerate(row):
            if letter != CLEAR:
                button.put(TOOL_INSET + x, TOOL_INSET + y, letter)
    return button


def tool_bitmaps():
    """Returns (file name, canvas) for the tool-button bitmaps of the matrix view and grid."""
    down = from_art(AUTOTAB_DOWN)
    right = rotate_counterclockwise(down)
    return [
        ("tool-lock.bmp", tool_button(from_art(PADLOCK))),
        ("tool-manage-taxa.bmp", tool_button(from_art(BEETLE))),
        ("tool-manage-chars.bmp", tool_button(from_art(TICKED_LIST))),
        ("tool-char-report.bmp", tool_button(from_art(PAGE_W))),
        ("tool-html.bmp", tool_button(from_art(PAGE_H))),
        ("tool-delta.bmp", tool_button(red_triangle())),
        ("tool-goto-taxon.bmp", tool_button(torch())),
        ("tool-attribute.bmp", tool_button(from_art(NOTE))),
        ("tool-print.bmp", tool_button(from_art(PRINTER))),
        ("grid-autotab-down.bmp", tool_button(down)),
        ("grid-autotab-right.bmp", tool_button(right)),
    ]


def hatch():
    """The 8 x 8 pattern of a pressed toggle button: white and grey checks."""
    canvas = Canvas(8, 8)
    for y in range(8):
        for x in range(8):
            canvas.put(x, y, "W" if (x + y) % 2 == 0 else ".")
    return canvas


# ---------------------------------------------------------------------------------------
# Dialog icons (32 x 32 and 16 x 16)
# ---------------------------------------------------------------------------------------


def page(canvas, x0, y0, x1, y1, fold):
    """Draws a white page with a black edge and its top right corner folded down."""
    canvas.polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)], "W", "K")
    for i in range(fold):
        canvas.put(x1 - fold - 1 + i, y0 + 1 + i, "K")
        for x in range(x1 - fold, x1 - fold + i):
            canvas.put(x, y0 + 1 + i, "E")
    canvas.rect(x1 - fold - 1, y0 + fold, x1, y0 + fold + 1, "K")


WARNING_16 = """
    .......KK.......
    ......KYYK......
    ......KYYK......
    .....KYYYYK.....
    .....KYKKYK.....
    ....KYYKKYYK....
    ....KYYKKYYK....
    ...KYYYKKYYYK...
    ...KYYYKKYYYK...
    ..KYYYYYYYYYYK..
    ..KYYYYKKYYYYK..
    .KYYYYYKKYYYYYK.
    .KYYYYYYYYYYYYK.
    KYYYYYYYYYYYYYYK
    KKKKKKKKKKKKKKKK
    ................
"""


def warning_icon(size):
    """A yellow warning triangle with a black exclamation mark. Returns a size x size
    canvas (32 or 16)."""
    if size == 16:
        return from_art(WARNING_16)
    canvas = Canvas(size, size)
    canvas.polygon([(16, 1), (31.5, 29), (0.5, 29)], "Y", "K")
    canvas.rect(1, 29, 31, 30, "S")
    canvas.polygon([(14, 10), (18, 10), (17.5, 21), (14.5, 21)], "K")
    canvas.rect(14, 23, 18, 27, "K")
    return canvas


def arrow_icon(size):
    """A green arrow pointing right, lit from the top left. Returns a size x size canvas
    (32 or 16)."""
    canvas = Canvas(size, size)
    if size == 32:
        canvas.polygon([(2, 11), (16, 11), (16, 4), (29.5, 16), (16, 28), (16, 21), (2, 21)],
                       "L", "K")
        canvas.line(3, 12, 16, 12, "W")
        canvas.line(17, 7, 17, 11, "W")
        canvas.rect(3, 20, 17, 21, "G")
        for i in range(8):
            canvas.put(27 - i, 17 + i, "G")
    else:
        canvas.polygon([(1, 5), (8, 5), (8, 1.5), (15, 8), (8, 14.5), (8, 11), (1, 11)],
                       "L", "K")
        canvas.rect(2, 10, 9, 11, "G")
    return canvas


def delta_icon(size):
    """A page holding a red triangle, the DELTA sign. Returns a size x size canvas (32 or 16)."""
    canvas = Canvas(size, size)
    if size == 32:
        page(canvas, 4, 1, 28, 31, 7)
        canvas.polygon([(16, 9), (24.5, 26), (7.5, 26)], "R", "M")
    else:
        page(canvas, 2, 0, 14, 16, 4)
        for i, half in enumerate([1, 1, 2, 2, 3, 3, 4, 4]):
            canvas.rect(8 - half, 6 + i, 8 + half, 7 + i, "R")
        canvas.rect(4, 13, 12, 14, "M")
    return canvas


def cell_grid(canvas, x0, y0, columns, rows, cell, pattern):
    """Draws a grid of coloured cells with dark lines; pattern[r][c] is a letter or "."."""
    width, height = columns * (cell + 1) + 1, rows * (cell + 1) + 1
    canvas.rect(x0, y0, x0 + width, y0 + height, "S")
    for r in range(rows):
        for c in range(columns):
            letter = pattern[r][c] if pattern[r][c] != CLEAR else "W"
            left, top = x0 + 1 + c * (cell + 1), y0 + 1 + r * (cell + 1)
            canvas.rect(left, top, left + cell, top + cell, letter)


def nexus_icon(size):
    """A page headed "NEX" over a small matrix of coloured cells. Returns a size x size
    canvas (32 or 16)."""
    canvas = Canvas(size, size)
    if size == 32:
        page(canvas, 4, 1, 28, 31, 7)
        canvas.text(TINY, "NEX", 7, 5, "N")
        cell_grid(canvas, 7, 14, 4, 4, 3, ["G.B.", ".R.G", "B.Y.", ".G.R"])
    else:
        page(canvas, 2, 0, 14, 16, 4)
        cell_grid(canvas, 4, 6, 3, 3, 2, ["G.B", ".R.", "B.G"])
    return canvas


def app_icon(size):
    """A program window: navy caption, menu bar and some content. Returns a size x size
    canvas (32 or 16)."""
    canvas = Canvas(size, size)
    if size == 32:
        canvas.rect(1, 4, 31, 28, "W")
        canvas.frame(1, 4, 31, 28, "K")
        canvas.rect(2, 5, 30, 10, "N")
        canvas.rect(25, 6, 29, 9, "E")
        canvas.frame(25, 6, 29, 9, "K")
        canvas.rect(2, 10, 30, 11, "K")
        canvas.rect(2, 11, 30, 14, "E")
        for x in (4, 10, 16):
            canvas.rect(x, 12, x + 4, 13, "S")
        canvas.rect(2, 14, 30, 15, "S")
        canvas.rect(4, 17, 13, 25, "B")
        canvas.frame(4, 17, 13, 25, "N")
        canvas.disc(21, 21, 4.2, "R", "M")
        canvas.rect(2, 27, 30, 28, "S")
    else:
        canvas.rect(0, 2, 16, 15, "W")
        canvas.frame(0, 2, 16, 15, "K")
        canvas.rect(1, 3, 15, 6, "N")
        canvas.rect(12, 4, 14, 5, "W")
        canvas.rect(1, 6, 15, 7, "K")
        canvas.rect(3, 9, 7, 13, "B")
        canvas.disc(10.5, 11, 2.2, "R", "M")
    return canvas


NODE_RADIUS = 5.6


def state_node(canvas, cx, cy, radius, colour, digit):
    """Draws a round state node with a black edge and, when given, its digit in white."""
    canvas.disc(cx, cy, radius, colour, "K")
    if digit is not None:
        canvas.text(TINY, digit, int(cx) - 1, int(cy) - 2, "W")


def thick_line(canvas, x0, y0, x1, y1, letter):
    """Draws a two-pixel line: the one-pixel line and a copy beside it."""
    canvas.line(x0, y0, x1, y1, letter)
    if abs(x1 - x0) >= abs(y1 - y0):
        canvas.line(x0, y0 + 1, x1, y1 + 1, letter)
    else:
        canvas.line(x0 + 1, y0, x1 + 1, y1, letter)


UNORDERED_16 = """
    ......KKKK......
    .....KRRRRK.....
    .....KRRRRK.....
    .....KRRRRK.....
    .....KRRRRK.....
    ......KKKK......
    .....K....K.....
    ....K......K....
    ....K......K....
    ...K........K...
    .KKKK......KKKK.
    KGGGGK....KBBBBK
    KGGGGKKKKKKBBBBK
    KGGGGK....KBBBBK
    KGGGGK....KBBBBK
    .KKKK......KKKK.
"""

ORDERED_16 = """
    ................
    ...........KKKK.
    ..........KBBBBK
    ..........KBBBBK
    ..........KBBBBK
    .......KKKKBBBBK
    ......KKKKKKKKK.
    .....KGGGGK.....
    .....KGGGGK.....
    .....KGGGGK.....
    .KKKKKGGGGK.....
    KRRRRKKKKK......
    KRRRRK..........
    KRRRRK..........
    KRRRRK..........
    .KKKK...........
"""


def unordered_icon(size):
    """Three states, each linked to each other one. Returns a size x size canvas (32 or 16)."""
    if size == 16:
        return from_art(UNORDERED_16)
    canvas = Canvas(size, size)
    thick_line(canvas, 15, 7, 5, 24, "K")
    thick_line(canvas, 16, 7, 26, 24, "K")
    thick_line(canvas, 6, 24, 26, 24, "K")
    state_node(canvas, 16, 7, NODE_RADIUS, "R", "0")
    state_node(canvas, 6, 25, NODE_RADIUS, "G", "1")
    state_node(canvas, 26, 25, NODE_RADIUS, "B", "2")
    return canvas


def ordered_icon(size):
    """Three states in a chain: 0 to 1 to 2. Returns a size x size canvas (32 or 16)."""
    if size == 16:
        return from_art(ORDERED_16)
    canvas = Canvas(size, size)
    thick_line(canvas, 6, 25, 26, 6, "K")
    state_node(canvas, 6.5, 25.5, NODE_RADIUS, "R", "0")
    state_node(canvas, 16, 16, NODE_RADIUS, "G", "1")
    state_node(canvas, 25.5, 6.5, NODE_RADIUS, "B", "2")
    return canvas


NOTES_32 = """
    ................................
    ................................
    .....K..K..K..K..K..K...........
    ....KWK.KWKKWKKWKKWKKWK.........
    ...KKSKKKSKKSKKSKKSKKSKKK.......
    ...KYYSYYYSYYSYYSYYSYYSYK.......
    ...KYYKYYYKYYKYYKYYKYYKYK....KK.
    ...KYYYYYYYYYYYYYYYYYYYYK...KRRK
    ...KYYYYYYYYYYYYYYYYYYYYK..KRRRK
    ...KYNNNNNNNNNNNNNNNNNYYK.KWKRK.
    ...KYYYYYYYYYYYYYYYYYYYYKKWWKK..
    ...KYNNNNNNNNNNNNNNNYYYYKYYWK...
    ...KYYYYYYYYYYYYYYYYYYYKYYKK....
    ...KYNNNNNNNNNNNNNNNNYYKYYK.....
    ...KYYYYYYYYYYYYYYYYYYKYYKK.....
    ...KYNNNNNNNNNNNNNNYYKYYKYK.....
    ...KYYYYYYYYYYYYYYYYKYYKYYK.....
    ...KYNNNNNNNNNNNNNNKYYKYYYK.....
    ...KYYYYYYYYYYYYYYKYYKYYYYK.....
    ...KYNNNNNNNNNNNNKYYKNYYYYK.....
    ...KYYYYYYYYYYYYKWWKYYYYYYK.....
    ...KYNNNNNNNNNNNKWKKNYYYYYK.....
    ...KYYYYYYYYYYYYKKYYYYYYYYK.....
    ...KYNNNNNNNNNNNNNNNNNYYYYK.....
    ...KYYYYYYYYYYYYYYYYYYYYYYK.....
    ...KYNNNNNNNNNNNNYYYYYYYYYK.....
    ...KYYYYYYYYYYYYYYYYYYYYYYK.....
    ...KYYYYYYYYYYYYYYYYYYYYYYK.....
    ...KOOOOOOOOOOOOOOOOOOOOOOK.....
    ...KKKKKKKKKKKKKKKKKKKKKKKK.....
    ................................
    ................................
"""

NOTES_16 = """
    ................
    ..K.K.K.K.K.....
    .KSKSKSKSKSK..KK
    .KYYYYYYYYYK.KRK
    .KYNNNNNNNYKKRK.
    .KYYYYYYYYYKYK..
    .KYNNNNNNYKYK...
    .KYYYYYYYKYK....
    .KYNNNNNKYK.....
    .KYYYYYYKWK.....
    .KYNNNNNKKYK....
    .KYYYYYYYYYK....
    .KYNNNNNYYYK....
    .KOOOOOOOOOK....
    .KKKKKKKKKKK....
    ................
"""


def notes_icon(size):
    """A ruled yellow note pad with a pencil. Returns a size x size canvas (32 or 16)."""
    return from_art(NOTES_32 if size == 32 else NOTES_16)


def picture_icon(size):
    """A landscape in a gilt frame. Returns a size x size canvas (32 or 16)."""
    canvas = Canvas(size, size)
    if size == 32:
        canvas.rect(1, 4, 31, 28, "O")
        canvas.frame(1, 4, 31, 28, "K")
        canvas.rect(2, 5, 30, 6, "Y")
        canvas.rect(2, 5, 3, 27, "Y")
        canvas.rect(4, 7, 28, 25, "A")
        canvas.frame(4, 7, 28, 25, "K")
        canvas.disc(22, 12, 3.2, "Y")
        canvas.rect(9, 10, 14, 11, "W")
        canvas.rect(7, 11, 16, 13, "W")
        canvas.polygon([(5, 24), (5, 19), (10, 14), (16, 20), (19, 17), (27, 23), (27, 24)],
                       "G")
        canvas.polygon([(5, 24), (5, 22), (12, 19), (20, 21), (27, 20), (27, 24)], "L")
    else:
        canvas.rect(0, 2, 16, 14, "O")
        canvas.frame(0, 2, 16, 14, "K")
        canvas.rect(2, 4, 14, 12, "A")
        canvas.frame(2, 4, 14, 12, "K")
        canvas.disc(11, 6.5, 1.6, "Y")
        canvas.polygon([(3, 11), (3, 9), (6, 6.5), (9, 9), (13, 8), (13, 11)], "G")
    return canvas


def paup_icon(size):
    """A tree of four taxa, the root at the bottom. Returns a size x size canvas (32 or 16)."""
    canvas = Canvas(size, size)
    if size == 32:
        # (((D, C), B), A): each tip at the top, the root at the bottom.
        tips = [(4, "R"), (12, "G"), (20, "B"), (28, "Y")]
        canvas.rect(19, 11, 29, 13, "K")     # D and C join
        canvas.rect(19, 6, 21, 13, "K")
        canvas.rect(27, 6, 29, 13, "K")
        canvas.rect(11, 18, 25, 20, "K")     # B joins them
        canvas.rect(11, 6, 13, 20, "K")
        canvas.rect(23, 12, 25, 20, "K")
        canvas.rect(3, 24, 19, 26, "K")      # A joins the rest
        canvas.rect(3, 6, 5, 26, "K")
        canvas.rect(17, 19, 19, 26, "K")
        canvas.rect(10, 25, 12, 31, "K")     # the root
        for x, colour in tips:
            canvas.disc(x + 0.5, 4, 3.2, colour, "K")
    else:
        canvas.rect(10, 5, 15, 6, "K")
        canvas.rect(10, 3, 11, 6, "K")
        canvas.rect(14, 3, 15, 6, "K")
        canvas.rect(6, 9, 13, 10, "K")
        canvas.rect(6, 3, 7, 10, "K")
        canvas.rect(12, 6, 13, 10, "K")
        canvas.rect(2, 12, 10, 13, "K")
        canvas.rect(2, 3, 3, 13, "K")
        canvas.rect(9, 10, 10, 13, "K")
        canvas.rect(5, 13, 6, 16, "K")
        for x, colour in [(2, "R"), (6, "G"), (10, "B"), (14, "Y")]:
            canvas.rect(x - 1, 0, x + 2, 3, colour)
            canvas.frame(x - 1, 0, x + 2, 3, "K")
    return canvas


def list_icon(size):
    """A page with a bulleted list. Returns a size x size canvas (32 or 16)."""
    canvas = Canvas(size, size)
    if size == 32:
        page(canvas, 4, 1, 28, 31, 7)
        for i, length in enumerate([11, 14, 9, 13, 12]):
            y = 10 + i * 4
            canvas.rect(7, y, 10, y + 3, "R" if i % 2 == 0 else "B")
            canvas.rect(12, y + 1, 12 + length, y + 2, "K")
    else:
        page(canvas, 2, 0, 14, 16, 4)
        for i, length in enumerate([6, 7, 5]):
            y = 5 + i * 3
            canvas.rect(4, y, 6, y + 2, "R" if i % 2 == 0 else "B")
            canvas.rect(7, y, 7 + length - 2, y + 1, "K")
    return canvas


def log_icon(size):
    """A page of log lines, one marked in red as an error; the large one has a pencil
    writing on it. Returns a size x size canvas (32 or 16)."""
    canvas = Canvas(size, size)
    if size == 32:
        page(canvas, 3, 1, 25, 31, 6)
        for i, length in enumerate([14, 10, 12, 15, 8]):
            y = 9 + i * 4
            colour = "R" if i == 2 else ("N" if i == 0 else "K")
            canvas.rect(6, y, 6 + length, y + 2, colour)
        canvas.polygon([(29, 14), (31, 16), (20, 27), (18, 25)], "Y", "K")
        canvas.polygon([(18, 25), (20, 27), (16.5, 28.5)], "E", "K")
        canvas.put(16, 28, "K")
    else:
        page(canvas, 2, 0, 14, 16, 4)
        for i, length in enumerate([8, 7, 6]):
            y = 6 + i * 3
            canvas.rect(4, y, 4 + length, y + 1, "R" if i == 1 else ("N" if i == 0 else "K"))
    return canvas


def para_icon(size):
    """A page with a paragraph of text, its first line indented. Returns a size x size
    canvas (32 or 16)."""
    canvas = Canvas(size, size)
    if size == 32:
        page(canvas, 4, 1, 28, 31, 7)
        for i in range(9):
            y = 9 + i * 2
            left = 10 if i == 0 else 7
            right = 17 if i == 8 else 25
            if i == 0:
                right = 20
            canvas.rect(left, y, right, y + 1, "K")
    else:
        page(canvas, 2, 0, 14, 16, 4)
        for i in range(5):
            y = 5 + i * 2
            left = 6 if i == 0 else 4
            right = 9 if i == 4 else 12
            if i == 0:
                right = 10
            canvas.rect(left, y, right, y + 1, "K")
    return canvas


def icons():
    """Returns (file name, [32 x 32 canvas, 16 x 16 canvas]) for every dialog icon."""
    makers = [
        ("delta.ico", delta_icon), ("arrow.ico", arrow_icon), ("nexus.ico", nexus_icon),
        ("app.ico", app_icon), ("unordered.ico", unordered_icon),
        ("ordered.ico", ordered_icon), ("notes.ico", notes_icon),
        ("picture.ico", picture_icon), ("paup.ico", paup_icon), ("list.ico", list_icon),
        ("para.ico", para_icon), ("warning.ico", warning_icon), ("log.ico", log_icon),
    ]
    return [(name, [make(32), make(16)]) for name, make in makers]


# ---------------------------------------------------------------------------------------
# Cursors (32 x 32, monochrome)
# ---------------------------------------------------------------------------------------

HAND = """
    ......KK........................
    .....KWWK.......................
    .....KWWK.......................
    .....KWWK.......................
    .....KWWK.......................
    .....KWWKKK.....................
    .....KWWKWWKKK..................
    .....KWWKWWKWWKK................
    .....KWWKWWKWWKWK...............
    .KKK.KWWWWWWWWKWWK..............
    .KWWKKWWWWWWWWWWWK..............
    .KWWWKWWWWWWWWWWWK..............
    ..KWWWWWWWWWWWWWWK..............
    ..KWWWWWWWWWWWWWWK..............
    ...KWWWWWWWWWWWWWK..............
    ...KWWWWWWWWWWWWK...............
    ....KWWWWWWWWWWWK...............
    ....KWWWWWWWWWWK................
    .....KWWWWWWWWWK................
    .....KWWWWWWWWWK................
    .....KKKKKKKKKKK................
    ................................
    ................................
    ................................
    ................................
    ................................
    ................................
    ................................
    ................................
    ................................
    ................................
    ................................
"""


def thick_cross():
    """A white cross with a black edge, arms five pixels wide, its middle at (15, 15)."""
    canvas = Canvas(32, 32)
    canvas.rect(13, 4, 18, 27, "K")
    canvas.rect(4, 13, 27, 18, "K")
    canvas.rect(14, 5, 17, 26, "W")
    canvas.rect(5, 14, 26, 17, "W")
    return canvas


def cursors():
    """Returns (file name, canvas, hot spot x, hot spot y) for each cursor."""
    return [("hand.cur", from_art(HAND), 6, 0), ("cross.cur", thick_cross(), 15, 15)]


# ---------------------------------------------------------------------------------------
# The splash picture (263 x 121, 256 colours)
# ---------------------------------------------------------------------------------------

SPLASH_WIDTH, SPLASH_HEIGHT = 263, 121
WHITE = (255, 255, 255)
TITLE_INK = (18, 44, 112)
SUBTITLE_INK = (70, 70, 80)
RULE = (120, 140, 190)
SPLASH_CELL_COLOURS = {"G": (40, 150, 60), "B": (40, 80, 200), "O": (230, 140, 30),
                       "W": (255, 255, 255)}
GRID_LINE = (150, 150, 170)
GRID_FRAME = (40, 40, 60)


def stroke_coverage(px, py, strokes):
    """True when the point lies on one of the strokes of a vector glyph."""
    for stroke in strokes:
        kind = stroke[0]
        if kind == "seg":
            _, (ax, ay), (bx, by), half = stroke
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy
            t = ((px - ax) * dx + (py - ay) * dy) / length2
            if 0 <= t <= 1:
                qx, qy = ax + t * dx, ay + t * dy
                if (px - qx) ** 2 + (py - qy) ** 2 <= half * half:
                    return True
        elif kind == "ring":
            _, (cx, cy), radius, half = stroke
            if abs(math.hypot(px - cx, py - cy) - radius) <= half:
                return True
        elif kind == "dot":
            _, (cx, cy), radius = stroke
            if math.hypot(px - cx, py - cy) <= radius:
                return True
    return False


def title_glyphs(stroke):
    """The glyphs of the title "Tavik" in a geometric sans, as (advance, strokes) with y
    measured upwards from the baseline and x from the glyph's left side."""
    h = stroke / 2
    cap, xh = 36, 25
    return [
        (26, [("seg", (0, cap - h), (26, cap - h), h), ("seg", (13, cap), (13, 0), h)]),
        (24, [("ring", (11.5, xh / 2), xh / 2 - h, h),
              ("seg", (23 - h, xh), (23 - h, 0), h)]),
        (24, [("seg", (0.5, xh), (12, -stroke), h), ("seg", (23.5, xh), (12, -stroke), h)]),
        (stroke, [("seg", (h, xh), (h, 0), h), ("dot", (h, cap - h), h + 0.5)]),
        (21, [("seg", (h, cap), (h, 0), h), ("seg", (stroke - 1, 8), (20, xh + 1), h),
              ("seg", (9, 13), (21, -2), h)]),
    ]


def draw_title(pixels, left, baseline):
    """Writes "Tavik" with anti-aliased edges (4 x 4 samples a pixel) into pixels."""
    stroke = 6.0
    glyphs = title_glyphs(stroke)
    x = left
    gap = 4
    samples = 4
    for advance, strokes in glyphs:
        for py in range(baseline - 40, baseline + 1):
            for px in range(int(x) - 2, int(x + advance) + 3):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        gx = px + (sx + 0.5) / samples - x
                        gy = baseline - (py + (sy + 0.5) / samples)
                        if gy >= 0 and stroke_coverage(gx, gy, strokes):
                            hits += 1
                if hits:
                    level = round(hits * 16 / (samples * samples)) / 16
                    old = pixels[py][px]
                    pixels[py][px] = tuple(round(o + (i - o) * level)
                                           for o, i in zip(old, TITLE_INK))
        x += advance + gap
    return x - gap


def title_width():
    """Returns the width in pixels of the title as draw_title writes it."""
    glyphs = title_glyphs(6.0)
    return int(sum(advance for advance, _ in glyphs) + 4 * (len(glyphs) - 1))


def fill(pixels, x0, y0, x1, y1, colour):
    """Fills the pixels x0 <= x < x1, y0 <= y < y1 of rows of (r, g, b) with colour."""
    for y in range(y0, y1):
        for x in range(x0, x1):
            pixels[y][x] = colour


def draw_matrix(pixels, x0, y0, cells, cell):
    """The program's emblem: a grid of coloured cells with a dark frame."""
    pattern = ["G.B.", ".O.G", "B.G.", ".B.O"]
    size = cells * (cell + 1) + 1
    fill(pixels, x0, y0, x0 + size, y0 + size, GRID_LINE)
    for r in range(cells):
        for c in range(cells):
            letter = pattern[r][c] if pattern[r][c] != "." else "W"
            left, top = x0 + 1 + c * (cell + 1), y0 + 1 + r * (cell + 1)
            fill(pixels, left, top, left + cell, top + cell, SPLASH_CELL_COLOURS[letter])
    for x in range(x0, x0 + size):
        pixels[y0][x] = pixels[y0 + size - 1][x] = GRID_FRAME
    for y in range(y0, y0 + size):
        pixels[y][x0] = pixels[y][x0 + size - 1] = GRID_FRAME


def draw_small_text(pixels, text, left, top, colour):
    """Writes text in the SMALL font into rows of (r, g, b), its capitals' top at top."""
    x = left
    for c in text:
        glyph = SMALL[c]
        for y, row in enumerate(glyph):
            for dx, mark in enumerate(row):
                if mark == "#":
                    pixels[top + y][x + dx] = colour
        x += len(glyph[0]) + 1


def splash():
    """Returns the splash picture as rows of (r, g, b). The band across its middle stays
    white: the program writes its version line there."""
    pixels = [[WHITE] * SPLASH_WIDTH for _ in range(SPLASH_HEIGHT)]
    emblem_cells, emblem_cell = 4, 8
    emblem = emblem_cells * (emblem_cell + 1) + 1
    gap = 14
    total = emblem + gap + title_width()
    left = (SPLASH_WIDTH - total) // 2
    draw_matrix(pixels, left, 10, emblem_cells, emblem_cell)
    draw_title(pixels, left + emblem + gap, 46)
    # Rules above and below the version band (rows 53 to 67 for a 14-pixel font).
    for x in range(24, SPLASH_WIDTH - 24):
        pixels[50][x] = RULE
        pixels[70][x] = RULE
    subtitle = "NEXUS data matrix editor"
    width = text_width(SMALL, subtitle)
    draw_small_text(pixels, subtitle, (SPLASH_WIDTH - width) // 2, 80, SUBTITLE_INK)
    # A row of cells along the bottom, and a frame round the whole picture.
    strip = "GWBWOWGWBWOWGWBWOWGWBWOWGWBWOWGWBWOWG"
    cell = 6
    strip_width = len(strip) * cell
    x = (SPLASH_WIDTH - strip_width) // 2
    for letter in strip:
        if letter != "W":
            fill(pixels, x, 100, x + cell, 104, SPLASH_CELL_COLOURS[letter])
        x += cell
    for x in range(SPLASH_WIDTH):
        pixels[0][x] = pixels[SPLASH_HEIGHT - 1][x] = GRID_FRAME
    for y in range(SPLASH_HEIGHT):
        pixels[y][0] = pixels[y][SPLASH_WIDTH - 1] = GRID_FRAME
    return pixels


def write_bmp256(path, pixels):
    """Writes rows of (r, g, b) as an 8-bit BMP whose palette holds the colours used, in
    order of first appearance from the top left (at most 256)."""
    palette = []
    index = {}
    for row in pixels:
        for colour in row:
            if colour not in index:
                index[colour] = len(palette)
                palette.append(colour)
    assert len(palette) <= 256, "the splash picture uses more than 256 colours"
    palette += [(0, 0, 0)] * (256 - len(palette))
    indices = [[index[colour] for colour in row] for row in pixels]
    write_bmp(path, indices, palette, 8)


# ---------------------------------------------------------------------------------------


def main():
    """Writes every file into the resources folder given as the argument (or the repo's)."""
    here = os.path.dirname(os.path.abspath(__file__))
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources")
    bitmaps = os.path.join(resources, "bitmaps")
    icon_dir = os.path.join(resources, "icons")
    cursor_dir = os.path.join(resources, "cursors")
    for folder in (bitmaps, icon_dir, cursor_dir):
        os.makedirs(folder, exist_ok=True)
    for name, canvas in tool_bitmaps():
        write_bmp16(os.path.join(bitmaps, name), canvas)
    write_bmp16(os.path.join(bitmaps, "hatch.bmp"), hatch())
    write_bmp256(os.path.join(bitmaps, "splash.bmp"), splash())
    for name, canvases in icons():
        write_ico(os.path.join(icon_dir, name), canvases)
    for name, canvas, hot_x, hot_y in cursors():
        write_cur(os.path.join(cursor_dir, name), canvas, hot_x, hot_y)


if __name__ == "__main__":
    main()
