#!/usr/bin/env python3
"""Draws the particle textures under data/resources/Particles/ (PNG, RGBA, white so that a
particle's colour tints them).

soft_dot: a round dot fading smoothly to nothing at its rim (dust, path streams). The battle's
other particle textures (sparks, explosions, hexes) are drawn with the battle art under
Battle/Particles/.
Standard library only. Run from anywhere: python3 data/media/make_particles.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_images import write_png as write_rgba_png  # noqa: E402  (the one PNG writer of the media scripts)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Particles")


def write_png(path, size, alpha):
    """alpha: function (x, y) -> 0..1 for a white pixel, y = 0 at the top row."""
    def pixel(x, y):
        a = max(0.0, min(1.0, alpha(x, y)))
        return (255, 255, 255, int(round(a * 255)))

    write_rgba_png(path, size, size, pixel)


def soft_dot(size):
    half = size / 2.0

    def alpha(x, y):
        r = math.hypot(x + 0.5 - half, y + 0.5 - half) / half
        if r >= 1.0:
            return 0.0
        return (1.0 - r * r) ** 2  # bright middle, smooth fall to the rim

    return alpha


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "soft_dot.png"), 64, soft_dot(64))


if __name__ == "__main__":
    main()
