"""How much of a crop lies in separate things a first level can change whole: a table of
stones or fruit has plenty, a close-up of one big thing, a sky or a plain texture none."""
import os
import sys
import unittest

import cv2
import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "content"))
import crops  # noqa: E402


def ground(rng):
    """A grainy brown ground, 480 x 296."""
    g = np.full((296, 480, 3), (120, 96, 70), np.float32)
    return g + rng.normal(0, 4, g.shape)


def things(rng):
    # Twenty discs of 20 to 26 px radius, in clear colours, scattered apart.
    img = ground(rng)
    colours = [(200, 40, 40), (40, 160, 60), (230, 200, 40), (60, 80, 200), (230, 230, 230)]
    for k in range(20):
        cx, cy = 48 + (k % 5) * 96, 40 + (k // 5) * 72
        cv2.circle(img, (cx, cy), int(rng.integers(20, 27)), colours[k % 5], -1)
    return img


def two_things(rng):
    # Two clear discs far apart: room for two whole changes, not five.
    img = ground(rng)
    cv2.circle(img, (120, 148), 24, (200, 40, 40), -1)
    cv2.circle(img, (360, 148), 24, (40, 160, 60), -1)
    return img


def close_up(rng):
    # One cup rim filling the picture: a thing far larger than a change can take.
    img = ground(rng)
    cv2.circle(img, (240, 148), 200, (60, 80, 200), -1)
    cv2.circle(img, (240, 148), 170, (150, 170, 230), -1)
    return img


def sky(rng):
    ys = np.linspace(0, 1, 296)[:, None, None]
    img = (1 - ys) * np.array([90, 140, 220]) + ys * np.array([190, 210, 240])
    return np.broadcast_to(img, (296, 480, 3)) + rng.normal(0, 2, (296, 480, 3))


def specks(rng):
    # Spray: many small drops, none a thing to change.
    img = ground(rng)
    for _ in range(300):
        cv2.circle(img, (int(rng.integers(0, 480)), int(rng.integers(0, 296))), 4, (240, 240, 240), -1)
    return img


class ThingsCoverTest(unittest.TestCase):
    def test_which_crops_suit_a_first_level(self):
        cases = [("separate things", things, True), ("a close-up of one thing", close_up, False),
                 ("a sky", sky, False), ("specks", specks, False)]
        for name, make, suits in cases:
            with self.subTest(name):
                img = np.clip(make(np.random.default_rng(5)) + 0.5, 0, 255).astype(np.uint8)
                cover = crops.things_cover(img)
                self.assertEqual(cover >= crops.EARLY_THINGS, suits, cover)



class FirstDrawTest(unittest.TestCase):
    """What a first level's first draw makes of a crop (crops.early_grade), which chooses
    among the crops of separate things."""

    def test_the_first_draw_counts_whole_changes_even_when_it_fails(self):
        cases = [
            # (what, picture, makes all five, how many whole)
            ("separate things: all five, all whole", things, 1, 5),
            ("two things: the draw fails after both", two_things, 0, 2),
            ("a close-up of one thing: nothing", close_up, 0, 0),
        ]
        for what, make, five, whole in cases:
            with self.subTest(what):
                img = np.clip(make(np.random.default_rng(5)) + 0.5, 0, 255).astype(np.uint8)
                crops._images.clear()
                crops._images[what] = img
                c = {"src": what, "x": 0, "y": 0, "w": 480, "h": 296, "mirror": False}
                (got_five, got_whole, plain), _ = crops.early_grade((12, c, {"id": what, "tags": []}, ""))
                self.assertEqual((got_five, got_whole), (five, whole))
                self.assertEqual(plain > 0, whole > 0)
        crops._images.clear()


if __name__ == "__main__":
    unittest.main()
