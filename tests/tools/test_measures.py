"""The content tools' measures of what a player sees of a difference, on small made-up
photographs whose changes are plainly fake or plainly sound."""
import os
import sys
import unittest
from types import SimpleNamespace
from unittest import mock

import cv2
import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "content"))
import levels  # noqa: E402
import measures  # noqa: E402
import ops  # noqa: E402
import report  # noqa: E402

H, W = 140, 180


def texture(mean, spread, seed, shape=(H, W)):
    """Grain around a grey level: gravel, bark, a roof's shingles."""
    rng = np.random.default_rng(seed)
    g = rng.normal(mean, spread, shape).astype(np.float32)
    g = cv2.GaussianBlur(g, (0, 0), 0.8)
    return np.clip(g, 0, 255)


def rgb(gray, tint=(1.0, 1.0, 1.0)):
    return np.clip(np.stack([gray * t for t in tint], axis=2), 0, 255).astype(np.uint8)


def disc(cx, cy, r):
    yy, xx = np.mgrid[:H, :W]
    return (xx - cx) ** 2 + (yy - cy) ** 2 <= r * r


def box(x0, y0, x1, y1):
    m = np.zeros((H, W), bool)
    m[y0:y1, x0:x1] = True
    return m


def pasted(base, mask, source):
    new = base.copy()
    new[mask] = source[mask]
    return new


def filled(base, mask, colour):
    """The change painted one flat colour."""
    new = base.copy()
    new[mask] = colour
    return new


class MeasureTest(unittest.TestCase):
    def assertOnSide(self, value, above, below):
        """value lies above the one bar or below the other (None: no such bar)."""
        if above is not None:
            self.assertGreater(value, above)
        if below is not None:
            self.assertLess(value, below)


def roof():
    """A smooth pale sky over a dark shingled roof; the roof line runs across at y = 70."""
    g = texture(90, 18, 1)
    g[:70] = texture(200, 2, 2)[:70]
    return rgb(g)


class NewEdgeTest(unittest.TestCase):
    def test_a_pasted_block_draws_an_edge_of_its_own(self):
        base = roof()
        sky = rgb(texture(200, 2, 3))
        cases = [
            # sky pasted down over the roof line: its lower side runs across the shingles
            ("sky block over the roof line", box(60, 50, 110, 90), sky),
            # roof pasted up into the sky: its upper side is a roof line the photograph never had
            ("roof block in the sky", box(60, 20, 110, 60), rgb(texture(90, 18, 4))),
        ]
        for name, mask, source in cases:
            with self.subTest(name):
                self.assertGreater(measures.new_edge(base, pasted(base, mask, source), mask), 0.6)

    def test_a_change_that_keeps_the_lines_there_draws_none(self):
        base = roof()
        shifted = np.roll(base, 40, axis=1)
        cases = [
            # the roof line runs on through the patch, as it did
            ("roof moved along its own line", box(60, 50, 110, 90), shifted),
            # a stone taken out of the shingles, the grain filled in from beside
            ("stone taken out of the roof", disc(90, 110, 16), rgb(texture(90, 18, 5))),
        ]
        for name, mask, source in cases:
            with self.subTest(name):
                self.assertLess(measures.new_edge(base, pasted(base, mask, source), mask), 0.3)

    def test_a_round_thing_brought_in_stays_under_the_bar(self):
        # Its outline, softened as a photograph's is, is no straight edge, at any size; the
        # generator turns down 0.6 and more.
        base = rgb(texture(120, 6, 6))
        for r in (10, 14, 18, 24, 30):
            with self.subTest(radius=r):
                thing = cv2.GaussianBlur(disc(90, 70, r).astype(np.float32), (0, 0), 1.0)[..., None]
                new = (base * (1 - thing) + 40 * thing).astype(np.uint8)
                self.assertLess(measures.new_edge(base, new, disc(90, 70, r + 2)), 0.5)

