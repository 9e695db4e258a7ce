#!/usr/bin/env python3
"""Draws the program's icon, 32 x 32 and 16 x 16 pixels in 16 colours, as
palette PNG files for Linux and as one Windows icon file holding both images.
Run it again after changing the drawing; the files are committed so that a
build needs no Python."""
import struct
import zlib

# The 16-colour palette of the classic desktop icons.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
TRANSPARENT, BLACK, NAVY, TEAL, GREY, SILVER, YELLOW, WHITE = 16, 0, 4, 6, 8, 7, 11, 15


def draw(size):
    """A device box with its network port and a magnifying glass over it."""
    s = size / 32.0
    px = [[TRANSPARENT] * size for _ in range(size)]

    def rect(x0, y0, x1, y1, colour):
        for y in range(int(y0 * s), int(y1 * s)):
            for x in range(int(x0 * s), int(x1 * s)):
                px[y][x] = colour

    # The device: a navy box with a lighter front and three status lights.
    rect(2, 6, 26, 22, BLACK)
    rect(3, 7, 25, 21, NAVY)
    rect(4, 15, 24, 20, TEAL)
    for x in (6, 10, 14):
        rect(x, 17, x + 2, 19, YELLOW)
    # Its network cable, leaving at the bottom.
    rect(12, 22, 16, 30, GREY)
    rect(4, 28, 24, 30, GREY)
    # The magnifying glass: a ring with a silver glass, and a handle.
    cx, cy, r_out, r_in = 21 * s, 12 * s, 8 * s, 6 * s
    for y in range(size):
        for x in range(size):
            d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            if d <= r_in:
                px[y][x] = WHITE if (x - y) % max(2, int(6 * s)) == 0 else SILVER
            elif d <= r_out:
                px[y][x] = BLACK
    for i in range(int(7 * s)):
        for w in range(max(2, int(3 * s))):
            x, y = int(26 * s) + i, int(17 * s) + i + w - 1
            if 0 <= x < size and 0 <= y < size:
                px[y][x] = BLACK
    return px


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def write_png(path, px):
    size = len(px)
    palette = PALETTE + [(255, 255, 255)]  # entry 16: transparent
    raw = b"".join(b"\0" + bytes(row) for row in px)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0)))
        f.write(chunk(b"PLTE", b"".join(bytes(c) for c in palette)))
        f.write(chunk(b"tRNS", bytes([255] * 16 + [0])))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def dib(px):
    """One image of an icon file: a 4-bit device-independent bitmap of the
    colours, then the 1-bit mask (1 where the screen shows through), both
    bottom-up with rows padded to 32 bits."""
    size = len(px)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    colours = mask = b""
    for row in reversed(px):
        # A transparent pixel is black in the colours, so the mask alone decides.
        indexes = [0 if p == TRANSPARENT else p for p in row]
        line = bytes((indexes[x] << 4) | indexes[x + 1] for x in range(0, size, 2))
        colours += line + b"\0" * (-len(line) % 4)
        bits = 0
        for p in row:
            bits = (bits << 1) | (p == TRANSPARENT)
        line = bits.to_bytes(size // 8, "big")
        mask += line + b"\0" * (-len(line) % 4)
    return header + palette + colours + mask


def write_ico(path, images):
    offset = 6 + 16 * len(images)
    directory, data = struct.pack("<HHH", 0, 1, len(images)), b""
    for px in images:
        image = dib(px)
        size = len(px)
        directory += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), offset)
        data += image
        offset += len(image)
    with open(path, "wb") as f:
        f.write(directory + data)


if __name__ == "__main__":
    for size in (32, 16):
        write_png(f"fernwick-locator-{size}.png", draw(size))
    write_ico("fernwick-locator.ico", [draw(32), draw(16)])
