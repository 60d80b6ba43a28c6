#!/usr/bin/env python3
"""Paints the guessing game's pictures: the character portraits from the
boards' content, the hidden face, and the languages' flags.

Each character of assets/R904/boards/<b>.json becomes the picture
assets/R904/chars/<folder>/Pictures/<n>.png (folder "default" for board 0,
else the board's number), a flat cartoon face that shows every attribute a
question can ask about: hair colour and length, eye colour, skin colour,
glasses, earrings, beard, moustache, hat and hair accessory. The picture
descriptor beside it (<n>.json) names the file, so the window draws it; the
hidden face's picture (chars/Pictures/ask) is a question mark. The flags
(R904/flags/<code>) are the languages' national flags, simplified.

Only the standard library: the pictures are written as PNG with zlib. Run it
again after changing a board: the output is the same for the same content.
Usage: scripts/paint-pictures.py
"""

import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "R904")
SIZE = 256

HAIR = {"marron": (0.45, 0.27, 0.12), "negro": (0.12, 0.11, 0.11),
        "amarillo": (0.96, 0.83, 0.36), "naranja": (0.90, 0.44, 0.15)}
EYES = {"marron": (0.42, 0.24, 0.10), "verde": (0.18, 0.64, 0.28), "azul": (0.20, 0.45, 0.92)}
SKIN = {"blanco": (0.98, 0.84, 0.72), "negro": (0.47, 0.31, 0.20)}
BACKGROUNDS = [(0.80, 0.88, 0.96), (0.96, 0.88, 0.78), (0.84, 0.94, 0.84),
               (0.93, 0.85, 0.95), (0.96, 0.94, 0.80), (0.82, 0.92, 0.92)]
SHIRTS = [(0.25, 0.42, 0.70), (0.70, 0.28, 0.30), (0.30, 0.58, 0.38),
          (0.55, 0.40, 0.68), (0.85, 0.60, 0.20), (0.35, 0.35, 0.40)]
INK = (0.10, 0.10, 0.12)


def darker(c, k=0.8):
    return tuple(v * k for v in c)


