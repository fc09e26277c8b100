"""What a far level is offered when a level trades crops with it: the level's own crop where
that keeps the spacing there, then the best unused crops, never one taken, one of a source
used up or one that repeats a source near the far level."""
import json
import os
import sys
import tempfile
import unittest

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "content"))
import build_levels  # noqa: E402

LEVELS, LEVEL, FAR = 60, 5, 40
GOOD = {"detail": 0.8, "strong": 0.3, "sharp": 3.0, "contrast": 50.0, "uniform": 0.5,
        "spread": 30.0, "colour": 100.0, "h": 300, "w": 480, "y": 0, "mirror": False}


def crop(rng, src, score, x=0):
    """A crop that qualifies, with a look of its own (random looks are never alike)."""
    return dict(GOOD, src=src, score=score, x=x, look=rng.uniform(0, 255, 45).round(2).tolist())


class Cover:
    """Stands in for crops.Things: crops of the photographs in few hold too few things for a
    first level."""

    def __init__(self, few=()):
        self.few = set(few)

    def suits_early(self, c):
        return c["src"] not in self.few


class TradeOffersTest(unittest.TestCase):
    def make(self):
        """The fixture, made afresh for each case."""
        rng = np.random.default_rng(7)
        # Level k is cut from photograph "sK"; level 2 from "full", of which one crop may be used.
        self.crops = [crop(rng, f"s{k}", 1.0) for k in range(1, LEVELS + 1)]
        self.crops[1] = crop(rng, "full", 1.0)
        # Unused crops, best first: "u2" twice, a crop of a photograph near the far level, and
        # one of the used-up photograph above them all.
        self.unused = {"full": crop(rng, "full", 0.99, 100), "s30": crop(rng, "s30", 0.98, 100),
                       "u1": crop(rng, "u1", 0.9), "u2": crop(rng, "u2", 0.8),
                       "u2b": crop(rng, "u2", 0.75, 100), "u3": crop(rng, "u3", 0.7),
                       "u4": crop(rng, "u4", 0.6), "u5": crop(rng, "u5", 0.5)}
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        with open(os.path.join(self.dir.name, "candidates.json"), "w") as f:
            json.dump({"candidates": self.crops + list(self.unused.values())}, f)
        sources = {c["src"]: {"id": c["src"], "max": 1 if c["src"] == "full" else 6}
                   for c in self.crops + list(self.unused.values())}
        self.swap = build_levels.CropSwap(self.dir.name, self.crops, sources)
        self.swap.things = Cover(["u2"])
        self.swap.cands()

    def test_offers(self):
        cases = [
            # name, photograph of a level near the far one, crops offered elsewhere, offers
            ("own crop, then three unused of three photographs", None, [], ["s5", "u1", "u2", "u3"]),
            ("own crop repeats a photograph near the far level", "s5", [], ["u1", "u2", "u3"]),
            ("an unused crop offered elsewhere is not offered again", None, ["u1", "u3"],
             ["s5", "u2", "u4", "u5"]),
        ]
        for name, near_far, elsewhere, want in cases:
            with self.subTest(name):
                self.make()
                if near_far:
                    self.crops[FAR + 5 - 1]["src"] = near_far
                before = json.dumps(self.crops, sort_keys=True)
                got = self.swap.offers(LEVEL, FAR, [self.unused[k] for k in elsewhere])
                self.assertEqual([c["src"] for c in got], want)
                if not near_far:
                    self.assertIs(got[0], self.crops[LEVEL - 1])
                # The trade is only looked at: both levels keep their crops.
                self.assertEqual(json.dumps(self.crops, sort_keys=True), before)

    def test_no_unused_crop_left(self):
        # With every unused crop taken elsewhere only the level's own crop is offered.
        self.make()
        got = self.swap.offers(LEVEL, FAR, list(self.unused.values()))
        self.assertEqual([c["src"] for c in got], ["s5"])

    def test_a_first_level_is_offered_only_crops_of_separate_things(self):
        # Level 5 trades with the far level 40: level 40 may take u2 (few things), level 5
        # may not. Level 40's crop of few things does not go to level 5 either.
        self.make()
        self.assertEqual([c["src"] for c in self.swap.offers(FAR, LEVEL)], ["s40", "u1", "u3", "u4"])
        self.swap.things = Cover(["u2", "s40"])
        self.assertEqual([c["src"] for c in self.swap.offers(FAR, LEVEL)], ["u1", "u3", "u4"])


