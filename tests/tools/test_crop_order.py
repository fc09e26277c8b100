"""Which crop a level with fixed points is given when the levels are put in order: the crop it
has been played on while that still keeps the spacing and its five can be made there, else the
nearest crop on which they come out best."""
import os
import sys
import unittest
from unittest import mock

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "content"))
import crops  # noqa: E402

COUNT = 40
# Levels 2 and 7 have fixed points here, and so has the last level, whose crop is set aside
# before the others are ordered.
FIXED = {2: [], 7: [], COUNT: []}


def crop(rng, src, score, x=0):
    """A crop with a look of its own (random looks are never alike)."""
    return {"src": src, "score": score, "x": x, "y": 0, "w": 480, "h": 300, "mirror": False,
            "look": rng.uniform(0, 255, 45).round(2).tolist()}


class Grades:
    """Stands in for FixedFit: a grade per photograph (CLEAN unless given), and crops of
    photograph "best" rank above all others."""

    def __init__(self, grades):
        self.grades = grades

    def prefetch(self, level, cs):
        pass

    def __call__(self, level, c):
        return self.grades.get(c["src"], crops.CLEAN)

    def rank(self, level, c):
        return (self(level, c), 1.0 if c["src"] == "best" else c["score"])


class Cover:
    """Stands in for crops.Things: crops of the photographs in few hold too few things for a
    first level."""

    def __init__(self, few):
        self.few = set(few)

    def suits_early(self, c):
        return c["src"] not in self.few


class FirstDraws:
    """Stands in for EarlyFit: crops of the photographs in whole make all five whole by their
    first draw, the others make all five with two whole; with fives given, only crops of those
    photographs make all five (the others three)."""

    def __init__(self, whole, fives=None):
        self.whole = set(whole)
        self.fives = None if fives is None else set(fives)
        self.asked = {}

    def prefetch(self, level, cs):
        self.asked.setdefault(level, []).extend(c["src"] for c in cs)

    def rank(self, level, c):
        five = int(self.fives is None or c["src"] in self.fives)
        return (five, 5 if c["src"] in self.whole else 2, 0.5)