class BlockEdgeRuleTest(unittest.TestCase):
    def test_a_pasted_block_waits_for_the_last_resort(self):
        # The sky block pasted over the roof line, at each stage of a level's making.
        base, mask = roof(), box(60, 50, 110, 90)
        block = pasted(base, mask, rgb(texture(200, 2, 3)))
        cases = [
            # (stage, op, taken)
            ("a first level's early tries", "clone", False),
            ("a later level's draws", "mirror", False),
            ("a removal", "remove", False),
            ("a first level's last tries at a spot", "clone", True),
            ("the very last draw", "clone", True),
            ("a recolour, which keeps every outline", "recolour", True),
        ]
        for stage, op, taken in cases:
            with self.subTest(stage):
                scene = SimpleNamespace(any_edge="last tries" in stage, any_turn="very last" in stage)
                self.assertEqual(levels.no_new_edge(scene, base, block, mask, op), taken)


def cable():
    """A dark cable crossing pale ground at y = 70, three pixels thick."""
    g = texture(170, 6, 7)
    g[68:71] = 40
    return rgb(g)


class BrokenEdgeTest(unittest.TestCase):
    def test_a_cable_cut_off_by_a_removal(self):
        base = cable()
        mask = disc(90, 70, 14)
        new = pasted(base, mask, rgb(texture(170, 6, 8)))
        self.assertGreater(measures.broken_edge(base, new, mask), 0.8)

    def test_a_cable_that_runs_on(self):
        base = cable()
        mask = disc(90, 70, 14)
        # The cable kept, the ground around it turned darker: the step across it still holds.
        new = base.copy()
        new[mask & ~box(0, 66, W, 73)] = (new[mask & ~box(0, 66, W, 73)] * 0.9).astype(np.uint8)
        self.assertLess(measures.broken_edge(base, new, mask), 0.2)

    def test_no_straight_edge_no_break(self):
        base = rgb(texture(120, 15, 9))
        mask = disc(90, 70, 14)
        self.assertEqual(measures.broken_edge(base, pasted(base, mask, rgb(texture(120, 15, 10))), mask), 0.0)


def stripes(angle_deg, phase=0.0):
    """Boards or straw: light and dark stripes 8 px apart, running at angle_deg."""
    yy, xx = np.mgrid[:H, :W].astype(np.float32)
    a = np.radians(angle_deg)
    u = -xx * np.sin(a) + yy * np.cos(a)
    return rgb(128 + 60 * np.sin(2 * np.pi * u / 8.0 + phase))


class GrainTurnTest(MeasureTest):
    def test_cases(self):
        base = stripes(0)
        mask = disc(90, 70, 20)
        cases = [
            ("patch turned across the stripes", stripes(90), 0.5, None),
            ("patch turned a little", stripes(10), None, 0.2),
            ("stripes shifted along themselves", stripes(0, np.pi / 2), None, 0.1),
        ]
        for name, source, above, below in cases:
            with self.subTest(name):
                v = measures.grain_turn(base, pasted(base, mask, source), mask)
                self.assertOnSide(v, above, below)

    def test_no_grain_around_no_turn(self):
        base = rgb(texture(128, 20, 11))
        mask = disc(90, 70, 20)
        self.assertLess(measures.grain_turn(base, pasted(base, mask, stripes(90)), mask), 0.1)


def turned_over(img, cx):
    """The picture turned over about the column cx, as a mirror difference turns its patch."""
    xs = np.clip(2 * cx - np.arange(W), 0, W - 1)
    return img[:, xs]


