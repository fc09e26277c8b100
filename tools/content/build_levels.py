"""Builds the 300 levels: each made by levels.build_level on its crop, weak ones made again on
other crops (swaps, and trades with far levels), levels whose cut-out came too soon made again
without it; then the catalogue and the credits.

Usage: build_levels.py WORK_DIR ASSETS_LEVELS_DIR [LEVEL...]
Reads WORK_DIR/crops.json (from crops.py) and writes the crops the levels end up made on back to
it. With levels given, makes only those again, as the full build made them.
"""
import glob
import os
import sys
from multiprocessing import Pool

import cv2
import numpy as np
from PIL import Image

from common import (PHOTO_W, PHOTO_H, load_sources, load_source_image, read_json, write_json,
                    write_text)
import crops as crop_rules
from levels import (DRAWS, EARLY_LEVELS, FIXED, LAST_DRAW, STAMP_SPACING, WORKERS, build_level,
                    catalogue_rows, init_worker, load_stamps)


def stamp_clashes(report):
    """Levels whose cut-out came already fewer than STAMP_SPACING levels before: level -> stamps."""
    last, out = {}, {}
    for level in sorted(int(k) for k in report):
        for e in report[str(level)]["entries"]:
            st = e.get("stamp")
            if not st:
                continue
            if st in last and level - last[st] < STAMP_SPACING:
                out.setdefault(level, set()).add(st)
            else:
                last[st] = level
    return out


# A level whose crop gives too few spots is made on another crop: when none of its draws
# makes five changes, and on the first levels when it needs the floor bars (they must be plain),
# later when it needs patch recolours. Up to SWAP_TRIES rounds, each trying SWAP_BATCH other
# crops for every such level side by side (a level that needs them is often one of few left
# waiting, with most workers idle): four crops tried one after another left seven levels made
# by their last draws, painted blots and pasted blocks among their differences.
SWAP_TRIES, SWAP_BATCH = 4, 2
# A level no unused crop makes trades crops with a far level: at most this many far levels are
# tried, this many side by side.
TRADE_DONORS, TRADE_BATCH = 12, 2
# A level that only its last draws make, on every crop tried, trades crops with a far level
# too, when the far level's crop makes it by an earlier draw, and so does a first level made
# only by its floor bars, when the far level's crop makes it by its first EARLY_WEAK_DRAW: this
# many far levels side by side, as each try stops at that draw (three left a close-up of cups
# and one of sky made by their last draws, as patches of paint).
LATE_TRADE_BATCH = 6
# Late trades go on round after round while a round makes one, up to this many rounds: in one
# round the levels waiting share the best unused crops out between their far levels, each
# offered to one far level only, so a level late in the order may be left only worse ones
# (a close-up of cups that its nearest far level could have given up for one taken by then).
LATE_TRADE_ROUNDS = 3
# The first levels' draws from this one on (counted from 0) use the floor bars: a level made
# so is not plain enough for the start of the game.
EARLY_WEAK_DRAW = 6
# The far level of a trade may take this many unused crops in place of the level's own: the
# best one alone is often a crop that gives no level by an earlier draw either.
TRADE_OFFERS = 3


def weak_draw(level, draw):
    if level in FIXED:
        return False
    return draw >= DRAWS or draw > plain_draw(level)


def plain_draw(level):
    """The latest draw (counted from 0) that makes a level plainly enough: the first levels'
    draws before their floor bars, the later levels' before their last draws."""
    return EARLY_WEAK_DRAW - 1 if level <= EARLY_LEVELS else LAST_DRAW - 1


