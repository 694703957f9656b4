#!/usr/bin/env python3
"""Draws the kit's window icon (a disc with a bench-blue label) as PNG files of the usual sizes,
and the Windows icon file benchkit.ico that holds the sizes Windows draws (16, 32 and 48 as
bitmaps, 256 as PNG).

Run it again after changing the drawing; the PNG files and the icon file are committed."""
import math
import struct
import zlib

SIZES = [16, 32, 48, 64, 128, 256]
SUPER = 4  # supersampling for smooth edges


def colour_at(x, y):
    """RGBA of the point (x, y) in a unit square, or None outside the disc."""
    dx, dy = x - 0.5, y - 0.5
    r = math.hypot(dx, dy)
    if r > 0.47:
        return None
    if r < 0.06:
        return None  # the hole
    if r < 0.10:
        return (200, 205, 215, 255)  # clamping ring
    if r < 0.25:
        return (38, 92, 168, 255)  # label
    # Recorded area: silver with a soft rainbow sheen along one diagonal.
    angle = math.atan2(dy, dx)
    sheen = 0.5 + 0.5 * math.cos(2 * (angle - math.pi / 4))
    base = 170 + int(60 * sheen)
    tint = (int(base * 0.95), base, min(255, int(base * 1.05)))
    if r > 0.455:
        return (90, 95, 110, 255)  # rim
    return (*tint, 255)


def render(size):
    rows = []
    for py in range(size):
        row = bytearray([0])  # filter type 0
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(SUPER):
                for sx in range(SUPER):
                    c = colour_at((px + (sx + 0.5) / SUPER) / size, (py + (sy + 0.5) / SUPER) / size)
                    if c:
                        for i in range(3):
                            acc[i] += c[i] * c[3]
                        acc[3] += c[3]
            n = SUPER * SUPER
            alpha = acc[3] / n
            if acc[3]:
                row += bytes(int(acc[i] / acc[3]) for i in range(3))
            else:
                row += b"\0\0\0"
            row.append(int(round(alpha)))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def dib(size, pixels):
    """An icon image as Windows draws every size: a 32-bit bitmap (rows bottom up, BGRA) followed
    by its 1-bit mask (all drawn: the alpha channel says what shows)."""
    stride = 1 + 4 * size
    rows = []
    for y in reversed(range(size)):
        row = pixels[y * stride + 1:(y + 1) * stride]
        rows.append(b"".join(bytes((row[x + 2], row[x + 1], row[x], row[x + 3])) for x in range(0, 4 * size, 4)))
    mask_row = b"\0" * (((size + 31) // 32) * 4)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + mask_row * size


def ico(images):
    """An icon file: its header, one directory entry per image, then the images."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, image in images:
        side = 0 if size >= 256 else size  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    return header + entries + data


images = []
for s in SIZES:
    image = png(s, render(s))
    with open(f"benchkit-{s}.png", "wb") as f:
        f.write(image)
    if s in (16, 32, 48):
        images.append((s, dib(s, render(s))))
    elif s == 256:
        images.append((s, image))  # the large size as PNG, as Windows takes it
with open("benchkit.ico", "wb") as f:
    f.write(ico(images))
