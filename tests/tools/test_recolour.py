"""Where a recolour may take a warm thing: between a tomato's red and a golden yellow, a yellow
never down to crimson or pink, a pale or light thing never reddened (a light one deepens to
a darker orange), a green leaf only yellowed (a light one staying light), sky, water, glass
or stone blue only with the light on it never turned, nothing dull, dark or lightened far;
the last resort never turns a warm thing past red; and a recolour turns a whole thing, never a
blot painted inside one."""
import os
import sys
import types
import unittest

import cv2
import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "content"))
import levels  # noqa: E402
import measures  # noqa: E402
import ops  # noqa: E402

SIZE, RADIUS = 96, 30


def thing_on_grey(light, hue, chroma):
    """A lightly textured disc of one CIELAB colour (light 0-255, hue in degrees) on a grey
    ground, as a scene turn_hue can work on, and the disc's mask."""
    rng = np.random.default_rng(3)
    yy, xx = np.mgrid[:SIZE, :SIZE]
    disc = np.hypot(xx - SIZE / 2, yy - SIZE / 2) < RADIUS
    lab = np.zeros((SIZE, SIZE, 3), np.float32)
    lab[..., 0] = np.where(disc, light, 110.0) + rng.normal(0, 3, (SIZE, SIZE))
    lab[..., 1] = 128.0 + np.where(disc, chroma * np.cos(np.radians(hue)), 0.0)
    lab[..., 2] = 128.0 + np.where(disc, chroma * np.sin(np.radians(hue)), 0.0)
    rgb = cv2.cvtColor(np.clip(lab + 0.5, 0, 255).astype(np.uint8), cv2.COLOR_LAB2RGB)
    scene = types.SimpleNamespace(base=rgb, lab=cv2.cvtColor(rgb, cv2.COLOR_RGB2LAB).astype(np.float32),
                                  plab=ops.cielab(rgb), any_turn=False, any_change=False)
    return scene, disc


def hue_light_of(rgb, mask):
    """CIELAB hue (degrees) and mean lightness (0-255) of the inside of mask."""
    lab = cv2.cvtColor(rgb, cv2.COLOR_RGB2LAB).astype(np.float32)
    core = cv2.erode(mask.astype(np.uint8), np.ones((7, 7), np.uint8)).astype(bool)
    hue = float(np.degrees(np.arctan2(lab[..., 2][core].mean() - 128, lab[..., 1][core].mean() - 128)))
    return hue, float(lab[..., 0][core].mean())


class WarmTurnTest(unittest.TestCase):
    def test_warm_turns(self):
        cases = [
            # name, (lightness, hue, chroma), lowest and highest hue it may end on (None: no
            # turn at all), a hue some of its turns must end below (None: no such hue), the
            # lightness its turns that end redder must not exceed (None: any)
            ("a deep yellow lantern reddens no further than a tomato", (150, 80, 60), (38, 95), 50, None),
            ("a light yellow crust deepens, never salmon", (192, 83, 70), (50, 95), 64, 130),
            ("a pale tan thing only yellows", (168, 55, 32), (78, 95), None, None),
            ("a pale cheese cannot turn", (215, 86, 28), None, None, None),
            ("a red fruit yellows", (150, 45, 60), (65, 95), None, None),
            ("a green leaf yellows", (140, 125, 40), (62, 95), None, None),
            # Lightened as far as a yellow is light, these would keep a dark texture under a
            # pale colour, a stain of paint.
            ("a dark red fruit cannot yellow", (110, 45, 60), None, None, None),
            ("a dark green leaf cannot yellow", (100, 125, 40), None, None, None),
            ("a shadow or hole cannot turn", (60, 40, 40), None, None, None),
            ("a dull green clump cannot turn", (150, 125, 20), None, None, None),
            ("a pale blue gap of sky cannot turn", (200, -100, 22), None, None, None),
            ("a pale violet mist cannot turn", (170, -60, 30), None, None, None),
            # Blue from the light on them, as colourful as blue gets in shade or through struts.
            ("a gap of sky behind struts cannot turn", (125, -88, 43), None, None, None),
            ("a grey-blue stone in shade cannot turn", (90, -75, 33), None, None, None),
            ("a pane of glass cannot turn", (118, -91, 30), None, None, None),
            ("a deep blue cup turns", (100, -100, 60), (-180, 180), None, None),
        ]
        for name, colour, span, below, deepened in cases:
            with self.subTest(name):
                scene, disc = thing_on_grey(*colour)
                got = [ops.turn_hue(scene, disc, np.random.default_rng(seed)) for seed in range(24)]
                if span is None:
                    self.assertTrue(all(g is None for g in got))
                    continue
                self.assertTrue(all(g is not None for g in got))
                ends = [hue_light_of(g[0], disc) for g in got]
                hues = [h for h, _ in ends]
                self.assertGreaterEqual(min(hues), span[0])
                self.assertLessEqual(max(hues), span[1])
                if below is not None:
                    self.assertLess(min(hues), below)
                if deepened is not None:
                    self.assertLessEqual(max(light for h, light in ends if h < colour[1]), deepened)

    def test_a_light_leaf_yellows_and_stays_light(self):
        # Darkened as a light crust deepens, a lit leaf or a gap of pale light between leaves
        # comes out a flat dark orange.
        for colour in [(200, 115, 55), (198, 114, 33), (186, 123, 55)]:
            with self.subTest(colour):
                scene, disc = thing_on_grey(*colour)
                ends = [hue_light_of(ops.turn_hue(scene, disc, np.random.default_rng(seed))[0], disc)
                        for seed in range(24)]
                self.assertLessEqual(max(h for h, _ in ends), 95)
                self.assertGreaterEqual(min(light for _, light in ends), colour[0] - 12)

    def test_last_resort_never_turns_past_red(self):
        cases = [
            # (lightness, hue, chroma), lowest and highest hue its turns may end on
            ((170, 85, 60), (125, 165)),   # a yellow lantern greens
            ((160, 96, 50), (135, 175)),   # a yellow-green one too, never to crimson
            ((150, 59, 69), (100, 140)),   # an orange one
            ((120, 30, 60), (70, 110)),    # a red fruit yellows
            ((140, 125, 40), (38, 70)),    # a green leaf goes orange, no redder than a tomato
        ]
        for colour, span in cases:
            with self.subTest(colour):
                scene, disc = thing_on_grey(*colour)
                scene.any_turn = True
                hues = [hue_light_of(ops.turn_hue(scene, disc, np.random.default_rng(seed))[0], disc)[0]
                        for seed in range(24)]
                self.assertGreaterEqual(min(hues), span[0])
                self.assertLessEqual(max(hues), span[1])


