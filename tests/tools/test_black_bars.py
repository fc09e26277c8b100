"""No crop reaches into the black bars a picture may come with (a letterbox), while a dark
ground or a shadowed background that is part of the photograph stays croppable."""
import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "content"))
import crops  # noqa: E402

H, W = 480, 640


def picture(rng, bottom=None, bars=0):
    """A textured 640 x 480 picture; bottom: how its lowest 120 rows look instead; bars: rows
    of flat black (RGB 3, as a letterbox comes out of JPEG) over its top and bottom."""
    img = rng.normal(110, 40, (H, W, 3)).clip(0, 255)
    if bottom == "dark ground":
        # Night ground: very dark, with the noise of a photograph, brightening slowly upwards.
        img[-120:] = rng.normal(4, 1.5, (120, W, 3)).clip(0, 255) + np.linspace(30, 0, 120)[:, None, None]
    elif bottom == "smooth shadow":
        # A defocused dark background: nearly flat, then a gentle rise into the picture.
        img[-120:] = 10 + rng.normal(0, 0.8, (120, W, 3)) + np.linspace(8, 0, 120)[:, None, None]
    if bars:
        img[:bars] = 3
        img[-bars:] = 3
    return img.astype(np.uint8)


class BlackBarsTest(unittest.TestCase):
    def test_picture_box(self):
        cases = [
            # name, picture, the box crops are cut within
            ("no bars", {}, (0, 0, W, H)),
            ("a letterbox top and bottom", {"bars": 24}, (0, 24 + crops.BAR_REACH, W, H - 24 - crops.BAR_REACH)),
            ("dark ground is part of the photograph", {"bottom": "dark ground"}, (0, 0, W, H)),
            ("so is a smooth shadowed background", {"bottom": "smooth shadow"}, (0, 0, W, H)),
        ]
        for name, kw, want in cases:
            with self.subTest(name):
                img = picture(np.random.default_rng(3), **kw)
                self.assertEqual(crops.picture_box(img), want)

    def test_no_candidate_reaches_into_the_bars(self):
        img = picture(np.random.default_rng(3), bars=24)
        cs = crops.candidates("bark", img)
        self.assertTrue(cs)
        for c in cs:
            self.assertGreaterEqual(c["y"], 24)
            self.assertLessEqual(c["y"] + c["h"], H - 24)
        # The picture between the bars is still cut at full width.
        self.assertEqual(max(c["w"] for c in cs), W)


if __name__ == "__main__":
    unittest.main()
