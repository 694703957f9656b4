#!/usr/bin/env python3
"""The committed icons are what shared/shell/icons/make_icons.py draws: the script runs into a
folder of its own and every file it writes must be there, alike, and nothing else beside it.
Pictures may differ by one step of a channel (a floating-point function of another Python may
round a pixel otherwise); the compressed bytes of a PNG may differ (another zlib), its pixels not.
  check_icons.py ICONS_FOLDER"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib


def png_pixels(data):
    """The size and the rows of an 8-bit RGBA PNG as make_icons.py writes it (filter 0)."""
    assert data.startswith(b"\x89PNG\r\n\x1a\n"), "not a PNG"
    at, idat, size = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack_from(">IIBB", body)
            assert (depth, colour) == (8, 6), "not 8-bit RGBA"
            size = (width, height)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = 1 + 4 * size[0]
    rows = [raw[y * stride:(y + 1) * stride] for y in range(size[1])]
    assert all(row[0] == 0 for row in rows), "a row filter other than none"
    return size, b"".join(row[1:] for row in rows)


def close(a, b):
    return len(a) == len(b) and all(abs(x - y) <= 1 for x, y in zip(a, b))


def ico_images(data):
    count = struct.unpack_from("<H", data, 4)[0]
    images = []
    for i in range(count):
        width, height, _, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        images.append(((width, height, bits), data[offset:offset + size]))
    return images


def same(name, made, committed):
    if name.endswith(".png"):
        (size_a, a), (size_b, b) = png_pixels(made), png_pixels(committed)
        return size_a == size_b and close(a, b)
    if name.endswith(".ico"):
        a, b = ico_images(made), ico_images(committed)
        if [entry for entry, _ in a] != [entry for entry, _ in b]:
            return False
        for (_, x), (_, y) in zip(a, b):
            if x.startswith(b"\x89PNG"):
                if not same(".png", x, y):
                    return False
            elif x[:40] != y[:40] or not close(x[40:], y[40:]):  # the bitmap's header, then its bytes
                return False
        return True
    return made == committed


def main():
    icons = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(icons, "make_icons.py"), out], check=True)
        made = {os.path.relpath(os.path.join(d, f), out) for d, _, files in os.walk(out) for f in files}
        committed = {os.path.relpath(os.path.join(d, f), icons) for d, _, files in os.walk(icons) for f in files
                     if f != "make_icons.py" and "__pycache__" not in d}
        for name in sorted(made - committed):
            failures.append(f"{name}: drawn but not committed")
        for name in sorted(committed - made):
            failures.append(f"{name}: committed but not drawn by make_icons.py")
        for name in sorted(made & committed):
            with open(os.path.join(out, name), "rb") as a, open(os.path.join(icons, name), "rb") as b:
                if not same(name, a.read(), b.read()):
                    failures.append(f"{name}: not what make_icons.py draws")
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if failures:
        print("Run shared/shell/icons/make_icons.py, look at the pictures and commit them.", file=sys.stderr)
        sys.exit(1)
    print(f"{len(made)} files as make_icons.py draws them")


if __name__ == "__main__":
    main()
