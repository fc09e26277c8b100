"""An animal cut-out goes on the ground of open land only: where the ground runs on, lit, to the
foot of the picture, and not under the boughs or in the shade of a wood."""
import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "content"))
import ops  # noqa: E402

W, H = 240, 160
SPOT = (120, 100, 14)


def meadow(shade_rows=0):
    """Sky over a lit meadow with fine grass noise; its lowest shade_rows rows lie in the dark
    shade of a wood (dark green, as under trees)."""
    rng = np.random.default_rng(3)
    img = np.zeros((H, W, 3), np.float32)
    img[:50] = [120, 170, 230]
    img[50:] = [80, 140, 50]
    img[50:] += rng.normal(0, 12, (H - 50, W, 1))
    if shade_rows:
        img[H - shade_rows:] = [18, 34, 14]
        img[H - shade_rows:] += rng.normal(0, 6, (shade_rows, W, 1))
    return np.clip(img, 0, 255).astype(np.uint8)


class CutOutPlaceTest(unittest.TestCase):
    def test_field_is_open_lit_land_of_a_field_source(self):
        cases = [
            # (what, picture, tags, whether an animal may stand at the spot)
            ("a lit meadow of open land", meadow(), ("field",), True),
            ("the same meadow in a source that is no open land", meadow(), (), False),
            ("ground with a wood's dark shade below the spot", meadow(shade_rows=40), ("field",), False),
            ("a thin dark strip at the foot of the picture", meadow(shade_rows=4), ("field",), True),
        ]
        for what, img, tags, want in cases:
            with self.subTest(what):
                here = ops.spot_scene(ops.Scene(img, tags=tags), *SPOT)
                self.assertIn("ground", here)
                self.assertEqual("field" in here, want)
                self.assertEqual(bool(here & set(ops.stamp_places("animals/mammals/deer/doe.png"))),
                                 want)


if __name__ == "__main__":
    unittest.main()
