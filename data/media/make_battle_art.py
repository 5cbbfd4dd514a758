#!/usr/bin/python3
"""Draws the battle's art under data/resources/Battle/ (PNG, RGBA, with sprite sidecars):
the board, castles and towers in three states per side, card frames per rarity, card backs,
badges, an illustration and a history icon for every card of the card set, status icons,
slot and target markers, particle textures and emote bubbles.

One style throughout: painted shapes with soft gradients, a rim light from the top left and a
soft shadow; warm golds and reds on the player's side, cool blues and violets on the enemy's.
Needs python3-numpy and python3-pil (Debian). Run from anywhere:
    python3 data/media/make_battle_art.py
"""
import json
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from battle_paint import (SS, Canvas, backdrop, darker, fbm, lighter, mix, rgb, rng,  # noqa: E402
                          rounded_box_alpha)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "resources", "Battle")
CARDS = os.path.join(ROOT, "game_data", "cards_main", "cards.asset.json")

# Palettes of the two sides.
WARM = {"stone": rgb("d9b98c"), "stone2": rgb("8a6a48"), "roof": rgb("c2452d"), "roof2": rgb("6e1e16"),
        "banner": rgb("e8b030"), "banner2": rgb("a0521c"), "window": rgb("ffd36a"), "trim": rgb("f0c060")}
COOL = {"stone": rgb("9fb3c8"), "stone2": rgb("4a5a78"), "roof": rgb("3a62b8"), "roof2": rgb("1a2658"),
        "banner": rgb("8a6ae0"), "banner2": rgb("3a2a88"), "window": rgb("9ce8ff"), "trim": rgb("b8d0f0")}

RARITY_METAL = {
    "Common": rgb("a8a6a2"),
    "Uncommon": rgb("4fb86a"),
    "Rare": rgb("3f7fe6"),
    "Epic": rgb("a655e0"),
    "Legendary": rgb("f0a830"),
}

CARD_W, CARD_H = 320, 440          # a card face at 100 pixels per unit: 3.2 x 4.4 units
ART_W, ART_H = 280, 296            # the illustration under the frame's window
WINDOW = (24, 34, 296, 326)        # the frame's window in card pixels (x0, y0, x1, y1), y down


def save(img, rel, ppu=100, pivot=(0.5, 0.5), border=None):
    path = os.path.join(OUT, rel + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)
    side = {"pixelsPerUnit": ppu, "pivot": list(pivot)}
    if border:
        side["border"] = list(border)
    with open(os.path.join(OUT, rel + ".json"), "w") as f:
        json.dump(side, f)
        f.write("\n")


# ---------------------------------------------------------------------------------------------
# Distance fields and bevels (numpy, supersampled pixels)