def leaves_on_ground():
    """Five smooth leaves of yellows and greens on grainy grey ground, their masks, and two
    blots the size of a leaf: one inside a leaf, one across a leaf's rim."""
    h, w = 140, 180
    rng = np.random.default_rng(5)
    yy, xx = np.mgrid[:h, :w]
    lab = np.zeros((h, w, 3), np.float32)
    lab[..., 0] = 100 + rng.normal(0, 4, (h, w))
    lab[..., 1:] = 128
    leaves = []
    for cx, cy, r, light, a, b in ((45, 40, 22, 170, 100, 170), (120, 35, 18, 140, 110, 160),
                                   (150, 100, 20, 180, 120, 180), (60, 105, 24, 150, 95, 165),
                                   (100, 80, 14, 200, 125, 190)):
        m = (xx - cx) ** 2 / 1.3 + (yy - cy) ** 2 <= r * r
        lab[m] = (light, a, b)
        leaves.append(m)
    lab[..., 0] += rng.normal(0, 1.5, (h, w))
    lab = cv2.GaussianBlur(lab, (0, 0), 0.8)
    rgb = cv2.cvtColor(np.clip(lab + 0.5, 0, 255).astype(np.uint8), cv2.COLOR_LAB2RGB)
    blots = {"inside a leaf": (xx - 60) ** 2 + (yy - 105) ** 2 <= 12 ** 2,
             "across a rim": (xx - 45) ** 2 + (yy - 62) ** 2 <= 14 ** 2}
    return rgb, leaves, blots


class PaintedTest(unittest.TestCase):
    """A recolour turns a whole thing, its outline on the thing's rim; a blot painted inside a
    thing or across its rim, whose outline runs through smooth colour, is taken on a level with
    fixed points only (whose points cannot move to a plainer spot), never by a last resort."""

    def test_cases(self):
        rgb, leaves, blots = leaves_on_ground()
        edges = measures.photo_edges(rgb)
        changes = dict(blots, **{f"leaf {k + 1}": m for k, m in enumerate(leaves)})
        stages = {"a later level": (False, False, False), "a last draw": (True, False, False),
                  "the very last resort": (True, True, False), "a fixed point": (False, False, True)}
        for what, mask in changes.items():
            for stage, (any_change, any_turn, fixed) in stages.items():
                with self.subTest(what, stage=stage):
                    scene = types.SimpleNamespace(any_change=any_change, any_turn=any_turn, any_edge=False,
                                                  early=False, fixed=fixed, edges=edges)
                    want = "painted" if what in blots and not fixed else None
                    self.assertEqual(levels.outline_fault(scene, rgb, rgb, mask, "recolour"), want)
        # Nothing but the outline tells them apart: a blot and a leaf of one size, one colour.
        self.assertGreater(measures.outline_support(rgb, leaves[3]), 3.0)
        self.assertLess(measures.outline_support(rgb, blots["inside a leaf"]), 0.5)


if __name__ == "__main__":
    unittest.main()
