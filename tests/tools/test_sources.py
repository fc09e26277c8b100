"""How the content build reads the photographs that are not plain picture files: a raw dump of
RGB bytes, and a Stellarium landscape whose sides are joined below their cut-away sky."""
import bz2
import os
import sys
import tempfile
import unittest

import cv2
import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "content"))
import common  # noqa: E402


def side(h, w, colour, sky_rows):
    """A side of a panorama as Stellarium keeps it: BGRA, its top rows transparent sky."""
    img = np.zeros((h, w, 4), np.uint8)
    img[:, :, :3] = colour
    img[:, :, 3] = 255
    img[:sky_rows, :, 3] = 0
    img[:sky_rows, :, :3] = (255, 0, 255)   # what hides under the transparency
    return img


class RawPictureTest(unittest.TestCase):
    def test_rgb_bytes_of_the_named_size_are_read_in_rgb_order(self):
        rgb = np.zeros((3, 4, 3), np.uint8)
        rgb[:, :, 0] = 200                 # red
        rgb[1, 2] = (10, 20, 30)
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "pic.dat")
            with open(path, "wb") as f:
                f.write(bz2.compress(rgb.tobytes()))
            src = {"id": "pic", "path": f"raw:{path}:4x3", "package": "test"}
            img = common.load_source_image(src, d)
        self.assertEqual(img.shape, (3, 4, 3))
        np.testing.assert_array_equal(img, rgb)

    def test_a_wrong_size_or_damaged_dump_stops_the_build_with_its_file_named(self):
        with tempfile.TemporaryDirectory() as d:
            good = os.path.join(d, "good.dat")
            with open(good, "wb") as f:
                f.write(bz2.compress(bytes(4 * 3 * 3)))
            broken = os.path.join(d, "broken.dat")
            with open(broken, "wb") as f:
                f.write(b"not bz2 at all")
            for path, size in ((good, "5x3"), (broken, "4x3"), (os.path.join(d, "none.dat"), "4x3")):
                with self.subTest(path=os.path.basename(path), size=size):
                    src = {"id": "pic", "path": f"raw:{path}:{size}", "package": "test"}
                    with self.assertRaises(SystemExit) as stop:
                        common.load_source_image(src, d)
                    self.assertIn(path, str(stop.exception))


class PanoramaTest(unittest.TestCase):
    def write(self, d, sides, names=None):
        names = names or [f"side{i}.png" for i in range(len(sides))]
        for name, img in zip(names, sides):
            if img is not None:
                cv2.imwrite(os.path.join(d, name), img)
        lines = ["[landscape]", "name = Test", f"nbsidetex = {len(names)}"]
        lines += [f"tex{i} = {name}" for i, name in enumerate(names)]
        ini = os.path.join(d, "landscape.ini")
        with open(ini, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        return {"id": "pano", "path": f"panorama:{ini}", "package": "test"}

    def test_sides_join_in_order_below_the_lowest_sky_of_any_side(self):
        with tempfile.TemporaryDirectory() as d:
            src = self.write(d, [side(20, 6, (0, 0, 255), 5), side(20, 4, (0, 255, 0), 8)])
            img = common.load_source_image(src, d)
        self.assertEqual(img.shape, (12, 10, 3))
        np.testing.assert_array_equal(img[:, :6], np.full((12, 6, 3), (255, 0, 0), np.uint8))
        np.testing.assert_array_equal(img[:, 6:], np.full((12, 4, 3), (0, 255, 0), np.uint8))

    def test_a_missing_side_or_one_of_another_height_stops_the_build(self):
        cases = {
            "missing side": [side(20, 6, (0, 0, 255), 5), None],
            "other height": [side(20, 6, (0, 0, 255), 5), side(18, 6, (0, 0, 255), 5)],
            "no alpha": [side(20, 6, (0, 0, 255), 5)[:, :, :3]],
            "all sky": [side(20, 6, (0, 0, 255), 20)],
        }
        for name, sides in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as d:
                src = self.write(d, sides)
                with self.assertRaises(SystemExit):
                    common.load_source_image(src, d)


if __name__ == "__main__":
    unittest.main()
