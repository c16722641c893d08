"""The game's scenery as SVG drawings, and a preview scene per level.

For every level: a sky, a far and a near layer (1920 x 1080 pixels, drawn at
100 pixels a world unit, so each fills the level camera's view), a drawing
for every object a player taps, drags or uses, the frame images of the
skeletons' animations, the prop icons and the game's name. The preview
scenes `Scenery_<Level>` place them where the levels will.

content_gen.py writes and checks these files with the generated pictures and
sounds: `build()` gives path -> text.
"""

import json
import math

from svg_art import (INK, circle, ellipse, group, hills_path, line, linear, mix, path, poly, polyline, radial,
                     rect, star, svg, wave_path, word)

W, H = 1920, 1080


def X(x):
    """A world x (the view's centre is 0) on a layer."""
    return 960 + 100 * x


def Y(y):
    return 540 - 100 * y


# ---------------------------------------------------------------- skies

def sky(gid, stops, extras=()):
    return svg(W, H, [rect(0, 0, W, H, f"url(#{gid})")] + list(extras), [linear(gid, stops)])


def clouds(placements, fill="cloud", opacity=0.9):
    out = []
    for cx, cy, s in placements:
        out.append(group([
            ellipse(0, 0, 120, 34, fill), ellipse(-60, -18, 60, 38, fill), ellipse(30, -30, 70, 46, fill),
            ellipse(90, -8, 52, 30, fill)], transform=f"translate({cx},{cy}) scale({s})", opacity=opacity))
    return out


def stars(seed, count, top, bottom, fill="white", left=0, right=W):
    out = []
    state = seed
    for _ in range(count):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        x = left + state % (right - left)
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        y = top + state % max(1, bottom - top)
        r = 1.5 + (state >> 8) % 3
        out.append(circle(x, y, r, fill, opacity=0.55 + ((state >> 4) % 4) / 10))
    return out


def sun(cx, cy, r, core="sun", halo="glow", gid="sunhalo"):
    return [circle(cx, cy, r * 2.6, f"url(#{gid})"), circle(cx, cy, r, core)], radial(
        gid, [(0, halo, 0.8), (1, halo, 0)])


def moon(cx, cy, r, sky_colour):
    return [circle(cx, cy, r * 2.2, "glow", opacity=0.12), circle(cx, cy, r, "cream"),
            circle(cx + r * 0.45, cy - r * 0.25, r * 0.85, sky_colour)]


# ---------------------------------------------------------------- far layers

def sea_band(top, far="haze", near="sea", gid="seaband", glints=True):
    out = [rect(0, top, W, H - top, f"url(#{gid})")]
    if glints:
        for i in range(14):
            x = (i * 263) % W
            y = top + 20 + (i * 71) % 240
            out.append(rect(x, y, 60 + (i % 4) * 30, 4, "foam", rx=2, opacity=0.35))
    return out, linear(gid, [(0, far), (1, near)])


def lighthouse_far(x, base, height, body="stonelight", band="red", light=False):
    w = height * 0.16
    top_w = w * 0.7
    out = [poly([(x - w, base), (x + w, base), (x + top_w, base - height), (x - top_w, base - height)], body)]
    for k in (0.3, 0.62):
        y0 = base - height * k
        y1 = y0 - height * 0.1
        f0 = w - (w - top_w) * k
        f1 = w - (w - top_w) * (k + 0.1)
        out.append(poly([(x - f0, y0), (x + f0, y0), (x + f1, y1), (x - f1, y1)], band))
    out.append(rect(x - top_w * 1.2, base - height - 10, top_w * 2.4, 10, "stonedark"))
    out.append(rect(x - top_w * 0.8, base - height - height * 0.16, top_w * 1.6, height * 0.16 - 10,
                    "glow" if light else "deep"))
    out.append(path(f"M{x - top_w},{base - height - height * 0.16} Q{x},{base - height - height * 0.3} "
                    f"{x + top_w},{base - height - height * 0.16} Z", band))
    if light:
        out.insert(0, poly([(x, base - height - height * 0.08), (x - 900, base - height - 160),
                            (x - 900, base - height + 60)], "glow", opacity=0.18))
    return out


def island(cx, base, w, h, fill):
    return [path(hills_path(cx - w / 2, cx + w / 2, base, [(cx - w * 0.2, base - h), (cx + w * 0.15, base - h * 0.7)],
                            base + 2), fill)]


def far_layer(items, defs=()):
    return svg(W, H, items, defs)


# ---------------------------------------------------------------- interiors

def wall(fill, plank="wooddark", step=160, top=0, bottom=H, opacity=0.25):
    out = [rect(0, top, W, bottom - top, fill)]
    for x in range(0, W, step):
        out.append(rect(x, top, 6, bottom - top, plank, opacity=opacity))
    return out


def floor_boards(top, fill="wood", seam="wooddark"):
    out = [rect(0, top, W, H - top, fill)]
    y = top
    k = 0
    while y < H:
        out.append(rect(0, y, W, 5, seam, opacity=0.5))
        off = (k % 2) * 120
        for x in range(off, W, 240):
            out.append(rect(x, y, 5, 46, seam, opacity=0.35))
        y += 46
        k += 1
    return out


def shadow(cx, cy, rx, ry=None):
    return ellipse(cx, cy, rx, ry or rx * 0.18, "ink", opacity=0.22)


# ---------------------------------------------------------------- levels
# Each level: sky, far and near drawings, and the objects placed on them:
# (object name, image or skeleton, world x, world y, sorting layer, order).

LEVELS = {}
# Levels whose own scene is built: their drawings stay, their preview scene goes.
BUILT = set()


def level(name, title, built=False):
    def register(fn):
        LEVELS[name] = (title, fn)
        if built:
            BUILT.add(name)
        return fn
    return register


@level("TitleScene", "Title")
def title_scene():
    s_body, s_def = sun(1500, 840, 60, core="peach", halo="rose", gid="titlesun")
    sky_svg = sky("titlesky", [(0, "night"), (0.45, "dusk"), (0.78, "plum"), (1, "rose")],
                  stars(7, 70, 0, 520) + moon(1640, 150, 46, mix("plum", "night", 0.9)))
    sea, sea_def = sea_band(820, far="plum", near="seadeep", gid="titlesea")
    far = far_layer(sea + island(300, 822, 700, 150, mix("dusk", "shadow", 0.4)) + island(1700, 822, 520, 90, mix("dusk", "ink", 0.25))
                    + lighthouse_far(380, 700, 360, body=mix("plum", "haze", 0.25), band=mix("plum", "shadow", 0.25), light=True)
                    + [path(hills_path(0, 700, 822, [(120, 690), (420, 700), (600, 760)], 822), mix("dusk", "shadow", 0.4))],
                    [sea_def])
    near = svg(W, H, [
        path(hills_path(0, W, 930, [(300, 905), (900, 925), (1500, 900)], H), mix("dusk", "shadow", 0.55)),
        rect(0, 960, W, 120, mix("plum", "night", 0.55)),
        rect(0, 956, W, 10, mix("dusk", "haze", 0.25)),
    ] + [rect(x, 900, 12, 60, mix("dusk", "haze", 0.15), rx=4) for x in range(40, W, 150)]
      + [rect(0, 905, W, 8, mix("dusk", "haze", 0.15), rx=4)]
      + [ellipse(1540, 1010, 180, 26, "ink", opacity=0.3)])
    objects = [("Name", "Scenery/Name", 0, 3.7, "Foreground", 0),
               ("LampPost", "Scenery/Objects/LampPost", 7, -2.3, "Props", 0),
               ("Lamp", "skel:Lamp:off", 7, 0.35, "Props", 1),
               ("Oil", "Scenery/Objects/OilCan", 4.6, -3.9, "Props", 1)]
    return sky_svg, far, near, objects


@level("Level_0", "Jetty", built=True)
def jetty():
    body, sdef = sun(1450, 240, 70)
    sky_svg = svg(W, H, [rect(0, 0, W, H, "url(#jsky)")] + body + clouds([(300, 220, 1.1), (900, 140, 0.8),
                                                                          (1700, 330, 0.9)]),
                  [linear("jsky", [(0, "skyhigh"), (0.55, "sky"), (1, "skylow")]), sdef])
    sea, sea_def = sea_band(600, gid="jsea")
    far = far_layer(sea + island(1500, 602, 600, 110, mix("sea", "cloud", 0.4)) + island(380, 602, 420, 70, mix("sea", "cloud", 0.5))
                    + lighthouse_far(1560, 510, 170, body=mix("haze", "white", 0.55), band=mix("red", "white", 0.3)), [sea_def])
    near = svg(W, H, [
        path(wave_path(0, W, 860, 14, 120, H), "sealight", opacity=0.9),
        path(wave_path(0, W, 930, 10, 90, H), "sea"),
        # the jetty: deck and posts on the left
        rect(-20, 760, 1000, 48, "wood", rx=6), rect(-20, 800, 1000, 12, "wooddark"),
    ] + [rect(x, 800, 30, 230, "wooddark", rx=6) for x in (60, 360, 660, 940)]
      + [rect(x, 760, 6, 48, "wooddark", opacity=0.5) for x in range(80, 980, 110)])
    objects = [("Keeper", "skel:Keeper:idle", -6.8, -1.4, "Characters", 0),
               ("Sign", "Scenery/Objects/Sign", -3.6, -1.55, "Props", 0),
               ("Bollard", "Scenery/Objects/Bollard", -0.9, -2.05, "Props", 0),
               ("Rope", "Scenery/Objects/RopeCoil", -5.2, -2.3, "Props", 1),
               ("Boat", "Scenery/Objects/Boat", 3.2, -2.6, "Props", 0),
               ("Fog", "Scenery/Objects/Fog", 3.2, -2.2, "Foreground", 0),
               ("Shell", "Scenery/Objects/Shell", -8.3, -2.45, "Props", 2),
               ("Gull", "skel:Gull:idle", -2.0, 0.6, "Characters", 1)]
    return sky_svg, far, near, objects


@level("Level_1", "Lighthouse", built=True)
def lighthouse():
    sky_svg = sky("lsky", [(0, "skyhigh"), (0.6, "sky"), (1, "skylow")],
                  clouds([(260, 160, 0.9), (1150, 110, 1.2), (1750, 260, 0.7)]))
    sea, sea_def = sea_band(640, gid="lsea")
    far = far_layer(sea + island(1650, 642, 500, 80, mix("sea", "cloud", 0.45))
                    + [path(hills_path(0, 1300, 700, [(200, 560), (700, 520), (1100, 600)], 1080), mix("grass", "cloud", 0.2))],
                    [sea_def])
    # the tower fills the left half; its door on the right of its base
    tower = [poly([(360, 1080), (1040, 1080), (960, 60), (440, 60)], "stonelight"),
             poly([(380, 860), (1020, 860), (1010, 740), (390, 740)], "red", opacity=0.85),
             poly([(410, 470), (990, 470), (980, 360), (420, 360)], "red", opacity=0.85),
             rect(420, 0, 560, 70, "stonedark"),
             path("M440,900 L960,900", stroke="stone", sw=3)]
    tower += [rect(560, y, 60, 90, "deep", rx=30) for y in (160, 420)]
    near = svg(W, H, tower + [
        path(hills_path(0, W, 905, [(500, 880), (1300, 895), (1700, 870)], H), "grass"),
        path(hills_path(0, W, 960, [(400, 945), (1200, 955), (1600, 940)], H), "grassdark"),
        rect(1300, 820, 300, 16, "wooddark", rx=6), rect(1330, 830, 14, 90, "wooddark"),
        rect(1560, 830, 14, 90, "wooddark"),
    ])
    objects = [("NumberLock", "Scenery/Objects/NumberLock", -2.6, -1.0, "Props", 0),
               ("DoorRight", "Scenery/Objects/Door", 0.35, -2.3, "Props", 0),
               ("Cobweb", "Scenery/Objects/Cobweb", 0.7, -1.2, "Foreground", 0),
               ("Lamp", "skel:Lamp:off", -2.0, 4.55, "Props", 1),
               ("Bulb", "Scenery/Objects/Bulb", -4.6, -3.7, "Props", 2),
               ("Tree", "skel:Tree:idle", 6.7, -0.6, "Props", 0),
               ("GraphLock", "Scenery/Objects/GraphLock", 4.3, -2.05, "Props", 1),
               ("Bell", "Scenery/Objects/Bell", 8.9, -1.1, "Props", 0),
               ("Mailbox", "skel:Mailbox:idle", 2.0, -2.5, "Props", 0),
               ("Waves", "skel:Waves:idle", 8.2, -2.6, "Background", 5),
               ("Gull", "skel:Gull:idle", 3.5, 3.0, "Characters", 0)]
    return sky_svg, far, near, objects


