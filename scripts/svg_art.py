"""Small helpers that write SVG drawings as text, and the game's palette.

Every drawing of the scenery (scripts/scenery.py) is made from these, so the
whole game shares one set of colours and one outline style: what a player can
tap or drag has a dark outline and full colours, the backgrounds have none
and grow paler and bluer with distance.
"""

# One palette for the whole game. Names say what the colour is for.
P = {
    "ink": "#1E2233",        # outlines of everything a player touches
    "night": "#1B2F45",      # the interface's panels, night sky
    "deep": "#203E5C",
    "dusk": "#3D2C4F",
    "plum": "#5A3E66",
    "rose": "#D9788A",
    "peach": "#F2B07E",
    "sun": "#F6C45F",
    "glow": "#FFE9A8",
    "sky": "#8FC6E4",
    "skyhigh": "#4C86BE",
    "skylow": "#DDEFF4",
    "cloud": "#F5F2EA",
    "haze": "#A9C2D3",
    "sea": "#2C6E9B",
    "sealight": "#4F97BD",
    "seadeep": "#1C4A70",
    "foam": "#E2F1F3",
    "sand": "#D9BE8C",
    "cream": "#F2E8D5",
    "paper": "#EFE3C6",
    "wood": "#8B5E3C",
    "wooddark": "#5A3A24",
    "woodlight": "#B88552",
    "stone": "#8E96A3",
    "stonedark": "#5B6372",
    "stonelight": "#C4CAD3",
    "grass": "#6E9A45",
    "grassdark": "#3F6B35",
    "leaf": "#4E8A3E",
    "moss": "#93A857",
    "red": "#C2432F",
    "reddark": "#7E2A20",
    "gold": "#D8A93B",
    "golddark": "#9A7222",
    "teal": "#2E8C86",
    "tealdark": "#1D5C59",
    "blue": "#3B6FD9",
    "white": "#FAF8F2",
    "black": "#2A2A33",
    "steel": "#7D8B99",
    "steeldark": "#4A5663",
    "pink": "#E58CC8",
    "green": "#3CB371",
    "orange": "#E07A32",
    "shadow": "#161A26",     # the darkest rooms
    "wine": "#7E2A34",
    "glass": "#CFE6D4",
    "frame": "#6F8F86",
    "soil": "#5E4A36",
}

INK = "ink"
EDGE = 4  # outline width of touchable things, in pixels


def _num(v):
    if isinstance(v, float):
        text = f"{v:.2f}".rstrip("0").rstrip(".")
        return text if text not in ("", "-0") else "0"
    return str(v)


def _attrs(attrs):
    out = []
    for key, value in attrs.items():
        if value is None:
            continue
        out.append(f'{key.rstrip("_").replace("_", "-")}="{_num(value)}"')
    return (" " + " ".join(out)) if out else ""


def _pct(v):
    return _num(float(v) * 100) + "%"


class Mixed(str):
    """A colour made from two palette colours by mix()."""


def mix(a, b, t):
    """Palette colour `a` moved the part `t` toward palette colour `b` (shades, tints, haze)."""
    ca, cb = P[a], P[b]
    rgb = [round(int(ca[i:i + 2], 16) * (1 - t) + int(cb[i:i + 2], 16) * t) for i in (1, 3, 5)]
    return Mixed("#" + "".join(f"{v:02X}" for v in rgb))


def colour(name):
    """A palette colour by name, a mix of two, or a gradient; any other colour is refused."""
    if isinstance(name, Mixed) or name.startswith("url(#"):
        return str(name)
    if name not in P:
        raise ValueError(f"colour {name!r} is not in the palette")
    return P[name]


def style(fill=None, stroke=None, sw=None, opacity=None, cap=None, join=None):
    return {"fill": colour(fill) if fill else "none", "stroke": colour(stroke) if stroke else None,
            "stroke_width": sw if stroke else None, "opacity": opacity,
            "stroke_linecap": cap if stroke else None, "stroke_linejoin": join if stroke else None}


def rect(x, y, w, h, fill=None, rx=0, stroke=None, sw=EDGE, opacity=None):
    a = {"x": x, "y": y, "width": w, "height": h, "rx": rx or None}
    a.update(style(fill, stroke, sw, opacity, join="round"))
    return f"<rect{_attrs(a)}/>"


def circle(cx, cy, r, fill=None, stroke=None, sw=EDGE, opacity=None):
    a = {"cx": cx, "cy": cy, "r": r}
    a.update(style(fill, stroke, sw, opacity))
    return f"<circle{_attrs(a)}/>"


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=EDGE, opacity=None):
    a = {"cx": cx, "cy": cy, "rx": rx, "ry": ry}
    a.update(style(fill, stroke, sw, opacity))
    return f"<ellipse{_attrs(a)}/>"


def path(d, fill=None, stroke=None, sw=EDGE, opacity=None, cap="round", join="round"):
    a = {"d": d}
    a.update(style(fill, stroke, sw, opacity, cap if stroke else None, join if stroke else None))
    return f"<path{_attrs(a)}/>"