class CutGrainTest(MeasureTest):
    def test_cases(self):
        reeds = stripes(30)
        mask = disc(90, 70, 22)
        ground = rgb(texture(120, 2, 21))
        thing = ground.copy()
        yy, xx = np.mgrid[:H, :W]
        # A dark stick leaning right, well inside the change: turned over it leans left.
        stick = np.abs((xx - 90) * 0.8 - (yy - 70) * 0.6) < 3
        through = ground.copy()
        through[stick] = (40, 40, 40)
        stick &= disc(90, 70, 12)
        thing[stick] = (40, 40, 40)
        cases = [
            # (name, photograph, its changed copy, above, below)
            ("reeds turned over", reeds, pasted(reeds, mask, turned_over(reeds, 90)), 0.5, None),
            ("reeds copied from across their own stripes", reeds,
             pasted(reeds, mask, stripes(30, np.pi / 2)), None, 0.1),
            ("a stick running on through the outline, turned over", through,
             pasted(through, mask, turned_over(through, 90)), 0.5, None),
            ("a stick turned over on plain ground", thing,
             pasted(thing, mask, turned_over(thing, 90)), None, 0.1),
        ]
        for name, base, new, above, below in cases:
            with self.subTest(name):
                self.assertOnSide(measures.cut_grain(base, new, mask), above, below)

    def test_a_removal_counts_only_the_grain_still_around_it(self):
        # A pale stone taken out of gravel: its own edge lies in the grain a few pixels past the
        # outline, and goes with it. Reeds filled in across their grain are cut all the same.
        base, mask, left = stone_out_of_gravel()
        tight = disc(90, 70, 15)
        healed = pasted(base, tight, left["healed gravel"])
        self.assertGreater(measures.cut_grain(base, healed, tight), 0.5)
        self.assertLess(measures.cut_grain(base, healed, tight, kept=True), 0.2)
        reeds = stripes(30)
        reeds_mask = disc(90, 70, 22)
        across = pasted(reeds, reeds_mask, stripes(120))
        self.assertGreater(measures.cut_grain(reeds, across, reeds_mask, kept=True),
                           levels.MAX_REMOVE_CUT_GRAIN)

    def test_only_the_last_resort_takes_a_cut(self):
        reeds = stripes(30)
        mask = disc(90, 70, 22)
        # The reeds turned over all across the change (a cut of 1.0), or over its left half
        # only (about 0.5: over the later levels' bar, under the first levels' last tries' one).
        half = mask & (np.mgrid[:H, :W][1] < 90)
        cuts = {"all": pasted(reeds, mask, turned_over(reeds, 90)),
                "half": pasted(reeds, half, turned_over(reeds, 90))}
        cases = [
            # (stage, op, cut, taken)
            ("a mirror on a later level's draws", "mirror", "all", False),
            ("a mirror on a later level's draws, half cut", "mirror", "half", False),
            ("a copy from beside", "clone", "all", False),
            ("a first level's copy from beside", "clone", "all", False),
            ("a first level's copy from beside, half cut", "clone", "half", False),
            ("a first level's last tries at a spot, half cut", "mirror", "half", True),
            ("a first level's last tries at a spot", "mirror", "all", False),
            ("the very last draw", "mirror", "all", True),
            # A removal takes away its own thing's grain: only a cut past its own bar counts.
            ("a removal that leaves the reeds turned", "remove", "all", False),
            ("a removal at a fixed point", "remove", "all", True),
            ("a removal by the very last draw", "remove", "all", True),
        ]
        for stage, op, cut, taken in cases:
            with self.subTest(stage):
                scene = SimpleNamespace(early="first level" in stage, any_turn="very last" in stage,
                                        any_edge="last tries" in stage, fixed="fixed point" in stage)
                self.assertEqual(levels.keeps_grain(scene, reeds, cuts[cut], mask, op), taken)


class NewHighlightsTest(unittest.TestCase):
    def test_a_pale_blot_in_gravel(self):
        base = rgb(texture(90, 12, 12))
        mask = disc(90, 70, 16)
        new = filled(base, disc(90, 70, 7), (230, 230, 230))
        self.assertGreater(measures.new_highlights(base, new, mask), 0.1)

    def test_gravel_from_beside(self):
        base = rgb(texture(90, 12, 12))
        mask = disc(90, 70, 16)
        self.assertLess(measures.new_highlights(base, pasted(base, mask, rgb(texture(90, 12, 13))), mask), 0.02)