@level("Level_2", "Workshop", built=True)
def workshop():
    sky_svg = svg(W, H, [rect(0, 0, W, H, "url(#wsky)")], [linear("wsky", [(0, mix("wood", "night", 0.25)), (1, mix("wood", "white", 0.15))])])
    far = svg(W, H, wall(mix("woodlight", "night", 0.3), top=0, bottom=760) + [
        rect(0, 0, W, 40, "wooddark"),
        rect(1260, 120, 360, 260, "skylow", rx=12), rect(1260, 120, 360, 260, None, rx=12, stroke="wooddark", sw=16),
        rect(1432, 120, 16, 260, "wooddark"), rect(1260, 242, 360, 16, "wooddark"),
        # shelves on the left wall
        rect(80, 260, 520, 22, "wooddark", rx=4), rect(80, 470, 520, 22, "wooddark", rx=4),
    ] + [rect(100 + i * 90, 190 - (i % 2) * 20, 60, 70 + (i % 2) * 20, c, rx=6, opacity=0.8)
         for i, c in enumerate(("teal", "gold", "red", "stone", "moss"))]
      + [rect(110 + i * 110, 400, 80, 70, c, rx=8, opacity=0.8) for i, c in enumerate(("steel", "woodlight", "teal",
                                                                                         "stonelight"))])
    near = svg(W, H, floor_boards(760) + [
        # the workbench
        rect(700, 600, 760, 40, "woodlight", rx=8), rect(700, 636, 760, 14, "wooddark"),
        rect(730, 650, 34, 200, "wooddark"), rect(1400, 650, 34, 200, "wooddark"),
        shadow(1080, 870, 420, 30),
    ])
    objects = [("WirePanel", "Scenery/Objects/WirePanel", -6.6, 0.6, "Props", 0),
               ("Can", "Scenery/Objects/WateringCan", -4.1, 1.2, "Props", 1),
               ("Robot", "skel:Robot:idle", -2.6, -2.3, "Characters", 0),
               ("OrderPanel", "Scenery/Objects/OrderPanel", 1.3, -0.4, "Props", 0),
               ("MusicBox", "skel:MusicBox:idle3_1", 3.6, -0.15, "Props", 1),
               ("Hatch", "Scenery/Objects/Hatch", 4.8, -3.9, "Props", 0),
               ("Lever", "Scenery/Objects/Lever", 8.3, -1.6, "Props", 0),
               ("Lamp", "Scenery/Objects/HangingLamp", -0.5, 4.3, "Props", 0),
               ("Clock", "Scenery/Objects/Clock", 6.8, 2.6, "Props", 0)]
    return sky_svg, far, near, objects


@level("Level_3", "Greenhouse", built=True)
def greenhouse():
    sky_svg = sky("gsky", [(0, "sky"), (1, "skylow")], clouds([(400, 200, 1.0), (1400, 150, 0.8)]))
    # glass panes: a frame of thin bars over a pale green
    panes = [rect(0, 0, W, 800, "glass", opacity=0.45)]
    panes += [rect(x, 0, 10, 800, "frame") for x in range(0, W + 1, 240)]
    panes += [rect(0, y, W, 8, "frame") for y in (200, 420, 640)]
    panes += [path(hills_path(0, W, 800, [(300, 640), (900, 700), (1500, 620)], 800), "leaf", opacity=0.55)]
    far = svg(W, H, panes)
    near = svg(W, H, [
        rect(0, 780, W, 300, mix("woodlight", "ink", 0.4)), rect(0, 780, W, 16, "soil"),
        # four seed beds along the front
        *[rect(260 + i * 260, 860, 200, 60, "soil", rx=10) for i in range(4)],
        *[ellipse(360 + i * 260, 866, 90, 16, mix("wooddark", "shadow", 0.4)) for i in range(4)],
    ] + [path(f"M{x},800 q20,-90 0,-180 q-10,60 -40,80", "leaf") for x in (120, 1880)])
    objects = [("SeedBedBoard", "Scenery/Objects/SeedBoard", -2.6, -1.4, "Props", 0),
               ("HexBox", "Scenery/Objects/HexBox", 6.9, 0.7, "Props", 0),
               ("Basket", "Scenery/Objects/Basket", 2.4, -2.6, "Props", 0),
               ("Plant", "Scenery/Objects/Plant", 4.8, -2.2, "Props", 0),
               ("Ladder", "Scenery/Objects/Ladder", -8.0, 0.4, "Props", 0),
               ("Door13", "Scenery/Objects/GlassDoor", 0.6, -0.5, "Props", 0),
               ("Deer", "Scenery/Objects/Deer", -5.5, -1.7, "Characters", 0),
               ("Sprinkler", "Scenery/Objects/Sprinkler", 8.4, -2.7, "Props", 1),
               ("Bell", "Scenery/Objects/Bell", 3.0, 3.2, "Props", 1),
               ("Bird", "skel:Bird:idle", 6.9, 2.2, "Characters", 0)]
    return sky_svg, far, near, objects


@level("Level_3_1", "Loft", built=True)
def loft():
    sky_svg = sky("losky", [(0, "night"), (1, "deep")], stars(31, 90, 0, 1080))
    far = svg(W, H, [
        poly([(0, 0), (W, 0), (W, 1080), (0, 1080)], mix("wood", "black", 0.45)),
        poly([(0, 0), (700, 0), (0, 520)], mix("wooddark", "black", 0.3)), poly([(W, 0), (1220, 0), (W, 520)], mix("wooddark", "black", 0.3)),
        *[rect(0, y, W, 8, mix("wooddark", "black", 0.3), opacity=0.5) for y in range(120, 1080, 120)],
        # the round window shows the night
        circle(960, 340, 230, "night"), *stars(5, 25, 180, 500, left=800, right=1120), circle(960, 340, 230, None, stroke="wooddark", sw=26),
        rect(947, 110, 26, 460, "wooddark"), rect(730, 327, 460, 26, "wooddark"),
    ])
    near = svg(W, H, floor_boards(820, fill=mix("wood", "night", 0.15)) + [
        rect(120, 700, 360, 40, "wooddark", rx=6), rect(140, 740, 30, 90, "wooddark"), rect(430, 740, 30, 90, "wooddark"),
        shadow(1500, 950, 300, 30),
    ])
    objects = [("Telescope", "Scenery/Objects/Telescope", 4.6, -1.6, "Props", 0),
               ("StarChart", "Scenery/Objects/StarChart", -6.4, 0.8, "Props", 0),
               ("Film", "Scenery/Objects/FilmReel", -6.8, -1.6, "Props", 1),
               ("Photo", "Scenery/Objects/PhotoPiece", 7.6, -3.6, "Props", 1),
               ("Window", "Scenery/Objects/WindowLatch", 0, 0.8, "Props", 0),
               ("Hatch", "Scenery/Objects/Hatch", -1.6, -4.1, "Props", 0)]
    return sky_svg, far, near, objects


@level("Level_13", "Cinema", built=True)
def cinema():
    sky_svg = svg(W, H, [rect(0, 0, W, H, "url(#csky)")], [linear("csky", [(0, mix("reddark", "shadow", 0.95)), (1, mix("wine", "ink", 0.7))])])
    far = svg(W, H, [
        rect(0, 0, W, 120, mix("wine", "shadow", 0.8)),
        *[rect(x, 120, 60, 640, mix("rose", "shadow", 0.8), opacity=0.8) for x in range(0, W, 180)],
        rect(560, 150, 800, 440, mix("rose", "shadow", 0.9)),
        # swagged curtains at the sides of the screen
        path("M520,120 Q560,420 520,760 L430,760 Q470,420 380,120 Z", "reddark"),
        path("M1400,120 Q1360,420 1400,760 L1490,760 Q1450,420 1540,120 Z", "reddark"),
        path("M380,120 L1540,120 L1540,180 Q960,230 380,180 Z", "red"),
    ])
    seats = []
    for row, y in enumerate((800, 900)):
        for i in range(10):
            x = 80 + i * 190 + row * 90
            seats += [rect(x, y, 150, 110, "wine", rx=26), rect(x + 10, y + 70, 130, 40, mix("reddark", "ink", 0.35), rx=12)]
    near = svg(W, H, [rect(0, 760, W, 320, mix("reddark", "shadow", 0.85))] + seats)
    objects = [("Screen", "Scenery/Objects/CinemaScreen", 0, 1.7, "Props", 0),
               ("Projector", "Scenery/Objects/Projector", 6.6, -1.2, "Props", 1),
               ("Curtain", "Scenery/Objects/Curtain", -7.8, -0.2, "Foreground", 0),
               ("Poster", "Scenery/Objects/Poster", 7.9, 2.3, "Props", 0),
               ("PicturePuzzle", "Scenery/Objects/PictureFrame", -5.4, 1.9, "Props", 0),
               ("DesignPuzzle", "Scenery/Objects/DesignBoard", 4.6, 2.6, "Props", 0),
               ("Exit", "Scenery/Objects/ExitSign", 0, -2.3, "Props", 0)]
    return sky_svg, far, near, objects


@level("Level_p6", "Tower", built=True)
def tower():
    body, sdef = sun(400, 260, 56)
    sky_svg = svg(W, H, [rect(0, 0, W, H, "url(#tsky)")] + body + clouds([(1200, 180, 1.0), (1700, 120, 0.6)]),
                  [linear("tsky", [(0, "skyhigh"), (0.7, "sky"), (1, "peach")]), sdef])
    far = far_layer([path(hills_path(0, W, 700, [(300, 560), (900, 610), (1400, 520), (1800, 600)], H), mix("grass", "haze", 0.5)),
                     path(hills_path(0, W, 760, [(500, 680), (1200, 700), (1700, 650)], H), mix("grass", "haze", 0.2))])
    near = svg(W, H, [
        path(hills_path(0, W, 860, [(400, 840), (1100, 860), (1600, 835)], H), "grass"),
        rect(0, 930, W, 150, "sand"), rect(0, 930, W, 10, mix("golddark", "cloud", 0.4)),
        # a stone wall with a gate gap on the right
        *[rect(x, 760, 110, 60, "stone", rx=6) for x in range(0, 1300, 118)],
        *[rect(x + 59, 700, 110, 60, "stonelight", rx=6) for x in range(0, 1240, 118)],
    ])
    objects = [("Tower", "Scenery/Objects/SignalTower", -1.0, 0.6, "Props", 0),
               ("Flag", "skel:Flag:idle", -0.6, 4.2, "Props", 1),
               ("Gate", "Scenery/Objects/Gate", 6.8, -1.4, "Props", 0),
               ("Barricade", "Scenery/Objects/Barricade", 6.8, -2.6, "Foreground", 0),
               ("CodedLock", "Scenery/Objects/CodedLock", 4.4, -1.6, "Props", 1),
               ("StatueA", "Scenery/Objects/StatueA", -7.8, -2.2, "Props", 0),
               ("StatueB", "Scenery/Objects/StatueB", -5.9, -2.2, "Props", 0),
               ("StatueC", "Scenery/Objects/StatueC", -4.0, -2.2, "Props", 0),
               ("Slots", "Scenery/Objects/BirdSlots", 2.0, -3.6, "Props", 0),
               ("FeatherWhite", "Scenery/Objects/FeatherWhite", -2.6, -4.0, "Props", 2),
               ("FeatherBlue", "Scenery/Objects/FeatherBlue", 8.6, -4.1, "Props", 2)]
    return sky_svg, far, near, objects


