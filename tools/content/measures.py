"""What a player sees of one difference, measured on the photograph and its changed copy.

- visibility: the mean change once fine texture is blurred away (sigma 2.5), in the most
  changed channel;
- texture: the fine detail of lightness inside the change against what the photograph had
  there or around it, whichever is less (1 keeps the look; a flat fill in a textured place is
  near 0);
- edge: how sharp the change's outline is against the photograph's own edges there and
  elsewhere, in the most changed colour channel (1 or less looks photographed; a cut-out ring
  or a painted disc in a soft photograph is well above).

The content checker in tests/levels/ContentTest.cpp computes texture and edge the same way.
"""
import cv2
import numpy as np

RING_OUT, RING_IN = 8, 2


def luma(img):
    """Lightness as the eye weighs it: (299 R + 587 G + 114 B) / 1000."""
    f = img.astype(np.float32)
    return (299 * f[..., 0] + 587 * f[..., 1] + 114 * f[..., 2]) / 1000.0


def gray_detail(img):
    """Fine detail: |lightness - its 5 x 5 mean| (edge pixels repeated past the border)."""
    g = luma(img)
    return np.abs(g - cv2.blur(g, (5, 5), borderType=cv2.BORDER_REPLICATE))


def gradient(img):
    """Per pixel, the largest over the channels of (|dx| + |dy|) / 2 by central differences
    (edge pixels repeated past the border): a new colour edge counts as much as a new shade."""
    f = cv2.copyMakeBorder(img.astype(np.float32), 1, 1, 1, 1, cv2.BORDER_REPLICATE)
    dx = np.abs(f[1:-1, 2:] - f[1:-1, :-2])
    dy = np.abs(f[2:, 1:-1] - f[:-2, 1:-1])
    return ((dx + dy) / 2).max(axis=2)


def photo_edges(base):
    """The photograph's own strong edges: the 90th percentile of its gradient."""
    return float(np.percentile(gradient(base), 90))


def _dilate(mask, r):
    k = np.ones((2 * r + 1, 2 * r + 1), np.uint8)
    return cv2.dilate(mask.astype(np.uint8), k).astype(bool)


def texture_edge(base, new, mask, others=None, edges=None, base_detail=None, base_grad=None):
    """(texture, edge) of the change mask between base and new (see the module's notes)."""
    ys, xs = np.nonzero(mask)
    pad = RING_OUT + 3
    y0, y1 = max(0, ys.min() - pad), min(mask.shape[0], ys.max() + pad + 1)
    x0, x1 = max(0, xs.min() - pad), min(mask.shape[1], xs.max() + pad + 1)
    m = mask[y0:y1, x0:x1]
    b, n = base[y0:y1, x0:x1], new[y0:y1, x0:x1]
    bd = gray_detail(b) if base_detail is None else base_detail[y0:y1, x0:x1]
    nd = gray_detail(n)
    ring = _dilate(m, RING_OUT) & ~_dilate(m, RING_IN)
    if others is not None:
        ring &= ~others[y0:y1, x0:x1]
    inside_new = float(nd[m].mean())
    inside_old = float(bd[m].mean())
    around = float(bd[ring].mean()) if ring.any() else inside_old
    texture = (inside_new + 1.0) / (min(inside_old, around) + 1.0)
    band = _dilate(m, 1) & ~(cv2.erode(m.astype(np.uint8), np.ones((3, 3), np.uint8)).astype(bool))
    bg = gradient(b) if base_grad is None else base_grad[y0:y1, x0:x1]
    seam_new = float(gradient(n)[band].mean())
    seam_old = float(bg[band].mean())
    if edges is None:
        edges = photo_edges(base)
    edge = seam_new / max(seam_old, edges, 1.0)
    return texture, edge


def cielab(img):
    """CIELAB with L in 0..100 and a*, b* about 0."""
    lab = cv2.cvtColor(np.ascontiguousarray(img), cv2.COLOR_RGB2LAB).astype(np.float32)
    lab[..., 0] *= 100.0 / 255.0
    lab[..., 1:] -= 128.0
    return lab


CLUTTER_OUT, CLUTTER_IN = 16, 3


def conspicuity(base, new, mask, others=None):
    """How plainly a change stands out of its own surround: its mean colour change (CIELAB,
    lightly blurred so that single noisy pixels do not count) against how much the colours of
    the photograph vary in a ring around it. A leaf shuffled among leaves is near 0.5; a leaf
    turned orange on a green bush is 2 or more."""
    ys, xs = np.nonzero(mask)
    pad = CLUTTER_OUT + 6
    y0, y1 = max(0, ys.min() - pad), min(mask.shape[0], ys.max() + pad + 1)
    x0, x1 = max(0, xs.min() - pad), min(mask.shape[1], xs.max() + pad + 1)
    m = mask[y0:y1, x0:x1]
    b, n = cielab(base[y0:y1, x0:x1]), cielab(new[y0:y1, x0:x1])
    de = np.linalg.norm(cv2.GaussianBlur(n, (0, 0), 1.5) - cv2.GaussianBlur(b, (0, 0), 1.5), axis=2)
    ring = _dilate(m, CLUTTER_OUT) & ~_dilate(m, CLUTTER_IN)
    if others is not None:
        ring &= ~others[y0:y1, x0:x1]
    if ring.sum() < 20:
        ring = _dilate(m, CLUTTER_OUT) & ~_dilate(m, CLUTTER_IN)
    clutter = float(np.linalg.norm(b[ring].std(axis=0)))
    return float(de[m].mean()) / max(clutter, 4.0)


def seam(base, new, mask):
    """How much sharper the change's outline is than the photograph was along the same line:
    a patch whose content breaks off at its edge draws an outline of its own (well above 1.5),
    one that continues what lies around it stays near 1."""
    ys, xs = np.nonzero(mask)
    y0, y1 = max(0, ys.min() - 3), min(mask.shape[0], ys.max() + 4)
    x0, x1 = max(0, xs.min() - 3), min(mask.shape[1], xs.max() + 4)
    m = mask[y0:y1, x0:x1]
    band = _dilate(m, 1) & ~(cv2.erode(m.astype(np.uint8), np.ones((3, 3), np.uint8)).astype(bool))
    old = float(gradient(base[y0:y1, x0:x1])[band].mean())
    return float(gradient(new[y0:y1, x0:x1])[band].mean()) / max(old, 4.0)