def stone_out_of_gravel():
    """A pale stone on gravel, its mask, and what three removals of it leave: gravel healed
    from beside, the same with a dark blot in it (a hole in reeds or straw), and with a soft
    ghost of the stone (nothing in it darker or lighter than what was there)."""
    gravel = texture(110, 14, 21)
    stone = disc(90, 70, 14)
    gravel[stone] = texture(205, 8, 22)[stone]
    base, mask = rgb(gravel), disc(90, 70, 18)
    healed = pasted(base, mask, rgb(texture(110, 14, 23)))
    yy, xx = np.mgrid[:H, :W]
    soft = np.exp(-((xx - 90) ** 2 + (yy - 70) ** 2) / (2 * 7.0 ** 2))[..., None]
    left = {"healed gravel": healed,
            "a dark blot": np.clip(healed - 70.0 * soft, 0, 255).astype(np.uint8),
            "a ghost of the stone": np.clip(healed + 45.0 * soft, 0, 255).astype(np.uint8)}
    return base, mask, left


class RemovalLeftTest(unittest.TestCase):
    def test_what_stands_out_from_the_ground(self):
        base, mask, left = stone_out_of_gravel()
        self.assertLess(measures.leftover(base, left["healed gravel"], mask), 1.3)
        self.assertGreater(measures.leftover(base, left["a ghost of the stone"], mask), 2.0)
        self.assertGreater(measures.new_shadows(base, left["a dark blot"], mask), 0.1)
        self.assertEqual(measures.new_shadows(base, left["healed gravel"], mask), 0.0)
        # The ghost is no lighter than the stone it replaces, nor darker than the gravel: the
        # blot measures alone let it through.
        self.assertEqual(measures.new_highlights(base, left["a ghost of the stone"], mask), 0.0)
        self.assertEqual(measures.new_shadows(base, left["a ghost of the stone"], mask), 0.0)

    def test_only_a_last_resort_leaves_a_blot(self):
        base, mask, left = stone_out_of_gravel()
        cases = [
            # (stage, what is left, fault)
            ("a first level", "healed gravel", None),
            ("a first level", "a dark blot", "blot"),
            ("a first level", "a ghost of the stone", "ghost"),
            ("a later level", "healed gravel", None),
            ("a later level", "a dark blot", "blot"),
            ("a later level", "a ghost of the stone", "ghost"),
            ("a last resort", "a dark blot", None),
            ("a last resort", "a ghost of the stone", None),
        ]
        for stage, what, fault in cases:
            with self.subTest(f"{what} on {stage}"):
                scene = SimpleNamespace(early=stage == "a first level", any_change=stage == "a last resort")
                self.assertEqual(levels.leftover_fault(scene, base, left[what], mask, "remove"), fault)
        # The healed gravel passes the looks bars as well: the blot bars are all that refuse
        # the other two.
        scene = SimpleNamespace(early=True, any_change=False, detail=measures.gray_detail(base))
        edges = measures.photo_edges(base)
        for what in left:
            with self.subTest(f"{what}, looks"):
                ok, _, _ = levels.looks_right(base, left[what], mask, None, "remove", edges, scene)
                self.assertTrue(ok)

    def test_a_spots_last_tries_take_no_blot_either(self):
        # A patch taken out on a spot's last tries holds to the texture and edge bars alone,
        # but never to a blot or a ghost (only a last resort takes those).
        base, mask, left = stone_out_of_gravel()

        def taken_out(what, last_resort=False):
            scene = ops.Scene(base)
            scene.any_area = scene.early = scene.whole = scene.any_turn = scene.any_edge = False
            scene.lenient = scene.early_any = scene.any_change = last_resort
            remove = {"remove": lambda *args: (left[what].copy(), mask.copy(), {"kind": "area"})}
            with mock.patch.dict(levels.AREA_FUNCS, remove, clear=True):
                return levels.try_area_difference(scene, np.random.default_rng(1), 90, 70, 30, [(90, 70)],
                                                  [], ["remove"], 120, measures.photo_edges(base),
                                                  looks=False)

        self.assertIsNotNone(taken_out("healed gravel"))
        self.assertIsNone(taken_out("a dark blot"))
        self.assertIsNone(taken_out("a ghost of the stone"))
        self.assertIsNotNone(taken_out("a ghost of the stone", last_resort=True))