class DonorsTest(unittest.TestCase):
    """Which levels a level may take a crop from: far levels only, nearest first, never one
    with fixed points, never one whose photograph comes again near the level."""

    def test_donors(self):
        cases = [
            # name, level, (a far level, a level near the first whose photograph it takes),
            # first donors
            ("far levels, nearest first", 5, None, [26, 27, 28, 29, 30]),
            ("a far crop whose photograph is near the level is not taken", 5, (27, 10),
             [26, 28, 29, 30, 31]),
            ("fixed levels give no crop (7 is as far as 49)", 28, None, [49, 6, 50, 5, 51, 4]),
            ("a first level takes no crop of few things", 5, "s27", [26, 28, 29, 30, 31]),
            ("a later level takes one", 55, "s34", [34, 33, 32, 31]),
        ]
        for name, level, same, want in cases:
            with self.subTest(name):
                rng = np.random.default_rng(7)
                crops = [crop(rng, f"s{k}", 1.0) for k in range(1, LEVELS + 1)]
                if isinstance(same, tuple):
                    crops[same[0] - 1]["src"] = crops[same[1] - 1]["src"]
                swap = build_levels.CropSwap(".", crops, {})
                swap.things = Cover([same] if isinstance(same, str) else [])
                self.assertEqual(swap.donors({}, level)[:len(want)], want)

    def test_a_first_level_gives_no_crop_to_a_later_level(self):
        # Its crop was chosen for what its first draw makes on it: level 52 may take only
        # level 31's crop, a first level may still take a first level's.
        rng = np.random.default_rng(7)
        swap = build_levels.CropSwap(".", [crop(rng, f"s{k}", 1.0) for k in range(1, LEVELS + 1)], {})
        swap.things = Cover()
        self.assertEqual(swap.donors({}, 52), [31])
        self.assertEqual(swap.donors({}, 3)[:3], [24, 25, 26])


class DealTest(unittest.TestCase):
    """Levels waiting for a late trade are dealt their donors a round at a time, so that one
    late in the order still gets far levels near it; each gets six, and none gets a level
    that waits itself."""

    def test_deal(self):
        rng = np.random.default_rng(7)
        # A hundred levels, so that level 75 has far levels that are not first levels.
        crops = [crop(rng, f"s{k}", 1.0) for k in range(1, 101)]
        swap = build_levels.CropSwap(".", crops, {})
        swap.things = Cover()
        got = swap.deal({}, [3, 5, 9, 75])
        # Round by round: 3 takes 24, 5 takes 26 (25 is not far from it), 9 takes 30, 75 takes
        # 54, then 3 takes 25, and so on.
        self.assertEqual(got, {3: [24, 25, 28, 33, 36, 39], 5: [26, 27, 29, 34, 37, 40],
                               9: [30, 31, 32, 35, 38, 41], 75: [54, 96, 53, 97, 52, 98]})


class LateRoundsTest(unittest.TestCase):
    """Late trades go on round after round while one lands: a level left waiting because the
    unused crop that would have made its far level was offered to another level's far level
    trades in the next round; a round that lands nothing is the last."""

    WAITING = (60, 62)

    def make(self, makes_far):
        """A hundred levels, each made by its first draw but the waiting ones (by their last);
        any other level's crop makes a waiting level, and a far level is made only on the
        unused crops in makes_far. Builds are worked out, not run; each round is counted."""
        rng = np.random.default_rng(7)
        self.crops = [crop(rng, f"s{k}", 1.0) for k in range(1, 101)]
        unused = [crop(rng, f"u{k}", 0.9 - k / 100) for k in range(1, 9)]
        work = tempfile.TemporaryDirectory()
        self.addCleanup(work.cleanup)
        with open(os.path.join(work.name, "candidates.json"), "w") as f:
            json.dump({"candidates": self.crops + unused}, f)
        sources = {c["src"]: {"id": c["src"], "max": 6} for c in self.crops + unused}
        swap = build_levels.CropSwap(work.name, self.crops, sources)
        swap.things = Cover()
        self.made = {lv: (85, [], build_levels.DRAWS - 1 if lv in self.WAITING else 0)
                     for lv in range(1, 101)}
        self.rounds = 0

        def stage(job, lv, c, name, last=build_levels.DRAWS - 1):
            return lv, name, c

        def build(pool, jobs):
            if all(name.startswith("late-") and name.count("-") == 2 for _, name, _ in jobs):
                self.rounds += 1
            out = {}
            for lv, name, c in jobs:
                ok = c["src"] in makes_far if lv not in self.WAITING else c["src"] != f"s{lv}"
                out[os.path.join(swap.retry, name)] = (lv, 85, [] if ok else "too few spots", 0)
            return out

        def land(out, lv, c, name, result, made, keep):
            swap.crops[lv - 1] = c
            made[lv] = result[1:]

        swap.stage, swap.build, swap.land = stage, build, land
        return swap

    def test_rounds(self):
        cases = [
            # name, unused crops that make a far level, rounds, what the waiting levels end on
            ("the second level trades in the next round", ("u1", "u2"), 2, {60: "s39", 62: "s41"}),
            ("a round that lands nothing is the last", (), 1, {60: "s60", 62: "s62"}),
        ]
        for name, makes_far, rounds, want in cases:
            with self.subTest(name):
                swap = self.make(makes_far)
                swap.trade_late_rounds(None, self.made, None, None, None)
                self.assertEqual({lv: self.crops[lv - 1]["src"] for lv in self.WAITING}, want)
                self.assertEqual(self.rounds, rounds)
                # Each far level that gave its crop away took a different unused one that makes it.
                far = [int(s[1:]) for lv, s in want.items() if s != f"s{lv}"]
                self.assertEqual(sorted(self.crops[j - 1]["src"] for j in far), sorted(makes_far))
                self.assertTrue(all(not build_levels.weak_draw(lv, self.made[lv][2])
                                    for lv in far + [lv for lv, s in want.items() if s != f"s{lv}"]))


