"""tools/make-level as a content maker runs it: one photograph in, a level in the form of the
game's own levels out, put in place of another in a copy of the assets."""
import os
import shutil
import subprocess
import tempfile
import unittest

from PIL import Image

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TOOL = os.path.join(ROOT, "tools", "make-level")
PHOTO = os.path.join(os.path.dirname(__file__), "fixtures", "brushes.jpg")
LEVELS = os.path.join(ROOT, "assets", "levels")


def run(*args):
    return subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=600)


def lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def size(path):
    with Image.open(path) as im:
        return im.size, im.format


class MakeLevelTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)

    def test_a_photograph_becomes_a_level_in_a_copy_of_the_assets(self):
        assets = os.path.join(self.tmp, "assets")
        os.makedirs(os.path.join(assets, "levels"))
        for f in ("catalogue.txt", "credits.tsv"):
            shutil.copy(os.path.join(LEVELS, f), os.path.join(assets, "levels", f))
        out = os.path.join(self.tmp, "out")
        r = run(PHOTO, "150", out, "--assets", assets, "--author", "A. Tester",
                "--site", "https://example.org", "--page", "https://example.org/brushes")
        self.assertEqual(r.returncode, 0, r.stderr[-2000:])

        # The level's folder: the photograph at the game's size and five patches inside it.
        level = os.path.join(out, "150")
        self.assertEqual(size(os.path.join(level, "photo.jpg")), ((480, 296), "JPEG"))
        rows = [l.split() for l in lines(os.path.join(level, "patches.txt")) if not l.startswith("#")]
        self.assertEqual([int(r[0]) for r in rows], [1, 2, 3, 4, 5])
        for d, x, y, name in rows:
            (w, h), _ = size(os.path.join(level, name))
            self.assertTrue(0 <= int(x) and int(x) + w <= 480, (d, x, w))
            self.assertTrue(0 <= int(y) and int(y) + h <= 296, (d, y, h))
        self.assertTrue(os.path.isfile(os.path.join(out, "150.png")), "no contact sheet")

        # Its five catalogue lines, and in the copy of the assets: those lines in place of the
        # old level 150's, every other level's lines as they were, in order.
        made = lines(os.path.join(out, "catalogue.txt"))
        self.assertEqual([l.split()[:2] for l in made], [["150", str(d)] for d in range(1, 6)])
        before = lines(os.path.join(LEVELS, "catalogue.txt"))
        after = lines(os.path.join(assets, "levels", "catalogue.txt"))
        level_of = lambda l: None if l.startswith("#") or not l.strip() else int(l.split()[0])
        self.assertEqual([l for l in after if level_of(l) != 150], [l for l in before if level_of(l) != 150])
        self.assertEqual([l for l in after if level_of(l) == 150], made)
        keys = [(level_of(l), int(l.split()[1])) for l in after if level_of(l) is not None]
        self.assertEqual(keys, sorted(keys))

        # Its credits row in place of the old one; its folder and thumbnail in the copy.
        credits = [l.split("\t") for l in lines(os.path.join(assets, "levels", "credits.tsv"))
                   if l and not l.startswith("#")]
        self.assertIn(["150", "https://example.org", "A. Tester", "https://example.org/brushes"], credits)
        self.assertEqual(sum(1 for c in credits if c[0] == "150"), 1)
        self.assertEqual(len(credits), 300)
        self.assertTrue(os.path.isfile(os.path.join(assets, "levels", "150", "photo.jpg")))
        self.assertEqual(size(os.path.join(assets, "levels", "thumbs", "150.jpg"))[1], "JPEG")

    def test_what_it_refuses(self):
        small = os.path.join(self.tmp, "small.png")
        Image.new("RGB", (400, 300), (90, 120, 60)).save(small)
        junk = os.path.join(self.tmp, "notes.jpg")
        with open(junk, "w") as f:
            f.write("not a picture")
        out = os.path.join(self.tmp, "out")
        cases = [
            ("a photograph too small", [small, "150", out], "too small"),
            ("a file that is no picture", [junk, "150", out], "not a picture"),
            ("a level past the last", [PHOTO, "301", out], "LEVEL must be 1 to 300"),
            ("assets that are no assets folder", [PHOTO, "150", out, "--assets", self.tmp],
             "no levels/catalogue.txt"),
        ]
        for name, args, message in cases:
            with self.subTest(name):
                r = run(*args)
                self.assertNotEqual(r.returncode, 0)
                self.assertIn(message, r.stderr)
                # Refused before anything is written.
                self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
