#!/usr/bin/env python3
"""Draws the program's icons (tavik.ico, view.ico) as 16x16 and 32x32 32-bit images.

tavik.ico: a data matrix, a white sheet with a grid of coloured cells and a dark frame.
view.ico: a document window with a blue caption over a small grid.
Run it from this folder to rebuild the two .ico files.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from bitmap_files import write_ico_file  # noqa: E402


def blank(size):
    return [[(0, 0, 0, 0) for _ in range(size)] for _ in range(size)]


def rect(img, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            if 0 <= x < len(img) and 0 <= y < len(img):
                img[y][x] = colour


def frame(img, x0, y0, x1, y1, colour):
    rect(img, x0, y0, x1, y0 + 1, colour)
    rect(img, x0, y1 - 1, x1, y1, colour)
    rect(img, x0, y0, x0 + 1, y1, colour)
    rect(img, x1 - 1, y0, x1, y1, colour)


WHITE = (255, 255, 255, 255)
DARK = (40, 40, 60, 255)
GRID = (150, 150, 170, 255)
GREEN = (40, 150, 60, 255)
BLUE = (40, 80, 200, 255)
ORANGE = (230, 140, 30, 255)
CAPTION = (10, 36, 106, 255)

# Cells coloured in the matrix pattern (row, column) -> colour, for a 4 x 4 grid.
PATTERN = {(0, 0): GREEN, (0, 2): BLUE, (1, 1): ORANGE, (1, 3): GREEN, (2, 0): BLUE,
           (2, 2): GREEN, (3, 1): BLUE, (3, 3): ORANGE}


def matrix(img, x0, y0, x1, y1, cells=4):
    rect(img, x0, y0, x1, y1, WHITE)
    cw = (x1 - x0) / cells
    ch = (y1 - y0) / cells
    for (r, c), colour in PATTERN.items():
        rect(img, int(x0 + c * cw) + 1, int(y0 + r * ch) + 1, int(x0 + (c + 1) * cw), int(y0 + (r + 1) * ch), colour)
    for i in range(1, cells):
        rect(img, int(x0 + i * cw), y0, int(x0 + i * cw) + 1, y1, GRID)
        rect(img, x0, int(y0 + i * ch), x1, int(y0 + i * ch) + 1, GRID)
    frame(img, x0, y0, x1, y1, DARK)


def program_icon(size):
    img = blank(size)
    m = 1 if size == 16 else 2
    matrix(img, m, m, size - m, size - m)
    return img


def view_icon(size):
    img = blank(size)
    m = 1 if size == 16 else 2
    bar = 4 if size == 16 else 7
    rect(img, m, m, size - m, size - m, WHITE)
    rect(img, m, m, size - m, m + bar, CAPTION)
    matrix(img, m + 2, m + bar + 2, size - m - 2, size - m - 2, 3 if size == 16 else 4)
    frame(img, m, m, size - m, size - m, DARK)
    return img


def dib(img):
    size = len(img)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b''.join(struct.pack('BBBB', b, g, r, a) for row in reversed(img) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    mask = bytes(mask_row * size)
    return header + pixels + mask


def write_ico(path, images):
    write_ico_file(path, [(len(img), len(img), 0, 32, dib(img)) for img in images])


write_ico('tavik.ico', [program_icon(32), program_icon(16)])
write_ico('view.ico', [view_icon(32), view_icon(16)])