def sd_round_rect(xx, yy, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = np.abs(xx - cx) - hx, np.abs(yy - cy) - hy
    return np.hypot(np.maximum(qx, 0), np.maximum(qy, 0)) + np.minimum(np.maximum(qx, qy), 0) - r


def bevel_light(height, strength=1.0):
    gy, gx = np.gradient(height)
    nx, ny, nz = -gx * strength, -gy * strength, np.ones_like(height)
    n = np.sqrt(nx * nx + ny * ny + nz * nz)
    lx, ly, lz = -0.5, -0.65, 0.58
    ln = math.sqrt(lx * lx + ly * ly + lz * lz)
    lam = (nx * lx + ny * ly + nz * lz) / (n * ln)
    spec = np.clip(lam, 0, 1) ** 18
    return lam, spec


def metal(colour, lam, spec):
    c = np.array(colour, np.float32)
    out = c[None, None] * (0.35 + 0.85 * np.clip(lam, 0, 1))[..., None]
    return np.clip(out + 255 * 0.7 * spec[..., None], 0, 255)


def cover(a):
    return np.clip(a + 0.5, 0, 1)


# ---------------------------------------------------------------------------------------------
# Card frames, backs and badges


def card_frame(rarity):
    W, H = CARD_W * SS, CARD_H * SS
    yy, xx = np.mgrid[0:H, 0:W].astype(np.float32) + 0.5
    m = RARITY_METAL[rarity]
    d_out = sd_round_rect(xx, yy, 0, 0, W, H, 26 * SS)
    x0, y0, x1, y1 = [v * SS for v in WINDOW]
    d_win = sd_round_rect(xx, yy, x0, y0, x1, y1, 16 * SS)
    # body: dark tinted leather between the rims
    n = fbm(W, H, 14 * SS, 7, 3)
    body = np.array(darker(mix(m, rgb("3a2a20"), 0.6), 0.45), np.float32)[None, None] * (0.8 + 0.4 * n)[..., None]
    col = body
    # outer rim bevel
    bw = 13 * SS
    h_out = np.sin(np.clip(-d_out / bw, 0, 1) * math.pi) * (d_out > -bw) * 10 * SS
    # window rim
    ww = 7 * SS
    h_win = np.sin(np.clip(d_win / ww, 0, 1) * math.pi) * (d_win < ww) * (d_win > 0) * 7 * SS
    # name ribbon below the window
    ry0, ry1 = 338 * SS, 398 * SS
    d_rib = sd_round_rect(xx, yy, 50 * SS, ry0, W - 50 * SS, ry1, 12 * SS)
    h_rib = np.clip(-d_rib / (6 * SS), 0, 1) * 5 * SS
    height = h_out + h_win + h_rib
    lam, spec = bevel_light(height, 0.6)
    rim_mask = ((d_out > -bw) | ((d_win > 0) & (d_win < ww)))[..., None]
    col = np.where(rim_mask, metal(m, lam, spec), col)
    rib = np.array(lighter(m, 0.15), np.float32)
    ribbon = rib[None, None] * (0.55 + 0.55 * np.clip(lam, 0, 1))[..., None] * (0.9 + 0.2 * n[..., None])
    # an engraved vine along the ribbon, with a diamond at its middle and at each end
    cy = 368 * SS
    wave = np.abs(yy - cy - 7 * SS * np.sin(xx / (13.0 * SS))) < 1.6 * SS
    diamonds = np.zeros_like(wave)
    for dx in (0, -92, 92):
        diamonds |= (np.abs(xx - W / 2 - dx * SS) + np.abs(yy - cy)) < 11 * SS
    carve = (wave & (np.abs(xx - W / 2) < 104 * SS)) | diamonds
    ribbon = np.where(carve[..., None], ribbon * 0.55, ribbon)
    ribbon = np.where((carve & ~np.roll(carve, 2 * SS, axis=0))[..., None], np.clip(ribbon * 1.9 + 20, 0, 255), ribbon)
    col = np.where((d_rib < 0)[..., None], ribbon, col)
    # corner studs: small metal domes at the window's lower corners and the ribbon's ends
    for sx, sy in ((x0 + 4 * SS, y1 + 4 * SS), (x1 - 4 * SS, y1 + 4 * SS), (40 * SS, 368 * SS), (W - 40 * SS, 368 * SS)):
        d = np.hypot(xx - sx, yy - sy)
        r = 9 * SS
        hh = np.sqrt(np.clip(r * r - d * d, 0, None))
        l2, s2 = bevel_light(hh, 1.0)
        col = np.where((d < r)[..., None], metal(lighter(m, 0.2), l2, s2), col)
    # rarity gem in the middle of the window's lower rim
    gx, gy, gr = W / 2, y1 + 2 * SS, 17 * SS
    d = np.hypot(xx - gx, (yy - gy) * 1.15)
    hh = np.sqrt(np.clip(gr * gr - d * d, 0, None))
    l3, s3 = bevel_light(hh, 1.2)
    gem = np.array(lighter(m, 0.25), np.float32)[None, None] * (0.3 + 0.9 * np.clip(l3, 0, 1))[..., None] + 255 * s3[..., None]
    setting = metal(rgb("d8c8a0"), *bevel_light(np.sqrt(np.clip((gr + 5 * SS) ** 2 - d * d, 0, None)), 1.0))
    col = np.where((d < gr + 5 * SS)[..., None], setting, col)
    col = np.where((d < gr)[..., None], np.clip(gem, 0, 255), col)
    alpha = cover(-d_out / SS) * (1 - cover(-d_win / SS) * ((d >= gr + 5 * SS)))
    out = np.dstack([np.clip(col, 0, 255), alpha * 255]).astype(np.uint8)
    img = Image.fromarray(out, "RGBA").resize((CARD_W, CARD_H), Image.LANCZOS)
    return img


def card_back(palette, seed):
    W, H = CARD_W * SS, CARD_H * SS
    yy, xx = np.mgrid[0:H, 0:W].astype(np.float32) + 0.5
    d_out = sd_round_rect(xx, yy, 0, 0, W, H, 26 * SS)
    base = np.array(palette["roof2"], np.float32)
    n = fbm(W, H, 20 * SS, seed, 4)
    r = np.hypot((xx - W / 2) / W, (yy - H / 2) / H)
    col = base[None, None] * (0.7 + 0.6 * n)[..., None] * (1.3 - r)[..., None]
    # lattice of thin diamonds
    u = (xx / W * 8 + yy / H * 11) % 1.0
    v = (xx / W * 8 - yy / H * 11) % 1.0
    lattice = ((np.abs(u - 0.5) > 0.46) | (np.abs(v - 0.5) > 0.46)) * (r < 0.55)
    col = np.where(lattice[..., None], col * 0.55 + np.array(palette["trim"], np.float32) * 0.25, col)
    bw = 14 * SS
    h = np.sin(np.clip(-d_out / bw, 0, 1) * math.pi) * (d_out > -bw) * 10 * SS
    # emblem: an eight-pointed star in a ring
    ang = np.arctan2(yy - H / 2, xx - W / 2)
    rr = np.hypot(xx - W / 2, yy - H / 2)
    star_r = (62 + 40 * np.abs(np.cos(ang * 4)) ** 6) * SS
    emblem = (rr < star_r)
    ring = (np.abs(rr - 96 * SS) < 7 * SS)
    h = h + np.clip(star_r - rr, 0, 6 * SS) * emblem + np.clip(7 * SS - np.abs(rr - 96 * SS), 0, None) * ring
    lam, spec = bevel_light(h, 0.7)
    gold = metal(palette["trim"], lam, spec)
    col = np.where(((d_out > -bw) | emblem | ring)[..., None], gold, col)
    gem = (rr < 20 * SS)
    gl, gs = bevel_light(np.sqrt(np.clip((20 * SS) ** 2 - rr ** 2, 0, None)), 1.2)
    col = np.where(gem[..., None], np.clip(np.array(palette["window"], np.float32) * (0.3 + 0.9 * np.clip(gl, 0, 1))[..., None] + 255 * gs[..., None], 0, 255), col)
    alpha = cover(-d_out / SS) * 255
    out = np.dstack([np.clip(col, 0, 255), alpha]).astype(np.uint8)
    return Image.fromarray(out, "RGBA").resize((CARD_W, CARD_H), Image.LANCZOS)


def badge(kind, size=96):
    c = Canvas(size, size, seed=hash(kind) & 0xFFFF)
    if kind == "mana":
        # a faceted blue crystal
        m = c.poly([(0.5, 0.06), (0.86, 0.36), (0.72, 0.9), (0.28, 0.9), (0.14, 0.36)])
        c.paint(m, rgb("8fd8ff"), rgb("1f4fc0"), outline=rgb("0c1838"), outline_w=2.5, rim=0.6, glow=rgb("5ab0ff"))
        c.flat(c.poly([(0.5, 0.06), (0.5, 0.9), (0.28, 0.9), (0.14, 0.36)]), (255, 255, 255), alpha=40)
        c.flat(c.poly([(0.5, 0.14), (0.62, 0.34), (0.5, 0.44), (0.38, 0.34)]), (255, 255, 255), alpha=110, blur=1)
    elif kind == "mana_empty":
        m = c.poly([(0.5, 0.06), (0.86, 0.36), (0.72, 0.9), (0.28, 0.9), (0.14, 0.36)])
        c.paint(m, rgb("56607a"), rgb("262a3a"), outline=rgb("0c0e18"), outline_w=2.5, rim=0.3)
    elif kind == "attack":
        # a round shield-badge with a sword behind it: warm
        m = c.ellipse(0.5, 0.52, 0.4)
        c.paint(m, rgb("f2b648"), rgb("a0401c"), outline=rgb("2a1008"), outline_w=2.5, rim=0.55)
        blade = c.poly([(0.5, 0.02), (0.57, 0.16), (0.57, 0.62), (0.43, 0.62), (0.43, 0.16)])
        c.paint(blade, rgb("f4f4f8"), rgb("8a92a0"), outline=rgb("1a1a22"), outline_w=1.5, shadow=0.2)
        c.paint(c.rect(0.3, 0.6, 0.7, 0.68, 0.02), rgb("e8c060"), rgb("805020"), outline_w=1.5, shadow=0.2)
        c.flat(c.ellipse(0.5, 0.62, 0.24, 0.2), rgb("5a1a0c"), alpha=170, blur=1)
    elif kind == "health":
        # a red heart-drop
        m = c.poly([(0.5, 0.92), (0.12, 0.48), (0.5, 0.06), (0.88, 0.48)])
        c.ellipse(0.32, 0.4, 0.2, m=m)
        c.ellipse(0.68, 0.4, 0.2, m=m)
        m = c.mask()
        c.ellipse(0.31, 0.38, 0.21, m=m)
        c.ellipse(0.69, 0.38, 0.21, m=m)
        c.poly([(0.5, 0.92), (0.11, 0.47), (0.89, 0.47)], m=m)
        c.paint(m, rgb("ff7a6a"), rgb("9a1020"), outline=rgb("2a0408"), outline_w=2.5, rim=0.55)
        c.flat(c.ellipse(0.32, 0.3, 0.09, 0.06), (255, 255, 255), alpha=120, blur=1.5)
    return c.final()


# ---------------------------------------------------------------------------------------------
# Card illustrations: a painted backdrop and an emblem per card

ART_BG = {}  # unique kind -> (top, bottom, light)


def art_canvas(kind, top, bottom, light):
    c = Canvas(ART_W, ART_H, seed=sum(map(ord, kind)))
    bg = backdrop(ART_W, ART_H, top, bottom, c.seed, glow_col=light, vignette=0.7)
    c.img.alpha_composite(bg)
    # distant hills / horizon band for depth
    r = rng(c.seed)
    m = c.mask()
    pts = [(0, 0.78)]
    for i in range(1, 9):
        pts.append((i / 8, 0.72 + r.random() * 0.1))
    pts += [(1, 1), (0, 1)]
    c.poly(pts, m=m)
    c.flat(m, darker(bottom, 0.35), alpha=150, blur=2)
    return c


def sword(c, x0, y0, x1, y1, w, steel=rgb("eef0f6"), hilt=rgb("d8a040")):
    ang = math.atan2(y1 - y0, x1 - x0)
    asp = c.H / c.W
    nx, ny = -math.sin(ang) * w * asp, math.cos(ang) * w
    tip = (x1, y1)
    gx, gy = x0 + (x1 - x0) * 0.22, y0 + (y1 - y0) * 0.22
    bx, by = x1 - (x1 - x0) * 0.1, y1 - (y1 - y0) * 0.1
    blade = c.poly([(gx + nx, gy + ny), (bx + nx, by + ny), tip, (bx - nx, by - ny), (gx - nx, gy - ny)])
    c.paint(blade, steel, darker(steel, 0.45), outline_w=1.8)
    c.paint(c.line([(gx + nx * 3.2, gy + ny * 3.2), (gx - nx * 3.2, gy - ny * 3.2)], w * 1.1), hilt, darker(hilt, 0.5), outline_w=1.5)
    c.paint(c.line([(x0, y0), (gx, gy)], w * 1.0), rgb("6a3a1e"), rgb("3a1a0a"), outline_w=1.5)
    c.paint(c.ellipse(x0, y0, w * 0.9), hilt, darker(hilt, 0.5), outline_w=1.5)


def flame(c, cx, cy, s, hot=rgb("fff2a0"), mid=rgb("ff9a2a"), cold=rgb("c8301a"), m_only=False):
    def tongue(scale, col_t, col_b, glow=None):
        # a teardrop with a pointed, slightly wavering tip and a round foot
        pts = []
        for i in range(64):
            t = i / 64.0 * 2 * math.pi
            x = math.sin(t) * math.sin(t / 2) ** 1.6 * 0.62 + 0.06 * math.sin(3 * t) * math.sin(t / 2)
            y = -math.cos(t)
            pts.append((cx + x * scale * c.H / c.W, cy + y * scale * 0.95))
        c.paint(c.poly(pts), col_t, col_b, outline=darker(col_b, 0.5), outline_w=1.2, rim=0.2, shadow=0, glow=glow)
    tongue(s, mid, cold, glow=rgb("ff8020"))
    tongue(s * 0.62, hot, mid)


def skull(c, cx, cy, s, bone=rgb("efe6d0")):
    m = c.ellipse(cx, cy - s * 0.1, s * 0.5 * c.H / c.W, s * 0.45)
    c.rect(cx - s * 0.26 * c.H / c.W, cy + s * 0.1, cx + s * 0.26 * c.H / c.W, cy + s * 0.45, 0.02, m=m)
    c.paint(m, bone, darker(bone, 0.4), outline_w=2)
    for dx in (-0.19, 0.19):
        c.paint(c.ellipse(cx + dx * s * c.H / c.W, cy - s * 0.05, s * 0.13 * c.H / c.W, s * 0.12), rgb("2a1a1a"), rgb("100808"), outline_w=0, rim=0, shadow=0)
    c.paint(c.poly([(cx, cy + s * 0.08), (cx - 0.04 * s, cy + s * 0.2), (cx + 0.04 * s, cy + s * 0.2)]), rgb("2a1a1a"), outline_w=0, rim=0, shadow=0)
    for i in range(-2, 3):
        c.flat(c.line([(cx + i * 0.07 * s * c.H / c.W, cy + s * 0.3), (cx + i * 0.07 * s * c.H / c.W, cy + s * 0.44)], 0.008), rgb("3a2a20"), alpha=200)


def bone(c, x0, y0, x1, y1, w, col=rgb("efe6d0")):
    m = c.line([(x0, y0), (x1, y1)], w)
    asp = c.H / c.W
    ang = math.atan2(y1 - y0, x1 - x0)
    nx, ny = -math.sin(ang) * w * 0.6 * asp, math.cos(ang) * w * 0.6
    for (px, py) in ((x0, y0), (x1, y1)):
        c.ellipse(px + nx, py + ny, w * 0.75 * asp, w * 0.75, m=m)
        c.ellipse(px - nx, py - ny, w * 0.75 * asp, w * 0.75, m=m)
    c.paint(m, col, darker(col, 0.4), outline_w=2)


def shield(c, cx, cy, s, field, rim=rgb("e8c060")):
    asp = c.H / c.W
    outer = c.poly([(cx - s * asp, cy - s * 0.8), (cx + s * asp, cy - s * 0.8), (cx + s * asp, cy), (cx, cy + s), (cx - s * asp, cy)])
    c.ellipse(cx, cy - s * 0.05, s * asp, s * 0.2, m=outer)
    c.paint(outer, rim, darker(rim, 0.5), outline_w=2.2)
    inner = c.poly([(cx - s * 0.8 * asp, cy - s * 0.66), (cx + s * 0.8 * asp, cy - s * 0.66), (cx + s * 0.8 * asp, cy - 0.02), (cx, cy + s * 0.8), (cx - s * 0.8 * asp, cy - 0.02)])
    c.paint(inner, lighter(field, 0.15), darker(field, 0.4), outline_w=0, shadow=0)


def wolf_head(c, cx, cy, s, fur=rgb("8a8e9a")):
    asp = c.H / c.W
    P = lambda x, y: (cx + x * s * asp, cy + y * s)
    head = c.poly([P(-0.55, -0.7), P(-0.3, -0.25), P(0.3, -0.25), P(0.55, -0.7), P(0.62, 0.0), P(0.3, 0.35),
                   P(0.12, 0.75), P(-0.12, 0.75), P(-0.3, 0.35), P(-0.62, 0.0)])
    c.paint(head, lighter(fur, 0.2), darker(fur, 0.45), outline_w=2.2)
    c.paint(c.poly([P(-0.22, 0.3), P(0.22, 0.3), P(0.1, 0.72), P(-0.1, 0.72)]), rgb("e8e4dc"), rgb("a8a09a"), outline_w=0, shadow=0)
    for sx in (-1, 1):
        c.paint(c.poly([P(sx * 0.16, 0.0), P(sx * 0.36, -0.08), P(sx * 0.3, 0.06)]), rgb("ffe070"), rgb("e08a20"), outline_w=1, shadow=0, glow=rgb("ffc040"))
    c.paint(c.ellipse(cx, cy + 0.68 * s, 0.07 * s * asp, 0.05 * s), rgb("2a2020"), outline_w=0, shadow=0)


def leaf_sprig(c, cx, cy, s, col=rgb("7ad04a")):
    for a, dx, dy in ((-60, -0.25, -0.1), (-120, 0.25, -0.1), (-90, 0, -0.35)):
        c.paint(c.leaf(cx + dx * s, cy + dy * s, 0.5 * s, 0.2 * s, a), lighter(col, 0.1), darker(col, 0.45), outline_w=1.5)


def illustration(kind):
    """The picture of one card: unique shapes and colours, readable at hand size."""
    A = 296 / 280  # aspect: x fractions are scaled by H/W where shapes must stay round
    k = kind
    if k == "c01_shield_maiden":
        c = art_canvas(k, rgb("e07a4a"), rgb("5a1a22"), rgb("ffd0a0"))
        c.paint(c.line([(0.78, 0.06), (0.3, 0.9)], 0.03), rgb("a06a3a"), rgb("5a3018"))
        c.paint(c.poly([(0.78, 0.02), (0.84, 0.14), (0.74, 0.12)]), rgb("f0f0f4"), rgb("9098a8"))
        shield(c, 0.47, 0.5, 0.3, rgb("c03028"))
        c.paint(c.star(0.47, 0.45, 0.13, 0.05, 4), rgb("fff0c0"), rgb("e0a030"), glow=rgb("ffe080"))
    elif k == "c02_stone_warden":
        c = art_canvas(k, rgb("6a8a6a"), rgb("1e2a22"), rgb("c0e0b0"))
        body = c.rect(0.24, 0.28, 0.76, 0.86, 0.08)
        c.paint(body, rgb("b8b2a6"), rgb("5a544c"), outline_w=2.5)
        head = c.rect(0.34, 0.1, 0.66, 0.34, 0.05)
        c.paint(head, rgb("c8c2b6"), rgb("6a645c"), outline_w=2.5)
        for x in (0.43, 0.57):
            c.paint(c.ellipse(x, 0.22, 0.035, 0.03), rgb("b0ffe8"), rgb("30c0a0"), outline_w=0, glow=rgb("60ffd0"), shadow=0)
        for pts in (((0.34, 0.45), (0.5, 0.55), (0.66, 0.45)), ((0.34, 0.62), (0.5, 0.72), (0.66, 0.62))):
            c.paint(c.line(list(pts), 0.018), rgb("b0ffe8"), rgb("30c0a0"), outline_w=0, glow=rgb("60ffd0"), shadow=0)
    elif k == "c03_flame_archer":
        c = art_canvas(k, rgb("f0a040"), rgb("6a1e10"), rgb("ffe0a0"))
        c.paint(c.arc(0.62, 0.5, 0.38, 120, 240, 0.045), rgb("9a5a2a"), rgb("4a2410"))
        c.flat(c.line([(0.43, 0.17), (0.43, 0.83)], 0.006), rgb("f0e8d0"))
        c.paint(c.line([(0.2, 0.5), (0.82, 0.5)], 0.02), rgb("c89060"), rgb("6a4020"))
        c.paint(c.poly([(0.9, 0.5), (0.8, 0.45), (0.8, 0.55)]), rgb("f0f0f4"), rgb("8890a0"))
        flame(c, 0.86, 0.47, 0.16)
    elif k == "c04_siege_ram":
        c = art_canvas(k, rgb("b08a5a"), rgb("3a2a1a"), rgb("f0d8a8"))
        c.paint(c.rect(0.12, 0.42, 0.72, 0.58, 0.05), rgb("a0703a"), rgb("4a2a10"), outline_w=2.5)
        for x in (0.3, 0.5):
            c.paint(c.rect(x - 0.02, 0.4, x + 0.02, 0.6, 0.01), rgb("7a7a82"), rgb("3a3a42"), outline_w=1.5)
        head = c.poly([(0.7, 0.36), (0.86, 0.4), (0.94, 0.5), (0.86, 0.6), (0.7, 0.64)])
        c.paint(head, rgb("b8bcc8"), rgb("4a4e58"), outline_w=2.5)
        c.paint(c.arc(0.78, 0.42, 0.1, 180, 360, 0.03), rgb("d8d0b8"), rgb("8a8270"))
        for x in (0.26, 0.58):
            c.paint(c.ellipse(x, 0.72, 0.09, 0.085), rgb("8a5a2a"), rgb("3a2210"), outline_w=2.5)
            c.paint(c.ellipse(x, 0.72, 0.025), rgb("c0c0c8"), rgb("5a5a62"), outline_w=1)
    elif k == "c05_wolf_caller":
        c = art_canvas(k, rgb("3a4a8a"), rgb("101428"), rgb("a0b8ff"))
        c.paint(c.ellipse(0.72, 0.2, 0.12), rgb("fff8e0"), rgb("d8d0b0"), outline_w=0, glow=rgb("e0e8ff"), shadow=0)
        # a curved horn, narrow at the mouthpiece, wide at the bell, with two bands
        outer, inner = [], []
        for i in range(25):
            t = i / 24.0
            a = math.radians(200 + 130 * t)
            w = 0.015 + 0.075 * t ** 1.6
            r0 = 0.36
            cx, cy = 0.5 + r0 * math.cos(a), 0.86 + r0 * math.sin(a) * 0.9
            outer.append((cx + w * math.cos(a), cy + w * math.sin(a)))
            inner.append((cx - w * math.cos(a), cy - w * math.sin(a)))
        c.paint(c.poly(outer + inner[::-1]), rgb("f4e4bc"), rgb("a07a44"), outline_w=2.5, glow=rgb("e0e8ff"))
        bell = inner[-1], outer[-1]
        c.paint(c.line(list(bell), 0.03), rgb("d8b060"), rgb("7a5420"), outline_w=1.5, shadow=0)
        for k in (9, 16):
            c.paint(c.line([inner[k], outer[k]], 0.02), rgb("d8b060"), rgb("7a5420"), outline_w=1.2, shadow=0)
        wolf_head(c, 0.5, 0.42, 0.2, rgb("7a8090"))
    elif k == "c06_berserker":
        c = art_canvas(k, rgb("d04a30"), rgb("3a0a0a"), rgb("ffb080"))
        c.paint(c.line([(0.5, 0.1), (0.5, 0.92)], 0.035), rgb("8a5a30"), rgb("3a2010"))
        for sx in (-1, 1):
            blade = c.poly([(0.5, 0.22), (0.5 + sx * 0.36, 0.08), (0.5 + sx * 0.42, 0.3), (0.5 + sx * 0.36, 0.52), (0.5, 0.4)])
            c.paint(blade, rgb("f0f2f8"), rgb("6a7080"), outline_w=2.5)
        c.paint(c.ellipse(0.5, 0.31, 0.05), rgb("e0a030"), rgb("804010"))
    elif k == "c07_field_medic":
        c = art_canvas(k, rgb("8ad0a0"), rgb("1a4a30"), rgb("f0fff0"))
        c.paint(c.ellipse(0.5, 0.48, 0.3), rgb("fbfbf4"), rgb("c0c4b8"), outline_w=2.5, glow=rgb("e0ffe0"))
        cross = c.rect(0.44, 0.3, 0.56, 0.66, 0.01)
        c.rect(0.34, 0.42, 0.66, 0.54, 0.01, m=cross)
        c.paint(cross, rgb("ff5a50"), rgb("a01820"), outline_w=1.5)
        leaf_sprig(c, 0.5, 0.86, 0.3)
    elif k == "s01_leaf_storm":
        c = art_canvas(k, rgb("6ac060"), rgb("143a1a"), rgb("e0ffc0"))
        r = rng(11)
        for i in range(11):
            a = i * 0.62 * math.pi
            rad = 0.08 + 0.028 * i
            x, y = 0.5 + math.cos(a) * rad * 1.05, 0.48 + math.sin(a) * rad
            col = mix(rgb("a8e050"), rgb("e0a030"), r.random() * 0.6)
            c.paint(c.leaf(x, y, 0.16, 0.07, math.degrees(a) + 90), col, darker(col, 0.5), outline_w=1.5)
        c.paint(c.arc(0.5, 0.48, 0.3, 200, 330, 0.01), rgb("f0fff0"), outline_w=0, shadow=0, glow=rgb("ffffff"))
    elif k == "s02_bomb_swarm":
        c = art_canvas(k, rgb("6a4a8a"), rgb("1a0a24"), rgb("ffb0a0"))
        for (x, y, s) in ((0.3, 0.62, 0.15), (0.68, 0.6, 0.17), (0.5, 0.4, 0.19)):
            c.paint(c.ellipse(x, y, s * 0.95, s), rgb("5a5e6a"), rgb("14161c"), outline_w=2.5)
            c.flat(c.ellipse(x - s * 0.35, y - s * 0.4, s * 0.22, s * 0.14), (255, 255, 255), alpha=120, blur=2)
            c.paint(c.rect(x - 0.04, y - s - 0.03, x + 0.04, y - s + 0.01, 0.01), rgb("a0a4ac"), rgb("4a4c54"), outline_w=1.5)
            c.paint(c.line([(x, y - s - 0.03), (x + 0.05, y - s - 0.1)], 0.014), rgb("c8a070"), rgb("6a4a20"), outline_w=1)
            c.paint(c.star(x + 0.05, y - s - 0.11, 0.05, 0.015, 6), rgb("fff8c0"), rgb("ffa020"), outline_w=0, glow=rgb("ffb040"), shadow=0)
    elif k == "s03_firebolt":
        c = art_canvas(k, rgb("ff8a2a"), rgb("5a0a0a"), rgb("fff0a0"))
        bolt = c.poly([(0.62, 0.06), (0.3, 0.5), (0.5, 0.5), (0.36, 0.94), (0.74, 0.42), (0.54, 0.42), (0.7, 0.06)])
        c.paint(bolt, rgb("fff4b0"), rgb("ff7a1a"), outline=rgb("6a1008"), outline_w=2.5, glow=rgb("ffa040"), rim=0.7)
    elif k == "c08_bloodrager":
        c = art_canvas(k, rgb("a01a2a"), rgb("20040a"), rgb("ff7070"))
        drop = c.mask()
        c.ellipse(0.5, 0.6, 0.26, 0.25, m=drop)
        c.poly([(0.5, 0.08), (0.26 * 1.0 + 0.01, 0.55), (0.74, 0.55)], m=drop)
        c.paint(drop, rgb("ff4a4a"), rgb("6a0008"), outline_w=2.5, glow=rgb("ff3030"))
        for i, x in enumerate((0.36, 0.5, 0.64)):
            c.paint(c.poly([(x - 0.05, 0.25 + i * 0.0), (x + 0.02, 0.27), (x + 0.08, 0.9), (x + 0.03, 0.9)]), rgb("fff0e0"), rgb("c0a090"), outline_w=1.2, shadow=0.2)
    elif k == "c09_duelist":
        c = art_canvas(k, rgb("3aa0a0"), rgb("0a2a30"), rgb("c0fff8"))
        sword(c, 0.2, 0.88, 0.82, 0.1, 0.018, hilt=rgb("e0c070"))
        sword(c, 0.8, 0.88, 0.18, 0.1, 0.018, hilt=rgb("c0c8e0"))
        c.paint(c.star(0.5, 0.45, 0.09, 0.025, 4, rot=-45), rgb("ffffff"), rgb("b0f0ff"), outline_w=0, glow=rgb("ffffff"), shadow=0)
    elif k == "c10_spellward_golem":
        c = art_canvas(k, rgb("6a5aa0"), rgb("141026"), rgb("d0c0ff"))
        hexa = c.poly([(0.5 + 0.36 * math.cos(math.radians(a)) * 296 / 280, 0.5 + 0.36 * math.sin(math.radians(a))) for a in range(-90, 270, 60)])
        c.paint(hexa, rgb("b090ff"), rgb("402080"), outline=rgb("c0a0ff"), outline_w=1, alpha=110, shadow=0, glow=rgb("9070ff"))
        c.paint(c.rect(0.33, 0.3, 0.67, 0.74, 0.08), rgb("9a9488"), rgb("4a443c"), outline_w=2.5)
        for x in (0.42, 0.58):
            c.paint(c.rect(x - 0.035, 0.42, x + 0.035, 0.47, 0.01), rgb("e0d0ff"), rgb("9060ff"), outline_w=0, glow=rgb("b080ff"), shadow=0)
        c.paint(c.line([(0.42, 0.6), (0.5, 0.64), (0.58, 0.6)], 0.02), rgb("3a342c"), outline_w=0, shadow=0)
    elif k == "c11_war_drummer":
        c = art_canvas(k, rgb("d09a4a"), rgb("3a220a"), rgb("fff0c0"))
        body = c.rect(0.22, 0.42, 0.78, 0.82, 0.04)
        c.paint(body, rgb("c0402a"), rgb("5a1008"), outline_w=2.5)
        for i in range(5):
            x0 = 0.22 + i * 0.14
            c.paint(c.line([(x0, 0.45), (x0 + 0.14, 0.79)], 0.012), rgb("f0d080"), rgb("a07020"), outline_w=1, shadow=0)
        c.paint(c.ellipse(0.5, 0.42, 0.28, 0.08), rgb("f4ead0"), rgb("b8a880"), outline_w=2.5)
        c.paint(c.line([(0.22, 0.12), (0.44, 0.38)], 0.022), rgb("a06a3a"), rgb("5a3418"))
        c.paint(c.line([(0.8, 0.14), (0.56, 0.38)], 0.022), rgb("a06a3a"), rgb("5a3418"))
        for x, y in ((0.22, 0.12), (0.8, 0.14)):
            c.paint(c.ellipse(x, y, 0.04), rgb("f0e0c0"), rgb("a09070"))
    elif k == "c12_banner_bearer":
        c = art_canvas(k, rgb("4a7ad0"), rgb("0e1a3a"), rgb("d0e4ff"))
        c.paint(c.line([(0.28, 0.06), (0.28, 0.95)], 0.025), rgb("b08050"), rgb("5a3a1a"))
        flag = c.poly([(0.3, 0.1), (0.84, 0.14), (0.76, 0.3), (0.86, 0.46), (0.3, 0.5)])
        c.paint(flag, rgb("ffd060"), rgb("c07a18"), outline_w=2.2)
        c.paint(c.star(0.55, 0.3, 0.1, 0.045, 5), rgb("c0302a"), rgb("6a1010"), outline_w=1, shadow=0.2)
        c.paint(c.ellipse(0.28, 0.05, 0.035), rgb("f0d070"), rgb("907020"))
    elif k == "c13_arcane_scholar":
        c = art_canvas(k, rgb("7a4ab0"), rgb("1a0a2a"), rgb("e8d0ff"))
        for sx in (-1, 1):
            page = c.poly([(0.5, 0.66), (0.5 + sx * 0.38, 0.6), (0.5 + sx * 0.38, 0.84), (0.5, 0.9)])
            c.paint(page, rgb("fff8e8"), rgb("c8b890"), outline_w=2.2)
            for i in range(3):
                y = 0.7 + i * 0.045
                c.flat(c.line([(0.5 + sx * 0.06, y + 0.01), (0.5 + sx * 0.3, y - 0.005)], 0.006), rgb("8a7a6a"), alpha=180)
        c.paint(c.star(0.5, 0.34, 0.2, 0.07, 4), rgb("ffffff"), rgb("c0a0ff"), outline_w=0, glow=rgb("d0a0ff"), shadow=0)
        for x, y in ((0.26, 0.28), (0.74, 0.22), (0.7, 0.48)):
            c.paint(c.star(x, y, 0.05, 0.015, 4), rgb("ffffff"), rgb("d0c0ff"), outline_w=0, shadow=0)
    elif k == "c14_time_warden":
        c = art_canvas(k, rgb("3ab0b0"), rgb("0a2628"), rgb("e0fff0"))
        c.paint(c.rect(0.26, 0.08, 0.74, 0.16, 0.02), rgb("f0c860"), rgb("8a5a18"), outline_w=2)
        c.paint(c.rect(0.26, 0.84, 0.74, 0.92, 0.02), rgb("f0c860"), rgb("8a5a18"), outline_w=2)
        glass = c.poly([(0.32, 0.16), (0.68, 0.16), (0.52, 0.5), (0.68, 0.84), (0.32, 0.84), (0.48, 0.5)])
        c.paint(glass, rgb("d8fff8"), rgb("70b0c0"), outline_w=1.8, alpha=200)
        c.paint(c.poly([(0.38, 0.24), (0.62, 0.24), (0.5, 0.48)]), rgb("ffe890"), rgb("d09a30"), outline_w=0, shadow=0)
        c.paint(c.poly([(0.5, 0.62), (0.64, 0.82), (0.36, 0.82)]), rgb("ffe890"), rgb("d09a30"), outline_w=0, shadow=0)
        for x in (0.28, 0.72):
            c.paint(c.line([(x, 0.16), (x, 0.84)], 0.016), rgb("c8a060"), rgb("6a4a20"), outline_w=1.2)
    elif k == "c15_iron_juggernaut":
        c = art_canvas(k, rgb("7a8294"), rgb("1a1c22"), rgb("f0f4ff"))
        helm = c.rect(0.26, 0.16, 0.74, 0.86, 0.16)
        c.paint(helm, rgb("d0d6e0"), rgb("4a505c"), outline_w=3)
        c.paint(c.rect(0.32, 0.4, 0.68, 0.47, 0.01), rgb("101216"), outline_w=0, shadow=0, rim=0)
        c.paint(c.rect(0.47, 0.47, 0.53, 0.78, 0.01), rgb("101216"), outline_w=0, shadow=0, rim=0)
        for y in (0.24, 0.3):
            for x in (0.34, 0.66):
                c.paint(c.ellipse(x, y + 0.5, 0.02), rgb("f0f0f0"), rgb("707880"), outline_w=1, shadow=0)
        c.paint(c.poly([(0.46, 0.16), (0.54, 0.16), (0.5, 0.02)]), rgb("e04030"), rgb("801010"), outline_w=1.5)
    elif k == "c16_battle_veteran":
        c = art_canvas(k, rgb("a0884a"), rgb("2a200a"), rgb("fff4d0"))
        for sx in (-1, 1):
            for i in range(5):
                a = math.radians(90 + sx * (30 + i * 22))
                x, y = 0.5 + math.cos(a) * 0.3 * 296 / 280, 0.56 + math.sin(a) * 0.3
                c.paint(c.leaf(x, y, 0.14, 0.06, math.degrees(a) + 90 * sx), rgb("9ad060"), rgb("3a6a1a"), outline_w=1.2, shadow=0.2)
        sword(c, 0.5, 0.08, 0.5, 0.9, 0.028)
        c.paint(c.ellipse(0.5, 0.92, 0.3, 0.05), rgb("6a5030"), rgb("3a2a10"), outline_w=1.5)
    elif k == "c17_lone_ranger":
        c = art_canvas(k, rgb("5a9a5a"), rgb("0e2a14"), rgb("f0ffd0"))
        c.paint(c.rect(0.45, 0.62, 0.55, 0.9, 0.01), rgb("8a5a30"), rgb("4a2a10"))
        for i, (y, w) in enumerate(((0.18, 0.16), (0.34, 0.22), (0.5, 0.28))):
            c.paint(c.poly([(0.5, y - 0.1), (0.5 + w, y + 0.18), (0.5 - w, y + 0.18)]), rgb("3ab05a"), rgb("0e4a20"), outline_w=2)
        c.paint(c.line([(0.08, 0.7), (0.5, 0.56)], 0.014), rgb("e0c8a0"), rgb("8a6a40"), outline_w=1)
        c.paint(c.poly([(0.56, 0.54), (0.48, 0.52), (0.5, 0.6)]), rgb("f0f0f4"), rgb("8890a0"))
        c.paint(c.poly([(0.08, 0.7), (0.02, 0.64), (0.14, 0.66)]), rgb("e05030"), rgb("802010"), outline_w=1)
    elif k == "c18_plague_bringer":
        c = art_canvas(k, rgb("7a9a3a"), rgb("14200a"), rgb("e0ff90"))
        flask = c.ellipse(0.5, 0.62, 0.27, 0.26)
        c.rect(0.43, 0.18, 0.57, 0.44, 0.01, m=flask)
        c.paint(flask, rgb("c8f0a0"), rgb("4a6a2a"), outline_w=2.5, alpha=230, glow=rgb("a0ff40"))
        c.paint(c.ellipse(0.5, 0.68, 0.23, 0.18), rgb("a0ff40"), rgb("2a8a10"), outline_w=0, shadow=0)
        c.paint(c.rect(0.41, 0.12, 0.59, 0.2, 0.01), rgb("a07040"), rgb("4a3010"), outline_w=1.5)
        skull(c, 0.5, 0.66, 0.22, bone=rgb("e8f0c0"))
        for x, y, r in ((0.36, 0.34, 0.03), (0.62, 0.28, 0.022), (0.7, 0.4, 0.016)):
            c.paint(c.ellipse(x, y, r), rgb("d0ff90"), rgb("60a020"), outline_w=1, shadow=0)
    elif k == "c19_bone_collector":
        c = art_canvas(k, rgb("8a7a6a"), rgb("1e1812"), rgb("fff0d8"))
        sack = c.mask()
        c.ellipse(0.5, 0.64, 0.3, 0.26, m=sack)
        c.poly([(0.4, 0.4), (0.6, 0.4), (0.66, 0.5), (0.34, 0.5)], m=sack)
        c.paint(sack, rgb("b08a5a"), rgb("4a3018"), outline_w=2.5)
        c.paint(c.line([(0.38, 0.43), (0.62, 0.43)], 0.02), rgb("6a4a2a"), outline_w=1)
        bone(c, 0.2, 0.2, 0.8, 0.5, 0.035)
        bone(c, 0.8, 0.2, 0.2, 0.5, 0.035)
    elif k == "c20_rampart_archer":
        c = art_canvas(k, rgb("c0a070"), rgb("3a2a1a"), rgb("fff4e0"))
        wall = c.rect(0.14, 0.5, 0.86, 0.95)
        for i in range(4):
            c.rect(0.14 + i * 0.2, 0.4, 0.24 + i * 0.2, 0.52, m=wall)
        c.paint(wall, rgb("d8c8a8"), rgb("6a5a44"), outline_w=2.5)
        for y in (0.64, 0.78):
            c.flat(c.line([(0.14, y), (0.86, y)], 0.006), rgb("5a4a38"), alpha=160)
        c.paint(c.rect(0.46, 0.6, 0.54, 0.78, 0.03), rgb("1a1410"), outline_w=0, rim=0, shadow=0)
        c.paint(c.line([(0.2, 0.32), (0.8, 0.12)], 0.014), rgb("e0c8a0"), rgb("8a6a40"), outline_w=1)
        c.paint(c.poly([(0.86, 0.1), (0.77, 0.1), (0.8, 0.17)]), rgb("f0f0f4"), rgb("8890a0"))
        c.paint(c.poly([(0.2, 0.32), (0.14, 0.3), (0.2, 0.38), (0.25, 0.35)]), rgb("3a80e0"), rgb("1a3070"), outline_w=1)
    elif k == "s04_scholars_insight":
        c = art_canvas(k, rgb("3a6ad0"), rgb("0a1030"), rgb("d0e8ff"))
        for i in range(12):
            a = math.radians(i * 30)
            c.flat(c.line([(0.5 + math.cos(a) * 0.26, 0.5 + math.sin(a) * 0.24), (0.5 + math.cos(a) * 0.44, 0.5 + math.sin(a) * 0.42)], 0.012), rgb("f0f8ff"), alpha=170, blur=1)
        eye = c.mask()
        c.ellipse(0.5, 0.5, 0.32, 0.16, m=eye)
        c.paint(eye, rgb("ffffff"), rgb("b8c8e0"), outline_w=2.5, glow=rgb("a0c8ff"))
        c.paint(c.ellipse(0.5, 0.5, 0.12, 0.12), rgb("70d0ff"), rgb("1a50b0"), outline_w=1.5, shadow=0)
        c.paint(c.ellipse(0.5, 0.5, 0.05, 0.05), rgb("081020"), outline_w=0, shadow=0)
        c.flat(c.ellipse(0.46, 0.46, 0.025), (255, 255, 255), alpha=230)
    elif k == "s05_frenzy":
        c = art_canvas(k, rgb("ff7a2a"), rgb("4a0808"), rgb("ffe0a0"))
        for i in range(3):
            x = 0.3 + i * 0.2
            m = c.poly([(x - 0.04, 0.1 + i * 0.03), (x + 0.02, 0.1 + i * 0.03), (x + 0.1, 0.9 - i * 0.03), (x + 0.04, 0.9 - i * 0.03)])
            c.paint(m, rgb("fff0d0"), rgb("ff4020"), outline=rgb("5a0808"), outline_w=2, glow=rgb("ff6020"))
    elif k == "s06_hush":
        c = art_canvas(k, rgb("2a3a7a"), rgb("060a1e"), rgb("b0c0ff"))
        moon = c.ellipse(0.5, 0.46, 0.3)
        c.ellipse(0.64, 0.38, 0.26, m=moon, value=0)
        c.paint(moon, rgb("fff6d8"), rgb("c8b890"), outline_w=2, glow=rgb("e0e8ff"))
        for x, y, s in ((0.72, 0.64, 0.05), (0.66, 0.2, 0.035), (0.84, 0.42, 0.03), (0.3, 0.82, 0.03)):
            c.paint(c.star(x, y, s, s * 0.3, 4), rgb("ffffff"), rgb("c0d0ff"), outline_w=0, shadow=0)
    elif k == "s07_bog_curse":
        c = art_canvas(k, rgb("4a6a3a"), rgb("0e160a"), rgb("c0e090"))
        c.paint(c.ellipse(0.5, 0.76, 0.42, 0.14), rgb("5a7a2a"), rgb("1a2a0a"), outline_w=2)
        ring = c.ellipse(0.5, 0.42, 0.3)
        c.ellipse(0.5, 0.42, 0.25, m=ring, value=0)
        c.paint(ring, rgb("e0a0ff"), rgb("7030b0"), outline_w=1, glow=rgb("b060ff"), shadow=0)
        c.paint(c.star(0.5, 0.42, 0.2, 0.08, 5), rgb("e0a0ff"), rgb("7030b0"), outline_w=1, glow=rgb("b060ff"), shadow=0, alpha=200)
        for x, y, r in ((0.34, 0.72, 0.04), (0.6, 0.78, 0.03), (0.7, 0.7, 0.025)):
            c.paint(c.ellipse(x, y, r), rgb("c0e070"), rgb("4a6a1a"), outline_w=1, shadow=0)
    elif k == "s08_gust_of_wind":
        c = art_canvas(k, rgb("9ad8f0"), rgb("2a5a7a"), rgb("ffffff"))
        for (cx, cy, r, a0, a1, w) in ((0.46, 0.34, 0.2, 160, 420, 0.03), (0.56, 0.56, 0.16, 180, 440, 0.026), (0.38, 0.74, 0.12, 200, 450, 0.022)):
            c.paint(c.arc(cx, cy, r, a0, a1, w), rgb("ffffff"), rgb("a8d8f0"), outline=rgb("3a6a8a"), outline_w=1.2, shadow=0.2)
        for y in (0.2, 0.9):
            c.paint(c.line([(0.1, y), (0.6, y)], 0.014), rgb("ffffff"), rgb("c0e8ff"), outline_w=0, shadow=0)
    elif k == "s09_headsmans_verdict":
        c = art_canvas(k, rgb("5a3a4a"), rgb("12080c"), rgb("ffb0b0"))
        c.paint(c.rect(0.18, 0.74, 0.82, 0.92, 0.02), rgb("8a5a3a"), rgb("3a2010"), outline_w=2.5)
        c.paint(c.line([(0.62, 0.08), (0.42, 0.72)], 0.03), rgb("7a5030"), rgb("3a2010"))
        blade = c.poly([(0.54, 0.1), (0.86, 0.12), (0.9, 0.36), (0.78, 0.46), (0.5, 0.34)])
        c.paint(blade, rgb("e8eaf0"), rgb("5a5e6a"), outline_w=2.5)
        c.flat(c.line([(0.6, 0.36), (0.84, 0.42)], 0.012), rgb("c02020"), alpha=220)
    elif k == "s10_scales_of_balance":
        c = art_canvas(k, rgb("d0b060"), rgb("3a2a0a"), rgb("fffae0"))
        c.paint(c.rect(0.48, 0.18, 0.52, 0.86, 0.01), rgb("f0d070"), rgb("8a6018"))
        c.paint(c.rect(0.3, 0.84, 0.7, 0.9, 0.02), rgb("f0d070"), rgb("8a6018"), outline_w=2)
        c.paint(c.line([(0.14, 0.26), (0.86, 0.22)], 0.02), rgb("f0d070"), rgb("8a6018"))
        for x, y in ((0.18, 0.26), (0.82, 0.22)):
            c.flat(c.line([(x, y), (x - 0.1, y + 0.3)], 0.005), rgb("5a4010"))
            c.flat(c.line([(x, y), (x + 0.1, y + 0.3)], 0.005), rgb("5a4010"))
            pan = c.mask()
            c.draw(pan).chord([c.p(x - 0.13, y + 0.2), c.p(x + 0.13, y + 0.4)], 0, 180, fill=255)
            c.paint(pan, rgb("ffe080"), rgb("a07020"), outline_w=2)
        c.paint(c.ellipse(0.5, 0.18, 0.04), rgb("ff6050"), rgb("901010"), glow=rgb("ffa080"))
    elif k == "s11_rust_curse":
        c = art_canvas(k, rgb("c07a3a"), rgb("2a140a"), rgb("ffd0a0"))
        gear = c.mask()
        for i in range(8):
            a = math.radians(i * 45)
            c.rect(0.5 + math.cos(a) * 0.3 * 296 / 280 - 0.06, 0.5 + math.sin(a) * 0.3 - 0.06, 0.5 + math.cos(a) * 0.3 * 296 / 280 + 0.06, 0.5 + math.sin(a) * 0.3 + 0.06, 0.01, m=gear)
        c.ellipse(0.5, 0.5, 0.3, m=gear)
        c.ellipse(0.5, 0.5, 0.1, m=gear, value=0)
        c.paint(gear, rgb("b86a30"), rgb("4a200a"), outline_w=2.5)
        n = fbm(c.W, c.H, 10 * SS, 5, 3)
        spots = Image.fromarray(((n > 0.58) * 255).astype(np.uint8), "L")
        from PIL import ImageChops
        c.flat(ImageChops.multiply(spots, gear), rgb("6a2a0a"), alpha=200, blur=1)
        c.flat(c.line([(0.5, 0.2), (0.46, 0.36), (0.54, 0.42), (0.48, 0.5)], 0.01), rgb("1a0a04"))
    elif k == "s12_stoneskin":
        c = art_canvas(k, rgb("9a9a8a"), rgb("22221c"), rgb("fffff0"))
        heart = c.mask()
        c.ellipse(0.36, 0.4, 0.18, m=heart)
        c.ellipse(0.64, 0.4, 0.18, m=heart)
        c.poly([(0.5, 0.84), (0.18, 0.46), (0.82, 0.46)], m=heart)
        c.paint(heart, rgb("e05a4a"), rgb("801018"), outline_w=2.5)
        r = rng(3)
        for (x, y) in ((0.36, 0.36), (0.62, 0.34), (0.5, 0.52), (0.38, 0.58), (0.62, 0.6), (0.5, 0.72)):
            pts = [(x + math.cos(a) * (0.07 + r.random() * 0.03), y + math.sin(a) * (0.06 + r.random() * 0.03)) for a in np.linspace(0, 2 * math.pi, 7)[:-1]]
            c.paint(c.poly(pts), rgb("c8c4b4"), rgb("6a665a"), outline_w=1.5, shadow=0.2)
    elif k == "t01_wolf":
        c = art_canvas(k, rgb("6a7aa0"), rgb("141a2a"), rgb("e0e8ff"))
        wolf_head(c, 0.5, 0.5, 0.4, rgb("9aa0b0"))
    elif k == "t02_skeleton":
        c = art_canvas(k, rgb("5a6a5a"), rgb("0e140e"), rgb("e0ffe0"))
        skull(c, 0.5, 0.46, 0.56)
    elif k == "t03_bog_toad":
        c = art_canvas(k, rgb("5a8a4a"), rgb("0e1a0a"), rgb("e0ffa0"))
        body = c.ellipse(0.5, 0.62, 0.36, 0.24)
        c.paint(body, rgb("8ac04a"), rgb("2a5a14"), outline_w=2.5)
        for x in (0.34, 0.66):
            c.paint(c.ellipse(x, 0.42, 0.1), rgb("9ad050"), rgb("3a6a1a"), outline_w=2)
            c.paint(c.ellipse(x, 0.42, 0.055), rgb("ffe060"), rgb("c08010"), outline_w=1, shadow=0)
            c.paint(c.ellipse(x, 0.42, 0.02, 0.045), rgb("101010"), outline_w=0, shadow=0)
        c.flat(c.arc(0.5, 0.56, 0.2, 20, 160, 0.01), rgb("1a3a0a"))
        for x, y in ((0.36, 0.7), (0.6, 0.74), (0.5, 0.64)):
            c.flat(c.ellipse(x, y, 0.03), rgb("4a7a2a"), alpha=200)
    elif k == "t04_sapling":
        c = art_canvas(k, rgb("8ac06a"), rgb("1a3010"), rgb("f8ffe0"))
        c.paint(c.ellipse(0.5, 0.84, 0.3, 0.08), rgb("7a5030"), rgb("3a2210"), outline_w=2)
        c.paint(c.line([(0.5, 0.84), (0.5, 0.44)], 0.024), rgb("6aa03a"), rgb("2a5a14"))
        c.paint(c.leaf(0.36, 0.42, 0.3, 0.16, -30), rgb("9ae05a"), rgb("3a7a1a"), outline_w=2)
        c.paint(c.leaf(0.64, 0.34, 0.34, 0.18, 210), rgb("9ae05a"), rgb("3a7a1a"), outline_w=2)
    else:
        raise SystemExit("no illustration for card " + kind)
    return c.final()


def history_icon(art, rarity, size=96):
    """A round badge of the illustration, ringed in the rarity's metal."""
    W = size * SS
    yy, xx = np.mgrid[0:W, 0:W].astype(np.float32) + 0.5
    d = np.hypot(xx - W / 2, yy - W / 2)
    src = art.resize((W, int(W * ART_H / ART_W)), Image.LANCZOS).crop((0, int(W * 0.08), W, int(W * 0.08) + W))
    col = np.asarray(src, np.float32)[..., :3]
    r = W / 2
    ring = (d > r - 7 * SS)
    h = np.sin(np.clip((d - (r - 7 * SS)) / (7 * SS), 0, 1) * math.pi) * ring * 6 * SS
    lam, spec = bevel_light(h, 0.8)
    col = np.where(ring[..., None], metal(RARITY_METAL[rarity], lam, spec), col)
    alpha = cover(r - d) * 255
    out = np.dstack([np.clip(col, 0, 255), alpha]).astype(np.uint8)
    return Image.fromarray(out, "RGBA").resize((size, size), Image.LANCZOS)


# ---------------------------------------------------------------------------------------------
# Castles and towers


def stones(c, m, col, seed, rows=8):
    """Masonry lines over mask m."""
    r = rng(seed)
    lines = c.mask()
    d = ImageDraw.Draw(lines)
    box = m.getbbox()
    if not box:
        return
    x0, y0, x1, y1 = box
    h = (y1 - y0) / rows
    for i in range(1, rows):
        y = y0 + i * h
        d.line([(x0, y), (x1, y)], fill=255, width=SS)
        off = (i % 2) * 0.5
        j = off
        while x0 + j * h * 1.6 < x1:
            x = x0 + j * h * 1.6 + r.random() * 3
            d.line([(x, y), (x, y + h)], fill=255, width=SS)
            j += 1
    from PIL import ImageChops
    c.flat(ImageChops.multiply(lines, m), col, alpha=110)


def cracks(c, seed, count, area, col=(20, 12, 10)):
    r = rng(seed)
    x0, y0, x1, y1 = area
    for _ in range(count):
        x, y = x0 + r.random() * (x1 - x0), y0 + r.random() * (y1 - y0)
        pts = [(x, y)]
        for _ in range(4):
            x += (r.random() - 0.5) * 0.08
            y += 0.03 + r.random() * 0.05
            pts.append((x, y))
        c.flat(c.line(pts, 0.008), col, alpha=230)


def smoke(c, seed, count, area, col=(40, 36, 40), alpha=150):
    r = rng(seed)
    x0, y0, x1, y1 = area
    for _ in range(count):
        x, y = x0 + r.random() * (x1 - x0), y0 + r.random() * (y1 - y0)
        c.flat(c.ellipse(x, y, 0.05 + r.random() * 0.07), col, alpha=alpha, blur=6)


def embers(c, seed, count, area):
    r = rng(seed)
    x0, y0, x1, y1 = area
    for _ in range(count):
        x, y = x0 + r.random() * (x1 - x0), y0 + r.random() * (y1 - y0)
        c.paint(c.ellipse(x, y, 0.008 + r.random() * 0.01), rgb("ffd060"), rgb("ff6010"), outline_w=0, rim=0, shadow=0, glow=rgb("ff7020"))


def rubble(c, seed, area, pal, count=26):
    r = rng(seed)
    x0, y0, x1, y1 = area
    for i in range(count):
        x = x0 + r.random() * (x1 - x0)
        t = abs((x - (x0 + x1) / 2) / ((x1 - x0) / 2))
        y = y1 - r.random() * (y1 - y0) * (1 - t * 0.8)
        s = 0.025 + r.random() * 0.04
        pts = [(x + math.cos(a) * s * (0.7 + r.random() * 0.5), y + math.sin(a) * s * (0.6 + r.random() * 0.5)) for a in np.linspace(0, 2 * math.pi, 7)[:-1]]
        col = mix(pal["stone"], pal["stone2"], r.random() * 0.6)
        c.paint(c.poly(pts), col, darker(col, 0.45), outline_w=1.5, shadow=0.25)


def roof(c, cx, base_y, half_w, height, pal, broken=False):
    if broken:
        pts = [(cx - half_w, base_y), (cx - half_w * 0.3, base_y - height * 0.55), (cx - half_w * 0.05, base_y - height * 0.38),
               (cx + half_w * 0.2, base_y - height * 0.62), (cx + half_w, base_y)]
    else:
        pts = [(cx - half_w, base_y), (cx, base_y - height), (cx + half_w, base_y)]
    c.paint(c.poly(pts), pal["roof"], pal["roof2"], outline_w=2.2)
    if not broken:
        c.paint(c.line([(cx, base_y - height), (cx, base_y - height - 0.1)], 0.008), rgb("5a4030"), outline_w=1, shadow=0)
        flag = c.poly([(cx, base_y - height - 0.1), (cx + 0.09, base_y - height - 0.08), (cx, base_y - height - 0.05)])
        c.paint(flag, pal["banner"], pal["banner2"], outline_w=1.2, shadow=0)


def battlements(c, x0, x1, y, h, m, count, missing=()):
    w = (x1 - x0) / (count * 2 - 1)
    for i in range(count):
        if i in missing:
            continue
        c.rect(x0 + i * 2 * w, y - h, x0 + i * 2 * w + w, y + 0.01, m=m)


def castle(pal, state, seed):
    c = Canvas(320, 320, seed=seed)
    s = pal
    dmg = state != "normal"
    c.flat(c.ellipse(0.5, 0.88, 0.44, 0.08), (0, 0, 0), alpha=120, blur=6)
    if state == "destroyed":
        for (x0, x1, top) in ((0.16, 0.3, 0.56), (0.7, 0.84, 0.5), (0.38, 0.62, 0.66)):
            m = c.poly([(x0, 0.88), (x0, top + 0.04), (x0 + (x1 - x0) * 0.3, top), (x0 + (x1 - x0) * 0.55, top + 0.07), (x1, top + 0.02), (x1, 0.88)])
            stone = darker(s["stone"], 0.3)
            c.paint(m, stone, darker(s["stone2"], 0.3), outline_w=2.2)
            stones(c, m, darker(s["stone2"], 0.5), seed, 4)
        rubble(c, seed, (0.1, 0.7, 0.9, 0.9), {"stone": darker(s["stone"], 0.25), "stone2": darker(s["stone2"], 0.3)}, 34)
        c.paint(c.poly([(0.62, 0.72), (0.8, 0.62), (0.84, 0.66), (0.66, 0.78)]), s["roof2"], darker(s["roof2"], 0.4), outline_w=1.5)
        smoke(c, seed + 1, 9, (0.2, 0.2, 0.8, 0.6), alpha=170)
        embers(c, seed + 2, 10, (0.2, 0.5, 0.8, 0.85))
        return c.final()
    # side towers
    for cx in (0.2, 0.8):
        m = c.rect(cx - 0.12, 0.34, cx + 0.12, 0.88, 0.01)
        battlements(c, cx - 0.13, cx + 0.13, 0.34, 0.05, m, 3, missing=(1,) if dmg and cx > 0.5 else ())
        c.paint(m, s["stone"], s["stone2"], outline_w=2.5)
        stones(c, m, darker(s["stone2"], 0.3), seed + int(cx * 10), 9)
        roof(c, cx, 0.29, 0.15, 0.2, s, broken=dmg and cx > 0.5)
        c.paint(c.rect(cx - 0.025, 0.46, cx + 0.025, 0.54, 0.02), s["window"] if not dmg else darker(s["window"], 0.5), darker(s["window"], 0.4), outline_w=1.2, glow=None if dmg else s["window"], shadow=0)
    # keep
    keep = c.rect(0.3, 0.3, 0.7, 0.88, 0.01)
    battlements(c, 0.29, 0.71, 0.3, 0.06, keep, 5, missing=(1, 3) if dmg else ())
    c.paint(keep, lighter(s["stone"], 0.08), s["stone2"], outline_w=2.5)
    stones(c, keep, darker(s["stone2"], 0.3), seed + 3, 10)
    roof(c, 0.5, 0.24, 0.17, 0.2, s, broken=dmg)
    # gate
    gate = c.rect(0.42, 0.64, 0.58, 0.88, 0.0)
    c.ellipse(0.5, 0.64, 0.08, 0.07, m=gate)
    c.paint(gate, rgb("2a1a10"), rgb("120a06"), outline=darker(s["stone2"], 0.4), outline_w=3, rim=0.1, shadow=0)
    for x in (0.45, 0.5, 0.55):
        c.flat(c.line([(x, 0.6), (x, 0.88)], 0.006), rgb("6a4a2a"), alpha=200)
    # banners on the keep
    for cx in (0.38, 0.62):
        b = c.poly([(cx - 0.04, 0.36), (cx + 0.04, 0.36), (cx + 0.04, 0.54), (cx, 0.5), (cx - 0.04, 0.54)])
        c.paint(b, s["banner"], s["banner2"], outline_w=1.5, shadow=0.3)
        c.paint(c.star(cx, 0.43, 0.025, 0.01, 4), lighter(s["trim"], 0.3), s["trim"], outline_w=0, shadow=0)
    c.paint(c.ellipse(0.5, 0.44, 0.03, 0.04), s["window"] if not dmg else darker(s["window"], 0.5), darker(s["window"], 0.4), outline_w=1.2, glow=None if dmg else s["window"], shadow=0)
    if dmg:
        cracks(c, seed + 4, 6, (0.2, 0.4, 0.8, 0.75))
        c.flat(c.rect(0.28, 0.3, 0.72, 0.9), (30, 20, 20), alpha=40)
        smoke(c, seed + 5, 6, (0.55, 0.05, 0.85, 0.3), alpha=140)
        embers(c, seed + 6, 6, (0.5, 0.15, 0.85, 0.4))
        rubble(c, seed + 7, (0.62, 0.82, 0.9, 0.9), s, 8)
    return c.final()


def tower(pal, state, seed):
    c = Canvas(220, 280, seed=seed)
    s = pal
    dmg = state != "normal"
    c.flat(c.ellipse(0.5, 0.9, 0.4, 0.06), (0, 0, 0), alpha=120, blur=5)
    if state == "destroyed":
        m = c.poly([(0.3, 0.9), (0.3, 0.62), (0.4, 0.56), (0.5, 0.64), (0.58, 0.54), (0.7, 0.6), (0.7, 0.9)])
        c.paint(m, darker(s["stone"], 0.3), darker(s["stone2"], 0.3), outline_w=2.2)
        stones(c, m, darker(s["stone2"], 0.5), seed, 4)
        rubble(c, seed, (0.12, 0.74, 0.88, 0.92), {"stone": darker(s["stone"], 0.25), "stone2": darker(s["stone2"], 0.3)}, 20)
        smoke(c, seed + 1, 6, (0.3, 0.25, 0.7, 0.6), alpha=170)
        embers(c, seed + 2, 6, (0.3, 0.5, 0.7, 0.85))
        return c.final()
    body = c.poly([(0.3, 0.9), (0.33, 0.38), (0.67, 0.38), (0.7, 0.9)])
    c.rect(0.26, 0.32, 0.74, 0.4, 0.01, m=body)
    battlements(c, 0.26, 0.74, 0.32, 0.05, body, 4, missing=(2,) if dmg else ())
    c.paint(body, s["stone"], s["stone2"], outline_w=2.5)
    stones(c, body, darker(s["stone2"], 0.3), seed + 1, 9)
    roof(c, 0.5, 0.27, 0.27, 0.2, s, broken=dmg)
    c.paint(c.rect(0.46, 0.48, 0.54, 0.6, 0.04), s["window"] if not dmg else darker(s["window"], 0.55), darker(s["window"], 0.4), outline_w=1.5, glow=None if dmg else s["window"], shadow=0)
    c.paint(c.rect(0.42, 0.74, 0.58, 0.9, 0.05), rgb("2a1a10"), rgb("120a06"), outline_w=2, rim=0.1, shadow=0)
    b = c.poly([(0.34, 0.42), (0.42, 0.42), (0.42, 0.62), (0.38, 0.58), (0.34, 0.62)])
    c.paint(b, s["banner"], s["banner2"], outline_w=1.5, shadow=0.3)
    if dmg:
        cracks(c, seed + 3, 4, (0.34, 0.45, 0.66, 0.8))
        c.flat(c.rect(0.25, 0.3, 0.75, 0.92), (30, 20, 20), alpha=40)
        smoke(c, seed + 4, 5, (0.35, 0.05, 0.7, 0.3), alpha=140)
        embers(c, seed + 5, 4, (0.35, 0.1, 0.7, 0.4))
    return c.final()


# ---------------------------------------------------------------------------------------------
# The board


BOARD_W, BOARD_H = 1080, 1920
QUARTER_HALF = (190, 260)          # half size of a quarter in board pixels (3.8 x 5.2 units)
QUARTERS = [(-230, 305), (230, 305), (-230, -305), (230, -305)]  # centres in board pixels from the middle, y up
# Where castles (middle) and towers (sides) stand: centre and radii in board pixels, y up. The
# enemy's stand nearer the middle, as its buildings rise upwards towards the screen's edge.
PLINTHS = [(0, 640, 190, 55), (-360, 600, 110, 40), (360, 600, 110, 40),
           (0, -800, 190, 60), (-360, -780, 110, 42), (360, -780, 110, 42)]


def board_background():
    W, H = BOARD_W, BOARD_H
    yy, xx = np.mgrid[0:H, 0:W].astype(np.float32) + 0.5
    wy = H / 2 - yy   # y up from the middle
    wx = xx - W / 2
    n1 = fbm(W, H, 120, 21, 5)
    n2 = fbm(W, H, 30, 22, 3)
    # enemy half: cool slate flagstones; own half: warm planks
    slate = np.array(rgb("3c4a66"), np.float32)
    wood = np.array(rgb("7a5132"), np.float32)
    tiles_u = (xx / 135.0 + (np.floor(yy / 120.0) % 2) * 0.5) % 1.0
    tiles_v = (yy / 120.0) % 1.0
    joint = np.minimum(np.minimum(tiles_u, 1 - tiles_u) * 135, np.minimum(tiles_v, 1 - tiles_v) * 120)
    slate_col = slate[None, None] * (0.75 + 0.5 * n1[..., None]) * (0.92 + 0.16 * n2[..., None])
    slate_col *= (0.55 + 0.45 * np.clip(joint / 6.0, 0, 1))[..., None]
    tile_id = (np.floor(xx / 135.0 + (np.floor(yy / 120.0) % 2) * 0.5) * 7 + np.floor(yy / 120.0) * 13) % 5
    slate_col *= (0.88 + 0.06 * tile_id)[..., None]
    plank = (xx / 90.0) % 1.0
    # grain runs along the planks: noise stretched down the board bends fine vertical lines
    g = np.random.default_rng(23)
    grain = np.zeros((H, W), np.float32)
    for cells_x, cells_y, amp in ((60, 8, 1.0), (140, 20, 0.5)):
        small = (g.random((cells_y, cells_x)) * 255).astype(np.uint8)
        grain += amp * np.asarray(Image.fromarray(small, "L").resize((W, H), Image.BICUBIC), np.float32) / 255.0
    streak = np.sin(xx / 3.2 + grain * 9 + np.floor(xx / 90.0) * 3) * 0.5 + 0.5
    wood_col = wood[None, None] * (0.72 + 0.35 * n1[..., None]) * (0.88 + 0.14 * streak[..., None])
    wood_col *= (0.6 + 0.4 * np.clip(np.minimum(plank, 1 - plank) * 90 / 4.0, 0, 1))[..., None]
    # knots in the planks, hairline cracks in the flagstones
    r = rng(41)
    for _ in range(26):
        kx, ky = r.random() * W, H / 2 + r.random() * H / 2
        d = np.hypot((xx - kx) / 9.0, (yy - ky) / 22.0)
        ring = (np.sin(d * 3.2) * 0.5 + 0.5) * np.clip(1.6 - d / 2.2, 0, 1)
        wood_col *= (1 - 0.22 * ring * (d < 3.5))[..., None]
    crack = Image.new("L", (W, H // 2), 0)
    dr = ImageDraw.Draw(crack)
    for _ in range(40):
        x, y = r.random() * W, r.random() * H / 2
        pts = [(x, y)]
        for _ in range(5):
            x += (r.random() - 0.5) * 40
            y += (r.random() - 0.5) * 40
            pts.append((x, y))
        dr.line(pts, fill=255, width=2)
    crack = np.asarray(crack.filter(ImageFilter.GaussianBlur(0.8)), np.float32) / 255.0
    crack = np.vstack([crack, np.zeros((H - crack.shape[0], W), np.float32)])
    slate_col *= (1 - 0.45 * crack)[..., None]
    # moss in the slate's joints near the long edges, dust in the planks' seams
    moss = np.clip((fbm(W, H, 40, 42, 3) - 0.55) * 4, 0, 1) * np.clip(1 - joint / 8.0, 0, 1)
    slate_col = slate_col + (np.array(rgb("4a6a3a"), np.float32) - slate_col) * (moss * 0.6)[..., None]
    t = np.clip((wy + 20) / 40.0, 0, 1)[..., None]  # 1 on the enemy half
    col = wood_col * (1 - t) + slate_col * t
    # the divide: a glowing rune band across the middle
    band = np.exp(-(wy / 26.0) ** 2)
    stone_band = (np.abs(wy) < 34)
    col = np.where(stone_band[..., None], np.array(rgb("2a2430"), np.float32)[None, None] * (0.8 + 0.4 * n2[..., None]), col)
    rune = (np.sin(wx / 14.0) * 0.5 + 0.5) ** 8 * (np.abs(wy) < 6)
    glow = np.array(rgb("ffcf7a"), np.float32) * (1 - (wx / W + 0.5))[..., None] + np.array(rgb("8ab0ff"), np.float32) * (wx / W + 0.5)[..., None]
    col = col + (glow - col) * np.clip(band * 0.55 + rune, 0, 1)[..., None]
    for edge in (34, -34):
        e = np.exp(-((wy - edge) / 3.0) ** 2)
        col = col + (np.array(rgb("e8d0a0"), np.float32) - col) * (e * 0.6)[..., None]
    # quarters: inset felt panels with a gilded (own) or silvered (enemy) rim and four slot hints
    for qx, qy in QUARTERS:
        own = qy < 0
        d = sd_round_rect(wx, wy, qx - QUARTER_HALF[0], qy - QUARTER_HALF[1], qx + QUARTER_HALF[0], qy + QUARTER_HALF[1], 26)
        felt = np.array(rgb("5a2a22") if own else rgb("1e2a48"), np.float32)
        inner = felt[None, None] * (0.8 + 0.35 * n2[..., None]) * (1.0 - 0.25 * np.clip((d + 80) / 80, 0, 1))[..., None]
        shadow = np.clip(1 + d / 18.0, 0, 1) * (d < 0)
        inner *= (1 - 0.45 * shadow)[..., None]
        col = np.where((d < 0)[..., None], inner, col)
        rimw = 9.0
        h = np.sin(np.clip((d + rimw) / (rimw * 1.6), 0, 1) * math.pi) * (d > -rimw) * (d < rimw * 0.6) * 8
        lam, spec = bevel_light(h, 0.8)
        rim_col = metal(rgb("e0b45a") if own else rgb("a8bcd8"), lam, spec)
        col = np.where(((d > -rimw) & (d < rimw * 0.6))[..., None], rim_col, col)
        # outer drop shadow on the table
        ds = np.exp(-np.clip(d - rimw * 0.6, 0, None) / 14.0) * (d >= rimw * 0.6)
        col *= (1 - 0.35 * ds)[..., None]
        # slot hints: faint card outlines where the table layout puts cards (two columns, two rows)
        for sx, sy in ((-90, 115), (90, 90), (-90, -115), (90, -140)):
            if own:
                sy = -sy  # the own quarters fill from their bottom row, the enemy's from the top
            ds2 = sd_round_rect(wx, wy, qx + sx - 72, qy + sy - 100, qx + sx + 72, qy + sy + 100, 14)
            line = np.exp(-(ds2 / 2.2) ** 2) * 0.35
            hint = np.array(rgb("f0c890") if own else rgb("a8c0ff"), np.float32)
            col = col + (hint - col) * line[..., None]
    # plinths where castles and towers stand
    for (px, py, rx, ry) in PLINTHS:
        own = py < 0
        if True:
            d = np.hypot((wx - px) / rx, (wy - py) / ry)
            h = np.clip(1 - d, 0, 1) ** 0.5 * 12
            lam, spec = bevel_light(h, 1.0)
            stone = metal(rgb("b8a486") if own else rgb("8c9ab4"), lam, spec * 0.3)
            # a ring of dressed blocks around a round slab
            ang = np.arctan2((wy - py) / ry, (wx - px) / rx)
            seams = (np.abs(np.sin(ang * 9)) < 0.06) & (d > 0.62)
            ring = np.abs(d - 0.62) < 0.025
            stone = stone * (1 - 0.35 * (seams | ring))[..., None]
            col = np.where((d < 1)[..., None], stone * (0.8 + 0.3 * n2[..., None]), col)
            col *= (1 - 0.4 * np.exp(-np.clip(d - 1, 0, None) * 8) * (d >= 1))[..., None]
    # warm light from below, cool from above, vignette
    light = np.clip(1 - np.hypot(wx / 700, (wy + 500) / 900), 0, 1) ** 2 * 0.25
    col = col + (np.array(rgb("ffc070"), np.float32) - col) * light[..., None]
    light2 = np.clip(1 - np.hypot(wx / 700, (wy - 500) / 900), 0, 1) ** 2 * 0.2
    col = col + (np.array(rgb("90b8ff"), np.float32) - col) * light2[..., None]
    # a carved rim along the long edges
    for sx in (-1, 1):
        e = (W / 2 - np.abs(wx))
        rim = e < 22
        h = np.sin(np.clip(e / 22.0, 0, 1) * math.pi) * 10
        lam, spec = bevel_light(h, 0.8)
        edge_col = np.where((wy > 0)[..., None], metal(rgb("6a7894"), lam, spec * 0.5), metal(rgb("8a5a32"), lam, spec * 0.5))
        col = np.where(rim[..., None], edge_col, col)
    v = np.hypot(wx / (W / 2), wy / (H / 2))
    col *= (1 - 0.5 * np.clip(v - 0.75, 0, 1))[..., None]
    out = np.clip(col, 0, 255).astype(np.uint8)
    return Image.fromarray(out, "RGB")


# ---------------------------------------------------------------------------------------------
# Status icons, markers, particles, emotes


STATUSES = ["HasAbility", "HasNotification", "Silence", "PositiveTarget", "NegativeTarget", "DyingAbility",
            "IsSelected", "IsLocked", "HeavyArmor", "MagicImmune", "DivineShield", "HasAttackAction", "CanPlay",
            "IsInvalid"]


# The rules' own card statuses that the card view's list above does not already cover.
RULE_STATUSES = ["HiddenFromOpponent", "Taunt", "Enrage", "Initiative", "CantAttackMinion", "CantAttackPlayer",
                 "WeakenAttack", "WeakenHealth"]


def down_arrow(c, cx, cy, s):
    c.paint(c.poly([(cx - s * 0.5, cy), (cx + s * 0.5, cy), (cx, cy + s * 0.6)]), rgb("ff5a4a"), rgb("a01010"),
            outline=rgb("1a1410"), outline_w=1.5, shadow=0.2)
    c.paint(c.rect(cx - s * 0.18, cy - s * 0.5, cx + s * 0.18, cy + 0.01, 0.01), rgb("ff5a4a"), rgb("a01010"),
            outline=rgb("1a1410"), outline_w=1.5, shadow=0)


def slash(c):
    c.paint(c.line([(0.22, 0.78), (0.78, 0.22)], 0.07), rgb("ff5050"), rgb("a01010"), outline=rgb("1a1410"),
            outline_w=1.5, shadow=0.2)


def rule_status_icon(name, size=96):
    c = Canvas(size, size, seed=len(name) * 11)
    cols = {"HiddenFromOpponent": (rgb("8a7aa8"), rgb("2a2040")), "Taunt": (rgb("c8ccd4"), rgb("4a505c")),
            "Enrage": (rgb("ff8a4a"), rgb("a01a10")), "Initiative": (rgb("8ad8ff"), rgb("1a5aa0")),
            "CantAttackMinion": (rgb("d8c8b0"), rgb("5a4a38")), "CantAttackPlayer": (rgb("d8c8b0"), rgb("5a4a38")),
            "WeakenAttack": (rgb("b8a8c8"), rgb("4a3a5a")), "WeakenHealth": (rgb("b8a8c8"), rgb("4a3a5a"))}
    top, bot = cols[name]
    c.paint(c.ellipse(0.5, 0.5, 0.42), top, bot, outline=rgb("1a1410"), outline_w=2.5, rim=0.5, shadow=0.4)
    ink, dark = rgb("fffaf0"), rgb("1a1410")
    if name == "HiddenFromOpponent":
        c.paint(c.arc(0.5, 0.36, 0.24, 30, 150, 0.05), ink, outline=dark, outline_w=1.5, shadow=0.2)
        for x in (0.32, 0.5, 0.68):
            c.paint(c.line([(x, 0.56), (x + (x - 0.5) * 0.3, 0.68)], 0.035), ink, outline=dark, outline_w=1.2, shadow=0)
    elif name == "Taunt":
        shield(c, 0.5, 0.5, 0.22, rgb("8a94a8"), rim=rgb("e8ecf4"))
        c.paint(c.rect(0.4, 0.38, 0.6, 0.43, 0.01), rgb("f0f0f0"), outline_w=0, shadow=0)
    elif name == "Enrage":
        flame(c, 0.5, 0.52, 0.36, hot=rgb("fff8c0"), mid=rgb("ffd040"), cold=rgb("ff6a10"))
    elif name == "Initiative":
        for dx in (-0.12, 0.08):
            c.paint(c.poly([(0.3 + dx, 0.28), (0.5 + dx, 0.5), (0.3 + dx, 0.72), (0.4 + dx, 0.72), (0.6 + dx, 0.5),
                            (0.4 + dx, 0.28)]), ink, rgb("d0f0ff"), outline=dark, outline_w=1.5, shadow=0.2)
    elif name == "CantAttackMinion":
        sword(c, 0.32, 0.7, 0.7, 0.3, 0.04)
        slash(c)
    elif name == "CantAttackPlayer":
        m = c.rect(0.3, 0.38, 0.7, 0.72)
        battlements(c, 0.3, 0.7, 0.38, 0.08, m, 3)
        c.paint(m, rgb("f0e8d8"), rgb("a09078"), outline=dark, outline_w=1.5, shadow=0.2)
        slash(c)
    elif name == "WeakenAttack":
        sword(c, 0.26, 0.7, 0.6, 0.26, 0.04)
        down_arrow(c, 0.68, 0.56, 0.26)
    elif name == "WeakenHealth":
        heart = c.mask()
        c.ellipse(0.36, 0.42, 0.12, m=heart)
        c.ellipse(0.54, 0.42, 0.12, m=heart)
        c.poly([(0.45, 0.72), (0.24, 0.46), (0.66, 0.46)], m=heart)
        c.paint(heart, rgb("ff7a6a"), rgb("a01020"), outline=dark, outline_w=1.5, shadow=0.2)
        down_arrow(c, 0.7, 0.56, 0.24)
    return c.final()


def status_icon(name, size=96):
    c = Canvas(size, size, seed=len(name) * 7)
    disc_cols = {
        "HasAbility": (rgb("ffe27a"), rgb("c07a10")), "HasNotification": (rgb("ff6a5a"), rgb("a01010")),
        "Silence": (rgb("a8b0c8"), rgb("3a4058")), "PositiveTarget": (rgb("8aff8a"), rgb("168a2a")),
        "NegativeTarget": (rgb("ff7a6a"), rgb("901010")), "DyingAbility": (rgb("9a8ab0"), rgb("2a1a3a")),
        "IsSelected": (rgb("8affb0"), rgb("10804a")), "IsLocked": (rgb("c8b8a0"), rgb("5a4a38")),
        "HeavyArmor": (rgb("d0d6e0"), rgb("4a505c")), "MagicImmune": (rgb("d0a0ff"), rgb("5a20a0")),
        "DivineShield": (rgb("fff0a0"), rgb("d09a20")), "HasAttackAction": (rgb("ffb060"), rgb("a04010")),
        "CanPlay": (rgb("a0ffa0"), rgb("20a040")), "IsInvalid": (rgb("ff6060"), rgb("800808")),
    }
    top, bot = disc_cols[name]
    c.paint(c.ellipse(0.5, 0.5, 0.42), top, bot, outline=rgb("1a1410"), outline_w=2.5, rim=0.5, shadow=0.4)
    ink = rgb("fffaf0")
    dark = rgb("1a1410")
    if name == "HasAbility":
        c.paint(c.star(0.5, 0.5, 0.3, 0.1, 4), ink, rgb("ffd060"), outline=dark, outline_w=1.5, shadow=0.2)
    elif name == "HasNotification":
        c.paint(c.rect(0.45, 0.2, 0.55, 0.6, 0.03), ink, outline=dark, outline_w=1.5, shadow=0.2)
        c.paint(c.ellipse(0.5, 0.74, 0.06), ink, outline=dark, outline_w=1.5, shadow=0.2)
    elif name == "Silence":
        m = c.ellipse(0.5, 0.5, 0.22, 0.14)
        c.paint(m, ink, rgb("c0c8d8"), outline=dark, outline_w=1.5, shadow=0.2)
        c.paint(c.line([(0.24, 0.76), (0.76, 0.24)], 0.07), rgb("ff5050"), rgb("a01010"), outline=dark, outline_w=1.5, shadow=0.2)
    elif name == "PositiveTarget":
        c.paint(c.poly([(0.5, 0.2), (0.78, 0.56), (0.6, 0.56), (0.6, 0.8), (0.4, 0.8), (0.4, 0.56), (0.22, 0.56)]), ink, rgb("c0ffc0"), outline=dark, outline_w=1.5, shadow=0.2)
    elif name == "NegativeTarget":
        m = c.ellipse(0.5, 0.5, 0.26)
        c.ellipse(0.5, 0.5, 0.18, m=m, value=0)
        for pts in (((0.5, 0.14), (0.5, 0.36)), ((0.5, 0.64), (0.5, 0.86)), ((0.14, 0.5), (0.36, 0.5)), ((0.64, 0.5), (0.86, 0.5))):
            c.line(list(pts), 0.06, m=m)
        c.paint(m, ink, rgb("ffd0c0"), outline=dark, outline_w=1.5, shadow=0.2)
    elif name == "DyingAbility":
        skull(c, 0.5, 0.5, 0.5)
    elif name in ("IsSelected", "CanPlay"):
        c.paint(c.line([(0.28, 0.52), (0.44, 0.68), (0.74, 0.32)], 0.09), ink, rgb("e0ffe0"), outline=dark, outline_w=1.5, shadow=0.2)
        if name == "CanPlay":
            c.paint(c.star(0.76, 0.24, 0.12, 0.04, 4), ink, rgb("ffffa0"), outline_w=0, shadow=0, glow=rgb("ffffff"))
    elif name == "IsLocked":
        m = c.arc(0.5, 0.42, 0.15, 180, 360, 0.06)
        c.rect(0.35, 0.4, 0.65, 0.42, m=m)
        c.paint(m, rgb("e0e4ea"), rgb("7a808a"), outline=dark, outline_w=1.5, shadow=0.2)
        c.paint(c.rect(0.28, 0.42, 0.72, 0.76, 0.04), rgb("f0c860"), rgb("8a5a18"), outline=dark, outline_w=1.5, shadow=0.2)
        c.paint(c.ellipse(0.5, 0.56, 0.04), dark, outline_w=0, shadow=0)
    elif name == "HeavyArmor":
        m = c.poly([(0.26, 0.26), (0.4, 0.22), (0.5, 0.3), (0.6, 0.22), (0.74, 0.26), (0.7, 0.6), (0.5, 0.8), (0.3, 0.6)])
        c.paint(m, rgb("f0f4f8"), rgb("707880"), outline=dark, outline_w=1.5, shadow=0.2)
        c.flat(c.line([(0.5, 0.32), (0.5, 0.74)], 0.02), rgb("5a6068"), alpha=200)
    elif name == "MagicImmune":
        hexa = c.poly([(0.5 + 0.28 * math.cos(math.radians(a)), 0.5 + 0.28 * math.sin(math.radians(a))) for a in range(-90, 270, 60)])
        c.ellipse(0.5, 0.5, 0.17, m=hexa, value=0)
        c.paint(hexa, rgb("f0e0ff"), rgb("b080ff"), outline=dark, outline_w=1.5, shadow=0.2)
        c.paint(c.star(0.5, 0.5, 0.12, 0.04, 4), ink, outline_w=0, shadow=0, glow=rgb("e0c0ff"))
    elif name == "DivineShield":
        shield(c, 0.5, 0.5, 0.26, rgb("fff4c0"), rim=rgb("ffe080"))
        c.paint(c.star(0.5, 0.44, 0.1, 0.035, 4), rgb("ffffff"), rgb("ffe0a0"), outline_w=0, shadow=0, glow=rgb("ffffff"))
    elif name == "HasAttackAction":
        sword(c, 0.3, 0.72, 0.76, 0.24, 0.045)
    elif name == "IsInvalid":
        c.paint(c.line([(0.3, 0.3), (0.7, 0.7)], 0.1), ink, outline=dark, outline_w=1.5, shadow=0.2)
        c.paint(c.line([(0.7, 0.3), (0.3, 0.7)], 0.1), ink, outline=dark, outline_w=1.5, shadow=0.2)
    return c.final()


def card_glow(colour):
    """A soft halo of the card's outline, a little bigger than the card (status glows)."""
    pad = 26
    w, h = CARD_W + 2 * pad, CARD_H + 2 * pad
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).rounded_rectangle([pad - 6, pad - 6, w - pad + 6, h - pad + 6], radius=30, outline=255, width=12)
    m = m.filter(ImageFilter.GaussianBlur(9))
    core = Image.new("L", (w, h), 0)
    ImageDraw.Draw(core).rounded_rectangle([pad - 4, pad - 4, w - pad + 4, h - pad + 4], radius=28, outline=255, width=4)
    img = Image.new("RGBA", (w, h), colour + (0,))
    a = np.maximum(np.asarray(m, np.float32) * 1.4, np.asarray(core.filter(ImageFilter.GaussianBlur(1.5)), np.float32))
    img.putalpha(Image.fromarray(np.clip(a, 0, 255).astype(np.uint8), "L"))
    white = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    white.putalpha(core.filter(ImageFilter.GaussianBlur(1.2)).point(lambda v: int(v * 0.6)))
    img.alpha_composite(white)
    return img


def slot_marker(colour):
    """A card-sized glowing outline on the table where a card may go (own) or be hit (enemy)."""
    w, h = 180, 240
    m = Image.new("L", (w * SS, h * SS), 0)
    d = ImageDraw.Draw(m)
    d.rounded_rectangle([14 * SS, 14 * SS, (w - 14) * SS, (h - 14) * SS], radius=20 * SS, outline=255, width=6 * SS)
    glow = m.filter(ImageFilter.GaussianBlur(8 * SS))
    fill = Image.new("L", m.size, 0)
    ImageDraw.Draw(fill).rounded_rectangle([14 * SS, 14 * SS, (w - 14) * SS, (h - 14) * SS], radius=20 * SS, fill=70)
    a = np.clip(np.asarray(m, np.float32) + np.asarray(glow, np.float32) * 1.5 + np.asarray(fill, np.float32), 0, 255)
    img = Image.new("RGBA", m.size, colour + (0,))
    img.putalpha(Image.fromarray(a.astype(np.uint8), "L"))
    hi = Image.new("RGBA", m.size, (255, 255, 255, 0))
    hi.putalpha(m.point(lambda v: int(v * 0.5)))
    img.alpha_composite(hi)
    return img.resize((w, h), Image.LANCZOS)


def target_corner():
    """One corner bracket of the target marker (top left; the prefab turns it for the others)."""
    c = Canvas(64, 64, seed=5)
    m = c.poly([(0.08, 0.08), (0.92, 0.08), (0.92, 0.3), (0.3, 0.3), (0.3, 0.92), (0.08, 0.92)])
    c.paint(m, rgb("ffe080"), rgb("e04020"), outline=rgb("3a0a04"), outline_w=2, rim=0.6, glow=rgb("ff6030"), shadow=0.3)
    return c.final()


def particle(kind):
    if kind == "projectile":
        size = 64
        yy, xx = np.mgrid[0:size, 0:size].astype(np.float32) + 0.5
        d = np.hypot(xx - size / 2, yy - size / 2) / (size / 2)
        core = np.clip(1 - d * 2.2, 0, 1)
        halo = np.clip(1 - d, 0, 1) ** 2
        r = 255 * np.ones_like(d)
        g = 255 * np.clip(0.55 + core, 0, 1)
        b = 255 * np.clip(0.2 + core * 1.2, 0, 1)
        a = np.clip(halo * 0.9 + core, 0, 1) * 255
    elif kind == "explosion":
        size = 128
        yy, xx = np.mgrid[0:size, 0:size].astype(np.float32) + 0.5
        ang = np.arctan2(yy - size / 2, xx - size / 2)
        d = np.hypot(xx - size / 2, yy - size / 2) / (size / 2)
        n = fbm(size, size, 16, 9, 3)
        edge = 0.75 + 0.2 * np.sin(ang * 7 + n * 6)
        body = np.clip((edge - d) / 0.25, 0, 1)
        heat = np.clip(1 - d / edge, 0, 1)
        r = 255 * np.ones_like(d)
        g = 255 * np.clip(0.2 + heat * 0.8, 0, 1)
        b = 255 * np.clip(heat ** 3 * 0.7, 0, 1)
        a = body * (0.6 + 0.4 * n) * 255
    elif kind == "hex":
        size = 128
        yy, xx = np.mgrid[0:size, 0:size].astype(np.float32) + 0.5
        dx, dy = xx - size / 2, yy - size / 2
        d = np.hypot(dx, dy) / (size / 2)
        ang = np.arctan2(dy, dx)
        ring = np.exp(-((d - 0.78) / 0.05) ** 2) + np.exp(-((d - 0.62) / 0.03) ** 2) * 0.7
        # six runic ticks and a hexagram's lines
        ticks = np.exp(-((d - 0.7) / 0.09) ** 2) * (np.cos(ang * 6) > 0.96)
        tri = 0
        for k in range(6):
            a0 = math.radians(k * 60 - 90)
            a1 = math.radians(k * 60 + 30)
            x0, y0 = math.cos(a0) * 0.58 * size / 2, math.sin(a0) * 0.58 * size / 2
            x1, y1 = math.cos(a1 + math.radians(90)) * 0.58 * size / 2, math.sin(a1 + math.radians(90)) * 0.58 * size / 2
            ex, ey = x1 - x0, y1 - y0
            t = np.clip(((dx - x0) * ex + (dy - y0) * ey) / (ex * ex + ey * ey), 0, 1)
            dist = np.hypot(dx - x0 - t * ex, dy - y0 - t * ey)
            tri = np.maximum(tri, np.exp(-(dist / 1.6) ** 2))
        v = np.clip(ring + ticks + tri * 0.8, 0, 1)
        glow = np.exp(-((d - 0.7) / 0.25) ** 2) * 0.35
        r = 255 * np.clip(0.7 + v * 0.3, 0, 1)
        g = 255 * np.clip(0.35 + v * 0.6, 0, 1)
        b = 255 * np.ones_like(d)
        a = np.clip(v + glow, 0, 1) * np.clip((1.0 - d) / 0.12, 0, 1) * 255
    elif kind == "face_damage":
        size = 96
        yy, xx = np.mgrid[0:size, 0:size].astype(np.float32) + 0.5
        dx, dy = xx - size / 2, yy - size / 2
        d = np.hypot(dx, dy) / (size / 2)
        ang = np.arctan2(dy, dx)
        spikes = 0.45 + 0.5 * np.abs(np.cos(ang * 4.5)) ** 3
        body = np.clip((spikes - d) / 0.08, 0, 1)
        r = 255 * np.ones_like(d)
        g = 255 * np.clip(0.2 + (1 - d) * 0.7, 0, 1)
        b = 255 * np.clip(0.15 + (1 - d) ** 3 * 0.6, 0, 1)
        a = body * 255
    elif kind == "spark":
        size = 32
        yy, xx = np.mgrid[0:size, 0:size].astype(np.float32) + 0.5
        dx, dy = np.abs(xx - size / 2) / (size / 2), np.abs(yy - size / 2) / (size / 2)
        v = np.clip(1 - (np.sqrt(dx) + np.sqrt(dy)), 0, 1) * 2 + np.clip(1 - np.hypot(dx, dy) * 2.5, 0, 1)
        r = g = 255 * np.ones_like(dx)
        b = 255 * np.clip(0.6 + v, 0, 1)
        a = np.clip(v, 0, 1) * 255
    elif kind == "smoke":
        size = 64
        yy, xx = np.mgrid[0:size, 0:size].astype(np.float32) + 0.5
        d = np.hypot(xx - size / 2, yy - size / 2) / (size / 2)
        n = fbm(size, size, 10, 4, 3)
        r = g = b = 200 * np.ones_like(d) * (0.8 + 0.3 * n)
        a = np.clip(1 - d, 0, 1) ** 1.5 * (0.5 + 0.5 * n) * 220
    out = np.dstack([r, g, b, a]).clip(0, 255).astype(np.uint8)
    return Image.fromarray(out, "RGBA")


def emote_bubble(pal, tail_down):
    """A speech bubble; the tail points at the hero (down for the player, up for the opponent)."""
    w, h = 220, 200
    c = Canvas(w, h, seed=3)
    m = c.mask()
    if tail_down:
        c.ellipse(0.5, 0.44, 0.44, 0.38, m=m)
        c.poly([(0.36, 0.7), (0.5, 0.98), (0.56, 0.7)], m=m)
    else:
        c.ellipse(0.5, 0.56, 0.44, 0.38, m=m)
        c.poly([(0.36, 0.3), (0.5, 0.02), (0.56, 0.3)], m=m)
    c.paint(m, lighter(pal["trim"], 0.75), lighter(pal["trim"], 0.25), outline=darker(pal["stone2"], 0.4), outline_w=3, rim=0.6, shadow=0.35)
    return c.final()


def emote(kind, size=128):
    c = Canvas(size, size, seed=len(kind))
    face_top, face_bot = rgb("ffe07a"), rgb("e08a20")
    dark = rgb("3a1a08")
    if kind == "emote_threaten":
        face_top, face_bot = rgb("ff8a5a"), rgb("b02a10")
    c.paint(c.ellipse(0.5, 0.5, 0.4), face_top, face_bot, outline=rgb("5a2a08"), outline_w=2.5, rim=0.5)
    def eyes(y=0.42, r=0.05, h=None):
        for x in (0.36, 0.64):
            c.paint(c.ellipse(x, y, r, h or r * 1.3), dark, outline_w=0, shadow=0, rim=0.2)
    if kind == "emote_hello":
        eyes()
        c.paint(c.arc(0.5, 0.52, 0.2, 20, 160, 0.04), dark, outline_w=0, shadow=0)
        hand = c.ellipse(0.82, 0.28, 0.1, 0.12)
        c.paint(hand, rgb("ffe8c0"), rgb("e0a070"), outline=rgb("5a2a08"), outline_w=1.5, shadow=0.2)
    elif kind == "emote_well_played":
        eyes()
        c.paint(c.arc(0.5, 0.52, 0.2, 20, 160, 0.04), dark, outline_w=0, shadow=0)
        c.paint(c.star(0.8, 0.22, 0.14, 0.05, 5), rgb("fff8c0"), rgb("ffc020"), outline=rgb("5a3a08"), outline_w=1.5, glow=rgb("ffe080"))
    elif kind == "emote_wow":
        eyes(r=0.06, h=0.09)
        c.paint(c.ellipse(0.5, 0.68, 0.08, 0.1), dark, outline_w=0, shadow=0)
    elif kind == "emote_oops":
        eyes(r=0.045)
        c.paint(c.line([(0.36, 0.66), (0.46, 0.62), (0.56, 0.68), (0.64, 0.64)], 0.035), dark, outline_w=0, shadow=0)
        c.paint(c.leaf(0.78, 0.3, 0.14, 0.08, 100), rgb("c0e8ff"), rgb("4a90d0"), outline=rgb("1a3a5a"), outline_w=1.2, shadow=0)
    elif kind == "emote_threaten":
        for sx in (-1, 1):
            x = 0.5 + sx * 0.14
            c.paint(c.line([(x - sx * 0.1, 0.3), (x + sx * 0.06, 0.38)], 0.035), dark, outline_w=0, shadow=0)
        eyes(y=0.44, r=0.045)
        c.paint(c.arc(0.5, 0.78, 0.16, 200, 340, 0.04), dark, outline_w=0, shadow=0)
    elif kind == "emote_thanks":
        for x in (0.36, 0.64):
            c.paint(c.arc(x, 0.46, 0.07, 200, 340, 0.03), dark, outline_w=0, shadow=0)
        c.paint(c.arc(0.5, 0.5, 0.2, 20, 160, 0.04), dark, outline_w=0, shadow=0)
        for x in (0.26, 0.74):
            c.flat(c.ellipse(x, 0.6, 0.07, 0.04), rgb("ff6a5a"), alpha=150, blur=2)
        heart = c.mask()
        c.ellipse(0.76, 0.2, 0.06, m=heart)
        c.ellipse(0.86, 0.2, 0.06, m=heart)
        c.poly([(0.81, 0.34), (0.7, 0.22), (0.92, 0.22)], m=heart)
        c.paint(heart, rgb("ff7a7a"), rgb("c01020"), outline=rgb("4a0808"), outline_w=1.2)
    return c.final()


# ---------------------------------------------------------------------------------------------


def card_set():
    with open(CARDS) as f:
        return json.load(f)


def main():
    os.makedirs(OUT, exist_ok=True)
    only = set(sys.argv[1:])

    def want(part):
        return not only or part in only

    if want("board"):
        save(board_background(), "Board/board_background")
        save(slot_marker(rgb("50ff70")), "Board/slot_own")
        save(slot_marker(rgb("ff4a3a")), "Board/slot_enemy")
        save(target_corner(), "Board/target_corner")
    if want("castles"):
        for side, pal, seed in (("own", WARM, 100), ("enemy", COOL, 200)):
            for i, state in enumerate(("normal", "damaged", "destroyed")):
                save(castle(pal, state, seed + i), "Castles/castle_%s_%s" % (side, state), pivot=(0.5, 0.12))
                save(tower(pal, state, seed + 10 + i), "Castles/tower_%s_%s" % (side, state), pivot=(0.5, 0.1))
    if want("cards"):
        for rarity in RARITY_METAL:
            save(card_frame(rarity), "Cards/frame_" + rarity.lower())
        save(card_back(WARM, 31), "Cards/card_back_own")
        save(card_back(COOL, 32), "Cards/card_back_enemy")
        for kind in ("mana", "mana_empty", "attack", "health"):
            save(badge(kind), "Cards/badge_" + kind)
        save(card_glow(rgb("60ff60")), "Cards/glow_can_play")
        save(card_glow(rgb("ffb030")), "Cards/glow_attack")
        save(card_glow(rgb("ff4030")), "Cards/glow_target_enemy")
        save(card_glow(rgb("40e070")), "Cards/glow_target_own")
    if want("art"):
        for card in card_set():
            kind = card["uniqueKind"]
            art = illustration(kind)
            save(art, "Cards/Art/" + kind)
            save(history_icon(art, card["rarity"]), "Cards/Icons/" + kind)
    if want("status"):
        for name in STATUSES:
            save(status_icon(name), "Status/" + name)
        for name in RULE_STATUSES:
            save(rule_status_icon(name), "Status/" + name)
    if want("particles"):
        for kind in ("projectile", "explosion", "hex", "face_damage", "spark", "smoke"):
            save(particle(kind), "Particles/" + kind)
    if want("emotes"):
        save(emote_bubble(WARM, True), "Emotes/bubble_own")
        save(emote_bubble(COOL, False), "Emotes/bubble_enemy")
        for kind in ("emote_hello", "emote_well_played", "emote_wow", "emote_oops", "emote_threaten", "emote_thanks"):
            save(emote(kind), "Emotes/" + kind)


if __name__ == "__main__":
    main()
