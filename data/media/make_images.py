#!/usr/bin/env python3
"""Draws the flat UI images and cursors under data/resources/UI/ (PNG, RGBA).

Standard library only: every pixel is computed here, so the images are the same on every
machine. Nine-slice images get a sidecar JSON with their borders (left, bottom, right, top in
pixels), pivot and pixels per unit. Run from anywhere: python3 data/media/make_images.py
"""
import json
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "UI")


def write_png(path, width, height, pixels):
    """pixels: function (x, y) -> (r, g, b, a), y = 0 at the top row."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def clamp01(v):
    return max(0.0, min(1.0, v))


def rounded_box(width, height, radius, outline, fill, edge, shade=0.0):
    """A flat rounded rectangle: `fill` inside, an `outline` px `edge` rim, antialiased corners.
    `shade` darkens the lower half a little so buttons read as raised."""

    def px(x, y):
        cx = min(max(x + 0.5, radius), width - radius)
        cy = min(max(y + 0.5, radius), height - radius)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)  # distance past the straight edges
        inside = clamp01(radius - d + 0.5)
        if inside <= 0:
            return (0, 0, 0, 0)
        rim = clamp01(d - (radius - outline) + 0.5)
        k = 1.0 - shade * (y / height)
        base = [int(c * k) for c in fill[:3]]
        col = [int(b * (1 - rim) + e * rim) for b, e in zip(base, edge[:3])]
        alpha = int(fill[3] * (1 - rim) + edge[3] * rim)
        return (col[0], col[1], col[2], int(alpha * inside))

    return px


def sliced(name, width, height, border, radius, outline, fill, edge, shade=0.0, ppu=100):
    write_png(os.path.join(OUT, name + ".png"), width, height,
              rounded_box(width, height, radius, outline, fill, edge, shade))
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump({"pixelsPerUnit": ppu, "pivot": [0.5, 0.5], "border": [border] * 4}, f)
        f.write("\n")


def cursor_default(x, y):
    # An arrow whose tip is at (2, 2): white, with a black rim of 2 px.
    corners = [(2.0, 2.0), (2.0, 38.0), (28.0, 28.0)]
    cx, cy = x + 0.5, y + 0.5
    dist = None  # signed distance to the nearest edge, positive inside
    for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1]):
        ex, ey = bx - ax, by - ay
        side = ((cx - ax) * ey - (cy - ay) * ex) / math.hypot(ex, ey)
        dist = side if dist is None else min(dist, side)
    if dist < -1.0:
        return (0, 0, 0, 0)
    if dist < 2.0:
        return (20, 20, 20, 255)
    return (255, 255, 255, 255)


def ring_cursor(colour, slash=False, hand=False):
    # 201x201, the hotspot (100, 100) at the centre of a ring with a cross.
    def px(x, y):
        dx, dy = x - 100, y - 100
        d = math.hypot(dx, dy)
        on = False
        if hand:
            on = d <= 40 and (d >= 32 or (abs(dx) <= 4 and abs(dy) <= 24) or (abs(dy) <= 4 and abs(dx) <= 24))
        else:
            on = 84 <= d <= 96 or (abs(dx) <= 4 and 20 <= abs(dy) <= 70) or (abs(dy) <= 4 and 20 <= abs(dx) <= 70)
            if slash:
                on = 84 <= d <= 96 or (abs(dx - dy) <= 9 and d < 90)
        if on:
            return colour
        if d <= 3:
            return (255, 255, 255, 255)
        return (0, 0, 0, 0)

    return px


def disc(size, colour, rim, rim_width, hole=0.0):
    """An antialiased disc of `size` px with a `rim_width` px rim (a ring when `hole` > 0: the
    inner radius as a fraction of the outer one)."""
    r = size / 2.0

    def px(x, y):
        d = math.hypot(x + 0.5 - r, y + 0.5 - r)
        inside = clamp01(r - d)
        if hole > 0:
            inside *= clamp01(d - r * hole)
        if inside <= 0:
            return (0, 0, 0, 0)
        t = clamp01(d - (r - rim_width) + 0.5)
        col = [int(c * (1 - t) + e * t) for c, e in zip(colour[:3], rim[:3])]
        return (col[0], col[1], col[2], int(255 * inside))

    return px


def check_mark(size, colour):
    """A tick on a transparent square."""

    def px(x, y):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        # two strokes: down-right from (0.2, 0.5) to (0.42, 0.72), up-right to (0.82, 0.28)
        def seg(ax, ay, bx, by):
            dx, dy = bx - ax, by - ay
            t = clamp01(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy))
            return math.hypot(u - ax - t * dx, v - ay - t * dy)

        d = min(seg(0.2, 0.5, 0.42, 0.72), seg(0.42, 0.72, 0.82, 0.28))
        a = clamp01((0.08 - d) * size)
        return (colour[0], colour[1], colour[2], int(255 * a)) if a > 0 else (0, 0, 0, 0)

    return px


def write_sprite(name, size, pixels, ppu=100):
    write_png(os.path.join(OUT, name + ".png"), size, size, pixels)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump({"pixelsPerUnit": ppu, "pivot": [0.5, 0.5]}, f)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    # Nine-slice panels: the corner radius stays inside the border, so the middle stretches flat.
    sliced("button", 96, 96, 32, 24, 4, (64, 140, 220, 255), (20, 50, 100, 255), shade=0.25)
    sliced("popup", 128, 128, 44, 36, 6, (240, 232, 214, 255), (90, 70, 50, 255))
    sliced("bar_back", 64, 32, 14, 14, 3, (40, 40, 48, 255), (12, 12, 16, 255))
    sliced("bar_fill", 64, 32, 14, 14, 2, (90, 200, 90, 255), (30, 90, 30, 255))
    sliced("button_down", 96, 96, 32, 24, 4, (36, 88, 160, 255), (14, 34, 70, 255), shade=-0.15)
    sliced("button_disabled", 96, 96, 32, 24, 4, (150, 150, 156, 255), (90, 90, 96, 255), shade=0.1)
    sliced("check_box", 64, 64, 20, 12, 4, (245, 245, 245, 255), (60, 60, 70, 255))
    write_sprite("badge", 64, disc(64, (230, 40, 40, 255), (255, 255, 255, 255), 6))
    write_sprite("radio", 64, disc(64, (245, 245, 245, 255), (60, 60, 70, 255), 5))
    write_sprite("radio_dot", 64, disc(64, (40, 160, 70, 255), (40, 160, 70, 255), 0))
    write_sprite("check_mark", 64, check_mark(64, (40, 160, 70)))
    write_sprite("icon_coin", 64, disc(64, (250, 200, 40, 255), (170, 120, 20, 255), 6))
    sliced("tooltip", 64, 64, 20, 16, 3, (30, 30, 36, 235), (200, 200, 210, 255))
    sliced("loading_backdrop", 32, 32, 4, 4, 0, (10, 12, 20, 220), (10, 12, 20, 220))

    write_png(os.path.join(OUT, "cursor_default.png"), 48, 48, cursor_default)
    write_png(os.path.join(OUT, "cursor_take.png"), 201, 201, ring_cursor((250, 210, 60, 255), hand=True))
    write_png(os.path.join(OUT, "cursor_target.png"), 201, 201, ring_cursor((230, 50, 40, 255)))
    write_png(os.path.join(OUT, "cursor_target_friend.png"), 201, 201, ring_cursor((60, 200, 80, 255)))
    write_png(os.path.join(OUT, "cursor_cant.png"), 201, 201, ring_cursor((200, 30, 30, 255), slash=True))


if __name__ == "__main__":
    main()
