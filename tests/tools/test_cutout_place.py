"""A cut-out goes only where its kind belongs. An animal of a pasture goes on the ground of open
land only: where the ground runs on, lit, to the foot of the picture, and not under the boughs
or in the shade of a wood. An insect goes on foliage only where the source shows plants close
by, not on a hedge or a wood seen from afar, where it would be as large as a bush."""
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

    def test_open_land_takes_only_what_lives_on_a_pasture(self):
        cases = [
            ("animals/mammals/deer/doe.png", True),
            ("animals/mammals/bovines/mountaingoat.png", True),
            ("animals/mammals/equines/donkey_eating.png", True),
            ("plants/mushrooms/cep-2.png", True),
            ("animals/mammals/apes/chimp.png", False),
            ("animals/mammals/cats/lion-2.png", False),
            ("animals/marsupials/kangaroo.png", False),
            ("animals/mammals/aquatic/otter.png", False),
            ("animals/amphibians/frog.png", False),
            ("animals/mammals/bovines/gnu-stand.png", False),
        ]
        for name, want in cases:
            with self.subTest(name):
                self.assertEqual("field" in ops.stamp_places(name), want)

    def test_insect_only_on_foliage_seen_close(self):
        rng = np.random.default_rng(5)
        leaves = np.zeros((H, W, 3), np.float32)
        leaves[:] = [60, 130, 40]
        leaves += rng.normal(0, 14, (H, W, 1))
        leaves = np.clip(leaves, 0, 255).astype(np.uint8)
        cases = [
            # (what, picture, tags, whether an insect may sit at the spot)
            ("leaves of a source seen close", leaves, ("close",), True),
            ("the same leaves in an untagged source (a hedge before a house)", leaves, (), False),
            ("the same leaves on open land (a meadow seen across)", leaves, ("field",), False),
            ("a lit meadow's grass under sky in a close source", meadow(), ("close",), True),
            ("brown earth of a close source", leaves[:, :, [1, 0, 2]].copy(), ("close",), False),
        ]
        for what, img, tags, want in cases:
            with self.subTest(what):
                here = ops.spot_scene(ops.Scene(img, tags=tags), *SPOT)
                self.assertEqual(bool(here & set(ops.stamp_places("animals/insects/hornet.png"))),
                                 want)


if __name__ == "__main__":
    unittest.main()