@level("Level_p11", "Harbour", built=True)
def harbour():
    body, sdef = sun(1500, 700, 80, core="peach", halo="rose", gid="hsun")
    sky_svg = svg(W, H, [rect(0, 0, W, H, "url(#hsky)")] + body + clouds(
        [(400, 240, 1.1), (1100, 160, 0.9)], fill="rose", opacity=0.6),
        [linear("hsky", [(0, "dusk"), (0.5, "plum"), (0.85, "rose"), (1, "peach")]), sdef])
    sea, sea_def = sea_band(700, far="rose", near="seadeep", gid="hsea")
    far = far_layer(sea + [
        rect(80, 560, 180, 140, mix("plum", "black", 0.3)), rect(280, 600, 140, 100, mix("dusk", "white", 0.1)), rect(60, 520, 60, 40, mix("plum", "black", 0.3)),
        # cranes
        polyline([(560, 700), (560, 420), (760, 420), (760, 470)], stroke=mix("plum", "black", 0.3), sw=14),
        polyline([(560, 470), (640, 420)], stroke=mix("plum", "black", 0.3), sw=8)], [sea_def])
    near = svg(W, H, [
        path(wave_path(0, W, 880, 12, 110, H), "sea"),
        rect(-20, 780, 980, 50, "wood", rx=6), rect(-20, 822, 980, 14, "wooddark"),
        *[rect(x, 830, 34, 250, "wooddark", rx=6) for x in (40, 340, 640, 900)],
        *[circle(x, 770, 14, "stonedark") for x in (200, 700)],
    ])
    objects = [("Water", "Scenery/Objects/WaterRipple", 4.2, -3.9, "Props", 0),
               ("Octopus", "skel:Octopus:idle", 5.8, -3.2, "Characters", 0),
               ("Dock", "Scenery/Objects/DockCrate", -2.2, -1.9, "Props", 0),
               ("Boat", "Scenery/Objects/Boat", 1.8, -3.0, "Props", 1),
               ("Rocket", "Scenery/Objects/Rocket", 8.0, 0.2, "Props", 0),
               ("PushPanel", "Scenery/Objects/PushPanel", -7.2, 0.6, "Props", 0),
               ("BallMachine", "Scenery/Objects/BallMachine", -4.4, 0.4, "Props", 0),
               ("Bait", "Scenery/Objects/Bait", -8.2, -2.1, "Props", 2)]
    return sky_svg, far, near, objects