class Canvas:
    def __init__(self, background, width=SIZE, height=SIZE):
        self.width, self.height = width, height
        self.px = [list(background) for _ in range(width * height)]

    def fill(self, box, distance, colour):
        """Paints where the signed distance (pixels, negative inside) is below zero, edges smoothed."""
        x0, y0, x1, y1 = (max(0, int(box[0]) - 1), max(0, int(box[1]) - 1),
                          min(self.width, int(box[2]) + 2), min(self.height, int(box[3]) + 2))
        for y in range(y0, y1):
            row = y * self.width
            for x in range(x0, x1):
                a = 0.5 - distance(x + 0.5, y + 0.5)
                if a <= 0:
                    continue
                a = min(a, 1.0)
                p = self.px[row + x]
                for i in range(3):
                    p[i] += (colour[i] - p[i]) * a

    def ellipse(self, cx, cy, rx, ry, colour, clip=None):
        def d(x, y):
            # Distance to the edge, to first order: the implicit function over its gradient.
            k0 = math.hypot((x - cx) / rx, (y - cy) / ry)
            k1 = math.hypot((x - cx) / (rx * rx), (y - cy) / (ry * ry))
            e = k0 * (k0 - 1) / k1 if k1 > 0 else -min(rx, ry)
            return max(e, clip(x, y)) if clip else e
        self.fill((cx - rx, cy - ry, cx + rx, cy + ry), d, colour)

    def ring(self, cx, cy, r, width, colour, clip=None):
        def d(x, y):
            e = abs(math.hypot(x - cx, y - cy) - r) - width / 2
            return max(e, clip(x, y)) if clip else e
        self.fill((cx - r - width, cy - r - width, cx + r + width, cy + r + width), d, colour)

    def rect(self, x0, y0, x1, y1, colour, radius=0):
        cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

        def d(x, y):
            qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
            return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
        self.fill((x0, y0, x1, y1), d, colour)

    def png(self):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)
            for p in self.px[y * self.width:(y + 1) * self.width]:
                raw.extend(max(0, min(255, round(v * 255))) for v in p)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def portrait(f):
    n = f["n"]
    hair = HAIR.get(f.get("peloColor"), HAIR["marron"])
    length = f.get("peloLongitud")
    skin = SKIN.get(f.get("colorPiel"), SKIN["blanco"])
    c = Canvas(BACKGROUNDS[n % len(BACKGROUNDS)])
    if length == "largo":  # long hair falls behind the head to the shoulders
        c.ellipse(128, 118, 80, 92, hair)
        c.rect(48, 118, 208, 222, hair, radius=20)
    c.ellipse(128, 292, 112, 92, SHIRTS[n % len(SHIRTS)])
    c.rect(108, 160, 148, 215, darker(skin, 0.9), radius=6)
    for ex in (62, 194):
        c.ellipse(ex, 122, 13, 17, skin)
    c.ellipse(128, 116, 62, 74, skin)
    if f.get("tieneBarba"):
        c.ellipse(128, 148, 62, 50, hair, clip=lambda x, y: 136 - y)
    if length in ("corto", "largo"):
        c.ellipse(128, 84, 66, 46, hair, clip=lambda x, y: y - 86)
        if length == "largo":
            for x0 in (62, 172):
                c.rect(x0, 70, x0 + 22, 176, hair, radius=8)
    brow = hair if length != "calvo" else darker(skin, 0.55)
    for ex in (104, 152):
        c.rect(ex - 15, 91, ex + 15, 97, brow, radius=3)
        c.ellipse(ex, 113, 14, 10, (1, 1, 1))
        c.ellipse(ex, 113, 8, 8, EYES.get(f.get("colorOjos"), EYES["marron"]))
        c.ellipse(ex, 113, 3.5, 3.5, INK)
    if f.get("tieneGafas"):
        for ex in (104, 152):
            c.ring(ex, 113, 21, 5, INK)
        c.rect(124, 108, 132, 113, INK)
    c.ellipse(128, 134, 6, 9, darker(skin, 0.82))
    c.ellipse(128, 162, 17, 6, (0.70, 0.22, 0.25))
    if f.get("tieneBigote"):
        c.ellipse(128, 147, 24, 6, hair)
    if f.get("tienePendientes"):
        for ex in (60, 196):
            c.ellipse(ex, 145, 6, 6, (0.98, 0.78, 0.10))
    if f.get("tieneSombrero"):
        c.ellipse(128, 72, 90, 13, (0.62, 0.16, 0.18))
        c.ellipse(128, 60, 58, 40, (0.62, 0.16, 0.18), clip=lambda x, y: y - 72)
        c.rect(72, 58, 184, 66, (0.95, 0.85, 0.30))
    if f.get("tieneAccesorioPelo"):
        pink = (0.98, 0.36, 0.62)
        c.ellipse(160, 58, 13, 10, pink)
        c.ellipse(186, 58, 13, 10, pink)
        c.ellipse(173, 58, 6, 6, darker(pink))
    return c.png()


def question_mark():
    c = Canvas((0.78, 0.80, 0.86))
    ink = (0.30, 0.32, 0.42)
    c.ring(128, 96, 42, 22, ink, clip=lambda x, y: min(128 - x, y - 96))
    c.rect(117, 128, 139, 170, ink, radius=4)
    c.ellipse(128, 198, 13, 13, ink)
    return c.png()


FLAG_W, FLAG_H = 128, 84


def stripes(colours, vertical, shares=None):
    shares = shares or [1] * len(colours)
    c = Canvas(colours[0], FLAG_W, FLAG_H)
    length = FLAG_W if vertical else FLAG_H
    at = 0
    for colour, share in zip(colours, shares):
        end = at + length * share / sum(shares)
        if vertical:
            c.rect(at, 0, end, FLAG_H, colour)
        else:
            c.rect(0, at, FLAG_W, end, colour)
        at = end
    return c