class KeptCropTest(unittest.TestCase):
    def setUp(self):
        rng = np.random.default_rng(3)
        self.crops = [crop(rng, f"s{k}", 0.9 - k / 100) for k in range(COUNT - 4)]
        # Two crops of "played", a crop that ranks best (all three less clear than the first
        # ten) and a dull one.
        self.crops += [crop(rng, "played", 0.75), crop(rng, "played", 0.74, x=100),
                       crop(rng, "best", 0.7), crop(rng, "dull", 0.01)]
        patcher = mock.patch.dict(crops.FIXED_POINTS, FIXED, clear=True)
        patcher.start()
        self.addCleanup(patcher.stop)

    def test_a_fixed_level_keeps_its_crop_only_while_it_suits(self):
        played, played_b = crops.crop_key(self.crops[-4]), crops.crop_key(self.crops[-3])
        cases = [
            # (what, kept crops, grades, crop level 2 gets, crop level 7 gets)
            ("kept crops that suit are taken, even graded below the best",
             {2: played, 7: crops.crop_key(self.crops[-1])}, {"played": 2, "dull": 3},
             ("played", 0), ("dull", 0)),
            ("a kept crop on which the five cannot be made gives way to the best",
             {2: played}, {"played": crops.UNFIT}, ("best", 0), ("s5", 0)),
            ("a kept crop that would repeat a photograph within the spacing gives way",
             {2: played, 7: played_b}, {}, ("played", 0), ("best", 0)),
            ("with nothing kept, the best is taken", {}, {}, ("best", 0), ("s5", 0)),
        ]
        for what, kept, grades, at2, at7 in cases:
            with self.subTest(what):
                out = crops.order([dict(c) for c in self.crops], Grades(grades), kept)
                self.assertEqual(len(out), COUNT)
                self.assertEqual((out[1]["src"], out[1]["x"]), at2)
                self.assertEqual((out[6]["src"], out[6]["x"]), at7)
                # Unfixed levels stay clearest first.
                self.assertEqual(out[0]["src"], "s0")

    def test_the_last_level_keeps_its_crop_while_it_suits(self):
        kept = {COUNT: crops.crop_key(self.crops[5])}
        cases = [("suits", {}, ("s5", 0)),
                 ("cannot be made there", {"s5": crops.UNFIT}, ("dull", 0))]
        for what, grades, last in cases:
            with self.subTest(what):
                out = crops.order([dict(c) for c in self.crops], Grades(grades), kept)
                self.assertEqual((out[-1]["src"], out[-1]["x"]), last)
                self.assertEqual(len({crops.crop_key(c) for c in out}), COUNT)

    def test_a_kept_crop_keeps_its_room_before_its_level(self):
        # The clearest crop of all shares its photograph with the crop level 7 was played on:
        # it waits until level 7 is 20 levels behind, rather than push level 7 off its crop.
        cs = [dict(c) for c in self.crops]
        cs[-4]["score"] = 0.95
        out = crops.order(cs, Grades({}), {7: crops.crop_key(cs[-3])})
        self.assertEqual((out[6]["src"], out[6]["x"]), ("played", 100))
        self.assertEqual([k + 1 for k, c in enumerate(out) if c["src"] == "played"][0], 7)
        self.assertEqual(out[0]["src"], "s0")

    def test_first_levels_take_crops_of_separate_things(self):
        # The four clearest crops are close-ups of one thing: they wait for the later levels,
        # in their order, and the first levels take the clearest of the others.
        few = ["s0", "s1", "s2", "s3"]
        out = crops.order([dict(c) for c in self.crops], Grades({}), {}, Cover(few))
        self.assertEqual(len({crops.crop_key(c) for c in out}), COUNT)
        # (A level with fixed points takes the crop its five come out best on.)
        firsts = [c["src"] for k, c in enumerate(out[:30]) if k + 1 not in FIXED]
        self.assertEqual(firsts[0], "s4")
        self.assertFalse(set(few) & set(firsts))
        later = [c["src"] for c in out[30:] if c["src"] in few]
        self.assertEqual(later, sorted(later))
        self.assertGreaterEqual(len(later), 3)
        # Without the measure the clearest still come first.
        self.assertEqual(crops.order([dict(c) for c in self.crops], Grades({}), {})[0]["src"], "s0")


    def test_first_levels_take_the_crop_their_first_draw_makes_whole(self):
        cases = [
            # (what, crops that hold too few things, crops made whole, crop level 1 gets)
            ("the crop made whole, though less clear", [], ["s9"], "s9"),
            ("the nearest of equals", [], ["s9", "s3"], "s3"),
            ("only among the nearest crops", [], [f"s{crops.EARLY_CHOICE + 2}"], "s0"),
            ("never a crop of too few things", ["s9"], ["s9"], "s0"),
        ]
        for what, few, whole, first in cases:
            with self.subTest(what):
                fits = FirstDraws(whole)
                out = crops.order([dict(c) for c in self.crops], Grades({}), {}, Cover(few), fits)
                self.assertEqual(out[0]["src"], first)
                self.assertEqual(len({crops.crop_key(c) for c in out}), COUNT)
                self.assertEqual(len(fits.asked[1]), crops.EARLY_CHOICE)
                self.assertFalse(set(few) & set(fits.asked[1]))
                # Levels with fixed points and later levels are not asked about.
                self.assertFalse(set(fits.asked) & (set(FIXED) | set(range(31, COUNT + 1))))
                self.assertIn(3, fits.asked)

    def test_a_first_level_whose_nearest_crops_all_fail_looks_further(self):
        # Ten nearest crops here, and as many again when no first draw makes all five on any
        # of them.
        cases = [
            # (what, crops made whole, crops whose first draw makes all five, crop level 1
            # gets, how many it is graded on)
            ("one of the nearest makes all five", ["s3"], ["s5", "s14"], "s5", 10),
            ("the best further one that makes all five", ["s15", "s3"], ["s12", "s15"], "s15", 20),
            ("none does: the best of the nearest", ["s3", "s15"], [], "s3", 20),
            ("not past the next ten", [], ["s25"], "s0", 20),
        ]
        for what, whole, fives, first, asked in cases:
            with self.subTest(what), mock.patch.object(crops, "EARLY_CHOICE", 10):
                fits = FirstDraws(whole, fives)
                out = crops.order([dict(c) for c in self.crops], Grades({}), {}, Cover([]), fits)
                self.assertEqual(out[0]["src"], first)
                self.assertEqual(len(fits.asked[1]), asked)
                self.assertEqual(fits.asked[1][:10], [f"s{k}" for k in range(10)])
                self.assertEqual(len({crops.crop_key(c) for c in out}), COUNT)

    def test_looking_further_reaches_past_the_nearest_120(self):
        # Only five of the 120 clearest crops hold separate things; the next ones that do are
        # far down.
        rng = np.random.default_rng(5)
        many = [crop(rng, f"s{k}", 0.9 - k / 1000) for k in range(150)]
        few = [f"s{k}" for k in range(5, 130)]
        fits = FirstDraws([], ["s135"])
        with mock.patch.object(crops, "EARLY_CHOICE", 10):
            out = crops.order(many, Grades({}), {}, Cover(few), fits)
        self.assertEqual(out[0]["src"], "s135")
        self.assertEqual(fits.asked[1], [f"s{k}" for k in range(5)] + [f"s{k}" for k in range(130, 140)])


if __name__ == "__main__":
    unittest.main()
