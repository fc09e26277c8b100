"""A mirrored thing in a scene where things stand upright only turns to face the other way;
elsewhere (open land of rocks, a close-up, a table) it may also turn round."""
import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "content"))
import ops  # noqa: E402

SIZE = 160


def grass():
    """A green ground with fine noise."""
    rng = np.random.default_rng(5)
    img = np.zeros((SIZE, SIZE, 3), np.float32) + np.array([70, 120, 50], np.float32)
    return img + rng.normal(0, 5, (SIZE, SIZE, 1))


def egg_on_grass(tags):
    """A scene of a light egg lying on grass, its fat end to the right, and the egg's mask."""
    img = grass()
    yy, xx = np.mgrid[:SIZE, :SIZE]
    half_height = 8.0 + 16.0 * np.clip(xx - 50, 0, 60) / 60.0
    egg = ((xx - 80) / 30.0) ** 2 + ((yy - 80) / half_height) ** 2 < 1
    img[egg] = [225, 220, 205]
    return ops.Scene(np.clip(img, 0, 255).astype(np.uint8), tags=tags), egg


def overlap(a, b):
    return (a & b).sum() / (a | b).sum()


class MirrorTest(unittest.TestCase):
    def mirrored_eggs(self, tags):
        """How well each of a dozen mirrors' eggs matches the egg flipped left to right."""
        scene, egg = egg_on_grass(tags)
        x0, _, x1, _ = ops.bbox(egg)
        flipped = np.zeros_like(egg)
        flipped[:, x0:x1] = egg[:, x0:x1][:, ::-1]
        matches = []
        for seed in range(12):
            got = ops.op_mirror(scene, 80, 80, 30, np.random.default_rng(seed), [(80, 80)])
            self.assertIsNotNone(got)
            matches.append(overlap(got[0].mean(axis=2) > 160, flipped))
        return matches

    def test_a_thing_that_stands_upright_only_flips(self):
        self.assertGreater(min(self.mirrored_eggs(("field", "upright"))), 0.9)

    def test_a_thing_elsewhere_may_turn_round(self):
        for tags in (("field",), (), ("table",)):
            with self.subTest(tags):
                self.assertLess(min(self.mirrored_eggs(tags)), 0.6)


if __name__ == "__main__":
    unittest.main()
