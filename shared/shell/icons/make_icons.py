#!/usr/bin/env python3
"""Draws the icons of the kit: the kit's own (a disc with a bench-blue label) and one per tool,
the same disc with a coloured tile in front that carries a sign of the tool's job. Each icon is
drawn at every size the hosts use; the small ones (16 to 24 pixels) are drawn for their pixels,
with whole-pixel strokes on the pixel grid and fewer details, not scaled down.

Writes, beside this script (or into the folder given: make_icons.py [FOLDER]), for each NAME
(benchkit and every tool):
  NAME/SIZE.png  for every size in SIZES (the Qt windows, the desktop's icon theme)
  NAME/NAME.ico  the Windows icon: 16 to 64 pixels as bitmaps, 128 and 256 as PNG
  icons.qrc      the Qt resources of the window icons, :/benchkit/NAME/SIZE.png

Plain Python 3 (no imaging library): run it again after changing a drawing, look at the
pictures, and commit them with it. The build only copies what this script made."""
import math
import os
import struct
import sys
import zlib

SIZES = [16, 20, 24, 32, 40, 48, 64, 128, 256]
ICO_BITMAP_SIZES = [16, 20, 24, 32, 40, 48, 64]
ICO_PNG_SIZES = [128, 256]
# What the Qt windows carry (icons.qrc): every size a window or its taskbar button takes, up to
# 128 (an X11 window sends each size it has to the window manager: 256 would add 256 KiB).
QT_SIZES = [s for s in SIZES if s <= 128]
WHITE = (255, 255, 255)


# ---------------------------------------------------------------------------------------------
# Shapes as signed distances in pixels (negative inside); a pixel is covered by 0.5 - distance,
# clamped, which anti-aliases every edge without supersampling.

def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r), (cx - r, cy - r, cx + r, cy + r)


