#!/usr/bin/env python3
"""Draws the main menu's images under data/resources/Menu/ (PNG, RGBA, with sprite sidecars):

  league_bronze, league_silver, league_gold   league emblems: a shield with a star, per metal
  avatar_knight                               a round portrait for the profile and the header
  menu_backdrop                               the menu's backdrop: a deep teal vignette
  deck_tile                                   the deck tile's plate (nine-slice)
  button_danger, button_danger_down           the red faces of cancel, surrender and disconnect

The palette is the UI's (warm parchment panels, teal felt, gold rims). Standard library only,
through the PNG writer of make_images.py. Run from anywhere: python3 data/media/make_menu_art.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_images import clamp01, rounded_box, write_png  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Menu")

METALS = {
    "bronze": ((205, 127, 62), (120, 62, 24)),
    "silver": ((214, 220, 228), (112, 120, 134)),
    "gold": ((250, 208, 82), (150, 98, 18)),
}


def sidecar(name, border=None, ppu=100):
    data = {"pixelsPerUnit": ppu, "pivot": [0.5, 0.5]}
    if border is not None:
        data["border"] = [border] * 4
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(data, f)
        f.write("\n")


def mix(a, b, t):
    return tuple(int(x * (1 - t) + y * t) for x, y in zip(a, b))


def shield(light, dark, size=160):
    """A heater shield: flat top, sides curving to a point, a rim, and a five-pointed star."""

    def inside(u, v):  # u in [-1, 1], v in [-1, 1] (top -1)
        if v < -0.85:
            return -1.0
        half = 0.82 if v < 0.1 else 0.82 * math.sqrt(max(0.0, 1 - ((v - 0.1) / 0.9) ** 2))
        return half - abs(u)

    def star(u, v):
        a = math.atan2(u, -(v + 0.05))
        r = math.hypot(u, v + 0.05)
        k = math.cos(math.pi / 5) / math.cos((a % (2 * math.pi / 5)) - math.pi / 5)
        return r < 0.36 * (0.5 + 0.5 * k ** 3)

    def px(x, y):
        u = (x + 0.5) / size * 2 - 1
        v = (y + 0.5) / size * 2 - 1
        d = inside(u, v)
        if d <= 0:
            return (0, 0, 0, 0)
        alpha = clamp01(d * size / 2)
        t = clamp01((v + 1) / 2 * 0.8 + u * 0.2)
        col = mix(light, dark, t)
        if d < 0.09:  # the rim
            col = mix(dark, (40, 24, 12), 0.35)
        elif star(u, v):
            col = mix((255, 248, 220), light, 0.25)
        return col + (int(255 * alpha),)

    return px


def avatar(size=256):
    """A knight's portrait in a gold ring: teal ground, a helmet with a visor slit and a plume."""

    def px(x, y):
        u = (x + 0.5) / size * 2 - 1
        v = (y + 0.5) / size * 2 - 1
        r = math.hypot(u, v)
        if r > 1:
            return (0, 0, 0, 0)
        alpha = clamp01((1 - r) * size / 2)
        if r > 0.9:
            return mix((250, 208, 82), (150, 98, 18), clamp01((v + 1) / 2)) + (int(255 * alpha),)
        col = mix((46, 118, 112), (18, 52, 58), clamp01((v + 1) / 2))
        # helmet: a rounded dome over a narrower jaw
        hu, hv = u / 0.48, (v + 0.05) / 0.58
        if hu * hu + hv * hv < 1 and v < 0.45:
            col = mix((206, 212, 220), (96, 104, 118), clamp01((u + 0.6) / 1.4))
            if abs(v + 0.02) < 0.05 and abs(u) < 0.34:
                col = (24, 22, 30)  # visor slit
            if abs(u) < 0.035 and v > 0.05:
                col = (140, 146, 158)  # the nose guard
        # plume
        pu, pv = (u - 0.05) / 0.16, (v + 0.62) / 0.2
        if pu * pu + pv * pv < 1:
            col = mix((200, 44, 40), (120, 20, 20), clamp01(pv))
        # shoulders
        if v > 0.55 and abs(u) < 0.75 - (v - 0.55) * -0.6:
            col = mix((112, 64, 36), (70, 38, 20), clamp01((v - 0.55) / 0.4))
        return col + (int(255 * alpha),)

    return px


def backdrop(width=270, height=480):
    def px(x, y):
        u = (x + 0.5) / width - 0.5
        v = (y + 0.5) / height - 0.5
        r = math.hypot(u * 1.2, v)
        base = mix((30, 84, 80), (10, 30, 34), clamp01(r * 1.6))
        # faint diamond weave of the felt
        w = (math.sin((x + y) * 0.35) * math.sin((x - y) * 0.35)) * 4
        return tuple(max(0, min(255, int(c + w))) for c in base) + (255,)

    return px


def main():
    os.makedirs(OUT, exist_ok=True)
    for metal, (light, dark) in METALS.items():
        name = "league_" + metal
        write_png(os.path.join(OUT, name + ".png"), 160, 160, shield(light, dark))
        sidecar(name)
    write_png(os.path.join(OUT, "avatar_knight.png"), 256, 256, avatar())
    sidecar("avatar_knight")
    write_png(os.path.join(OUT, "menu_backdrop.png"), 270, 480, backdrop())
    sidecar("menu_backdrop", ppu=25)
    write_png(os.path.join(OUT, "deck_tile.png"), 96, 128,
              rounded_box(96, 128, 18, 5, (58, 44, 34, 255), (214, 170, 84, 255), 0.25))
    sidecar("deck_tile", border=24)
    # The red of buttons that end or leave something (cancel, surrender, disconnect); their
    # disabled face is the kit's grey one, so the red is drawn here rather than tinted on.
    write_png(os.path.join(OUT, "button_danger.png"), 96, 96,
              rounded_box(96, 96, 24, 4, (196, 62, 52, 255), (96, 22, 18, 255), 0.25))
    sidecar("button_danger", border=32)
    write_png(os.path.join(OUT, "button_danger_down.png"), 96, 96,
              rounded_box(96, 96, 24, 4, (140, 40, 34, 255), (70, 16, 12, 255), -0.15))
    sidecar("button_danger_down", border=32)


if __name__ == "__main__":
    main()