class SwapRunTest(unittest.TestCase):
    """A level made by its last draws is made on other crops, two side by side each round: it
    keeps the one made by the earliest draw (of equals, the one picked first), tries on while
    that is still a weak draw, and keeps its own crop when none does better."""

    WEAK = 50

    def run_swap(self, own_draw, draws):
        """A hundred levels, all made by their first draw but WEAK (by own_draw); an unused crop
        "uK" makes it by draws["uK"] (unlisted ones make nothing). Builds are worked out, not
        run. Returns (the source WEAK ends on, its draw, the crops tried, rounds)."""
        rng = np.random.default_rng(7)
        crops = [crop(rng, f"s{k}", 1.0) for k in range(1, 101)]
        unused = [crop(rng, f"u{k}", 0.9 - k / 100) for k in range(1, 11)]
        work = tempfile.TemporaryDirectory()
        self.addCleanup(work.cleanup)
        with open(os.path.join(work.name, "candidates.json"), "w") as f:
            json.dump({"candidates": crops + unused}, f)
        sources = {c["src"]: {"id": c["src"], "max": 6} for c in crops + unused}
        swap = build_levels.CropSwap(work.name, crops, sources)
        swap.things = Cover()
        made = {lv: (85, [], own_draw if lv == self.WEAK else 0) for lv in range(1, 101)}
        tried, rounds = [], [0]

        def stage(job, lv, c, name, last=build_levels.DRAWS - 1):
            tried.append(c["src"])
            return lv, name, c

        def build(pool, jobs):
            rounds[0] += 1
            return {os.path.join(swap.retry, name): (lv, 85, [], draws[c["src"]])
                    if c["src"] in draws else (lv, 85, "too few spots", build_levels.DRAWS - 1)
                    for lv, name, c in reversed(jobs)}

        def land(out, lv, c, name, result, made, keep):
            swap.crops[lv - 1] = c
            made[lv] = result[1:]

        swap.stage, swap.build, swap.land = stage, build, land
        swap.run(None, made, None, None, None)
        return swap.crops[self.WEAK - 1]["src"], made[self.WEAK][2], tried, rounds[0]

    def test_swaps(self):
        last = build_levels.LAST_DRAW
        cases = [
            # name, own draw, draws of the unused crops, source and draw it ends on, rounds
            ("the better of a round's two lands", last, {"u1": last, "u2": 3}, ("u2", 3), 1),
            ("of equals, the one picked first", last, {"u1": 2, "u2": 2}, ("u1", 2), 1),
            ("an earlier draw still weak lands, and it tries on", last + 1,
             {"u1": last, "u3": last + 1, "u4": 1}, ("u4", 1), 2),
            ("none does better: its own crop", last, {"u1": last, "u5": last + 1},
             ("s50", last), build_levels.SWAP_TRIES),
        ]
        for name, own, draws, want, rounds in cases:
            with self.subTest(name):
                src, draw, tried, n = self.run_swap(own, draws)
                self.assertEqual((src, draw), want)
                self.assertEqual(n, rounds)
                # Best unused crops first, each tried once, SWAP_BATCH a round.
                self.assertEqual(tried, [f"u{k}" for k in range(1, rounds * build_levels.SWAP_BATCH + 1)])


if __name__ == "__main__":
    unittest.main()