def rounded_box(x0, y0, x1, y1, r=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sd(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return sd, (x0, y0, x1, y1)


def segment(ax, ay, bx, by, width):
    """A stroke with round ends."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9
    h = width / 2

    def sd(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - h
    return sd, (min(ax, bx) - h, min(ay, by) - h, max(ax, bx) + h, max(ay, by) + h)


def polygon(points):
    def sd(x, y):
        d = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[i - 1]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
        return -d if inside else d
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return sd, (min(xs), min(ys), max(xs), max(ys))


def ring(cx, cy, r, width):
    return (lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2), (cx - r - width, cy - r - width, cx + r + width, cy + r + width)


def outline(shape, width):
    """The band of `width` just inside a shape's edge."""
    sd, box = shape
    return (lambda x, y: abs(sd(x, y) + width / 2) - width / 2), box


def intersection(a, b):
    return (lambda x, y: max(a[0](x, y), b[0](x, y))), a[1]


# ---------------------------------------------------------------------------------------------
# A picture of premultiplied RGBA floats.

class Picture:
    def __init__(self, size):
        self.size = size
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]

    def _cover(self, shape):
        sd, (x0, y0, x1, y1) = shape
        for py in range(max(0, int(y0) - 1), min(self.size, int(math.ceil(y1)) + 1)):
            for px in range(max(0, int(x0) - 1), min(self.size, int(math.ceil(x1)) + 1)):
                c = 0.5 - sd(px + 0.5, py + 0.5)
                if c > 0:
                    yield px, py, min(c, 1.0)

    def paint(self, shape, colour, opacity=1.0):
        """colour: (r, g, b) or a function of (x, y) giving it."""
        for px, py, c in self._cover(shape):
            r, g, b = colour(px + 0.5, py + 0.5) if callable(colour) else colour
            a = c * opacity
            p = self.pixels[py * self.size + px]
            p[0] = r / 255 * a + p[0] * (1 - a)
            p[1] = g / 255 * a + p[1] * (1 - a)
            p[2] = b / 255 * a + p[2] * (1 - a)
            p[3] = a + p[3] * (1 - a)

    def erase(self, shape):
        for px, py, c in self._cover(shape):
            p = self.pixels[py * self.size + px]
            for i in range(4):
                p[i] *= 1 - c

    def rgba_rows(self):
        """Rows of straight (not premultiplied) 8-bit RGBA."""
        rows = []
        for y in range(self.size):
            row = bytearray()
            for p in self.pixels[y * self.size:(y + 1) * self.size]:
                a = p[3]
                if a <= 0:
                    row += b"\0\0\0\0"
                    continue
                row += bytes(min(255, int(round(p[i] / a * 255))) for i in range(3))
                row.append(min(255, int(round(a * 255))))
            rows.append(bytes(row))
        return rows


# ---------------------------------------------------------------------------------------------
# The disc: the kit's motif, in every icon.

def draw_disc(pic, cx, cy, r, small):
    def silver(x, y):
        # A soft sheen along one diagonal.
        angle = math.atan2(y - cy, x - cx)
        sheen = 0.5 + 0.5 * math.cos(2 * (angle - math.pi / 4))
        base = 170 + int(60 * sheen)
        return int(base * 0.95), base, min(255, int(base * 1.05))
    rim = max(1.0, r * 0.035)
    pic.paint(circle(cx, cy, r), (90, 95, 110))
    pic.paint(circle(cx, cy, r - rim), silver)
    label = r * (0.56 if small else 0.53)
    pic.paint(circle(cx, cy, label), (38, 92, 168))
    if not small:
        pic.paint(circle(cx, cy, r * 0.21), (200, 205, 215))  # the clamping ring
    pic.erase(circle(cx, cy, max(1.0, r * 0.13)))  # the hole


# ---------------------------------------------------------------------------------------------
# The tile in front of the disc and its sign. A sign draws in the tile's inner square through a
# Pen, which places unit coordinates (0 to 1 across the square) on pixels; at small sizes it
# puts strokes of whole pixels on the pixel grid, so they stay sharp.

class Pen:
    def __init__(self, pic, x0, y0, side, small):
        self.pic, self.x0, self.y0, self.side, self.small = pic, x0, y0, side, small

    def width(self, fraction):
        w = fraction * self.side
        return max(1.0, round(w)) if self.small else max(1.0, w)

    def at(self, u, v, width=None):
        x, y = self.x0 + u * self.side, self.y0 + v * self.side
        if self.small:
            if width is not None and int(width) % 2 == 1:
                x, y = math.floor(x) + 0.5, math.floor(y) + 0.5
            else:
                x, y = round(x), round(y)
        return x, y

    def edge(self, u, v):
        x, y = self.x0 + u * self.side, self.y0 + v * self.side
        return (round(x), round(y)) if self.small else (x, y)

    def line(self, u0, v0, u1, v1, fraction, colour=WHITE, opacity=1.0):
        w = self.width(fraction)
        (ax, ay), (bx, by) = self.at(u0, v0, w), self.at(u1, v1, w)
        self.pic.paint(segment(ax, ay, bx, by, w), colour, opacity)

    def box(self, u0, v0, u1, v1, radius=0.0, colour=WHITE, opacity=1.0):
        (x0, y0), (x1, y1) = self.edge(u0, v0), self.edge(u1, v1)
        self.pic.paint(rounded_box(x0, y0, x1, y1, radius * self.side), colour, opacity)

    def frame(self, u0, v0, u1, v1, fraction, colour=WHITE):
        (x0, y0), (x1, y1) = self.edge(u0, v0), self.edge(u1, v1)
        self.pic.paint(outline(rounded_box(x0, y0, x1, y1, 0.04 * self.side), self.width(fraction)), colour)

    def shape(self, points, colour=WHITE):
        self.pic.paint(polygon([self.edge(u, v) if self.small else self.at(u, v) for u, v in points]), colour)

    def dot(self, u, v, fraction, colour=WHITE):
        x, y = self.x0 + u * self.side, self.y0 + v * self.side
        self.pic.paint(circle(x, y, fraction * self.side), colour)

    def arrow_head(self, tip_u, tip_v, du, dv, length, half_width):
        """A filled head pointing along (du, dv) with its tip at the point given."""
        bu, bv = tip_u - du * length, tip_v - dv * length
        nu, nv = -dv, du
        self.shape([(tip_u, tip_v), (bu + nu * half_width, bv + nv * half_width), (bu - nu * half_width, bv - nv * half_width)])


def sign_tightpack(pen):
    """An archive squeezed from both sides."""
    pen.box(0.36, 0.06, 0.64, 0.94, 0.04)
    if not pen.small:
        for v in (0.3, 0.5, 0.7):  # the archive's entries, packed tight
            pen.box(0.36, v - 0.025, 0.64, v + 0.025, colour=TOOLS["tightpack"][0])
    pen.shape([(0.30, 0.5), (0.0, 0.16), (0.0, 0.84)])
    pen.shape([(0.70, 0.5), (1.0, 0.16), (1.0, 0.84)])


def sign_stackbind(pen):
    """Sheets stacked and bound into one."""
    w = 0.11 if pen.small else 0.085
    pen.frame(0.0, 0.0, 0.62, 0.62, w)
    pen.frame(0.19, 0.19, 0.81, 0.81, w)
    pen.box(0.38, 0.38, 1.0, 1.0, 0.05)


def sign_hushcut(pen):
    """A waveform whose silent ends are cut off."""
    w = 0.13 if pen.small else 0.085
    # Silence: a flat line at either end, faint, cut off from the sound.
    pen.line(0.0, 0.5, 0.14, 0.5, w, opacity=0.5)
    pen.line(0.86, 0.5, 1.0, 0.5, w, opacity=0.5)
    if pen.small:
        # Bars of one pixel, a pixel apart: three where the tile has 9 pixels, four where 12.
        heights = (0.55, 1.0, 0.7) if pen.side < 11 else (0.45, 1.0, 0.65, 0.8)
        step = 2 / pen.side
        first = 0.5 - step * (len(heights) - 1) / 2
        for i, h in enumerate(heights):
            pen.line(first + step * i, 0.5 - h / 2, first + step * i, 0.5 + h / 2, 1 / pen.side)
        return
    # As many bars as stay apart at this size: three to six.
    heights = (0.3, 0.7, 1.0, 0.55, 0.8, 0.35)[:max(3, min(6, int(pen.side / 4)))]
    step = 0.48 / (len(heights) - 1)
    w = step * 0.55
    for i, h in enumerate(heights):
        u = 0.26 + step * i
        pen.line(u, 0.5 - h / 2 + w / 2, u, 0.5 + h / 2 - w / 2, w)
    if not pen.small:  # where it is cut
        for u in (0.17, 0.83):
            pen.line(u, 0.3, u, 0.7, 0.035, opacity=0.8)


def leaf(pen, base, tip):
    """A leaf from its base to its tip, half as wide as long: where two circles overlap."""
    (bu, bv), (tu, tv) = base, tip
    length = math.hypot(tu - bu, tv - bv)
    mu, mv = (bu + tu) / 2, (bv + tv) / 2
    nu, nv = -(tv - bv) / length, (tu - bu) / length
    c, r = 3 * length / 8, 5 * length / 8
    s = pen.side
    one = circle(pen.x0 + (mu + nu * c) * s, pen.y0 + (mv + nv * c) * s, r * s)
    two = circle(pen.x0 + (mu - nu * c) * s, pen.y0 + (mv - nv * c) * s, r * s)
    pen.pic.paint(intersection(one, two), WHITE)


def sign_discgraft(pen):
    """A sprout grafted on: a stem with two leaves, bound where it joins."""
    w = 0.13 if pen.small else 0.09
    pen.line(0.5, 1.0, 0.5, 0.5, w)
    leaf(pen, (0.5, 0.58), (0.0, 0.22))
    leaf(pen, (0.5, 0.5), (1.0, 0.0))
    if not pen.small:
        pen.line(0.36, 0.8, 0.64, 0.8, 0.07)  # the graft's binding


def sign_trackweld(pen):
    """Two tracks joined end to end, with the weld's sparks flying up from the joint."""
    gap = 0.1 if pen.small else 0.04
    pen.box(0.0, 0.66, 0.5 - gap, 0.9, 0.03)
    pen.box(0.5 + gap, 0.66, 1.0, 0.9, 0.03)
    w = 0.13 if pen.small else 0.08
    rays = ((0.5, 0.06), (0.1, 0.22), (0.9, 0.22)) if pen.small else (
        (0.5, 0.02), (0.14, 0.16), (0.86, 0.16), (0.0, 0.46), (1.0, 0.46))
    for u, v in rays:
        # Each spark starts a little above the joint, so the joint stays clear.
        pen.line(0.5 + (u - 0.5) * 0.35, 0.56 + (v - 0.56) * 0.35, u, v, w)


def sign_seqmend(pen):
    """A list numbered anew: 1, 2, 3."""
    w = 0.13 if pen.small else 0.09
    rows = (0.12, 0.5, 0.88)
    for v in rows:
        pen.line(0.42, v, 1.0, v, w)
    if pen.small:
        for v in rows:
            pen.line(0.0, v, 0.14, v, w)
        return
    s = 0.13  # a digit's half height
    # 1
    pen.line(0.12, rows[0] - s, 0.12, rows[0] + s, 0.06)
    pen.line(0.05, rows[0] - s * 0.5, 0.12, rows[0] - s, 0.06)
    # 2
    pen.line(0.04, rows[1] - s * 0.6, 0.12, rows[1] - s, 0.06)
    pen.line(0.12, rows[1] - s, 0.2, rows[1] - s * 0.55, 0.06)
    pen.line(0.2, rows[1] - s * 0.55, 0.04, rows[1] + s, 0.06)
    pen.line(0.04, rows[1] + s, 0.21, rows[1] + s, 0.06)
    # 3
    pen.line(0.04, rows[2] - s, 0.2, rows[2] - s, 0.06)
    pen.line(0.2, rows[2] - s, 0.11, rows[2] - s * 0.05, 0.06)
    pen.line(0.11, rows[2] - s * 0.05, 0.2, rows[2] + s * 0.45, 0.06)
    pen.line(0.2, rows[2] + s * 0.45, 0.04, rows[2] + s, 0.06)


def sign_ratesieve(pen):
    """A sieve (a funnel) that lets each rate through to its own place."""
    pen.shape([(0.0, 0.08), (1.0, 0.08), (0.62, 0.5), (0.62, 0.92), (0.38, 1.0), (0.38, 0.5)])
    if not pen.small:  # the sieve's holes
        colour = TOOLS["ratesieve"][0]
        for u in (0.25, 0.5, 0.75):
            pen.dot(u, 0.22, 0.045, colour)
        for u in (0.38, 0.62):
            pen.dot(u, 0.36, 0.045, colour)


def sign_wrapswap(pen):
    """Two arrows the other way round: one wrapper for the other."""
    w = 0.13 if pen.small else 0.1
    head = 0.34 if pen.small else 0.3
    pen.line(0.0, 0.27, 0.7, 0.27, w)
    pen.arrow_head(1.0, 0.27, 1, 0, head, 0.24)
    pen.line(0.3, 0.73, 1.0, 0.73, w)
    pen.arrow_head(0.0, 0.73, -1, 0, head, 0.24)


def sign_twincleave(pen):
    """One stream split in two."""
    w = 0.13 if pen.small else 0.1
    pen.line(0.0, 0.5, 0.4, 0.5, w)
    pen.line(0.4, 0.5, 0.75, 0.2, w)
    pen.line(0.4, 0.5, 0.75, 0.8, w)
    k = 1 / math.hypot(0.35, 0.3)
    pen.arrow_head(1.0, 0.02, 0.35 * k, -0.3 * k, 0.34, 0.22)
    pen.arrow_head(1.0, 0.98, 0.35 * k, 0.3 * k, 0.34, 0.22)


# Each tool's tile colour and sign: nine hues, told apart at a glance.
TOOLS = {
    "tightpack": ((232, 108, 0), sign_tightpack),
    "stackbind": ((0, 137, 123), sign_stackbind),
    "hushcut": ((205, 45, 45), sign_hushcut),
    "discgraft": ((56, 142, 60), sign_discgraft),
    "trackweld": ((150, 100, 25), sign_trackweld),
    "seqmend": ((48, 63, 159), sign_seqmend),
    "ratesieve": ((123, 31, 162), sign_ratesieve),
    "wrapswap": ((2, 132, 205), sign_wrapswap),
    "twincleave": ((194, 24, 91), sign_twincleave),
}


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour)