def patches_on_soft_leaves():
    """Soft, out-of-focus leaves, the disc a patch of segments goes in, and three copies of the
    leaves beside put there: blended in over 9 px, cut in over 2 (sharper than anything in the
    photograph, yet within the usual edge bar), and blended in over 16 but darker (a dark hole)."""
    leaves = rgb(cv2.GaussianBlur(texture(150, 40, 31), (0, 0), 3.0), (0.7, 1.0, 0.5))
    mask = disc(90, 70, 18)
    yy, xx = np.mgrid[:H, :W]
    beside = np.roll(leaves, 37, axis=1).astype(np.float32)

    def put(patch, width):
        a = np.clip((18 - np.hypot(xx - 90, yy - 70)) / width, 0, 1)[..., None]
        return np.clip(leaves * (1 - a) + patch * a, 0, 255).astype(np.uint8)

    return leaves, mask, {"blended in": put(beside, 9), "cut in": put(beside, 2),
                          "a dark hole": put(beside * 0.82, 16)}


class AreaMoveTest(unittest.TestCase):
    """A patch of segments turned over or copied in brings no dark blot in, and on the first
    levels its outline is as soft as the photograph's; a last resort takes either, and so does
    a level with fixed points (its points cannot move to a plainer spot)."""

    def test_cases(self):
        base, mask, made = patches_on_soft_leaves()
        edges = measures.photo_edges(base)
        cases = [
            # (what, op, stage, made)
            ("blended in", "clone", "a first level", True),
            ("blended in", "mirror", "a first level", True),
            ("cut in", "clone", "a first level", False),
            ("cut in", "mirror", "a first level", False),
            ("cut in", "clone", "a later level", True),
            ("cut in", "clone", "a last resort", True),
            ("a dark hole", "clone", "a first level", False),
            ("a dark hole", "clone", "a later level", False),
            ("a dark hole", "mirror", "a later level", True),
            ("a dark hole", "clone", "a last resort", True),
            ("cut in", "clone", "a fixed point", True),
            ("a dark hole", "clone", "a fixed point", True),
        ]
        for what, op, stage, want in cases:
            with self.subTest(f"{what}, {op} on {stage}"):
                scene = SimpleNamespace(early=stage in ("a first level", "a fixed point"),
                                        any_change=stage == "a last resort", fixed=stage == "a fixed point",
                                        detail=measures.gray_detail(base))
                ok, texture, edge = levels.looks_right(base, made[what], mask, None, op, edges, scene,
                                                       area=True)
                self.assertEqual(ok, want)
                # The older bars let each of them through: only the new ones tell them apart.
                self.assertTrue(levels.MIN_TEXTURE <= texture <= levels.MAX_TEXTURE)
                self.assertLessEqual(edge, levels.MAX_EDGE)


class TextureEdgeTest(unittest.TestCase):
    def test_a_flat_fill_in_a_textured_place(self):
        base = rgb(texture(110, 20, 14))
        mask = disc(90, 70, 18)
        new = filled(base, mask, (110, 110, 110))
        t, _ = measures.texture_edge(base, new, mask)
        self.assertLess(t, 0.3)

    def test_the_same_grain_from_beside_keeps_the_look(self):
        base = rgb(texture(110, 20, 14))
        mask = disc(90, 70, 18)
        t, e = measures.texture_edge(base, pasted(base, mask, rgb(texture(110, 20, 15))), mask)
        self.assertTrue(0.8 < t < 1.25, t)
        self.assertLess(e, 1.2)

    def test_a_hard_disc_in_a_soft_photograph(self):
        base = rgb(cv2.GaussianBlur(texture(120, 30, 16), (0, 0), 4))
        mask = disc(90, 70, 18)
        new = filled(base, mask, (200, 60, 40))
        _, e = measures.texture_edge(base, new, mask)
        self.assertGreater(e, 1.45)