@level("Level_p17_2", "Vault", built=True)
def vault():
    sky_svg = svg(W, H, [rect(0, 0, W, H, "url(#vsky)")], [linear("vsky", [(0, mix("shadow", "shadow", 0.1)), (1, mix("wood", "night", 0.85))])])
    bricks = []
    for row, y in enumerate(range(0, 820, 70)):
        for x in range(-80 + (row % 2) * 80, W, 160):
            bricks.append(rect(x + 4, y + 4, 152, 62, mix("steeldark", "night", 0.4) if (x // 160 + row) % 3 else mix("sealight", "black", 0.8), rx=6))
    far = svg(W, H, [rect(0, 0, W, 820, mix("sea", "black", 0.85))] + bricks + [
        circle(960, 300, 260, mix("sky", "shadow", 0.9)), circle(960, 300, 260, None, stroke="steeldark", sw=30),
        *[line(960 + 200 * math.cos(a), 300 + 200 * math.sin(a), 960 + 250 * math.cos(a), 300 + 250 * math.sin(a),
               stroke="steel", sw=10) for a in [i * math.pi / 4 for i in range(8)]],
    ])
    near = svg(W, H, [rect(0, 800, W, 280, mix("frame", "shadow", 0.85)), rect(0, 800, W, 14, "steeldark"),
                      *[rect(x, 840, 180, 6, "steeldark", opacity=0.6) for x in range(40, W, 260)]])
    objects = [("DialLeft", "Scenery/Objects/Dial", -3.0, 2.4, "Props", 0),
               ("DialRight", "Scenery/Objects/Dial", 3.0, 2.4, "Props", 0),
               ("VaultBox", "Scenery/Objects/VaultBox", 0, -1.9, "Props", 0),
               ("Lights", "Scenery/Objects/VaultLights", 0, 4.8, "Props", 0),
               ("Door", "Scenery/Objects/VaultDoor", 7.4, -1.0, "Props", 0)]
    return sky_svg, far, near, objects


@level("Level_20", "Ending one")
def ending_one():
    body, sdef = sun(960, 780, 110, gid="e1sun")
    sky_svg = svg(W, H, [rect(0, 0, W, H, "url(#e1sky)")] + body + clouds(
        [(300, 260, 1.0), (1600, 200, 1.2)], fill="cloud", opacity=0.8),
        [linear("e1sky", [(0, "sky"), (0.55, "skylow"), (0.8, "glow"), (1, "peach")]), sdef])
    sea, sea_def = sea_band(780, far="peach", near="sealight", gid="e1sea")
    far = far_layer(sea + [path(hills_path(1100, W, 782, [(1400, 600), (1750, 640)], 782), mix("sand", "black", 0.2))]
                    + lighthouse_far(1520, 620, 330, body="cream", band="red", light=True), [sea_def])
    near = svg(W, H, [path(hills_path(0, W, 930, [(400, 900), (1200, 920), (1700, 890)], H), "grass"),
                      path(hills_path(0, W, 990, [(300, 975), (1000, 985), (1600, 970)], H), "grassdark")]
               + [path(f"M{x},930 l8,-40 l8,40 Z", "leaf") for x in range(60, W, 170)])
    objects = [("Keeper", "skel:Keeper:idle", -5.0, -2.6, "Characters", 0),
               ("Gull", "skel:Gull:fly", -7.0, 3.4, "Characters", 1)]
    return sky_svg, far, near, objects


@level("Level_19", "Ending two")
def ending_two():
    sky_svg = sky("e2sky", [(0, "night"), (0.6, "dusk"), (1, "plum")], stars(19, 120, 0, 760) + moon(1500, 200, 60,
                                                                                                      mix("deep", "ink", 0.45)))
    sea, sea_def = sea_band(780, far="plum", near="seadeep", gid="e2sea")
    far = far_layer(sea + [path(hills_path(0, 900, 782, [(200, 620), (600, 660)], 782), mix("dusk", "ink", 0.5))]
                    + lighthouse_far(420, 640, 330, body=mix("plum", "haze", 0.55), band="plum", light=True), [sea_def])
    near = svg(W, H, [path(hills_path(0, W, 930, [(400, 905), (1200, 925), (1700, 895)], H), mix("grass", "ink", 0.65)),
                      path(hills_path(0, W, 990, [(300, 975), (1000, 985), (1600, 970)], H), mix("grass", "shadow", 0.75))])
    objects = [("Keeper", "skel:Keeper:idle", 5.0, -2.6, "Characters", 0),
               ("Bird", "skel:Bird:fly", 7.4, 1.2, "Characters", 1),
               ("Bird2", "skel:Bird:idle", 6.2, -1.5, "Characters", 2)]
    return sky_svg, far, near, objects


# ---------------------------------------------------------------- objects
# Each returns (width, height, body); drawn at 100 pixels a unit.

OBJECTS = {}


def obj(name, w, h):
    def register(fn):
        OBJECTS[name] = (w, h, fn)
        return fn
    return register


@obj("Sign", 150, 220)
def _sign():
    return [rect(66, 60, 18, 156, "wooddark", stroke=INK),
            poly([(10, 20), (120, 20), (145, 55), (120, 90), (10, 90)], "gold", stroke=INK),
            polyline([(30, 55), (100, 55)], stroke="wooddark", sw=6), polyline([(85, 42), (100, 55), (85, 68)],
                                                                                stroke="wooddark", sw=6)]


@obj("Bollard", 110, 150)
def _bollard():
    return [shadow(55, 140, 46, 8),
            path("M20,140 L20,60 Q20,30 55,30 Q90,30 90,60 L90,140 Z", "steel", stroke=INK),
            rect(10, 40, 90, 22, "steeldark", rx=10, stroke=INK),
            rect(30, 90, 50, 8, "steeldark", rx=4)]


@obj("RopeCoil", 120, 80)
def _rope():
    return [ellipse(60, 48, 52, 26, "woodlight", stroke=INK), ellipse(60, 44, 34, 16, None, stroke="wooddark", sw=6),
            ellipse(60, 42, 16, 7, "wooddark"), path("M100,52 Q116,70 96,76", stroke=INK, sw=6)]


@obj("Boat", 300, 260)
def _boat():
    return [rect(144, 20, 10, 170, "wooddark", stroke=INK, sw=3),
            poly([(158, 30), (158, 170), (265, 170)], "cream", stroke=INK),
            poly([(140, 50), (140, 170), (60, 170)], "paper", stroke=INK),
            path("M20,180 L280,180 Q260,250 210,250 L80,250 Q35,250 20,180 Z", "red", stroke=INK),
            rect(40, 192, 220, 10, "white", opacity=0.8)]


@obj("Fog", 420, 280)
def _fog():
    return [ellipse(210, 160, 200, 100, "white", opacity=0.8), ellipse(120, 120, 110, 80, "white", opacity=0.85),
            ellipse(300, 110, 110, 86, "white", opacity=0.85), ellipse(210, 80, 90, 70, "cloud", opacity=0.9)]


@obj("Shell", 80, 64)
def _shell():
    return [path("M8,56 Q40,-10 72,56 Z", "rose", stroke=INK, sw=3)] + [
        line(40, 54, x, 20, stroke="reddark", sw=3) for x in (18, 30, 40, 50, 62)]


@obj("NumberLock", 240, 170)
def _numlock():
    out = [rect(4, 4, 232, 162, "steeldark", rx=18, stroke=INK)]
    for i, d in enumerate("371"):
        out += [rect(22 + i * 70, 30, 58, 90, "white", rx=10, stroke=INK, sw=3),
                rect(36 + i * 70, 130, 30, 14, "gold", rx=5)]
    return out


@obj("Door", 170, 300)
def _door():
    return [path("M10,296 L10,80 Q85,0 160,80 L160,296 Z", "wood", stroke=INK),
            *[line(x, 60 if x == 85 else 80, x, 292, stroke="wooddark", sw=4) for x in (50, 85, 120)],
            circle(132, 190, 10, "gold", stroke=INK, sw=3)]


@obj("Cobweb", 140, 140)
def _cobweb():
    out = [line(0, 0, 140, 140, stroke="white", sw=2), line(70, 0, 70, 140, stroke="white", sw=2),
           line(0, 70, 140, 70, stroke="white", sw=2), line(140, 0, 0, 140, stroke="white", sw=2)]
    for r in (20, 40, 62):
        out.append(circle(70, 70, r, None, stroke="white", sw=2))
    return [group(out, opacity=0.85)]


@obj("Bulb", 70, 100)
def _bulb():
    return [circle(35, 38, 28, "glow", stroke=INK, sw=3), rect(22, 64, 26, 26, "steel", rx=4, stroke=INK, sw=3),
            path("M28,40 q7,-12 14,0", stroke="gold", sw=3)]


@obj("GraphLock", 200, 150)
def _graph():
    out = [rect(4, 4, 192, 142, "tealdark", rx=16, stroke=INK)]
    for i in range(2):
        out += [rect(24 + i * 84, 24, 68, 100, "foam", rx=10, stroke=INK, sw=3)]
        out += [circle(58 + i * 84, 44 + k * 20, 6, "teal") for k in range(4)]
    return out


@obj("Bell", 120, 150)
def _bell():
    return [rect(54, 0, 12, 24, "wooddark"), path("M20,120 Q20,30 60,24 Q100,30 100,120 Z", "gold", stroke=INK),
            rect(10, 114, 100, 14, "golddark", rx=7, stroke=INK, sw=3), circle(60, 136, 10, "golddark", stroke=INK,
                                                                                sw=3)]


@obj("WateringCan", 130, 100)
def _can():
    return [path("M20,30 L90,30 L96,92 L14,92 Z", "teal", stroke=INK), path("M90,48 L124,20", stroke=INK, sw=10),
            path("M90,48 L124,20", stroke="teal", sw=5), path("M30,30 Q55,0 80,30", stroke=INK, sw=6)]


@obj("WirePanel", 220, 220)
def _wires():
    out = [rect(4, 4, 212, 212, "steel", rx=14, stroke=INK)]
    for i, c in enumerate(("red", "gold", "blue", "green", "white")):
        out += [circle(30, 40 + i * 36, 8, "steeldark"), circle(190, 40 + i * 36, 8, "steeldark"),
                path(f"M30,{40 + i * 36} C110,{40 + ((i * 3) % 5) * 36} 110,{40 + i * 36} 190,{40 + ((i + 2) % 5) * 36}",
                     stroke=c, sw=7)]
    return out


@obj("OrderPanel", 260, 170)
def _order():
    out = [rect(4, 4, 252, 162, "wooddark", rx=16, stroke=INK)]
    for i in range(6):
        x = 46 + (i % 3) * 84
        y = 52 + (i // 3) * 66
        out += [circle(x, y, 24, ("red", "gold", "teal", "blue", "green", "rose")[i], stroke=INK, sw=3)]
    return out


@obj("Hatch", 260, 90)
def _hatch():
    return [ellipse(130, 45, 124, 38, "wooddark", stroke=INK), ellipse(130, 42, 104, 28, "wood"),
            line(40, 42, 220, 42, stroke="wooddark", sw=4), rect(112, 30, 36, 20, "steel", rx=5, stroke=INK, sw=3)]


@obj("Lever", 100, 200)
def _lever():
    return [rect(14, 150, 72, 44, "steeldark", rx=8, stroke=INK), line(50, 160, 80, 30, stroke=INK, sw=14),
            line(50, 160, 80, 30, stroke="steel", sw=8), circle(80, 26, 16, "red", stroke=INK, sw=3)]


@obj("HangingLamp", 140, 200)
def _hanging():
    return [line(70, 0, 70, 100, stroke=INK, sw=4), path("M20,150 Q70,70 120,150 Z", "teal", stroke=INK),
            circle(70, 158, 16, "glow", stroke=INK, sw=3)]


@obj("Clock", 150, 150)
def _clock():
    out = [circle(75, 75, 68, "cream", stroke=INK), circle(75, 75, 60, None, stroke="golddark", sw=4)]
    for i in range(12):
        a = math.radians(i * 30)
        out.append(line(75 + 48 * math.sin(a), 75 - 48 * math.cos(a), 75 + 56 * math.sin(a), 75 - 56 * math.cos(a),
                        stroke=INK, sw=4))
    out += [line(75, 75, 75, 32, stroke=INK, sw=6), line(75, 75, 104, 75, stroke=INK, sw=5), circle(75, 75, 6, INK)]
    return out


@obj("SeedBoard", 240, 130)
def _seedboard():
    out = [rect(4, 4, 232, 122, "woodlight", rx=14, stroke=INK)]
    for i in range(4):
        out += [circle(40 + i * 54, 64, 20, "soil", stroke=INK, sw=3), circle(40 + i * 54, 64, 7, "moss")]
    return out


@obj("HexBox", 200, 180)
def _hex():
    hexagon = [(50 + 40 * math.cos(math.radians(a)), 90 + 40 * math.sin(math.radians(a))) for a in range(0, 360, 60)]
    out = [rect(4, 4, 192, 172, "wood", rx=16, stroke=INK)]
    for k, c in enumerate(("blue", "stonelight", "black")):
        out.append(poly([(x + k * 50, y) for x, y in hexagon], c, stroke=INK, sw=3))
    return out


@obj("Basket", 180, 130)
def _basket():
    return [path("M30,40 Q90,-30 150,40", stroke=INK, sw=8), path("M30,40 Q90,-30 150,40", stroke="woodlight", sw=4),
            path("M10,40 L170,40 L150,124 L30,124 Z", "woodlight", stroke=INK),
            *[line(x, 44, x - 6, 120, stroke="wood", sw=4) for x in (50, 80, 110, 140)],
            line(20, 74, 160, 74, stroke="wood", sw=4)]


@obj("Plant", 130, 200)
def _plant():
    return [path("M25,130 L105,130 L95,196 L35,196 Z", "red", stroke=INK),
            path("M65,130 Q60,70 66,30", stroke="grassdark", sw=6),
            path("M64,90 Q20,70 18,40 Q50,50 64,90 Z", "leaf", stroke=INK, sw=3),
            path("M66,70 Q110,56 114,22 Q80,30 66,70 Z", "leaf", stroke=INK, sw=3),
            circle(66, 26, 12, "moss", stroke=INK, sw=3)]


@obj("Ladder", 120, 420)
def _ladder():
    out = [rect(14, 0, 16, 420, "woodlight", stroke=INK, sw=3), rect(90, 0, 16, 420, "woodlight", stroke=INK, sw=3)]
    out += [rect(28, y, 64, 12, "wood", stroke=INK, sw=2) for y in range(30, 420, 60)]
    return out


@obj("GlassDoor", 220, 340)
def _glassdoor():
    return [rect(6, 6, 208, 330, "frame", rx=10, stroke=INK), rect(24, 24, 80, 300, "glass", rx=6),
            rect(116, 24, 80, 300, "glass", rx=6), circle(104, 190, 7, "gold", stroke=INK, sw=2),
            circle(116, 190, 7, "gold", stroke=INK, sw=2)]


@obj("Deer", 240, 260)
def _deer():
    return [path("M40,130 Q40,90 90,92 L170,92 Q196,92 196,130 L196,150 Q196,166 170,166 L70,166 Q40,166 40,150 Z",
                 "orange", stroke=INK),
            *[rect(x, 160, 18, 92, "orange", rx=8, stroke=INK, sw=3) for x in (58, 94, 150, 176)],
            path("M166,100 L186,40 L214,40 L212,100 Z", "orange", stroke=INK),
            ellipse(210, 50, 26, 20, "orange", stroke=INK), circle(218, 46, 4, INK),
            path("M196,34 L184,6 M190,18 L176,14 M214,32 L222,4 M218,16 L232,12", stroke="wooddark", sw=5),
            *[circle(x, y, 6, "cream") for x, y in ((90, 112), (120, 126), (150, 108))]]


@obj("Sprinkler", 110, 120)
def _sprinkler():
    return [rect(46, 40, 18, 76, "steel", stroke=INK, sw=3), ellipse(55, 36, 40, 14, "steeldark", stroke=INK, sw=3),
            *[circle(20 + k * 24, 10 + (k % 2) * 8, 5, "sealight") for k in range(4)]]


@obj("Telescope", 260, 300)
def _telescope():
    return [line(130, 170, 60, 296, stroke=INK, sw=12), line(130, 170, 200, 296, stroke=INK, sw=12),
            line(130, 170, 130, 296, stroke=INK, sw=12),
            line(130, 170, 60, 296, stroke="wood", sw=6), line(130, 170, 200, 296, stroke="wood", sw=6),
            line(130, 170, 130, 296, stroke="wood", sw=6),
            group([rect(-110, -26, 220, 52, "gold", rx=12, stroke=INK), rect(90, -34, 40, 68, "golddark", rx=8,
                                                                           stroke=INK)],
                  transform="translate(130,130) rotate(-28)")]


@obj("StarChart", 230, 230)
def _starchart():
    out = [circle(115, 115, 108, "night", stroke=INK), circle(115, 115, 90, None, stroke="gold", sw=3)]
    out += [poly(star(x, y, 12, 5), "glow") for x, y in ((70, 80), (150, 70), (160, 150), (90, 160), (115, 115))]
    out += [polyline([(70, 80), (115, 115), (150, 70)], stroke="gold", sw=2)]
    return out


@obj("FilmReel", 110, 110)
def _film():
    out = [circle(55, 55, 50, "steeldark", stroke=INK), circle(55, 55, 12, "steel", stroke=INK, sw=3)]
    out += [circle(55 + 28 * math.cos(a), 55 + 28 * math.sin(a), 11, "black") for a in
            [i * math.pi / 3 for i in range(6)]]
    return out


@obj("PhotoPiece", 100, 90)
def _photo():
    return [poly([(6, 10), (94, 4), (90, 84), (50, 70), (10, 86)], "paper", stroke=INK, sw=3),
            poly([(18, 20), (82, 16), (78, 62), (50, 54), (20, 70)], "sealight"), circle(60, 34, 9, "sun")]


@obj("WindowLatch", 120, 80)
def _latch():
    return [rect(10, 20, 100, 40, "golddark", rx=10, stroke=INK), circle(90, 40, 12, "gold", stroke=INK, sw=3)]


@obj("CinemaScreen", 760, 420)
def _screen():
    return [rect(6, 6, 748, 408, "white", rx=6, stroke=INK), rect(26, 26, 708, 368, mix("blue", "white", 0.9)),
            *[circle(120 + k * 130, 210, 30, mix("blue", "cloud", 0.8)) for k in range(5)]]


@obj("Projector", 240, 240)
def _projector():
    return [rect(40, 180, 160, 56, "wooddark", rx=6, stroke=INK),
            rect(30, 90, 170, 90, "steeldark", rx=16, stroke=INK),
            circle(80, 70, 40, "steel", stroke=INK), circle(160, 70, 40, "steel", stroke=INK),
            circle(80, 70, 10, INK), circle(160, 70, 10, INK),
            rect(196, 110, 36, 50, "steel", rx=6, stroke=INK), circle(232, 135, 10, "glow")]


@obj("Curtain", 300, 760)
def _curtain():
    d = "M0,0 L300,0 Q250,380 300,760 L0,760 Z"
    return [path(d, "red", stroke=INK)] + [path(f"M{x},0 Q{x - 30},380 {x + 10},760", stroke="reddark", sw=10)
                                           for x in (60, 130, 200)]


@obj("Poster", 180, 250)
def _poster():
    return [rect(6, 6, 168, 238, "gold", rx=6, stroke=INK), rect(20, 20, 140, 210, "plum"),
            circle(90, 100, 40, "rose"), rect(40, 170, 100, 14, "cream", rx=6), rect(56, 194, 68, 10, "cream", rx=5)]


@obj("PictureFrame", 230, 230)
def _picture():
    out = [rect(6, 6, 218, 218, "golddark", rx=10, stroke=INK), rect(24, 24, 182, 182, "paper")]
    out += [rect(30 + (i % 2) * 88, 30 + (i // 2) * 88, 82, 82, c, rx=4) for i, c in
            enumerate(("sealight", "sky", "grass", "sand"))]
    return out


@obj("DesignBoard", 260, 160)
def _design():
    out = [rect(6, 6, 248, 148, "cream", rx=10, stroke=INK)]
    out += [rect(24 + i * 76, 40, 62, 80, c, rx=6, stroke=INK, sw=3) for i, c in enumerate(("teal", "rose", "gold"))]
    return out


@obj("ExitSign", 200, 80)
def _exit():
    return [rect(6, 6, 188, 68, "green", rx=10, stroke=INK), poly([(150, 40), (120, 20), (120, 60)], "white"),
            rect(40, 34, 80, 12, "white", rx=6)]


@obj("SignalTower", 360, 780)
def _tower():
    return [poly([(40, 776), (320, 776), (230, 120), (130, 120)], "stonelight", stroke=INK),
            *[line(x0, y, x1, y, stroke="stone", sw=6) for x0, x1, y in ((70, 290, 600), (96, 264, 420),
                                                                          (118, 242, 260))],
            rect(110, 60, 140, 70, "red", rx=8, stroke=INK), rect(140, 80, 80, 40, "glow", rx=6),
            path("M100,60 L180,10 L260,60 Z", "reddark", stroke=INK), rect(150, 640, 60, 136, "wooddark", rx=28,
                                                                          stroke=INK, sw=3)]


@obj("Gate", 280, 320)
def _gate():
    out = [rect(6, 20, 30, 296, "stonedark", stroke=INK), rect(244, 20, 30, 296, "stonedark", stroke=INK)]
    out += [rect(x, 40, 12, 270, "steeldark", stroke=INK, sw=2) for x in range(52, 240, 36)]
    out += [rect(36, 60, 208, 12, "steeldark"), rect(36, 260, 208, 12, "steeldark")]
    return out


@obj("Barricade", 320, 130)
def _barricade():
    return [group([rect(0, 0, 300, 40, "orange", rx=8, stroke=INK)] + [
        poly([(40 + k * 70, 4), (70 + k * 70, 4), (50 + k * 70, 36), (20 + k * 70, 36)], "white") for k in range(4)],
        transform="translate(10,30) rotate(-6)"), rect(30, 70, 20, 60, "wooddark", stroke=INK, sw=3),
        rect(270, 70, 20, 60, "wooddark", stroke=INK, sw=3)]


@obj("CodedLock", 160, 220)
def _codedlock():
    out = [rect(6, 6, 148, 208, "steeldark", rx=16, stroke=INK)]
    for i in range(3):
        out += [rect(30 + i * 40, 30, 14, 160, "black", rx=7), circle(37 + i * 40, 60 + i * 40, 14, "gold", stroke=INK,
                                                                       sw=3)]
    return out


def _statue(head):
    base = [rect(20, 250, 140, 40, "stonedark", stroke=INK), path("M50,250 Q40,150 90,120 Q140,150 130,250 Z",
                                                                  "stonelight", stroke=INK)]
    return base + head


@obj("StatueA", 180, 290)
def _statue_a():
    return _statue([circle(90, 96, 38, "stonelight", stroke=INK), poly([(124, 96), (160, 108), (124, 114)], "stone",
                                                                       stroke=INK, sw=3)])


@obj("StatueB", 180, 290)
def _statue_b():
    return _statue([rect(54, 56, 72, 76, "stonelight", rx=20, stroke=INK), circle(76, 86, 6, INK),
                    circle(104, 86, 6, INK)])


@obj("StatueC", 180, 290)
def _statue_c():
    return _statue([poly([(90, 40), (136, 126), (44, 126)], "stonelight", stroke=INK), circle(90, 96, 8, INK)])


@obj("BirdSlots", 420, 110)
def _slots():
    out = [rect(6, 6, 408, 98, "wood", rx=14, stroke=INK)]
    for i, c in enumerate(("white", "blue", "red", "black")):
        out += [circle(60 + i * 100, 55, 34, "wooddark", stroke=INK, sw=3), circle(60 + i * 100, 55, 14, c)]
    return out


def _feather(c):
    return [path("M10,90 Q20,20 80,8 Q70,70 10,90 Z", c, stroke=INK, sw=3), path("M10,90 Q40,50 76,12", stroke=INK,
                                                                               sw=2)]


@obj("FeatherWhite", 90, 100)
def _fw():
    return _feather("white")


@obj("FeatherBlue", 90, 100)
def _fb():
    return _feather("blue")


@obj("WaterRipple", 300, 90)
def _ripple():
    return [ellipse(150, 45, 140, 36, "sealight", opacity=0.7), ellipse(150, 45, 100, 24, None, stroke="foam", sw=4),
            ellipse(150, 45, 54, 12, None, stroke="foam", sw=4)]


@obj("DockCrate", 200, 170)
def _crate():
    return [rect(6, 10, 188, 154, "woodlight", rx=8, stroke=INK), line(10, 14, 190, 160, stroke="wood", sw=10),
            rect(6, 10, 188, 24, "wood", stroke=INK, sw=3), rect(6, 140, 188, 24, "wood", stroke=INK, sw=3)]


@obj("Rocket", 200, 420)
def _rocket():
    return [path("M100,6 Q170,90 160,330 L40,330 Q30,90 100,6 Z", "white", stroke=INK),
            circle(100, 150, 34, "sealight", stroke=INK), path("M40,260 L0,360 L44,330 Z", "red", stroke=INK),
            path("M160,260 L200,360 L156,330 Z", "red", stroke=INK), rect(70, 330, 60, 40, "steeldark", stroke=INK),
            path("M80,370 Q100,420 120,370 Z", "orange")]


@obj("PushPanel", 220, 220)
def _pushpanel():
    out = [rect(6, 6, 208, 208, "tealdark", rx=14, stroke=INK)]
    for i in range(4):
        for j in range(4):
            out.append(rect(24 + i * 44, 24 + j * 44, 36, 36, "teal" if (i + j) % 2 else "foam", rx=6))
    out += [circle(68, 112, 14, "gold", stroke=INK, sw=3)]
    return out


@obj("BallMachine", 220, 240)
def _ballmachine():
    return [rect(6, 40, 208, 194, "steel", rx=18, stroke=INK), circle(110, 40, 36, "foam", stroke=INK),
            circle(110, 40, 14, "red", stroke=INK, sw=3), rect(40, 120, 140, 16, "wooddark", rx=6),
            rect(40, 170, 140, 16, "wooddark", rx=6)]


@obj("Bait", 90, 80)
def _bait():
    return [ellipse(45, 50, 38, 24, "orange", stroke=INK, sw=3), poly([(78, 50), (90, 34), (90, 66)], "orange",
                                                                      stroke=INK, sw=3), circle(22, 46, 5, INK)]


@obj("Dial", 200, 200)
def _dial():
    out = [circle(100, 100, 92, "steeldark", stroke=INK), circle(100, 100, 70, "steel", stroke=INK, sw=3)]
    for i in range(8):
        a = math.radians(i * 45)
        out.append(circle(100 + 82 * math.sin(a), 100 - 82 * math.cos(a), 6, "gold"))
    out += [line(100, 100, 100, 44, stroke="red", sw=10), circle(100, 100, 14, INK)]
    return out


@obj("VaultBox", 320, 260)
def _vaultbox():
    out = [rect(6, 30, 308, 224, "golddark", rx=12, stroke=INK), rect(6, 6, 308, 60, "gold", rx=12, stroke=INK)]
    for i in range(4):
        out += [rect(30 + i * 70, 110, 52, 76, "cream", rx=8, stroke=INK, sw=3)]
    out += [circle(160, 220, 14, "steeldark", stroke=INK, sw=3)]
    return out


@obj("VaultLights", 700, 100)
def _lights():
    out = [line(0, 20, 700, 20, stroke=INK, sw=4)]
    for i in range(7):
        x = 50 + i * 100
        out += [line(x, 20, x, 50, stroke=INK, sw=3), circle(x, 66, 18, "glow", stroke=INK, sw=3)]
    return out


@obj("VaultDoor", 260, 420)
def _vaultdoor():
    return [rect(6, 6, 248, 408, "steeldark", rx=20, stroke=INK), circle(130, 200, 70, "steel", stroke=INK),
            *[line(130, 200, 130 + 66 * math.cos(a), 200 + 66 * math.sin(a), stroke=INK, sw=8)
              for a in (0, 2.1, 4.2)]]


@obj("LampPost", 120, 380)
def _lamppost():
    return [shadow(60, 372, 50, 8), rect(52, 0, 16, 350, "black", stroke=INK, sw=3),
            rect(30, 346, 60, 28, "black", rx=6, stroke=INK, sw=3), rect(40, 0, 40, 12, "black", rx=4)]


@obj("OilCan", 110, 110)
def _oilcan():
    return [path("M16,40 L80,40 L86,104 L10,104 Z", "gold", stroke=INK), path("M80,56 L106,30", stroke=INK, sw=9),
            path("M80,56 L106,30", stroke="gold", sw=4), rect(36, 20, 24, 22, "golddark", rx=4, stroke=INK, sw=3),
            path("M40,70 q8,-14 16,0 q-8,14 -16,0 Z", "reddark")]


@obj("DoorOpen", 170, 300)
def _door_open():
    # The doorway with the stair going up inside, and the door swung against the wall.
    return [path("M10,296 L10,80 Q85,0 160,80 L160,296 Z", "night", stroke=INK),
            *[rect(40 + k * 8, 250 - k * 40, 90 - k * 16, 16, "woodlight", stroke=INK, sw=2) for k in range(5)],
            path("M150,296 L150,82 L168,96 L168,292 Z", "wood", stroke=INK, sw=3)]


@obj("HatchOpen", 260, 90)
def _hatch_open():
    return [ellipse(130, 45, 124, 38, "wooddark", stroke=INK), ellipse(130, 45, 100, 26, "night"),
            rect(112, 20, 14, 40, "woodlight"), rect(134, 20, 14, 40, "woodlight"),
            line(112, 30, 148, 30, stroke="wood", sw=4), line(112, 46, 148, 46, stroke="wood", sw=4)]


@obj("HintArrow", 120, 90)
def _hint_arrow():
    return [poly([(10, 30), (70, 30), (70, 8), (112, 45), (70, 82), (70, 60), (10, 60)], "glow", stroke=INK, sw=4)]


@obj("HintSparkle", 100, 100)
def _hint_sparkle():
    return [circle(50, 50, 40, "glow", opacity=0.35), poly(star(50, 50, 40, 10, points=4), "glow", stroke="gold",
                                                           sw=2)]


@obj("LightBeam", 900, 300)
def _light_beam():
    return [poly([(0, 150), (900, 0), (900, 300)], "glow", opacity=0.35), poly([(0, 150), (900, 60), (900, 240)],
                                                                              "glow", opacity=0.35)]


@obj("Cloud", 320, 140)
def _cloud():
    return clouds([(160, 90, 1.1)], opacity=0.95)


@obj("Storm", 1920, 700)
def _storm():
    out = [rect(0, 0, 1920, 700, "night", opacity=0.35)] + clouds(
        [(300, 110, 1.6), (900, 80, 1.9), (1550, 120, 1.7)], fill="stonedark", opacity=0.95)
    out += [line(x, 220 + (x * 7) % 90, x - 30, 320 + (x * 7) % 90, stroke="skylow", sw=3, opacity=0.6)
            for x in range(40, 1920, 70)]
    return out


@obj("Cover", 300, 300)
def _cover_plate():
    # What hides an exit until its puzzle is solved: boards nailed across.
    return [group([rect(0, 0, 300, 56, "woodlight", rx=8, stroke=INK)], transform="translate(0,40) rotate(8,150,28)"),
            group([rect(0, 0, 300, 56, "wood", rx=8, stroke=INK)], transform="translate(0,130) rotate(-6,150,28)"),
            group([rect(0, 0, 300, 56, "woodlight", rx=8, stroke=INK)], transform="translate(0,216) rotate(4,150,28)")]


# ---------------------------------------------------------------- skeleton frames
# Each skeleton: its frame size and per animation (fps, [frame bodies]).

def keeper(mouth=0.0, blink=False, arm=0.0, bob=0):
    y = bob
    body = [shadow(100, 292, 64, 9),
            path(f"M50,{290} L58,{150 + y} Q100,{124 + y} 142,{150 + y} L150,{290} Z", "deep", stroke=INK),
            rect(60, 150 + y, 80, 18, "gold", rx=6, stroke=INK, sw=3),
            circle(100, 100 + y, 44, "peach", stroke=INK),
            path(f"M56,{86 + y} Q100,{34 + y} 144,{86 + y} Z", "white", stroke=INK, sw=3),
            rect(52, 82 + y, 96, 12, "deep", rx=5, stroke=INK, sw=3),
            path(f"M70,{124 + y} Q100,{150 + y} 130,{124 + y}", "white", stroke=INK, sw=3)]
    if blink:
        body += [line(80, 100 + y, 92, 100 + y, stroke=INK, sw=4), line(108, 100 + y, 120, 100 + y, stroke=INK, sw=4)]
    else:
        body += [circle(86, 100 + y, 5, INK), circle(114, 100 + y, 5, INK)]
    body.append(ellipse(100, 122 + y, 10, 2 + 8 * mouth, "reddark" if mouth > 0.1 else INK))
    ax = 150 + 30 * math.cos(math.radians(60 - 80 * arm))
    ay = 170 + y - 70 * math.sin(math.radians(60 - 80 * arm))
    body += [line(142, 170 + y, ax, ay, stroke=INK, sw=16), line(142, 170 + y, ax, ay, stroke="deep", sw=10),
             circle(ax, ay, 10, "peach", stroke=INK, sw=3),
             line(58, 170 + y, 44, 240, stroke=INK, sw=16), line(58, 170 + y, 44, 240, stroke="deep", sw=10)]
    return body


def lamp(level_):
    """The lantern head (its post is a picture of its own): dark when off, brighter with `level_`."""
    glow = [] if level_ == 0 else [circle(100, 100, 40 + 55 * level_, "glow", opacity=0.2 + 0.2 * level_),
                                   circle(100, 100, 30 + 24 * level_, "glow", opacity=0.5)]
    return glow + [path("M62,70 L138,70 L124,150 L76,150 Z", "glow" if level_ else mix("foam", "ink", 0.6), stroke=INK),
                   line(100, 72, 100, 148, stroke=INK, sw=3),
                   path("M50,74 L100,30 L150,74 Z", "black", stroke=INK), circle(100, 26, 8, "black", stroke=INK, sw=3),
                   rect(68, 146, 64, 14, "black", rx=4, stroke=INK, sw=3)]


def robot(on=False, lean=0, step=0, eyes_closed=False):
    leg = 10 * math.sin(step * math.pi / 2)
    eye = "glow" if on else mix("stone", "shadow", 0.15)
    body = [shadow(110, 292, 70, 9),
            rect(70 + leg, 220, 26, 70, "steeldark", rx=8, stroke=INK, sw=3),
            rect(124 - leg, 220, 26, 70, "steeldark", rx=8, stroke=INK, sw=3),
            group([rect(50, 120, 120, 110, "orange", rx=20, stroke=INK),
                   rect(80, 150, 60, 40, "cream", rx=8, stroke=INK, sw=3),
                   circle(110, 170, 8, "green" if on else "red"),
                   rect(60, 40, 100, 80, "steel", rx=18, stroke=INK),
                   line(110, 40, 110, 16, stroke=INK, sw=4), circle(110, 14, 8, "red" if on else "stonedark"),
                   ] + ([line(78, 80, 98, 80, stroke=INK, sw=5), line(122, 80, 142, 80, stroke=INK, sw=5)]
                        if eyes_closed else [circle(88, 80, 11, eye, stroke=INK, sw=3),
                                             circle(132, 80, 11, eye, stroke=INK, sw=3)]),
                  transform=f"rotate({lean},110,230)")]
    return body


def gull(flap=0.0, flying=False):
    wing = -50 * flap if flying else 0
    return [ellipse(70, 60, 40, 18, "white", stroke=INK, sw=3), circle(104, 50, 14, "white", stroke=INK, sw=3),
            poly([(116, 50), (134, 54), (116, 58)], "gold"), circle(106, 47, 3, INK),
            path(f"M60,56 Q40,{30 + wing} 14,{40 + wing * 1.2} Q40,{56 + wing * 0.3} 80,62 Z", "stonelight", stroke=INK,
                 sw=3)] + ([] if flying else [line(64, 76, 60, 90, stroke="gold", sw=3),
                                              line(78, 76, 80, 90, stroke="gold", sw=3)])


def bird(colour, flap=0.0, flying=False, hop=0):
    wing = -40 * flap if flying else 0
    return [group([ellipse(60, 66, 32, 24, colour, stroke=INK, sw=3), circle(84, 48, 16, colour, stroke=INK, sw=3),
                   poly([(98, 48), (112, 52), (98, 56)], "gold"), circle(88, 45, 3, "white" if colour == "black" else INK),
                   path(f"M52,62 Q30,{40 + wing} 16,{50 + wing} Q36,{70 + wing * 0.3} 66,72 Z", colour, stroke=INK,
                        sw=3),
                   poly([(30, 70), (6, 64), (12, 82)], colour, stroke=INK, sw=3)],
                  transform=f"translate(0,{-hop})")] + ([] if flying else [line(56, 88, 54, 98, stroke="gold", sw=3),
                                                                           line(68, 88, 70, 98, stroke="gold", sw=3)])


def octopus(arms=0.0, up=0):
    out = []
    for k in range(5):
        x = 40 + k * 30
        sway = 14 * math.sin(arms * math.pi * 2 + k)
        out.append(path(f"M{x},{110 - up} Q{x + sway},{150 - up} {x + sway * 1.5},{178 - up * 0.5}", stroke=INK, sw=16))
        out.append(path(f"M{x},{110 - up} Q{x + sway},{150 - up} {x + sway * 1.5},{178 - up * 0.5}", stroke="rose",
                        sw=10))
    out += [ellipse(100, 80 - up, 62, 54, "rose", stroke=INK), circle(80, 78 - up, 10, "white", stroke=INK, sw=3),
            circle(120, 78 - up, 10, "white", stroke=INK, sw=3), circle(82, 80 - up, 4, INK), circle(122, 80 - up, 4, INK)]
    return out


def flag(phase=0.0, amp=1.0):
    a = 16 * amp
    s = math.sin(phase * math.pi * 2)
    return [rect(10, 0, 10, 300, "wooddark", stroke=INK, sw=3),
            path(f"M20,10 Q70,{10 - a * s} 120,{10 + a * s} Q150,{40 + a * s} 140,70 Q90,{70 + a * s} 20,80 Z",
                 "red", stroke=INK, sw=3),
            circle(15, 0, 8, "gold")]


def tree(sway=0.0, fruit=True, bloom=0.0):
    out = [shadow(150, 392, 90, 10), path("M130,392 L140,220 L160,220 L170,392 Z", "wood", stroke=INK),
           group([circle(150, 150, 110, "leaf", stroke=INK), circle(90, 190, 60, "leaf"), circle(210, 190, 60, "leaf"),
                  circle(150, 150, 80, "grass", opacity=0.5)] +
                 ([circle(x, y, 14, "red", stroke=INK, sw=3) for x, y in ((100, 140), (190, 120), (160, 200))]
                  if fruit else []) +
                 [circle(x, y, 8 * bloom, "pink") for x, y in ((120, 90), (180, 100), (90, 170), (210, 170), (150, 60))
                  if bloom > 0],
                 transform=f"rotate({sway * 4},150,300)")]
    return out


def mailbox(open_=0.0):
    lid = -70 * open_
    return [rect(70, 120, 20, 170, "wooddark", stroke=INK, sw=3),
            path("M20,60 Q20,20 80,20 Q140,20 140,60 L140,130 L20,130 Z", "blue", stroke=INK),
            group([rect(14, 60, 12, 60, "gold", stroke=INK, sw=2)], transform=f"rotate({lid},20,60)"),
            rect(130, 40, 8, 50, "red", stroke=INK, sw=2)] + (
        [rect(40, 50, 60, 30, "paper", stroke=INK, sw=2)] if open_ > 0.5 else [])


def waves(phase=0.0):
    out = []
    for k in range(3):
        off = 40 * math.sin(phase * math.pi * 2 + k)
        out.append(path(wave_path(0 + off, 300 + off, 30 + k * 26, 10, 50), stroke="foam", sw=5, opacity=0.8 - k * 0.2))
    return out


def music_box(lid=0.0, note=False):
    return [rect(20, 90, 200, 90, "red", rx=10, stroke=INK), rect(30, 110, 180, 14, "gold"),
            group([rect(20, 60, 200, 34, "reddark", rx=8, stroke=INK)], transform=f"rotate({-40 * lid},20,94)"),
            circle(120, 150, 10, "gold", stroke=INK, sw=2)] + (
        [path("M190,40 l0,-30 l18,6 l0,22", stroke=INK, sw=4), circle(184, 42, 8, INK)] if note else [])


def old_man(mouth=0.0, blink=False, arm=0.0, bob=0):
    """The old man of the options screen on his bench, drawn where his button lies in the 560 x 760 panel."""
    y = bob
    out = [shadow(210, 586, 170, 14),
           rect(40, 420, 340, 26, "wood", rx=8, stroke=INK, sw=3), rect(60, 446, 18, 130, "wooddark", stroke=INK, sw=3),
           rect(342, 446, 18, 130, "wooddark", stroke=INK, sw=3),
           # legs and coat
           rect(150, 430, 36, 140, "stonedark", rx=10, stroke=INK, sw=3),
           rect(214, 430, 36, 140, "stonedark", rx=10, stroke=INK, sw=3),
           ellipse(160, 572, 30, 12, "black", stroke=INK, sw=3), ellipse(240, 572, 30, 12, "black", stroke=INK, sw=3),
           path(f"M120,440 L134,{250 + y} Q200,{214 + y} 266,{250 + y} L280,440 Z", "teal", stroke=INK),
           path(f"M200,{232 + y} L200,430", stroke="tealdark", sw=4),
           circle(200, 300 + y, 6, "gold", stroke=INK, sw=2), circle(200, 350 + y, 6, "gold", stroke=INK, sw=2),
           # head, beard and hat
           circle(200, 170 + y, 56, "peach", stroke=INK),
           path(f"M150,{178 + y} Q200,{300 + y} 250,{178 + y} Q200,{214 + y} 150,{178 + y} Z", "white", stroke=INK, sw=3),
           rect(126, 110 + y, 148, 16, "wooddark", rx=7, stroke=INK, sw=3),
           path(f"M150,{112 + y} L158,{60 + y} Q200,{46 + y} 242,{60 + y} L250,{112 + y} Z", "wood", stroke=INK, sw=3),
           rect(154, 96 + y, 92, 10, "reddark")]
    if blink:
        out += [line(176, 164 + y, 190, 164 + y, sw=4), line(210, 164 + y, 224, 164 + y, sw=4)]
    else:
        out += [circle(183, 164 + y, 6, INK), circle(217, 164 + y, 6, INK)]
    out += [path(f"M170,{148 + y} q13,-8 26,0", stroke="white", sw=6), path(f"M204,{148 + y} q13,-8 26,0", stroke="white", sw=6),
            ellipse(200, 206 + y, 14, 2 + 10 * mouth, "reddark" if mouth > 0.1 else INK)]
    # the left arm rests on the knee; the right one lifts with `arm` while he talks
    out += [line(140, 280 + y, 130, 410, stroke=INK, sw=24), line(140, 280 + y, 130, 410, stroke="teal", sw=16),
            circle(132, 414, 14, "peach", stroke=INK, sw=3)]
    ax = 262 + 70 * math.cos(math.radians(80 - 100 * arm))
    ay = 290 + y + 40 - 110 * math.sin(math.radians(80 - 100 * arm)) * arm
    out += [line(260, 280 + y, ax, ay, stroke=INK, sw=24), line(260, 280 + y, ax, ay, stroke="teal", sw=16),
            circle(ax, ay, 14, "peach", stroke=INK, sw=3)]
    return [group(out, transform="translate(42,308) scale(0.7)")]


def options_bird(x=370, y=345, flap=0.0):
    """The bird of the options screen (its own track over the man's): on the bench's end, or flying at (x, y)."""
    return [group(bird("blue", flap=flap, flying=flap > 0), transform=f"translate({x},{y})")]


def language_sign():
    """A little signpost with boards pointing four ways and a globe on top: the language choice."""
    out = [shadow(100, 150, 50, 8), rect(92, 40, 16, 112, "wooddark", rx=4, stroke=INK, sw=3)]
    for k, (c, dx, y) in enumerate((("red", 1, 60), ("blue", -1, 84), ("gold", 1, 108), ("teal", -1, 132))):
        x0, x1 = (100, 170) if dx > 0 else (30, 100)
        tip = x1 + 14 if dx > 0 else x0 - 14
        edge = x1 if dx > 0 else x0
        out.append(poly([(x0 if dx > 0 else x1, y - 10), (edge, y - 10), (tip, y), (edge, y + 10),
                         (x0 if dx > 0 else x1, y + 10)], c, stroke=INK, sw=3))
    out += [circle(100, 28, 20, "sea", stroke=INK, sw=3), ellipse(100, 28, 8, 20, None, stroke="foam", sw=2),
            line(80, 28, 120, 28, stroke="foam", sw=2)]
    return out


def prop_sparkle(t=0.0, ring="glow"):
    """The burst where a prop is picked up or used: a ring that grows and fades, and four sparks flying out."""
    r = 16 + 60 * t
    out = [circle(80, 80, r, None, stroke=ring, sw=10 - 7 * t, opacity=1 - 0.8 * t),
           circle(80, 80, r * 0.6, ring, opacity=0.5 * (1 - t))]
    for k in range(4):
        a = math.radians(45 + 90 * k)
        d = 20 + 56 * t
        out.append(poly(star(80 + d * math.cos(a), 80 + d * math.sin(a), 14 - 6 * t, 5 - 2 * t, points=4), "white",
                        stroke=ring, sw=2))
    return [group(out, opacity=max(0.15, 1 - 0.6 * t))]


def gas_puff(t=0.0, tint="cloud"):
    """A puff of steam rising and thinning out."""
    out = []
    for k, (dx, s) in enumerate(((0, 1.0), (-26, 0.7), (24, 0.8))):
        cy = 150 - 90 * t - 18 * k
        out.append(circle(80 + dx * (1 + t), cy, (22 + 24 * t) * s, tint, stroke="haze", sw=3, opacity=0.9 - 0.7 * t))
    return out


SKELETONS = {
    "Keeper": ((200, 300), {
        "idle": (2, [keeper(), keeper(bob=2), keeper(bob=2, blink=True), keeper()]),
        "talk": (6, [keeper(mouth=0.8, arm=0.5), keeper(mouth=0.2, arm=0.7), keeper(mouth=1.0, arm=0.6),
                     keeper(mouth=0.3, arm=0.5), keeper(mouth=0.9, arm=0.7), keeper(mouth=0.1, arm=0.6)]),
        "talk2": (5, [keeper(mouth=0.9, arm=1.0), keeper(mouth=0.2, arm=0.9), keeper(mouth=0.7, arm=1.0),
                      keeper(mouth=0.1, arm=0.8), keeper(mouth=0.8, arm=1.0), keeper(mouth=0.2, arm=0.9)]),
    }),
    "Lamp": ((200, 200), {
        "off": (1, [lamp(0)]),
        "shine": (4, [lamp(0.3), lamp(0.6), lamp(1.0), lamp(0.7), lamp(1.0), lamp(0.8)]),
        "lit": (3, [lamp(0.8), lamp(0.9), lamp(0.8)]),
    }),
    "Robot": ((220, 300), {
        "idle": (2, [robot(eyes_closed=True), robot(eyes_closed=True, lean=2), robot(lean=1)]),
        "idle_on": (2, [robot(on=True), robot(on=True, lean=2), robot(on=True, lean=-2)]),
        "lazy1": (2.5, [robot(on=True, lean=-8), robot(on=True, lean=-12, eyes_closed=True), robot(on=True, lean=-6)]),
        "lazy2": (3, [robot(on=True, lean=8), robot(on=True, lean=12, eyes_closed=True), robot(on=True, lean=10),
                      robot(on=True, lean=4)]),
        "walk": (4, [robot(on=True, step=k, lean=(-3, 0, 3, 0)[k % 4]) for k in range(8)]),
    }),
    "Gull": ((140, 100), {
        "idle": (2, [gull(), gull(flap=0.0), gull()]),
        "fly": (6, [gull(flap=f, flying=True) for f in (0, 0.6, 1.0, 0.4)]),
    }),
    "Bird": ((120, 100), {
        "idle": (3, [bird("blue"), bird("blue", hop=6), bird("blue"), bird("blue", hop=3)]),
        "fly": (8, [bird("blue", flap=f, flying=True) for f in (0, 0.6, 1.0, 0.4)]),
    }),
    "Octopus": ((200, 190), {
        "idle": (3, [octopus(arms=k / 4) for k in range(4)]),
        "release": (4, [octopus(arms=k / 3, up=k * 8) for k in range(6)]),
    }),
    "Flag": ((160, 300), {
        "idle": (2, [flag(0, 0.3), flag(0.5, 0.3)]),
        "wave": (5, [flag(k / 6) for k in range(6)]),
    }),
    "Tree": ((300, 400), {
        "idle": (1, [tree(0), tree(0.3)]),
        "shake": (10, [tree(s) for s in (1, -1, 0.7, -0.7, 0.3, 0)]),
        "bloom": (3, [tree(0, bloom=b) for b in (0.3, 0.7, 1.0, 1.2)]),
    }),
    "Mailbox": ((160, 290), {
        "idle": (1, [mailbox(0)]),
        "open": (6, [mailbox(0.3), mailbox(0.7), mailbox(1.0)]),
        "close": (6, [mailbox(0.7), mailbox(0.3), mailbox(0)]),
    }),
    "Waves": ((340, 110), {
        "idle": (2, [waves(k / 4) for k in range(4)]),
        "wave1": (3, [waves(k / 4 + 0.1) for k in range(4)]),
        "wave2": (3, [waves(k / 5 + 0.3) for k in range(5)]),
    }),
    "OldManBird": ((560, 760), {
        "normal2_man": (2, [old_man(), old_man(bob=2), old_man(bob=2, blink=True), old_man()]),
        "talk_man": (6, [old_man(mouth=m, arm=a) for m, a in ((0.8, 0.3), (0.2, 0.5), (0.9, 0.4), (0.3, 0.6), (0.7, 0.3),
                                                              (0.1, 0.2))]),
        "talk_man2": (6, [old_man(mouth=m, arm=a) for m, a in ((0.9, 0.7), (0.3, 0.9), (0.8, 1.0), (0.2, 0.8), (0.9, 0.9),
                                                               (0.1, 0.5))]),
        "talk_man3": (5, [old_man(mouth=m, bob=b) for m, b in ((0.6, 0), (0.1, 2), (0.9, 2), (0.2, 0), (0.7, 1), (0.1, 0),
                                                               (0.5, 0))]),
        "talk_man4": (5, [old_man(mouth=m, arm=a, blink=k == 3)
                          for k, (m, a) in enumerate(((1.0, 1.0), (0.4, 1.0), (0.9, 0.8), (0.2, 0.6), (0.8, 0.4),
                                                      (0.3, 0.2), (0.6, 0.1), (0.1, 0.0)))]),
        "normal3_bird": (3, [options_bird(), options_bird(y=339), options_bird(), options_bird(y=342)]),
        "fly_bird": (8, [options_bird(370 + 40 * k, 345 - 90 * k, flap=(0.2, 1.0, 0.4, 1.0, 0.3)[k]) for k in range(5)]),
        "fly_bird2": (6, [options_bird(500 - 26 * k, 20 + 65 * k, flap=(1.0, 0.3, 0.8, 0.2, 0.5, 0.0)[k]) for k in range(6)]),
    }),
    "LanguageSign": ((200, 160), {
        "idle": (1, [language_sign()]),
    }),
    "GetOrUseProp": ((160, 160), {
        "click": (10, [prop_sparkle(t) for t in (0, 0.25, 0.5, 0.75, 1.0)]),
        "click2": (10, [prop_sparkle(t, ring="sun") for t in (0, 0.2, 0.4, 0.6, 0.8, 1.0)]),
    }),
    "Gas": ((160, 200), {
        "gas1": (8, [gas_puff(t) for t in (0, 0.2, 0.4, 0.6, 0.8, 1.0)]),
        "gas2": (8, [gas_puff(t, tint="foam") for t in (0, 0.15, 0.3, 0.45, 0.6, 0.75, 0.9, 1.0)]),
    }),
    "MusicBox": ((240, 190), {
        "idle3_1": (1, [music_box(0)]),
        "open_idle": (2, [music_box(1, True), music_box(1)]),
        "open_fast": (10, [music_box(0.5), music_box(1, True)]),
        "close_fast": (10, [music_box(0.5), music_box(0)]),
        "close_idle": (1, [music_box(0)]),
    }),
}


def skeleton_frames():
    """Image path -> SVG text, and skeleton -> {animation: (fps, [image paths])}."""
    files = {}
    frames = {}
    for name, ((w, h), anims) in SKELETONS.items():
        n = 0
        frames[name] = {}
        for anim, (fps, bodies) in anims.items():
            paths = []
            for body in bodies:
                image = f"Images/{name}/{name}_{n}"
                files[image + ".svg"] = svg(w, h, body)
                paths.append(image)
                n += 1
            frames[name][anim] = (fps, paths)
    return files, frames


# ---------------------------------------------------------------- prop icons
# 128 x 128 pictures in the bar: a bright shape with a dark outline on a
# soft round plate, so each reads at a glance and apart from its neighbours.

def icon(body, plate="cream"):
    return svg(128, 128, [circle(64, 64, 60, plate, opacity=0.9), circle(64, 64, 60, None, stroke="golddark", sw=3)]
               + body)


def world_prop(body):
    """A prop as it lies in a level: the icon's drawing without its plate, 96 pixels square, with a soft glow
    under it so it stands out from the ground."""
    return svg(96, 96, [group([circle(64, 64, 58, "glow", opacity=0.35)] + body, transform="scale(0.75)")])


def feather_icon(c):
    return [path("M26,104 Q34,36 100,22 Q92,86 26,104 Z", c, stroke=INK, sw=4),
            path("M26,104 Q56,62 96,26", stroke=INK, sw=3)]


def slot_bird_icon(c):
    return [ellipse(60, 74, 34, 26, c, stroke=INK, sw=4), circle(88, 52, 18, c, stroke=INK, sw=4),
            poly([(104, 52), (120, 56), (104, 62)], "gold", stroke=INK, sw=2),
            circle(92, 48, 4, "white" if c == "black" else INK), poly([(30, 76), (8, 66), (14, 90)], c, stroke=INK, sw=3)]


PROP_ICONS = {
    "prop_oil": [path("M30,50 L86,50 L92,110 L24,110 Z", "gold", stroke=INK, sw=5),
                 path("M86,66 L114,38", stroke=INK, sw=11), path("M86,66 L114,38", stroke="gold", sw=5),
                 rect(46, 28, 26, 24, "golddark", rx=4, stroke=INK, sw=4),
                 path("M48,82 q10,-18 20,0 q-10,18 -20,0 Z", "reddark")],
    "prop_rope": [ellipse(64, 72, 48, 30, "woodlight", stroke=INK, sw=5), ellipse(64, 68, 30, 16, None,
                                                                                  stroke="wooddark", sw=6),
                  ellipse(64, 66, 12, 6, "wooddark"), path("M104,76 Q120,96 96,104", stroke=INK, sw=7)],
    "prop_bulb": [circle(64, 54, 32, "glow", stroke=INK, sw=5), rect(48, 84, 32, 26, "steel", rx=4, stroke=INK, sw=4),
                  path("M54,56 q10,-16 20,0", stroke="golddark", sw=4)],
    "prop_fruit": [circle(64, 70, 36, "red", stroke=INK, sw=5), path("M64,36 Q66,22 74,16", stroke=INK, sw=5),
                   path("M68,30 Q88,16 98,30 Q82,40 68,30 Z", "leaf", stroke=INK, sw=3),
                   ellipse(50, 58, 8, 12, "white", opacity=0.6)],
    "prop_feather_white": feather_icon("white"),
    "prop_feather_blue": feather_icon("blue"),
    "prop_feather_red": feather_icon("red"),
    "prop_feather_black": feather_icon("black"),
    "prop_seeds": [path("M34,30 L94,30 L98,108 L30,108 Z", "paper", stroke=INK, sw=5),
                   rect(34, 30, 60, 16, "moss", stroke=INK, sw=3),
                   circle(64, 74, 16, "pink", stroke=INK, sw=3), circle(64, 74, 6, "gold")],
    "prop_key": [circle(40, 64, 22, None, stroke=INK, sw=14), circle(40, 64, 22, None, stroke="gold", sw=7),
                 path("M62,64 L112,64 M98,64 L98,82 M110,64 L110,78", stroke=INK, sw=12),
                 path("M62,64 L112,64 M98,64 L98,82 M110,64 L110,78", stroke="gold", sw=6)],
    "prop_can": [path("M26,50 L86,50 L92,108 L20,108 Z", "teal", stroke=INK, sw=5), path("M86,66 L116,40", stroke=INK,
                                                                                         sw=12),
                 path("M86,66 L116,40", stroke="teal", sw=6), path("M36,50 Q56,18 76,50", stroke=INK, sw=7),
                 circle(118, 38, 4, "sealight")],
    "prop_battery": [rect(30, 40, 68, 64, "green", rx=8, stroke=INK, sw=5), rect(50, 28, 28, 14, "steel", rx=3,
                                                                                  stroke=INK, sw=4),
                     path("M70,50 L54,74 L68,74 L58,96 L80,66 L66,66 Z", "glow", stroke=INK, sw=2)],
    "prop_flower": [path("M64,112 Q60,86 64,62", stroke="grassdark", sw=6),
                    path("M62,96 Q40,90 36,74 Q54,76 62,96 Z", "leaf", stroke=INK, sw=3)]
    + [circle(64 + 18 * math.cos(a), 48 + 18 * math.sin(a), 14, "pink", stroke=INK, sw=3)
       for a in [i * math.pi * 2 / 5 for i in range(5)]] + [circle(64, 48, 10, "gold", stroke=INK, sw=3)],
    "prop_photo": [poly([(18, 30), (110, 22), (106, 104), (64, 90), (22, 108)], "paper", stroke=INK, sw=5),
                   poly([(30, 40), (98, 34), (94, 82), (64, 74), (32, 92)], "sealight"), circle(76, 52, 10, "sun")],
    "prop_film": [circle(64, 64, 44, "steeldark", stroke=INK, sw=5), circle(64, 64, 10, "steel", stroke=INK, sw=3)]
    + [circle(64 + 24 * math.cos(a), 64 + 24 * math.sin(a), 10, "black") for a in [i * math.pi / 3 for i in range(6)]],
    "prop_flag": [rect(30, 18, 8, 96, "wooddark", stroke=INK, sw=3),
                  path("M38,24 Q70,14 100,30 Q84,46 100,62 Q70,50 38,62 Z", "red", stroke=INK, sw=4)],
    "prop_bait": [ellipse(58, 66, 36, 22, "orange", stroke=INK, sw=5), poly([(90, 66), (112, 46), (112, 86)], "orange",
                                                                           stroke=INK, sw=4),
                  circle(38, 62, 5, INK), path("M50,74 q10,8 20,0", stroke="reddark", sw=3)],
    "prop_slot_white": slot_bird_icon("white"),
    "prop_slot_blue": slot_bird_icon("blue"),
    "prop_slot_red": slot_bird_icon("red"),
    "prop_slot_black": slot_bird_icon("black"),
}


# ---------------------------------------------------------------- puzzle pieces
# The parts the puzzles move or read, each with a dark outline and a colour of
# its own, at the size they are drawn.

PIECES = {}


def piece(name, w, h):
    def register(fn):
        PIECES[name] = (w, h, fn)
        return fn
    return register


def picture_quarter(col, row):
    """A quarter of the projector's picture (a lighthouse by the sea), so the tiles show where they belong."""
    body = [rect(0, 0, 200, 110, "sky"), circle(150, 40, 18, "sun"), rect(0, 110, 200, 90, "sea"),
            path(wave_path(0, 200, 120, 5, 25), stroke="foam", sw=4),
            poly([(60, 150), (100, 150), (92, 40), (68, 40)], "white", stroke=INK, sw=3),
            rect(62, 80, 36, 14, "red"), rect(66, 24, 28, 18, "glow", stroke=INK, sw=3),
            path("M0,200 L0,160 Q40,140 130,170 L200,200 Z", "sand")]
    return [rect(0, 0, 100, 100, "white"), group(body, transform=f"translate({-100 * col},{-100 * row})"),
            rect(2, 2, 96, 96, None, rx=4, stroke=INK, sw=4)]


for _i in range(4):
    PIECES[f"PictureTile{_i}"] = (100, 100, (lambda i=_i: picture_quarter(i % 2, i // 2)))


@piece("Wire", 240, 40)
def _wire():
    return [rect(2, 8, 36, 24, "steeldark", rx=6, stroke=INK, sw=3), rect(202, 8, 36, 24, "steeldark", rx=6,
                                                                             stroke=INK, sw=3),
            line(38, 20, 202, 20, stroke=INK, sw=14), line(38, 20, 202, 20, stroke="red", sw=8)]


def _hex(marks):
    pts = [(60 + 54 * math.cos(math.radians(a)), 60 + 54 * math.sin(math.radians(a))) for a in range(0, 360, 60)]
    return [poly(pts, "stonelight", stroke=INK, sw=4)] + marks


@piece("HexA", 120, 120)
def _hex_a():
    return _hex([circle(40, 60, 14, "blue", stroke=INK, sw=3), line(60, 60, 100, 60, stroke=INK, sw=6),
                 poly([(104, 60), (90, 50), (90, 70)], INK)])


@piece("HexB", 120, 120)
def _hex_b():
    return _hex([circle(44, 60, 14, "black", stroke=INK, sw=3), circle(80, 60, 10, "red", stroke=INK, sw=3)])


@piece("HexC", 120, 120)
def _hex_c():
    return _hex([circle(60, 60, 8, "stone")])


@piece("StarPieceA", 160, 80)
def _star_a():
    return [line(40, 40, 130, 40, stroke="gold", sw=6), poly(star(40, 40, 30, 13), "glow", stroke=INK, sw=3),
            circle(130, 40, 10, "gold", stroke=INK, sw=3)]


@piece("StarPieceB", 80, 80)
def _star_b():
    return [poly(star(40, 40, 30, 13), "glow", stroke=INK, sw=3)]


@piece("Emitter", 90, 90)
def _emitter():
    return [rect(4, 4, 82, 82, "teal", rx=14, stroke=INK, sw=4), poly([(45, 18), (70, 52), (20, 52)], "foam", stroke=INK,
                                                                      sw=3), rect(35, 52, 20, 20, "foam")]


@piece("Pusher", 90, 90)
def _pusher():
    return [circle(45, 45, 40, "gold", stroke=INK, sw=4), circle(45, 45, 18, "golddark", stroke=INK, sw=3)]


@piece("Ball", 48, 48)
def _ball():
    return [circle(24, 24, 20, "red", stroke=INK, sw=3), circle(17, 17, 6, "white", opacity=0.7)]


@piece("Baffle", 120, 32)
def _baffle():
    return [rect(4, 4, 112, 24, "wood", rx=10, stroke=INK, sw=3), circle(60, 16, 5, "wooddark")]


@piece("Goal", 90, 90)
def _goal():
    return [circle(45, 45, 40, "green", stroke=INK, sw=4), circle(45, 45, 26, "white"), circle(45, 45, 12, "green")]


@piece("SeedClosed", 110, 110)
def _seed_closed():
    return [ellipse(55, 70, 48, 30, "soil", stroke=INK, sw=4), ellipse(55, 64, 16, 10, "wooddark")]


@piece("SeedOpen", 110, 110)
def _seed_open():
    return [ellipse(55, 74, 48, 30, "soil", stroke=INK, sw=4), path("M55,70 Q52,40 56,20", stroke="grassdark", sw=5),
            path("M55,40 Q30,30 28,14 Q48,18 55,40 Z", "leaf", stroke=INK, sw=3),
            path("M56,32 Q80,24 84,8 Q64,10 56,32 Z", "leaf", stroke=INK, sw=3)]


ORDER_SYMBOLS = {
    "a": lambda: [circle(45, 45, 18, "white")],
    "b": lambda: [poly([(45, 24), (66, 62), (24, 62)], "white")],
    "c": lambda: [rect(27, 27, 36, 36, "white", rx=4)],
    "d": lambda: [poly(star(45, 46, 22, 9), "white")],
    "e": lambda: [poly([(45, 22), (68, 45), (45, 68), (22, 45)], "white")],
    "f": lambda: [rect(24, 38, 42, 14, "white", rx=6), rect(38, 24, 14, 42, "white", rx=6)],
}
for _k, _c in zip("abcdef", ("red", "gold", "teal", "blue", "green", "rose")):
    PIECES[f"OrderButton_{_k}"] = (90, 90, (lambda k=_k, c=_c: [circle(45, 45, 40, c, stroke=INK, sw=4)]
                                           + ORDER_SYMBOLS[k]()))


@piece("LockKnob", 60, 60)
def _knob():
    return [circle(30, 30, 26, "gold", stroke=INK, sw=4), line(16, 30, 44, 30, stroke="golddark", sw=5)]


@piece("LockRail", 30, 420)
def _rail():
    return [rect(5, 2, 20, 416, "black", rx=10, stroke=INK, sw=3)] + [
        line(8, 20 + k * 42, 22, 20 + k * 42, stroke="stone", sw=3) for k in range(10)]


@piece("DigitCover", 70, 100)
def _cover():
    return [rect(3, 3, 64, 94, "golddark", rx=10, stroke=INK, sw=4), poly(star(35, 50, 16, 7), "gold")]


for _n, _c in enumerate(("teal", "rose", "gold", "sealight")):
    PIECES[f"DesignTile{_n}"] = (120, 160, (lambda c=_c: [rect(4, 4, 112, 152, c, rx=8, stroke=INK, sw=4)] + [
        circle(x, y, 7, INK) for x, y in ((12, 12), (108, 12), (12, 148), (108, 148))]))


# Digits for the puzzles' counters: seven rounded segments, dark on a light
# tile, so a number reads at a glance at any size.
SEGMENTS = {"a": ((14, 12), (50, 12)), "b": ((52, 14), (52, 46)), "c": ((52, 50), (52, 82)),
            "d": ((14, 84), (50, 84)), "e": ((12, 50), (12, 82)), "f": ((12, 14), (12, 46)), "g": ((14, 48), (50, 48))}
DIGIT_SEGMENTS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"]


def digit(n):
    body = [rect(3, 3, 58, 90, "cream", rx=10, stroke=INK, sw=4)]
    for seg in DIGIT_SEGMENTS[n]:
        (x1, y1), (x2, y2) = SEGMENTS[seg]
        body.append(line(x1, y1, x2, y2, stroke=INK, sw=9))
    return svg(64, 96, body)


def name_art(scale=1.0):
    """The game's name for the title and the menu: gold letters with a dark edge over a soft ribbon."""
    w, h = round(1000 * scale), round(220 * scale)
    unit = 9
    text = "BRINMOR"
    width = (13 * len(text) - 3) * unit
    x0 = (1000 - width) / 2
    y0 = 40
    body = [path("M40,40 Q500,-10 960,40 L930,190 Q500,150 70,190 Z", "night", opacity=0.55)]
    body += word(text, x0 + 4, y0 + 6, unit, "ink", 26)
    body += word(text, x0, y0, unit, "golddark", 22)
    body += word(text, x0, y0, unit, "gold", 13)
    body += [path("M300,200 Q500,176 700,200", stroke="glow", sw=4, opacity=0.8)]
    return svg(w, h, [group(body, transform=f"scale({scale})")] if scale != 1.0 else body)


# ---------------------------------------------------------------- preview scenes

def skeleton_ref(name):
    """Splits an object's "skel:<skeleton>:<animation>" name into skeleton and animation."""
    _, skel, anim = name.split(":")
    return skel, anim


def preview_scene(level_name, objects):
    """A scene that shows the level's layers and objects where the level places them."""
    rows = [
        {"id": 1, "name": "LevelRoot", "components": []},
        {"id": 2, "name": "Effect", "parent": 1},
        {"id": 10, "name": "Main Camera", "tag": "Main", "transform": {"position": [0, 0, -10]}, "components": [
            {"id": 11, "type": "engine.Camera", "fields": {"orthographic": True, "orthographicSize": 5.4}},
            {"id": 12, "type": "engine.Picker2D"},
            {"id": 13, "type": "Brinmor4.CameraAdaptionListener", "fields": {"_camera": {"ref": 11}}}]},
    ]
    next_id = 20
    for order, layer in enumerate(("Sky", "Far", "Near")):
        transform = {"position": [0, 0, 3 - order]}
        if layer == "Sky":
            transform["scale"] = [SKY_SCALE, SKY_SCALE, 1]
        rows.append({"id": next_id, "name": layer, "parent": 1, "transform": transform,
                     "components": [{"id": next_id + 1, "type": "engine.SpriteRenderer", "fields": {
                         "sprite": {"asset": f"Images/Scenery/{level_name}/{layer}"},
                         "sortingLayerName": "Background", "sortingOrder": order}}]})
        next_id += 2
    for name, image, x, y, layer, order in objects:
        if image.startswith("skel:"):
            skel, anim = skeleton_ref(image)
            # A skeleton sorts with the renderer on its object (a sprite renderer with no sprite draws nothing).
            components = [{"id": next_id + 1, "type": "engine.SkeletonComponent", "fields": {
                "skeletonDataAsset": {"asset": f"Skeletons/{skel}"}, "animationName": anim, "loop": True}},
                {"id": next_id + 2, "type": "engine.SpriteRenderer", "fields": {
                    "sortingLayerName": layer, "sortingOrder": order}}]
        else:
            components = [{"id": next_id + 1, "type": "engine.SpriteRenderer", "fields": {
                "sprite": {"asset": f"Images/{image}"}, "sortingLayerName": layer, "sortingOrder": order}}]
        # Nearer the camera for the layers in front.
        z = {"Background": 0.5, "Props": 0, "Characters": -0.1, "Foreground": -0.2}[layer]
        rows.append({"id": next_id, "name": name, "parent": 1, "transform": {"position": [x, y, z]},
                     "components": components})
        next_id += 3
    lines = ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows)
    return '{"objects": [\n' + lines + "\n]}\n"


SKY_SCALE = 2


def half_size(text):
    """The sky at half the pixels, drawn twice as large: it is soft anyway, and a full-size drawing costs the most
    time to rasterize when a level first shows."""
    full = f'width="{W}" height="{H}" viewBox="0 0 {W} {H}"'
    assert full in text
    return text.replace(full, f'width="{W // SKY_SCALE}" height="{H // SKY_SCALE}" viewBox="0 0 {W} {H}"', 1)


def preview_name(level_name):
    return f"Scenery_{level_name}"


def build():
    """Content path -> text of every drawing and preview scene."""
    files = {}
    for level_name, (_, fn) in LEVELS.items():
        sky_svg, far, near, objects = fn()
        files[f"Images/Scenery/{level_name}/Sky.svg"] = half_size(sky_svg)
        files[f"Images/Scenery/{level_name}/Far.svg"] = far
        files[f"Images/Scenery/{level_name}/Near.svg"] = near
        if level_name not in BUILT:
            files[f"Scenes/{preview_name(level_name)}.scene.json"] = preview_scene(level_name, objects)
    for name, (w, h, fn) in OBJECTS.items():
        files[f"Images/Scenery/Objects/{name}.svg"] = svg(w, h, fn())
    frame_files, _ = skeleton_frames()
    files.update(frame_files)
    for name, body in PROP_ICONS.items():
        files[f"Icon/Prop/{name}.svg"] = icon(body)
    for name, body in PROP_ICONS.items():
        files[f"Images/Scenery/Props/{name}.svg"] = world_prop(body)
    for n in range(10):
        files[f"Images/Scenery/Digits/{n}.svg"] = digit(n)
    for name, (w, h, fn) in PIECES.items():
        files[f"Images/Scenery/Pieces/{name}.svg"] = svg(w, h, fn())
    files["Images/Scenery/Name.svg"] = name_art()
    files["Images/Scenery/NameMenu.svg"] = name_art(0.76)
    return files


def skeleton_files(content_root):
    """Skeletons/<name>.skel.json -> its text with each animation's frames as drawn here."""
    import os
    out = {}
    for name, table in skeleton_animations().items():
        path = f"Skeletons/{name}.skel.json"
        if not os.path.isfile(os.path.join(content_root, path)):
            continue  # a content folder without the skeleton has nothing to update
        with open(os.path.join(content_root, path), encoding="utf-8") as f:
            text = f.read()
        data = json.loads(text)
        for anim in data.get("animations", []):
            if anim.get("name") in table:
                anim["frames"] = table[anim["name"]]
        out[path] = json.dumps(data, indent=1, ensure_ascii=False) + ("\n" if text.endswith("\n") else "")
    return out


def skeleton_animations():
    """Skeleton -> {animation: {"fps", "images"}}: the frames each .skel.json lists."""
    _, frames = skeleton_frames()
    return {name: {anim: {"fps": fps, "images": paths} for anim, (fps, paths) in anims.items()}
            for name, anims in frames.items()}