def poly(points, fill=None, stroke=None, sw=EDGE, opacity=None):
    a = {"points": " ".join(f"{_num(x)},{_num(y)}" for x, y in points)}
    a.update(style(fill, stroke, sw, opacity, join="round"))
    return f"<polygon{_attrs(a)}/>"


def line(x1, y1, x2, y2, stroke=INK, sw=EDGE, opacity=None):
    a = {"x1": x1, "y1": y1, "x2": x2, "y2": y2}
    a.update(style(None, stroke, sw, opacity, cap="round"))
    return f"<line{_attrs(a)}/>"


def polyline(points, stroke=INK, sw=EDGE, opacity=None, fill=None):
    a = {"points": " ".join(f"{_num(x)},{_num(y)}" for x, y in points)}
    a.update(style(fill, stroke, sw, opacity, cap="round", join="round"))
    return f"<polyline{_attrs(a)}/>"


def group(children, transform=None, opacity=None):
    a = {"transform": transform, "opacity": opacity}
    return f"<g{_attrs(a)}>" + "".join(children) + "</g>"


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    """A gradient over the shape's box, top to bottom unless told; stops are (offset, colour[, opacity])."""
    s = "".join(
        f'<stop offset="{_num(o)}" stop-color="{colour(c)}"' + (f' stop-opacity="{_num(rest[0])}"' if rest else "")
        + "/>" for o, c, *rest in stops)
    # Percentages: the drawing library reads bare numbers as pixels even in
    # the shape's box.
    return (f'<linearGradient id="{gid}" x1="{_pct(x1)}" y1="{_pct(y1)}" x2="{_pct(x2)}" y2="{_pct(y2)}">'
            f"{s}</linearGradient>")


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(
        f'<stop offset="{_num(o)}" stop-color="{colour(c)}"' + (f' stop-opacity="{_num(rest[0])}"' if rest else "")
        + "/>" for o, c, *rest in stops)
    return f'<radialGradient id="{gid}" cx="{_pct(cx)}" cy="{_pct(cy)}" r="{_pct(r)}">{s}</radialGradient>'


def svg(width, height, body, defs=()):
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
    d = ("<defs>" + "".join(defs) + "</defs>") if defs else ""
    return head + "\n" + d + "\n".join(body) + "\n</svg>\n"


def wave_path(x0, x1, y, amp, length, bottom=None):
    """A wavy top edge from x0 to x1 at height y, closed down to `bottom` when given."""
    d = [f"M{_num(x0)},{_num(y)}"]
    x = x0
    up = True
    while x < x1:
        nx = min(x1, x + length)
        cy = y - amp if up else y + amp
        d.append(f"Q{_num((x + nx) / 2)},{_num(cy)} {_num(nx)},{_num(y)}")
        x = nx
        up = not up
    if bottom is not None:
        d.append(f"L{_num(x1)},{_num(bottom)} L{_num(x0)},{_num(bottom)} Z")
    return " ".join(d)


def hills_path(x0, x1, base, peaks, bottom):
    """A smooth ridge through (x, y) peaks, closed down to `bottom`."""
    pts = [(x0, base)] + list(peaks) + [(x1, base)]
    d = [f"M{_num(pts[0][0])},{_num(bottom)} L{_num(pts[0][0])},{_num(pts[0][1])}"]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        mx = (ax + bx) / 2
        d.append(f"C{_num(mx)},{_num(ay)} {_num(mx)},{_num(by)} {_num(bx)},{_num(by)}")
    d.append(f"L{_num(x1)},{_num(bottom)} Z")
    return " ".join(d)


def star(cx, cy, r_out, r_in, points=5, rot=-90):
    import math
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# Stroke letters for the game's name (a 10 x 14 grid, y down), drawn as thick
# round strokes so they stay smooth at any size.
LETTERS = {
    "B": [[(0, 0), (0, 14)], [(0, 0), (6, 0), (9, 2), (9, 5), (6, 7), (0, 7)], [(6, 7), (10, 9), (10, 12), (7, 14), (0, 14)]],
    "R": [[(0, 14), (0, 0), (6, 0), (9, 2), (9, 5), (6, 7), (0, 7)], [(5, 7), (10, 14)]],
    "I": [[(5, 0), (5, 14)], [(2, 0), (8, 0)], [(2, 14), (8, 14)]],
    "N": [[(0, 14), (0, 0), (10, 14), (10, 0)]],
    "M": [[(0, 14), (0, 0), (5, 8), (10, 0), (10, 14)]],
    "O": None,  # an ellipse
}


def word(text, x, y, unit, stroke, sw, advance=13):
    """Stroke letters of `text` from (x, y), `unit` pixels a grid step."""
    out = []
    for i, ch in enumerate(text):
        if LETTERS[ch] is None:
            out.append(ellipse(x + (i * advance + 5) * unit, y + 7 * unit, 5 * unit, 7 * unit, stroke=stroke, sw=sw))
            continue
        for stroke_pts in LETTERS[ch]:
            pts = [(x + (i * advance + px) * unit, y + py * unit) for px, py in stroke_pts]
            out.append(polyline(pts, stroke=stroke, sw=sw))
    return out
