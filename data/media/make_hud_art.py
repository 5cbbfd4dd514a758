#!/usr/bin/python3
"""Draws the battle HUD's art under data/resources/Battle/Hud/ (PNG, RGBA, with sprite
sidecars): the mana plates, the end-turn button, the turn timer's bar and marker, the round,
score and mulligan plates, the result panel with its three banners and score stars, the
history column's back, round header and card tiles, the settings, emote and emote-mute
buttons and the reconnect notice.

The battle's style: painted plates with a soft vertical gradient, a rim light from the top and
a soft shadow; warm golds for the player, cool blues and violets for the opponent.
Needs python3-numpy and python3-pil (Debian). Run with the system's python:
    /usr/bin/python3 data/media/make_hud_art.py
"""
import json
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "resources", "Battle", "Hud")
SS = 3  # supersampling


def rgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def save(img, name, ppu=100, border=None, pivot=(0.5, 0.5)):
    os.makedirs(OUT, exist_ok=True)
    img.save(os.path.join(OUT, name + ".png"), optimize=True)
    side = {"pixelsPerUnit": ppu, "pivot": list(pivot)}
    if border:
        side["border"] = list(border)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(side, f)
        f.write("\n")


def gradient(w, h, top, bottom):
    t = np.linspace(0, 1, h, dtype=np.float32)[:, None, None]
    a = np.array(top, np.float32)[None, None]
    b = np.array(bottom, np.float32)[None, None]
    return np.broadcast_to(a + (b - a) * t, (h, w, 3)).copy()


def shape_mask(w, h, draw):
    m = Image.new("L", (w * SS, h * SS), 0)
    draw(ImageDraw.Draw(m), SS)
    return m