class CropSwap:
    """Finds levels another crop (see crops.replacement) and keeps the better of the two; a
    level no unused crop makes trades crops with a far level (see trade)."""

    def __init__(self, work, crops, sources):
        self.work, self.crops, self.sources = work, crops, sources
        self.retry = os.path.join(work, "retry")
        self.changed = False
        self._cands = None
        self.rules = crop_rules
        # A first level takes only a crop of separate things (measured by crops.py).
        self.things = crop_rules.Things(list(sources.values()), work)

    def cands(self):
        if self._cands is None:
            self._cands = read_json(os.path.join(self.work, "candidates.json"))["candidates"]
            self.limits = {s["id"]: s["max"] for s in self.sources.values()}
        return self._cands

    def stage(self, job, lv, crop, name, last=DRAWS - 1):
        """The job that makes level lv on crop, into retry/<name> (its crop picture and thumbnail
        beside it), by draw last at the latest."""
        d = os.path.join(self.retry, name)
        os.makedirs(d, exist_ok=True)
        png = os.path.join(self.retry, f"{name}.png")
        img = load_source_image(self.sources[crop["src"]], self.work)
        Image.fromarray(np.ascontiguousarray(self.rules.render(img, crop))).save(png)
        return job(lv, png, d, os.path.join(self.retry, f"{name}.jpg"), crop, last)

    def land(self, out, lv, crop, name, result, made, keep):
        """Level lv as made on crop into retry/<name> takes its place in out."""
        _, quality, entries, draw = result
        self.crops[lv - 1] = crop
        self.changed = True
        d = os.path.join(out, f"{lv:03d}")
        os.makedirs(d, exist_ok=True)
        for f in glob.glob(os.path.join(d, "*")):
            os.remove(f)
        src = os.path.join(self.retry, name)
        for f in sorted(os.listdir(src)):
            os.replace(os.path.join(src, f), os.path.join(d, f))
        os.replace(os.path.join(self.retry, f"{name}.jpg"), os.path.join(out, "thumbs", f"{lv:03d}.jpg"))
        os.replace(os.path.join(self.retry, f"{name}.png"), os.path.join(self.work, "crops", f"{lv:03d}.png"))
        keep(lv, quality, entries, draw)
        made[lv] = (quality, entries, draw)

    def run(self, pool, made, job, keep, out):
        """Levels in made by a weak draw (see weak_draw) are made on other crops, SWAP_BATCH at a
        time each, and keep the one made by the earliest draw (of equals, the one picked first)
        while it is earlier than their own: the outcome hangs on neither the number of workers
        nor which finishes first."""
        pending = {lv: made[lv][2] for lv in sorted(made) if weak_draw(lv, made[lv][2])}
        refused = {lv: [dict(self.crops[lv - 1])] for lv in pending}
        for _ in range(SWAP_TRIES):
            if not pending:
                return
            cands = self.cands()
            # Picked one level after another: each keeps the spacing with the crops around it,
            # both the ones in place and every one being tried.
            trial, jobs = {}, []
            for lv in sorted(pending):
                for k in range(SWAP_BATCH):
                    trying = [c for o, cs in trial.items() if o != lv for _, c in cs]
                    near = [c for o, cs in trial.items() if o != lv and abs(o - lv) <= self.rules.SPACING
                            for _, c in cs] + \
                           [self.crops[o - 1] for o in pending if o != lv and abs(o - lv) <= self.rules.SPACING]
                    pick = self.rules.replacement(self.crops, cands, self.limits, lv - 1, refused[lv], near,
                                                  trying + [c for _, c in trial.get(lv, [])], self.things)
                    if pick is None:
                        break
                    name = f"{lv:03d}-{k}"
                    trial.setdefault(lv, []).append((name, pick))
                    refused[lv].append(pick)
                    jobs.append(self.stage(job, lv, pick, name))
            if not jobs:
                return
            results = self.build(pool, jobs)
            for lv in sorted(trial):
                good = []
                for name, pick in trial[lv]:
                    r = results[os.path.join(self.retry, name)]
                    if isinstance(r[2], str) or r[3] >= pending[lv]:
                        print(f"level {lv}: {pick['src']} is no better", flush=True)
                    else:
                        good.append((r, name, pick))
                if not good:
                    continue
                result, name, pick = min(good, key=lambda t: t[0][3])
                print(f"level {lv}: {self.crops[lv - 1]['src']} gives way to {pick['src']}", flush=True)
                self.land(out, lv, pick, name, result, made, keep)
                pending[lv] = result[3]
                if not weak_draw(lv, result[3]):
                    del pending[lv]

    def keeps_spacing(self, crop, lv):
        """crop at level lv shares neither source nor look with the crops within SPACING of lv."""
        s = self.rules.SPACING
        near = self.crops[max(0, lv - 1 - s):lv - 1] + self.crops[lv:lv + s]
        return all(crop["src"] != e["src"] and not self.rules.alike(crop["look"], e["look"]) for e in near)

    def donors(self, made, level, skip=()):
        """The far levels whose crops level could take, nearest first: more than SPACING levels
        away, never one with fixed points or one not made, their crop keeping the spacing at
        level. A first level gives no crop to a later one: its crop was chosen for what its
        first draw makes there (see crops.EarlyFit), and what it would take in exchange was not."""
        s = self.rules.SPACING
        return [j for j in sorted(range(1, len(self.crops) + 1), key=lambda j: (abs(j - level), j))
                if abs(j - level) > s and j not in FIXED and j not in skip
                and not (j <= EARLY_LEVELS < level)
                and not (j in made and isinstance(made[j][1], str))
                and not self.rules.dull(self.crops[j - 1])
                and self.keeps_spacing(self.crops[j - 1], level)
                and self.suits(self.crops[j - 1], level)]

    def suits(self, crop, lv):
        """crop may go to level lv: a first level takes only a crop of separate things."""
        return self.rules.suits_level(self.things, crop, lv)

    def fits_far(self, crop, j, level, theirs):
        """crop, at far level j, is not dull and keeps the spacing there once level holds
        theirs."""
        mine = self.crops[level - 1]
        self.crops[level - 1] = theirs
        ok = not self.rules.dull(crop) and self.keeps_spacing(crop, j) and self.suits(crop, j)
        self.crops[level - 1] = mine
        return ok

    def offers(self, level, j, taken_too=()):
        """With the crops of level and j traded, what j could take: level's own crop, or the
        best TRADE_OFFERS unused ones by the usual rules, each of another source where one
        qualifies (taken_too: crops offered elsewhere)."""
        mine, theirs = self.crops[level - 1], self.crops[j - 1]
        out = [mine] if self.fits_far(mine, j, level, theirs) else []
        self.crops[level - 1], self.crops[j - 1] = theirs, mine
        unused = []
        for _ in range(TRADE_OFFERS):
            pick = self.rules.replacement(self.crops, self._cands, self.limits, j - 1, [mine] + unused,
                                          taken_too=list(taken_too) + unused, things=self.things)
            if pick is None:
                break
            unused.append(pick)
        self.crops[level - 1], self.crops[j - 1] = mine, theirs
        return out + unused

    @staticmethod
    def bar(made, j):
        """The latest draw that may make far level j after a trade: no later than before, or
        one that is not weak."""
        return max(made[j][2] if j in made else 0, plain_draw(j))

    @staticmethod
    def sooner(made, level):
        """The latest draw by which a far level's crop must make level for a late trade: one
        before the last draws, or for a first level made by its floor bars, one before those."""
        return plain_draw(level) if made[level][2] < LAST_DRAW else LAST_DRAW - 1

    def land_trade(self, out, level, j, theirs, got, name, offer, r, offer_name, made, keep):
        how = "in exchange" if offer is self.crops[level - 1] else "instead, an unused one"
        print(f"level {level} takes the crop of level {j} ({theirs['src']}); level {j} takes "
              f"{offer['src']} {how}", flush=True)
        self.land(out, level, theirs, name, got, made, keep)
        self.land(out, j, offer, offer_name, r, made, keep)

    def trade(self, pool, made, job, keep, out, level):
        """Level level, made on none of the crops tried, takes the crop of a far level (see
        donors) that makes it; the far level takes level's crop in exchange when that keeps the
        spacing and makes it, else the best unused crop that does, by a draw within its bar.
        Donors are tried TRADE_BATCH at a time, and the first of them in this fixed order that
        works is kept, so the outcome does not hang on how many workers the build has. True
        when a trade was made."""
        if level in FIXED:
            return False
        self.cands()
        donors = self.donors(made, level)
        for start in range(0, min(len(donors), TRADE_DONORS), TRADE_BATCH):
            batch, jobs = [], []
            for j in donors[start:start + TRADE_BATCH]:
                theirs, offers, bar = self.crops[j - 1], self.offers(level, j), self.bar(made, j)
                if not offers:
                    continue
                names = [f"trade-{level:03d}-{j:03d}"] + [f"trade-{level:03d}-{j:03d}-{k}" for k in range(len(offers))]
                jobs.append(self.stage(job, level, theirs, names[0]))
                jobs += [self.stage(job, j, o, n, bar) for o, n in zip(offers, names[1:])]
                batch.append((j, theirs, offers, names, bar))
            if not jobs:
                continue
            results = self.build(pool, jobs)
            for j, theirs, offers, names, bar in batch:
                got = results[os.path.join(self.retry, names[0])]
                if isinstance(got[2], str):
                    print(f"level {level}: the crop of level {j} ({theirs['src']}) does not make it either",
                          flush=True)
                    continue
                first = self.first_made(results, offers, names[1:])
                if first:
                    self.land_trade(out, level, j, theirs, got, names[0], *first, made, keep)
                    return True
                print(f"level {level}: level {j} cannot give up its crop ({theirs['src']}): "
                      f"no crop it could take makes it", flush=True)
        return False

    def first_made(self, results, offers, names, fits=lambda o: True):
        """(offer, its result, its name) of the first offer whose build made its level and
        that fits, or None."""
        for o, n in zip(offers, names):
            r = results[os.path.join(self.retry, n)]
            if not isinstance(r[2], str) and fits(o):
                return o, r, n
        return None

    @staticmethod
    def build(pool, jobs):
        """The results of jobs, told apart by where they were written, not by level."""
        return {jb[2]: r for r, jb in zip(pool.imap(build_level, jobs), jobs)}

    def trade_late(self, pool, made, job, keep, out, levels):
        """Levels made only by their last draws on every crop tried, and first levels made only
        by their floor bars, take the crop of a far level (see donors) that makes them by an
        earlier draw (see sooner), with the far level taking theirs
        or one of the best unused crops (as in trade). All of them are tried side by side: each
        is given its donors as deal deals them, and the trades are then made in level order,
        the first donor that works for a level, while both crops still keep the spacing where
        they go and neither level has traded already in this round (its crop is then no longer
        the one its results were made on). The outcome hangs on neither the number of workers
        nor which finishes first. Returns the levels that traded (the waiting ones and the far
        ones)."""
        self.cands()
        plan, jobs = [], []
        for level, js in self.deal(made, levels).items():
            for j in js:
                name = f"late-{level:03d}-{j:03d}"
                jobs.append(self.stage(job, level, self.crops[j - 1], name, self.sooner(made, level)))
                plan.append((level, j, name))
        if not jobs:
            return set()
        results = self.build(pool, jobs)
        # What each far level that makes a level could take in exchange: first for the nearest
        # such far level of every level, then for the next ones.
        made_by = {}
        for level, j, name in plan:
            if not isinstance(results[os.path.join(self.retry, name)][2], str):
                made_by.setdefault(level, []).append((j, name))
        ranked = sorted((k, level, j, name) for level, js in made_by.items()
                        for k, (j, name) in enumerate(js))
        makers, jobs, offered = {}, [], []
        for _, level, j, name in ranked:
            offers = self.offers(level, j, offered)
            # An unused crop is offered to one far level only.
            offered += [o for o in offers if o is not self.crops[level - 1]]
            names = [f"{name}-{k}" for k in range(len(offers))]
            makers.setdefault(level, []).append((j, name, self.crops[j - 1], offers, names))
            jobs += [self.stage(job, j, o, n, self.bar(made, j)) for o, n in zip(offers, names)]
        results.update(self.build(pool, jobs) if jobs else {})
        traded = set()
        for level in levels:
            if level not in makers:
                print(f"level {level}: no far level's crop makes it by an earlier draw", flush=True)
            for j, name, theirs, offers, names in makers.get(level, []):
                if self.trade_one(out, level, j, theirs, name, offers, names, results, made, keep,
                                  traded):
                    break
        return traded

    def trade_late_rounds(self, pool, made, job, keep, out):
        """The late trades (see trade_late) of the levels in made made only by their last draws
        (a first level, by its floor bars), round after round while a round makes one, at most
        LATE_TRADE_ROUNDS: those still waiting try again, with fewer levels to share the unused
        crops out among."""
        for _ in range(LATE_TRADE_ROUNDS):
            waiting = sorted(lv for lv in made if not isinstance(made[lv][1], str)
                             and weak_draw(lv, made[lv][2]))
            if not waiting or not self.trade_late(pool, made, job, keep, out, waiting):
                return

    def deal(self, made, levels):
        """The donors (see donors) each of levels tries in a late trade, nearest first: dealt
        one round at a time, each level in level order taking its nearest donor not given yet,
        until each has LATE_TRADE_BATCH, so that a level late in the order still gets donors
        near it. A level waiting for a trade of its own gives no crop away."""
        given = set(levels)
        # Giving a donor away only takes it off the lists: each list is worked out once.
        donors = {level: self.donors(made, level, given) for level in levels}
        dealt = {level: [] for level in levels}
        for _ in range(LATE_TRADE_BATCH):
            for level in levels:
                nearest = next((j for j in donors[level] if j not in given), None)
                if nearest is not None:
                    given.add(nearest)
                    dealt[level].append(nearest)
        return {level: js for level, js in dealt.items() if js}

    def trade_one(self, out, level, j, theirs, name, offers, names, results, made, keep, traded):
        """Lands the trade of level with far level j on the first of j's offers that made j,
        unless either level has traded already in this round (its crop is then no longer the
        one its results were made on) or level j's crop no longer keeps the spacing at level.
        Says whether it landed."""
        if level in traded or j in traded:
            print(f"level {level}: it or level {j} has traded already", flush=True)
            return False
        # An earlier trade of this round may have put a look-alike near either place.
        if not self.keeps_spacing(theirs, level):
            print(f"level {level}: the crop of level {j} no longer keeps the spacing", flush=True)
            return False
        first = self.first_made(results, offers, names,
                                lambda o: self.fits_far(o, j, level, theirs))
        if first:
            self.land_trade(out, level, j, theirs, results[os.path.join(self.retry, name)], name,
                            *first, made, keep)
            traded.update((level, j))
            return True
        print(f"level {level}: level {j} cannot give up its crop ({theirs['src']})", flush=True)
        return False


