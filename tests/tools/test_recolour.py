"""Where a recolour may take a warm thing: between a tomato's red and a golden yellow, a yellow
never down to crimson or pink, a pale thing never reddened, a green leaf only yellowed."""
import os
import sys
import types
import unittest

import cv2
import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "content"))
import ops  # noqa: E402

SIZE, RADIUS = 96, 30


def thing_on_grey(light, hue, chroma):
    """A lightly textured disc of one CIELAB colour (light 0-255, hue in degrees) on a grey
    ground, as a scene turn_hue can work on, and the disc's mask."""
    rng = np.random.default_rng(3)
    yy, xx = np.mgrid[:SIZE, :SIZE]
    disc = np.hypot(xx - SIZE / 2, yy - SIZE / 2) < RADIUS
    lab = np.zeros((SIZE, SIZE, 3), np.float32)
    lab[..., 0] = np.where(disc, light, 110.0) + rng.normal(0, 3, (SIZE, SIZE))
    lab[..., 1] = 128.0 + np.where(disc, chroma * np.cos(np.radians(hue)), 0.0)
    lab[..., 2] = 128.0 + np.where(disc, chroma * np.sin(np.radians(hue)), 0.0)
    rgb = cv2.cvtColor(np.clip(lab + 0.5, 0, 255).astype(np.uint8), cv2.COLOR_LAB2RGB)
    scene = types.SimpleNamespace(base=rgb, lab=cv2.cvtColor(rgb, cv2.COLOR_RGB2LAB).astype(np.float32),
                                  plab=ops.cielab(rgb), any_turn=False, any_change=False)
    return scene, disc


def hue_of(rgb, mask):
    lab = cv2.cvtColor(rgb, cv2.COLOR_RGB2LAB).astype(np.float32)
    core = cv2.erode(mask.astype(np.uint8), np.ones((7, 7), np.uint8)).astype(bool)
    return float(np.degrees(np.arctan2(lab[..., 2][core].mean() - 128, lab[..., 1][core].mean() - 128)))


class WarmTurnTest(unittest.TestCase):
    def test_warm_turns(self):
        cases = [
            # name, (lightness, hue, chroma), lowest and highest hue it may end on (None: no
            # turn at all), a hue some of its turns must end below (None: no such hue)
            ("a deep yellow lantern reddens no further than a tomato", (180, 80, 60), (38, 95), 60),
            ("a pale tan thing only yellows", (170, 55, 32), (78, 95), None),
            ("a pale cheese cannot turn", (215, 86, 28), None, None),
            ("a deep red fruit yellows", (120, 45, 60), (65, 95), None),
            ("a green leaf yellows", (140, 125, 40), (62, 95), None),
        ]
        for name, colour, span, below in cases:
            with self.subTest(name):
                scene, disc = thing_on_grey(*colour)
                got = [ops.turn_hue(scene, disc, np.random.default_rng(seed)) for seed in range(24)]
                if span is None:
                    self.assertTrue(all(g is None for g in got))
                    continue
                self.assertTrue(all(g is not None for g in got))
                hues = [hue_of(g[0], disc) for g in got]
                self.assertGreaterEqual(min(hues), span[0])
                self.assertLessEqual(max(hues), span[1])
                if below is not None:
                    self.assertLess(min(hues), below)


if __name__ == "__main__":
    unittest.main()