def draw(name, size):
    pic = Picture(size)
    small = size <= 24
    if name == "benchkit":
        draw_disc(pic, size / 2, size / 2, size * 0.47, small)
        return pic
    colour, sign = TOOLS[name]
    # The disc behind, up and to the left.
    disc_r = round(size * 0.41) if small else size * 0.4
    draw_disc(pic, disc_r, disc_r, disc_r, small)
    # The tile, with a gap cut around it so it stands clear of the disc.
    side = round(size * 0.66)
    x0 = size - side
    gap = max(1, round(size / 24))
    radius = max(2.0, side * 0.18)
    pic.erase(rounded_box(x0 - gap, x0 - gap, size + gap, size + gap, radius + gap))
    top, bottom = shade(colour, 1.18), shade(colour, 0.88)
    pic.paint(rounded_box(x0, x0, size, size, radius), lambda x, y: tuple(
        int(t + (b - t) * (y - x0) / side) for t, b in zip(top, bottom)))
    if not small:
        pic.paint(outline(rounded_box(x0, x0, size, size, radius), max(1.0, size / 64)), shade(colour, 0.65), 0.7)
    margin = max(1.5, side * 0.17) if not small else (1 if size == 16 else 2)
    pen = Pen(pic, x0 + margin, x0 + margin, side - 2 * margin, small)
    sign(pen)
    return pic