def plate(w, h, top, bottom, rim, radius=None, shadow=6, pad=8, shape="round"):
    """A painted plate: gradient face, a lighter inner rim on the top, a dark edge, a shadow."""
    W, H = (w + 2 * pad) * SS, (h + 2 * pad) * SS
    r = (radius if radius is not None else min(w, h) // 2) * SS
    x0, y0, x1, y1 = pad * SS, pad * SS, (pad + w) * SS - 1, (pad + h) * SS - 1

    def outline(d, s, inset=0, fill=255):
        box = [x0 + inset, y0 + inset, x1 - inset, y1 - inset]
        if shape == "ellipse":
            d.ellipse(box, fill=fill)
        else:
            d.rounded_rectangle(box, radius=max(1, r - inset), fill=fill)

    outer = shape_mask(w + 2 * pad, h + 2 * pad, lambda d, s: outline(d, s))
    inner = shape_mask(w + 2 * pad, h + 2 * pad, lambda d, s: outline(d, s, inset=3 * SS))
    face = gradient(W, H, top, bottom)
    # noise-free sheen: a soft highlight in the upper third
    yy, xx = np.mgrid[0:H, 0:W].astype(np.float32)
    sheen = np.clip(1 - np.abs((yy - (y0 + (y1 - y0) * 0.22)) / ((y1 - y0) * 0.22 + 1)), 0, 1) ** 2
    face = face + (255 - face) * sheen[..., None] * 0.22
    edge = np.array(rim, np.float32)
    inner_a = np.asarray(inner, np.float32)[..., None] / 255
    col = edge * (1 - inner_a) + face * inner_a
    alpha = np.asarray(outer, np.float32)
    img = Image.fromarray(np.dstack([np.clip(col, 0, 255), alpha]).astype(np.uint8), "RGBA")
    img = img.resize((w + 2 * pad, h + 2 * pad), Image.LANCZOS)
    if shadow:
        sh = Image.new("RGBA", img.size, (0, 0, 0, 0))
        a = img.split()[3].point(lambda v: v * 0.55)
        sh.putalpha(a)
        sh = sh.filter(ImageFilter.GaussianBlur(shadow / 2))
        base = Image.new("RGBA", img.size, (0, 0, 0, 0))
        base.alpha_composite(sh, (0, 3))
        base.alpha_composite(img)
        img = base
    return img


def star(size, fill, edge, empty=False):
    W = size * SS
    img = Image.new("RGBA", (W, W), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    pts = []
    for i in range(10):
        ang = -math.pi / 2 + i * math.pi / 5
        rad = (W * 0.47) if i % 2 == 0 else (W * 0.2)
        pts.append((W / 2 + rad * math.cos(ang), W / 2 + rad * math.sin(ang) + W * 0.03))
    d.polygon(pts, fill=edge)
    inner = [(W / 2 + (x - W / 2) * 0.78, W / 2 + (y - W / 2) * 0.78 + W * 0.01) for x, y in pts]
    d.polygon(inner, fill=(fill + (90,)) if empty else fill + (255,))
    if not empty:
        hi = [(W / 2 + (x - W / 2) * 0.45, W / 2 + (y - W / 2) * 0.45 - W * 0.06) for x, y in pts]
        d.polygon(hi, fill=tuple(min(255, c + 50) for c in fill) + (255,))
    return img.resize((size, size), Image.LANCZOS)


def gem(size, col):
    W = size * SS
    img = Image.new("RGBA", (W, W), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = W / 2
    pts = [(c, W * 0.04), (W * 0.92, W * 0.38), (c, W * 0.96), (W * 0.08, W * 0.38)]
    d.polygon(pts, fill=tuple(int(v * 0.45) for v in col) + (255,))
    inner = [(c, W * 0.12), (W * 0.82, W * 0.39), (c, W * 0.86), (W * 0.18, W * 0.39)]
    d.polygon(inner, fill=col + (255,))
    d.polygon([(c, W * 0.12), (W * 0.82, W * 0.39), (c, W * 0.42), (W * 0.18, W * 0.39)],
              fill=tuple(min(255, v + 80) for v in col) + (255,))
    return img.resize((size, size), Image.LANCZOS)


def gear(size, col):
    W = size * SS
    img = Image.new("RGBA", (W, W), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = W / 2
    for i in range(8):
        ang = i * math.pi / 4
        x, y = c + math.cos(ang) * W * 0.36, c + math.sin(ang) * W * 0.36
        d.ellipse([x - W * 0.1, y - W * 0.1, x + W * 0.1, y + W * 0.1], fill=col + (255,))
    d.ellipse([c - W * 0.34, c - W * 0.34, c + W * 0.34, c + W * 0.34], fill=col + (255,))
    d.ellipse([c - W * 0.14, c - W * 0.14, c + W * 0.14, c + W * 0.14], fill=(0, 0, 0, 0))
    return img.resize((size, size), Image.LANCZOS)


def bubble_icon(size, col):
    W = size * SS
    img = Image.new("RGBA", (W, W), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse([W * 0.08, W * 0.1, W * 0.92, W * 0.78], fill=col + (255,))
    d.polygon([(W * 0.28, W * 0.7), (W * 0.2, W * 0.95), (W * 0.5, W * 0.74)], fill=col + (255,))
    for i in range(3):
        x = W * (0.32 + 0.18 * i)
        d.ellipse([x - W * 0.055, W * 0.39, x + W * 0.055, W * 0.5], fill=(60, 40, 20, 255))
    return img.resize((size, size), Image.LANCZOS)


def slashed(icon, col):
    """The icon struck through from its top right to its bottom left."""
    W = icon.width * SS
    line = Image.new("RGBA", (W, W), (0, 0, 0, 0))
    d = ImageDraw.Draw(line)
    d.line([(W * 0.84, W * 0.12), (W * 0.16, W * 0.88)], fill=(30, 10, 8, 255), width=int(W * 0.16))
    d.line([(W * 0.84, W * 0.12), (W * 0.16, W * 0.88)], fill=col + (255,), width=int(W * 0.1))
    out = icon.copy()
    out.alpha_composite(line.resize(icon.size, Image.LANCZOS))
    return out


def composite(base, icon, offset=None):
    out = base.copy()
    x = (out.width - icon.width) // 2 if offset is None else offset[0]
    y = (out.height - icon.height) // 2 if offset is None else offset[1]
    out.alpha_composite(icon, (x, y))
    return out


def main():
    gold_top, gold_bottom, gold_rim = rgb("f6d27a"), rgb("b9762a"), rgb("5a3410")
    blue_top, blue_bottom, blue_rim = rgb("7aa6ea"), rgb("2c3f8e"), rgb("141c44")
    dark_top, dark_bottom, dark_rim = rgb("3a3346"), rgb("17131f"), rgb("c9a45a")

    own = plate(150, 150, rgb("3d5fb8"), rgb("16235a"), gold_rim, shape="ellipse")
    save(composite(own, gem(90, rgb("4fb0ff")), (38, 30)), "mana_plate_own")
    enemy = plate(150, 150, rgb("4a3f8a"), rgb("1c1640"), blue_rim, shape="ellipse")
    save(composite(enemy, gem(90, rgb("9a7cff")), (38, 30)), "mana_plate_enemy")
    save(plate(150, 52, dark_top, dark_bottom, dark_rim, radius=22), "mana_next_plate")

    save(plate(300, 110, gold_top, gold_bottom, gold_rim, radius=40), "end_turn")
    save(plate(816, 34, rgb("2a2430"), rgb("0f0c14"), rgb("6a5a40"), radius=16, shadow=0, pad=2),
         "timer_back", border=(20, 18, 20, 18))
    save(plate(40, 26, rgb("ffd36a"), rgb("e0702a"), rgb("7a3010"), radius=12, shadow=0, pad=2),
         "timer_fill", border=(14, 14, 14, 14), pivot=(1, 0.5))
    spark = Image.new("RGBA", (60, 60), (0, 0, 0, 0))
    ImageDraw.Draw(spark).ellipse([6, 6, 54, 54], fill=(255, 236, 170, 255))
    spark = spark.filter(ImageFilter.GaussianBlur(5))
    save(spark, "timer_marker")

    save(Image.new("RGBA", (8, 8), (255, 255, 255, 255)), "shade")
    save(plate(200, 90, dark_top, dark_bottom, dark_rim, radius=30), "round_plate")
    save(plate(240, 90, dark_top, dark_bottom, dark_rim, radius=30), "score_plate")
    save(plate(620, 260, dark_top, dark_bottom, dark_rim, radius=40), "mulligan_plate")
    save(plate(300, 100, rgb("8be07a"), rgb("2f8a3a"), rgb("123a16"), radius=40), "button_green")

    save(plate(900, 1100, rgb("2e2838"), rgb("120f18"), dark_rim, radius=60, shadow=16, pad=20),
         "result_panel")
    save(plate(760, 180, rgb("ffdf7a"), rgb("c0661e"), gold_rim, radius=70), "banner_victory")
    save(plate(760, 180, rgb("9aa6c4"), rgb("3a3f5c"), rgb("1a1c2c"), radius=70), "banner_defeat")
    save(plate(760, 180, rgb("c8bca0"), rgb("6a5e48"), rgb("2e281c"), radius=70), "banner_draw")
    save(star(90, rgb("ffc53a"), (90, 50, 10, 255)), "score_star")
    save(star(90, rgb("6a6070"), (40, 34, 46, 255), empty=True), "score_star_empty")
    save(plate(360, 160, rgb("3a3346"), rgb("1e1a26"), rgb("6a5a40"), radius=30), "score_pad")

    save(plate(170, 980, rgb("2a2432"), rgb("120f18"), rgb("6a5a40"), radius=30, shadow=10),
         "history_back")
    save(plate(150, 40, rgb("5a4a30"), rgb("2e2414"), rgb("c9a45a"), radius=16, shadow=0, pad=3), "history_round")
    save(plate(120, 76, gold_top, gold_bottom, gold_rim, radius=14, shadow=3, pad=4), "history_tile_own")
    save(plate(120, 76, blue_top, blue_bottom, blue_rim, radius=14, shadow=3, pad=4), "history_tile_enemy")

    disc = plate(110, 110, dark_top, dark_bottom, dark_rim, shape="ellipse")
    save(composite(disc, gear(70, rgb("e8d8b0"))), "settings_button")
    save(composite(disc, bubble_icon(72, rgb("f6e6c0"))), "emote_button")
    save(composite(disc, slashed(bubble_icon(64, rgb("b8ccf4")), rgb("e0503c"))), "mute_button")
    save(plate(720, 150, rgb("8a2a24"), rgb("3a0e0c"), rgb("f0c060"), radius=40), "reconnect_plate")
    save(plate(620, 380, dark_top, dark_bottom, dark_rim, radius=40), "emote_panel")
    save(plate(460, 200, dark_top, dark_bottom, dark_rim, radius=40), "mute_panel")
    save(plate(760, 1020, rgb("2e2838"), rgb("120f18"), dark_rim, radius=50, shadow=16, pad=20),
         "card_window")


if __name__ == "__main__":
    main()
