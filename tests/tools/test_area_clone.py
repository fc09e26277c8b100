"""A patch of segments copied in from beside the spot goes in seamlessly; where no blend fits
it, only lenient rules paste it, cut along the seam where the copy and the photograph agree.
On a mosaic of dark and light tiles no copy from elsewhere lines up with the tiles at the
segments' outline, but a seam can wind through the tiles that the copy and the photograph
share."""
import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "content"))
import ops  # noqa: E402

SIZE, TILE = 200, 10


def mosaic():
    """Tiles of dark green and light yellow at random, with fine noise."""
    rng = np.random.default_rng(3)
    cells = rng.integers(0, 2, (SIZE // TILE + 1, SIZE // TILE + 1))
    light = np.kron(cells, np.ones((TILE, TILE)))[:SIZE, :SIZE] > 0
    img = np.where(light[..., None], [200, 190, 90], [40, 90, 40]).astype(np.float32)
    img += rng.normal(0, 4, img.shape)
    return ops.Scene(np.clip(img, 0, 255).astype(np.uint8))


class AreaCloneTest(unittest.TestCase):
    def clones(self, scene):
        return [ops.area_clone(scene, 100, 100, 22, np.random.default_rng(seed), [(100, 100)])
                for seed in range(6)]

    def test_strict_rules_take_no_copy_the_blend_cannot_fit(self):
        scene = mosaic()
        self.assertTrue(all(m is None for m in self.clones(scene)))

    def test_lenient_rules_paste_it_along_a_seam_where_copy_and_photograph_agree(self):
        scene = mosaic()
        scene.lenient = True
        # A try can still find no copy whose surround matches, or no seam that hides (the copy
        # then goes in along the segments' outline).
        made = [m for m in self.clones(scene) if m is not None and "seam" in m[2]]
        self.assertGreaterEqual(len(made), 2)
        for new, mask, info in made:
            change = np.abs(new.astype(int) - scene.base).max(axis=2)
            self.assertTrue(mask[100, 100])
            self.assertGreater(change[mask].mean(), 20)
            # Just inside the outline the copy is much what the photograph had (the tiles are 150
            # apart); the old outline, the segments', ran across tiles of either kind.
            rim = mask & ~ops.erode(mask, 3) & ops.erode(mask, 1)
            self.assertLess(change[rim].mean(), 30)
            self.assertLessEqual(info["seam"], ops.MAX_SEAM_GAP)


if __name__ == "__main__":
    unittest.main()
