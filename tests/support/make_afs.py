#!/usr/bin/env python3
"""Writes a standard-form AFS archive of COUNT entries totalling about SIZE bytes (tests and benchmarks):
make_afs.py PATH COUNT SIZE [fixed]; with "fixed" every entry is SIZE / COUNT bytes long."""
import os
import random
import struct
import sys

path, count, total = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
fixed = sys.argv[4:] == ["fixed"]
rng = random.Random(7)
block = os.urandom(1 << 20)
lengths = [total // count if fixed else max(1, int(total / count * rng.uniform(0.5, 1.5))) for _ in range(count)]
with open(path, "wb") as out:
    position = 524288
    table = []
    for length in lengths:
        table.append((position, length))
        position += length
        position = (position + 2047) // 2048 * 2048
    out.write(b"AFS\0" + struct.pack("<i", count))
    for offset, length in table:
        out.write(struct.pack("<ii", offset, length))
    out.write(bytes(524288 - 8 - 8 * count))
    for (offset, length) in table:
        out.seek(offset)
        left = length
        while left > 0:
            piece = min(left, len(block))
            out.write(block[:piece])
            left -= piece
    out.truncate(position)
