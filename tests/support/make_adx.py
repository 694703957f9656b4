#!/usr/bin/env python3
"""Writes ADX-form streams for the tests and the benchmarks.

make_adx.py stream PATH SIZE        one stereo stream of about SIZE bytes ending in an end frame
make_adx.py folder PATH COUNT       COUNT streams of 20 to 200 KB named voice00001.adx ...
make_adx.py voices PATH COUNT       COUNT stereo streams of about 252 KB each, a game's voice folder
make_adx.py rates PATH COUNT        COUNT small streams at 22050/44100/48000 Hz, mono or stereo
"""
import os
import random
import struct
import sys

rng = random.Random(11)
noise = bytearray(os.urandom(36 << 15))
# No frame of the noise may look like an end frame (80 01 00 0E).
noise[0::18] = bytes(b & 0x7F for b in noise[0::18])
noise = bytes(noise)


def header(channels, rate):
    fields = bytearray(30)
    fields[0:8] = bytes([0x80, 0x00, 0x00, 0x20, 3, 18, 4, channels])
    fields[8:12] = struct.pack(">I", rate)
    return bytes(fields) + b"(c)CRI"


def frames(size):
    pairs = max(1, size // 36)
    out = bytearray()
    while len(out) < pairs * 36:
        out += noise[: min(len(noise), pairs * 36 - len(out))]
    return bytes(out) + bytes([0x80, 0x01, 0x00, 0x0E]) + bytes(14)


def write(path, channels, rate, size):
    with open(path, "wb") as out:
        out.write(header(channels, rate))
        out.write(frames(size))


kind, path, amount = sys.argv[1], sys.argv[2], int(sys.argv[3])
if kind == "stream":
    write(path, 2, 44100, amount)
elif kind == "folder":
    os.makedirs(path, exist_ok=True)
    for i in range(amount):
        write(os.path.join(path, "voice%05d.adx" % i), 2, 44100, rng.randint(20_000, 200_000))
elif kind == "voices":
    os.makedirs(path, exist_ok=True)
    for i in range(amount):
        write(os.path.join(path, "voice%05d.adx" % i), 2, 44100, 252 * 1024)
elif kind == "rates":
    os.makedirs(path, exist_ok=True)
    for i in range(amount):
        write(os.path.join(path, "se%05d.adx" % i), rng.choice([1, 2]), rng.choice([22050, 44100, 48000]), 360)
else:
    sys.exit(__doc__)
