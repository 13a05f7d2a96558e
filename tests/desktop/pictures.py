"""What the tests expect to see on the screen: the photograph, the ring pictures drawn over
it, and whether a control's text is drawn whole."""

import numpy as np
from PIL import Image, ImageDraw, ImageFont

# Ring colours and strengths by highlight type: (RGB, rest, lit, glow).
RING_STYLES = {
    "htOptions": ((0, 0, 255), 0.25, 0.5, 1.0),
    "htSettings": ((255, 255, 0), 0.5, 0.75, 1.0),
    "htCalibration": ((255, 0, 0), 0.5, 0.75, 1.0),
}


def load_rgb(path):
    return np.asarray(Image.open(path).convert("RGB"))


def save_png(pixels, path):
    Image.fromarray(np.asarray(pixels, dtype=np.uint8)).save(path)


def shrink(pixels, scale):
    """Screen pixels back to logical ones: the mean of each scale x scale block."""
    pixels = np.asarray(pixels, dtype=np.float32)
    if scale == 1:
        return pixels
    h, w = pixels.shape[0] // scale, pixels.shape[1] // scale
    blocks = pixels[:h * scale, :w * scale].reshape(h, scale, w, scale, -1)
    return blocks.mean(axis=(1, 3))


def enlarge(pixels, scale):
    """Each pixel as a scale x scale block, as Qt draws a picture at a higher density."""
    if scale == 1:
        return pixels
    return np.repeat(np.repeat(pixels, scale, axis=0), scale, axis=1)


def _ellipse_radius2(width, height):
    """Squared distance of each pixel from the centre of the ellipse inscribed in a
    width x height rectangle, 1 on the ellipse, as the rings are shaded."""
    step_x = np.float32(2) / np.float32(width - 1)
    step_y = np.float32(2) / np.float32(height - 1)
    u = np.arange(width, dtype=np.float32) * step_x - np.float32(1)
    v = np.arange(height, dtype=np.float32) * step_y - np.float32(1)
    return v[:, None] * v[:, None] + u[None, :] * u[None, :]


def shade_ring(background, color, intensity, white_core):
    """The ring picture a highlight draws: its background with the soft ring shaded in."""
    base = np.asarray(background, dtype=np.float32).copy()
    h, w = base.shape[:2]
    d = _ellipse_radius2(w, h)
    inside = d < 1
    a = np.where(d < np.float32(0.5929), np.float32(0.16),
                 np.float32(1) - np.float32(8) * np.abs(np.sqrt(d) - np.float32(0.875)))
    a = a.astype(np.float32)
    if white_core:
        ring = d >= np.float32(0.5929)
        doubled = np.where(ring, a * 2, a)
        over = ring & (doubled > 1)
        base[over] = 255
        a = np.where(over, 2 - doubled, doubled).astype(np.float32)
    a = a * np.float32(intensity)
    col = np.asarray(color, dtype=np.float32)
    shaded = np.rint(base * (1 - a)[..., None] + col * a[..., None])
    out = np.where(inside[..., None], np.clip(shaded, 0, 255), base)
    return out.astype(np.float32)


def ring_band(width, height):
    """The pixels of the ring itself (between radius 0.77 and 1), where the pictures differ
    most from the photograph."""
    d = _ellipse_radius2(width, height)
    return (d >= 0.5929) & (d < 1)


def difference(seen, expected, mask=None):
    """Per pixel, the largest difference of the three channels; with the share of pixels
    that differ by more than 24 (a JPEG decoder's rounding stays far below) and the mean."""
    diff = np.abs(np.asarray(seen, np.float32) - np.asarray(expected, np.float32)).max(axis=2)
    values = diff[mask] if mask is not None else diff.ravel()
    if values.size == 0:
        return 0.0, 0.0
    return float((values > 24).mean()), float(values.mean())


# ---- text --------------------------------------------------------------------------------
#
# Whether a control shows its whole text is decided from the screen, not from what the
# program says of itself: the font a form names ("MS Sans Serif", "Tahoma", "Verdana") is
# substituted on Linux, by fontconfig or by the program, so no name tells the width. Instead:
#  1. The candidates are the font files the program has mapped (FreeType maps every face it
#     opens), at pixel sizes near the size the form asks for.
#  2. Each candidate renders the control's text with FreeType (PIL); the one whose ink
#     overlaps the ink seen in the control best (Dice coefficient, the rendering laid at the
#     seen text's left edge or centre) is the font in use. Even a cut text shows enough of
#     itself for that: its visible part is the start (or, centred, the middle) of the whole.
#  3. The text is whole when the ink seen spans the rendered text's ink, within a small
#     tolerance for hinting. A text cut at the control's edge stops short, an elided one
#     ("...") is narrower than the whole, and a line cut at the bottom is too low: all fail.
# This needs no knowledge of how the program substitutes fonts and no pixel-exact glyphs.