class ConspicuityTest(MeasureTest):
    def test_cases(self):
        leaves = rgb(texture(110, 12, 17), (0.6, 1.0, 0.4))
        mask = disc(90, 70, 14)
        orange = rgb(texture(110, 12, 18), (1.6, 0.9, 0.2))
        cases = [
            ("a leaf turned orange on a green bush", orange, 2.0, None),
            ("leaves shuffled among leaves", rgb(texture(110, 12, 19), (0.6, 1.0, 0.4)), None, 0.7),
        ]
        for name, source, above, below in cases:
            with self.subTest(name):
                v = measures.conspicuity(leaves, pasted(leaves, mask, source), mask)
                self.assertOnSide(v, above, below)


class SeamTest(MeasureTest):
    def test_cases(self):
        base = rgb(cv2.GaussianBlur(texture(120, 30, 20), (0, 0), 3))
        mask = disc(90, 70, 18)
        cases = [
            ("a patch that breaks off at its outline", rgb(np.full((H, W), 230, np.float32)), 1.5, None),
            ("a patch that goes on as around it", base, None, 1.2),
        ]
        for name, source, above, below in cases:
            with self.subTest(name):
                v = measures.seam(base, pasted(base, mask, source), mask)
                self.assertOnSide(v, above, below)


def cloud_and_rock():
    """A mountain, a disc of it, and the mountain with that disc pasted over by a cloud's white
    or by its own rock from beside."""
    mountain = rgb(texture(120, 14, 22), (1.0, 0.95, 0.9))
    mask = disc(90, 70, 18)
    cloud = pasted(mountain, mask, rgb(np.full((H, W), 240, np.float32)))
    rock = pasted(mountain, mask, rgb(texture(120, 14, 25), (1.0, 0.95, 0.9)))
    return mountain, mask, cloud, rock


class PatchColourTest(MeasureTest):
    """A patch of other ground pasted on smooth ground stands out past the generator's bar;
    ground like the surround moved about, or a thing swapped for one like it, does not."""

    def test_cases(self):
        mountain, mask, cloud, rock = cloud_and_rock()
        sky = rgb(cv2.GaussianBlur(texture(150, 10, 21), (0, 0), 3), (0.8, 0.9, 1.1))
        leaf = disc(90, 70, 12)
        on_mountain = rgb(texture(120, 14, 23), (1.0, 0.95, 0.9))
        on_mountain[leaf] = (70, 120, 40)
        other_leaf = rgb(texture(120, 14, 24), (1.0, 0.95, 0.9))
        other_leaf[leaf] = (80, 115, 45)
        cases = [
            # (what, photograph, its changed copy, above, below)
            ("cloud pasted on a mountain", mountain, cloud, levels.MAX_PATCH_COLOUR, None),
            ("a dark block over blurred sky", sky,
             pasted(sky, mask, rgb(np.full((H, W), 25, np.float32))),
             levels.MAX_PATCH_COLOUR, None),
            ("the mountain's own rock from beside", mountain, rock, None, 1.1),
            ("a leaf swapped for one like it", on_mountain, pasted(on_mountain, mask, other_leaf),
             None, 1.1),
        ]
        for name, base, new, above, below in cases:
            with self.subTest(name):
                self.assertOnSide(measures.patch_colour(base, new, mask), above, below)

    def test_the_generator_refuses_a_pasted_patch_of_segments(self):
        mountain, mask, cloud, rock = cloud_and_rock()
        cases = [
            # (what, patch, op, a patch of segments, level with fixed points, fault)
            ("a cloud copied onto the mountain", cloud, "clone", True, False, "pasted"),
            ("a cloud turned over onto it", cloud, "mirror", True, False, "pasted"),
            ("a cloud enlarged onto it", cloud, "resize", True, False, "pasted"),
            ("the rock copied from beside", rock, "clone", True, False, None),
            ("a cloud at a fixed point", cloud, "clone", True, True, None),
            ("a thing copied with its own outline", cloud, "clone", False, False, None),
            ("a patch taken out", cloud, "remove", True, False, None),
            ("a patch recoloured", cloud, "recolour", True, False, None),
        ]
        for what, patch, op, area, fixed, fault in cases:
            with self.subTest(what):
                scene = SimpleNamespace(fixed=fixed)
                self.assertEqual(levels.patch_fault(scene, mountain, patch, mask, op, area), fault)


if __name__ == "__main__":
    unittest.main()