def main():
    work, out = sys.argv[1], sys.argv[2]
    only = [int(a) for a in sys.argv[3:]]
    crops = read_json(os.path.join(work, "crops.json"))
    sources = {s["id"]: s for s in load_sources()}
    crop_dir = os.path.join(work, "crops")
    os.makedirs(crop_dir, exist_ok=True)
    os.makedirs(os.path.join(out, "thumbs"), exist_ok=True)
    by_src = {}
    for i, c in enumerate(crops):
        by_src.setdefault(c["src"], []).append((i + 1, c))
    for sid in sorted(by_src):
        img = load_source_image(sources[sid], work)
        for level, c in by_src[sid]:
            cr = cv2.resize(img[c["y"]:c["y"] + c["h"], c["x"]:c["x"] + c["w"]], (PHOTO_W, PHOTO_H),
                            interpolation=cv2.INTER_AREA)
            if c["mirror"]:
                cr = cr[:, ::-1]
            Image.fromarray(np.ascontiguousarray(cr)).save(os.path.join(crop_dir, f"{level:03d}.png"))
    stamps = load_stamps()
    print(f"{len(stamps)} cut-outs", flush=True)
    levels = only or list(range(1, 301))
    report_path = os.path.join(work, "levels.json")
    report = read_json(report_path) if only and os.path.exists(report_path) else {}
    # The cut-outs each level was kept from (see stamp_clashes): a level made again alone is
    # made as the full build made it.
    banned = {int(lv): set(r.get("banned", ())) for lv, r in report.items() if r.get("banned")}
    swap = CropSwap(work, crops, sources)

    def job(lv, crop_png=None, out_dir=None, thumb=None, crop=None, last=DRAWS - 1):
        tags = tuple(sources[(crop or crops[lv - 1])["src"]]["tags"])
        return (lv, crop_png or os.path.join(crop_dir, f"{lv:03d}.png"), out_dir or os.path.join(out, f"{lv:03d}"),
                thumb or os.path.join(out, "thumbs", f"{lv:03d}.jpg"), tags, tuple(sorted(banned.get(lv, ()))),
                last)

    def keep(level, quality, entries, draw):
        report[str(level)] = {"quality": quality, "entries": entries, "crop": crops[level - 1], "draw": draw,
                              "banned": sorted(banned.get(level, ()))}

    with Pool(WORKERS, initializer=init_worker, initargs=(stamps,)) as pool:
        todo = levels
        while todo:
            made = {}
            for level, quality, entries, draw in pool.imap_unordered(build_level, [job(lv) for lv in todo]):
                made[level] = (quality, entries, draw)
            for level in sorted(made):
                quality, entries, draw = made[level]
                if isinstance(entries, str):
                    print(entries, flush=True)
                else:
                    keep(level, quality, entries, draw)
            # A crop that gives no level, or one only by the last draws, gives way to another.
            swap.run(pool, made, job, keep, out)
            # One that no unused crop makes either trades crops with a far level; so does a
            # level that every crop tried makes only by its last draws (a first level, by its
            # floor bars), where a far level's crop makes it by an earlier one.
            for lv in sorted(lv for lv in made if isinstance(made[lv][1], str)):
                swap.trade(pool, made, job, keep, out, lv)
            swap.trade_late_rounds(pool, made, job, keep, out)
            failed = sorted(lv for lv in made if isinstance(made[lv][1], str))
            if failed:
                write_json(report_path, report, indent=1, sort_keys=True, default=int)
                sys.exit(f"levels {failed} could not be made")
            # A cut-out seen again too soon: that level is made again without it (the seeds stay,
            # so the result is the same on every run).
            clashes = stamp_clashes(report)
            for lv, st in clashes.items():
                banned.setdefault(lv, set()).update(st)
            todo = sorted(clashes)
            if todo:
                print(f"cut-outs repeated too soon on levels {todo}: made again", flush=True)
    if swap.changed:
        write_json(os.path.join(work, "crops.json"), crops, indent=1, sort_keys=True)
    write_json(report_path, report, indent=1, sort_keys=True, default=int)
    if len(report) != 300:
        return
    cat = ["# Level catalogue: level difference x y [lowerY], screen pixels of the upper copy.",
           "# The lower point is 304 px below unless a lower y is given."]
    cred = []
    for level in range(1, 301):
        r = report[str(level)]
        cat += catalogue_rows(level, r["entries"])
        s = sources[r["crop"]["src"]]
        cred.append(f"{level}\t{s['site']}\t{s['author']}\t{s['url']}")
    write_text(os.path.join(out, "catalogue.txt"), "\n".join(cat) + "\n")
    write_text(os.path.join(out, "credits.tsv"), "\n".join(cred) + "\n")


if __name__ == "__main__":
    main()
