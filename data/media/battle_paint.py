"""Painting helpers of the battle art: shapes drawn as masks at twice the final size, filled
with soft vertical gradients, lit by a rim light from the top left, shaded on the bottom
right, outlined and dropped on a soft shadow; then scaled down. Used by make_battle_art.py.
"""
import math
import random

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter

SS = 2  # supersampling factor of every canvas


def rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def lighter(c, t):
    return mix(c, (255, 255, 255), t)


def darker(c, t):
    return mix(c, (0, 0, 0), t)


def fbm(w, h, scale, seed, octaves=4):
    """Smooth value noise in 0..1, `scale` pixels per cell of the first octave."""
    rng = np.random.default_rng(seed)
    out = np.zeros((h, w), np.float32)
    amp, total = 1.0, 0.0
    for o in range(octaves):
        cw = max(2, int(w / scale * (2 ** o)) + 2)
        ch = max(2, int(h / scale * (2 ** o)) + 2)
        grid = (rng.random((ch, cw)) * 255).astype(np.uint8)
        layer = np.asarray(Image.fromarray(grid, "L").resize((w, h), Image.BICUBIC), np.float32) / 255.0
        out += layer * amp
        total += amp
        amp *= 0.5
    return out / total


class Canvas:
    """An RGBA picture of `size` final pixels, drawn at SS times that size."""

    def __init__(self, w, h, seed=1):
        self.w, self.h = w, h
        self.W, self.H = w * SS, h * SS
        self.img = Image.new("RGBA", (self.W, self.H), (0, 0, 0, 0))
        self.seed = seed

    # -- coordinates: fractions of the canvas (0..1, y down) or final pixels ---------------
    def p(self, x, y):
        return (x * self.W, y * self.H)

    def mask(self):
        return Image.new("L", (self.W, self.H), 0)

    def draw(self, m):
        return ImageDraw.Draw(m)

    # -- masks of common shapes, in fractions --------------------------------------------------
    def poly(self, pts, m=None, value=255):
        m = m or self.mask()
        self.draw(m).polygon([self.p(x, y) for x, y in pts], fill=value)
        return m

    def ellipse(self, cx, cy, rx, ry=None, m=None, value=255):
        ry = rx if ry is None else ry
        m = m or self.mask()
        self.draw(m).ellipse([self.p(cx - rx, cy - ry), self.p(cx + rx, cy + ry)], fill=value)
        return m

    def rect(self, x0, y0, x1, y1, r=0.0, m=None, value=255):
        m = m or self.mask()
        self.draw(m).rounded_rectangle([self.p(x0, y0), self.p(x1, y1)], radius=r * self.W, fill=value)
        return m

    def line(self, pts, width, m=None, value=255):
        m = m or self.mask()
        d = self.draw(m)
        px = [self.p(x, y) for x, y in pts]
        wpx = max(1, int(width * self.W))
        d.line(px, fill=value, width=wpx, joint="curve")
        for q in (px[0], px[-1]):
            d.ellipse([q[0] - wpx / 2, q[1] - wpx / 2, q[0] + wpx / 2, q[1] + wpx / 2], fill=value)
        return m

    def arc(self, cx, cy, r, a0, a1, width, m=None, value=255):
        m = m or self.mask()
        self.draw(m).arc([self.p(cx - r, cy - r), self.p(cx + r, cy + r)], a0, a1, fill=value,
                         width=max(1, int(width * self.W)))
        return m

    def star(self, cx, cy, r1, r2, n, rot=-90, m=None, value=255):
        pts = []
        for i in range(2 * n):
            a = math.radians(rot + i * 180.0 / n)
            r = r1 if i % 2 == 0 else r2
            pts.append((cx + r * math.cos(a) * self.H / self.W, cy + r * math.sin(a)))
        return self.poly(pts, m, value)

    def leaf(self, cx, cy, length, width, angle, m=None, value=255):
        pts = []
        a = math.radians(angle)
        ca, sa = math.cos(a), math.sin(a)
        for i in range(41):
            t = i / 40.0
            u = (t - 0.5) * length
            v = math.sin(t * math.pi) * width / 2
            pts.append((u, v))
        for i in range(40, -1, -1):
            t = i / 40.0
            u = (t - 0.5) * length
            v = -math.sin(t * math.pi) * width / 2
            pts.append((u, v))
        asp = self.H / self.W
        return self.poly([(cx + (u * ca - v * sa) * asp, cy + (u * sa + v * ca)) for u, v in pts], m, value)

    # -- painting -------------------------------------------------------------------------------
    def paint(self, m, top, bottom=None, outline=(28, 20, 18), outline_w=2.0, rim=0.45, shade=0.35,
              shadow=0.35, glow=None, texture=0.10, alpha=255):
        """Fills mask `m` with a vertical gradient `top`..`bottom` (within the mask's box), with
        a light rim on its upper left edges, a dark one on the lower right, an outline, and a
        soft shadow below it; `glow` (colour) adds a soft halo first."""
        bottom = bottom or darker(top, 0.35)
        box = m.getbbox()
        if not box:
            return
        s = SS
        if glow is not None:
            halo = m.filter(ImageFilter.GaussianBlur(10 * s))
            g = Image.new("RGBA", m.size, glow + (0,))
            g.putalpha(halo.point(lambda v: int(v * 0.9)))
            self.img.alpha_composite(g)
        if shadow > 0:
            sh = ImageChops.offset(m, int(3 * s), int(5 * s)).filter(ImageFilter.GaussianBlur(4 * s))
            layer = Image.new("RGBA", m.size, (10, 6, 4, 0))
            layer.putalpha(sh.point(lambda v: int(v * shadow)))
            self.img.alpha_composite(layer)
        if outline_w > 0:
            k = int(outline_w * s) * 2 + 1
            om = m.filter(ImageFilter.MaxFilter(k)).filter(ImageFilter.GaussianBlur(0.6 * s))
            layer = Image.new("RGBA", m.size, outline + (0,))
            layer.putalpha(om.point(lambda v: int(v * alpha / 255)))
            self.img.alpha_composite(layer)
        y0, y1 = box[1], max(box[3], box[1] + 1)
        t = np.clip((np.arange(self.H, dtype=np.float32) - y0) / (y1 - y0), 0, 1)[:, None]
        a = np.array(top, np.float32)[None, None, :]
        b = np.array(bottom, np.float32)[None, None, :]
        col = a + (b - a) * t[..., None]
        col = np.broadcast_to(col, (self.H, self.W, 3)).copy()
        if texture > 0:
            n = fbm(self.W, self.H, 18 * s, self.seed, 3)[..., None]
            self.seed += 1
            col *= 1.0 + texture * (n - 0.5) * 2
        mf = np.asarray(m, np.float32) / 255.0
        blur = np.asarray(m.filter(ImageFilter.GaussianBlur(3 * s)), np.float32) / 255.0
        up = np.asarray(ImageChops.offset(m.filter(ImageFilter.GaussianBlur(2 * s)), int(2.5 * s), int(3 * s)), np.float32) / 255.0
        dn = np.asarray(ImageChops.offset(m.filter(ImageFilter.GaussianBlur(3 * s)), int(-3 * s), int(-4 * s)), np.float32) / 255.0
        rim_amt = np.clip(mf - up, 0, 1) * rim
        shade_amt = np.clip(mf - dn, 0, 1) * shade + (1 - blur) * mf * shade * 0.6
        col = col * (1 - shade_amt[..., None]) * 1.0
        col = col + (255 - col) * rim_amt[..., None]
        out = np.dstack([np.clip(col, 0, 255), mf * alpha]).astype(np.uint8)
        self.img.alpha_composite(Image.fromarray(out, "RGBA"))

    def flat(self, m, colour, alpha=255, blur=0.0):
        if blur:
            m = m.filter(ImageFilter.GaussianBlur(blur * SS))
        layer = Image.new("RGBA", m.size, colour + (0,))
        layer.putalpha(m.point(lambda v: int(v * alpha / 255)))
        self.img.alpha_composite(layer)

    def glow(self, cx, cy, r, colour, strength=1.0):
        """A soft radial light."""
        yy, xx = np.mgrid[0:self.H, 0:self.W].astype(np.float32)
        d = np.hypot((xx - cx * self.W) / (r * self.W), (yy - cy * self.H) / (r * self.W))
        a = np.clip(1 - d, 0, 1) ** 2 * 255 * strength
        layer = np.zeros((self.H, self.W, 4), np.uint8)
        layer[..., :3] = colour
        layer[..., 3] = np.clip(a, 0, 255).astype(np.uint8)
        self.img.alpha_composite(Image.fromarray(layer, "RGBA"))

    def final(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def backdrop(w, h, top, bottom, seed, glow_col=None, vignette=0.55):
    """A painted backdrop: a vertical gradient broken by soft cloudy strokes and a vignette."""
    H, W = h * SS, w * SS
    t = np.linspace(0, 1, H, dtype=np.float32)[:, None, None]
    a = np.array(top, np.float32)[None, None]
    b = np.array(bottom, np.float32)[None, None]
    col = np.broadcast_to(a + (b - a) * t, (H, W, 3)).copy()
    n = fbm(W, H, 60 * SS, seed, 4)[..., None]
    col *= 0.82 + 0.36 * n
    if glow_col is not None:
        yy, xx = np.mgrid[0:H, 0:W].astype(np.float32)
        d = np.hypot((xx - W * 0.5) / W, (yy - H * 0.45) / H)
        g = np.clip(1 - d * 2.0, 0, 1)[..., None] ** 2
        col = col + (np.array(glow_col, np.float32) - col) * g * 0.7
    yy, xx = np.mgrid[0:H, 0:W].astype(np.float32)
    v = np.hypot((xx - W / 2) / (W / 2), (yy - H / 2) / (H / 2))
    col *= (1 - vignette * np.clip(v - 0.55, 0, 1)[..., None])
    out = np.dstack([np.clip(col, 0, 255), np.full((H, W), 255, np.float32)]).astype(np.uint8)
    return Image.fromarray(out, "RGBA")


def rounded_box_alpha(w, h, r):
    """An antialiased rounded rectangle mask (final pixels)."""
    m = Image.new("L", (w * SS, h * SS), 0)
    ImageDraw.Draw(m).rounded_rectangle([0, 0, w * SS - 1, h * SS - 1], radius=r * SS, fill=255)
    return m.resize((w, h), Image.LANCZOS)


def rng(seed):
    return random.Random(seed)