def ink(crop):
    """Where text is drawn in a crop of the screen: pixels that differ clearly from the
    crop's background (its median brightness), dark text on light or light on a dark
    selection alike. Lines across nearly the whole crop are a control's frame or focus
    mark, not text."""
    lum = np.asarray(crop, np.float32) @ np.array([0.299, 0.587, 0.114], np.float32)
    mask = np.abs(lum - np.median(lum)) > 60
    h, w = mask.shape
    mask[mask.sum(axis=1) > 0.9 * w, :] = False
    mask[:, mask.sum(axis=0) > 0.9 * h] = False
    return mask


_font_cache = {}


def _font(path, size):
    key = (path, size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(path, size)
    return _font_cache[key]


def rendered_ink(text, path, size):
    """The ink of a text rendered in one font, cut to its bounding box."""
    font = _font(path, size)
    left, top, right, bottom = font.getbbox(text)
    image = Image.new("L", (max(1, right - left + 4), max(1, bottom - top + 4)), 255)
    ImageDraw.Draw(image).text((2 - left, 2 - top), text, font=font, fill=0)
    mask = np.asarray(image) < 160
    rows, cols = _span(mask, 1), _span(mask, 0)
    if rows is None:
        return mask[:0, :0]
    return mask[rows[0]:rows[1] + 1, cols[0]:cols[1] + 1]


def _span(mask, axis):
    hit = np.flatnonzero(mask.any(axis=axis))
    if hit.size == 0:
        return None
    return int(hit[0]), int(hit[-1])


def _overlap(seen, model, x, y):
    """Dice coefficient of the model laid at (x, y) over the seen ink, within the part of
    the seen ink's box that the model covers or the seen ink spans."""
    h, w = seen.shape
    mh, mw = model.shape
    canvas = np.zeros((max(h, y + mh) - min(0, y), max(w, x + mw) - min(0, x)), bool)
    ox, oy = -min(0, x), -min(0, y)
    placed = canvas.copy()
    placed[oy + y:oy + y + mh, ox + x:ox + x + mw] = model
    canvas[oy:oy + h, ox:ox + w] = seen
    both = np.count_nonzero(canvas & placed)
    total = np.count_nonzero(canvas) + np.count_nonzero(placed)
    return 2.0 * both / total if total else 0.0


# Below this overlap the text is not rendered in any candidate font: no verdict is given.
MIN_MATCH = 0.5


class TextMeasure:
    def __init__(self, font_files):
        self.font_files = font_files

    def identify(self, seen, text, nominal_px, scale):
        """The candidate font and size whose rendering of `text` best covers the seen ink
        (cut to its box): (score, file, px, rendered ink)."""
        best = None
        sh, sw = seen.shape
        for path in self.font_files:
            for px in range(max(4, (nominal_px - 2) * scale), (nominal_px + 2) * scale + 1):
                model = rendered_ink(text, path, px)
                if model.size == 0:
                    continue
                mh, mw = model.shape
                # Laid at the seen text's left edge (left-aligned or cut at the right) or
                # centred on it (centred and cut at both sides), a pixel or two either way.
                starts = {0, (sw - mw) // 2}
                for x0 in starts:
                    for x in range(x0 - 2, x0 + 3):
                        for y in range(-2, max(sh - mh, 0) + 3):
                            score = _overlap(seen, model, x, y)
                            if best is None or score > best[0]:
                                best = (score, path, px, model)
        return best

    def check(self, crop, text, nominal_px, scale):
        """Returns (whole, details) for a text drawn in a crop of the screen that is the
        room the control gives it."""
        if not text.strip():
            return True, "no text"
        seen = ink(crop)
        cols = _span(seen, 0)
        rows = _span(seen, 1)
        if cols is None:
            return False, "no text is drawn at all"
        box = seen[rows[0]:rows[1] + 1, cols[0]:cols[1] + 1]
        best = self.identify(box, text, nominal_px, scale)
        if best is None:
            return False, "the program has no font file mapped"
        score, path, px, model = best
        if score < MIN_MATCH:
            return False, (f"cannot tell: no font the program has open renders the text as "
                           f"the screen shows it (best {path.rsplit('/', 1)[-1]} {px} px, "
                           f"match {score:.2f})")
        need_h, need_w = model.shape
        shown_h, shown_w = box.shape
        tolerance = max(2 * scale, round(need_w * 0.03))
        font = f"{path.rsplit('/', 1)[-1]} {px} px (match {score:.2f})"
        details = (f"text needs {need_w} x {need_h} px in {font}; {shown_w} x {shown_h} px "
                   f"drawn in a room of {crop.shape[1]} x {crop.shape[0]} px")
        whole = shown_w >= need_w - tolerance and shown_h >= need_h - 2 * scale
        return whole, details