# ---------------------------------------------------------------------------------------------
# Files.

def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    raw = b"".join(b"\0" + row for row in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def dib(size, rows):
    """An icon image as Windows draws every size: a 32-bit bitmap (rows bottom up, BGRA) followed
    by its 1-bit mask (all drawn: the alpha channel says what shows)."""
    body = b"".join(b"".join(bytes((row[x + 2], row[x + 1], row[x], row[x + 3])) for x in range(0, 4 * size, 4))
                    for row in reversed(rows))
    mask_row = b"\0" * (((size + 31) // 32) * 4)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + body + mask_row * size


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


def main():
    here = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name in ["benchkit", *TOOLS]:
        folder = os.path.join(here, name)
        os.makedirs(folder, exist_ok=True)
        images = []
        for size in SIZES:
            rows = draw(name, size).rgba_rows()
            image = png(size, rows)
            with open(os.path.join(folder, f"{size}.png"), "wb") as f:
                f.write(image)
            if size in ICO_BITMAP_SIZES:
                images.append((size, dib(size, rows)))
            elif size in ICO_PNG_SIZES:
                images.append((size, image))  # the large sizes as PNG, as Windows takes them
        with open(os.path.join(folder, f"{name}.ico"), "wb") as f:
            f.write(ico(images))
    with open(os.path.join(here, "icons.qrc"), "w") as f:
        f.write("<RCC>\n  <qresource prefix=\"/benchkit\">\n")
        for name in ["benchkit", *TOOLS]:
            for size in QT_SIZES:
                f.write(f"    <file>{name}/{size}.png</file>\n")
        f.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