def union_flag():
    blue, red, white = (0.00, 0.14, 0.49), (0.78, 0.06, 0.18), (1, 1, 1)
    c = Canvas(blue, FLAG_W, FLAG_H)
    diagonal = math.hypot(FLAG_W, FLAG_H)
    for flip in (False, True):
        def across(x, y, width, flip=flip):
            y = FLAG_H - y if flip else y
            return abs(x * FLAG_H - y * FLAG_W) / diagonal - width / 2
        c.fill((0, 0, FLAG_W, FLAG_H), lambda x, y: across(x, y, 14), white)
        c.fill((0, 0, FLAG_W, FLAG_H), lambda x, y: across(x, y, 5), red)
    c.rect(0, FLAG_H / 2 - 11, FLAG_W, FLAG_H / 2 + 11, white)
    c.rect(FLAG_W / 2 - 11, 0, FLAG_W / 2 + 11, FLAG_H, white)
    c.rect(0, FLAG_H / 2 - 6, FLAG_W, FLAG_H / 2 + 6, red)
    c.rect(FLAG_W / 2 - 6, 0, FLAG_W / 2 + 6, FLAG_H, red)
    return c


def portugal():
    c = stripes([(0.0, 0.40, 0.0), (1.0, 0.0, 0.0)], True, [2, 3])
    c.ring(FLAG_W * 2 / 5, FLAG_H / 2, 15, 5, (1.0, 0.85, 0.0))
    return c


FLAGS = {
    "DE": lambda: stripes([(0, 0, 0), (0.87, 0, 0), (1.0, 0.81, 0)], False),
    "EN": union_flag,
    "ES": lambda: stripes([(0.67, 0.08, 0.11), (1.0, 0.77, 0.0), (0.67, 0.08, 0.11)], False, [1, 2, 1]),
    "FR": lambda: stripes([(0.0, 0.14, 0.58), (1, 1, 1), (0.93, 0.16, 0.22)], True),
    "IT": lambda: stripes([(0.0, 0.57, 0.27), (1, 1, 1), (0.81, 0.17, 0.21)], True),
    "NL": lambda: stripes([(0.68, 0.11, 0.16), (1, 1, 1), (0.13, 0.27, 0.55)], False),
    "PL": lambda: stripes([(1, 1, 1), (0.86, 0.08, 0.24)], False),
    "PT": portugal,
}


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def main():
    for board in (0, 1, 2):
        folder = "default" if board == 0 else str(board)
        with open(os.path.join(ROOT, "boards", f"{board}.json"), encoding="utf-8") as src:
            fichas = json.load(src)["fichas"]
        pictures = os.path.join(ROOT, "chars", folder, "Pictures")
        for f in fichas:
            write(os.path.join(pictures, f"{f['n']}.png"), portrait(f))
            descriptor = {"kind": "sprite", "width": SIZE, "height": SIZE, "image": f"{f['n']}.png"}
            write(os.path.join(pictures, f"{f['n']}.json"), (json.dumps(descriptor) + "\n").encode())
    pictures = os.path.join(ROOT, "chars", "Pictures")
    write(os.path.join(pictures, "ask.png"), question_mark())
    write(os.path.join(pictures, "ask.json"),
          (json.dumps({"kind": "sprite", "width": SIZE, "height": SIZE, "image": "ask.png"}) + "\n").encode())
    flags = os.path.join(ROOT, "flags")
    for code, paint in FLAGS.items():
        write(os.path.join(flags, f"{code}.png"), paint().png())
        descriptor = {"kind": "sprite", "width": FLAG_W, "height": FLAG_H, "image": f"{code}.png"}
        write(os.path.join(flags, f"{code}.json"), (json.dumps(descriptor) + "\n").encode())


if __name__ == "__main__":
    main()
