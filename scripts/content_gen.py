#!/usr/bin/env python3
"""Writes the small binary files of the bundled content from its manifest.

content/manifest.json lists every generated PNG image and WAV clip:

  {"images": [{"path": "Icon/Prop/prop_oil.png", "size": [64, 64],
               "color": "#C08A30", "shape": "rect" | "circle",
               "radius": 12, "border": "#000000", "edge": 3, "text": "1"}],
   "sounds": [{"path": "Audios/Sfx/click.wav", "kind": "tone" | "noise",
               "freq": 880, "seconds": 0.1, "loop": false, "volume": 0.5}]}

Images are RGBA. Circles and rectangles with a corner "radius" (pixels) are
anti-aliased: each pixel takes the part of it the shape covers. "border" is a
band "edge" pixels wide inside the outline (1/16 of the smaller side unless
told). "text" (digits, capital letters, "-", "+", ".") is drawn
centred with a built-in 3x5 pixel font in black or white, whichever reads
better on the colour. Sounds are 8 kHz, 8-bit mono PCM: a tone is a sine of
"freq" Hz, noise is a seeded pseudo-random burst. A looping clip holds a whole
number of cycles and no fade, so it repeats without a click; other clips fade
out over their last fifth.

Usage:
  content_gen.py [--content DIR]          write the files into DIR (content/)
  content_gen.py --check [--content DIR]  regenerate into a temporary folder
      and compare with DIR; exit 1 listing every file that is missing, stale,
      or generated-looking (.png/.wav) but not in the manifest.
The scenery's SVG drawings and preview scenes (scripts/scenery.py) are
written and checked with them; a stray .svg counts as a stray picture.
Only the standard library is used (json, math, struct, wave, zlib).
"""

import argparse
import json
import math
import os
import struct
import sys
import tempfile
import wave
import zlib

import scenery

SAMPLE_RATE = 8000

# 3x5 glyphs, rows top to bottom, "#" set.
GLYPHS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"], "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"], "3": ["###", "..#", ".##", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"], "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"], "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"], "9": ["###", "#.#", "###", "..#", "###"],
    "A": [".#.", "#.#", "###", "#.#", "#.#"], "B": ["##.", "#.#", "##.", "#.#", "##."],
    "C": [".##", "#..", "#..", "#..", ".##"], "D": ["##.", "#.#", "#.#", "#.#", "##."],
    "E": ["###", "#..", "##.", "#..", "###"], "F": ["###", "#..", "##.", "#..", "#.."],
    "G": [".##", "#..", "#.#", "#.#", ".##"], "H": ["#.#", "#.#", "###", "#.#", "#.#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"], "J": ["..#", "..#", "..#", "#.#", ".#."],
    "K": ["#.#", "#.#", "##.", "#.#", "#.#"], "L": ["#..", "#..", "#..", "#..", "###"],
    "M": ["#.#", "###", "###", "#.#", "#.#"], "N": ["##.", "#.#", "#.#", "#.#", "#.#"],
    "O": [".#.", "#.#", "#.#", "#.#", ".#."], "P": ["##.", "#.#", "##.", "#..", "#.."],
    "Q": [".#.", "#.#", "#.#", "##.", ".##"], "R": ["##.", "#.#", "##.", "#.#", "#.#"],
    "S": [".##", "#..", ".#.", "..#", "##."], "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "U": ["#.#", "#.#", "#.#", "#.#", "###"], "V": ["#.#", "#.#", "#.#", "#.#", ".#."],
    "W": ["#.#", "#.#", "###", "###", "#.#"], "X": ["#.#", "#.#", ".#.", "#.#", "#.#"],
    "Y": ["#.#", "#.#", ".#.", ".#.", ".#."], "Z": ["###", "..#", ".#.", "#..", "###"],
    "-": ["...", "...", "###", "...", "..."], "+": ["...", ".#.", "###", ".#.", "..."],
    ".": ["...", "...", "...", "...", ".#."], " ": ["...", "...", "...", "...", "..."],
}


class ManifestError(Exception):
    pass


def parse_colour(text, where):
    if not isinstance(text, str) or len(text) not in (7, 9) or text[0] != "#":
        raise ManifestError(f"{where}: colour \"{text}\" is not #RRGGBB or #RRGGBBAA")
    try:
        values = [int(text[i:i + 2], 16) for i in range(1, len(text), 2)]
    except ValueError:
        raise ManifestError(f"{where}: colour \"{text}\" is not hexadecimal") from None
    return tuple(values + [255] * (4 - len(values)))


def safe_path(path, where):
    if not isinstance(path, str) or not path or path.startswith("/") or "\\" in path:
        raise ManifestError(f"{where}: path \"{path}\" is refused")
    if any(part in ("", ".", "..") for part in path.split("/")):
        raise ManifestError(f"{where}: path \"{path}\" is refused")
    return path


def coverage(distance):
    """The part of a pixel inside an edge at a signed distance (negative: inside)."""
    return min(1.0, max(0.0, 0.5 - distance))


def circle_distance(width, height):
    cx, cy, r = width / 2.0, height / 2.0, min(width, height) / 2.0
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rounded_rect_distance(width, height, radius):
    cx, cy = width / 2.0, height / 2.0
    hx, hy = cx - radius, cy - radius

    def distance(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return distance


def shaded_pixel(distance, fill, border, edge):
    """An anti-aliased pixel of a shape with an optional border band inside its outline."""
    outer = coverage(distance)
    if outer <= 0.0:
        return (0, 0, 0, 0)
    inner = coverage(distance + edge) if border is not None else outer
    weights = ((fill, inner), (border, outer - inner)) if border is not None else ((fill, outer),)
    # Colours mix by their alpha-weighted share, so edges do not darken.
    alpha = sum(c[3] / 255.0 * w for c, w in weights)
    if alpha <= 0.0:
        return (0, 0, 0, 0)
    rgb = [sum(c[i] * c[3] / 255.0 * w for c, w in weights) / alpha for i in range(3)]
    return tuple(int(round(v)) for v in rgb) + (int(round(alpha * 255)),)


def render_image(entry, where):
    size = entry.get("size")
    if (not isinstance(size, list) or len(size) != 2 or not all(isinstance(v, int) for v in size)
            or not all(1 <= v <= 1024 for v in size)):
        raise ManifestError(f"{where}: size must be [width, height] from 1 to 1024")
    width, height = size
    fill = parse_colour(entry.get("color", "#FFFFFF"), where)
    border = parse_colour(entry["border"], where) if "border" in entry else None
    shape = entry.get("shape", "rect")
    if shape not in ("rect", "circle"):
        raise ManifestError(f"{where}: shape \"{shape}\" is not rect or circle")
    text = str(entry.get("text", ""))
    for ch in text:
        if ch not in GLYPHS:
            raise ManifestError(f"{where}: text character \"{ch}\" has no glyph")

    radius_px = entry.get("radius", 0)
    if not isinstance(radius_px, (int, float)) or radius_px < 0 or radius_px * 2 > min(width, height):
        raise ManifestError(f"{where}: radius must be from 0 to half the smaller side")
    edge = entry.get("edge", max(1, min(width, height) // 16))
    if not isinstance(edge, int) or edge < 1 or edge * 2 > min(width, height):
        raise ManifestError(f"{where}: edge must be a whole number from 1 to half the smaller side")
    if shape == "circle":
        distance = circle_distance(width, height)
    elif radius_px > 0:
        distance = rounded_rect_distance(width, height, radius_px)
    else:
        distance = None

    px = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            if distance is None:
                # Square corners on whole pixels: every pixel is in or out.
                on_edge = x < edge or y < edge or x >= width - edge or y >= height - edge
                px[y][x] = border if (border is not None and on_edge) else fill
                continue
            px[y][x] = shaded_pixel(distance(x + 0.5, y + 0.5), fill, border, edge)

    if text:
        lum = 0.299 * fill[0] + 0.587 * fill[1] + 0.114 * fill[2]
        ink = (0, 0, 0, 255) if lum > 140 else (255, 255, 255, 255)
        cols = 4 * len(text) - 1
        scale = max(1, min((width * 3 // 4) // cols, (height * 3 // 5) // 5))
        left = (width - cols * scale) // 2
        top = (height - 5 * scale) // 2
        for i, ch in enumerate(text):
            for gy, row in enumerate(GLYPHS[ch]):
                for gx, cell in enumerate(row):
                    if cell != "#":
                        continue
                    for sy in range(scale):
                        for sx in range(scale):
                            x = left + (i * 4 + gx) * scale + sx
                            y = top + gy * scale + sy
                            if 0 <= x < width and 0 <= y < height:
                                px[y][x] = ink
    raw = bytearray()
    for row in px:
        raw.append(0)
        for p in row:
            raw.extend(p)
    return width, height, bytes(raw)


def png_bytes(width, height, raw, level=9):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, level))
            + chunk(b"IEND", b""))


def png_pixels(data):
    """The IHDR and the decompressed scanlines of a PNG, or None when it is not one."""
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return None
    pos, ihdr, idat = 8, None, b""
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            ihdr = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    try:
        return ihdr, zlib.decompress(idat)
    except zlib.error:
        return None


def render_sound(entry, where):
    kind = entry.get("kind")
    if kind not in ("tone", "noise"):
        raise ManifestError(f"{where}: kind \"{kind}\" is not tone or noise")
    seconds = entry.get("seconds")
    if not isinstance(seconds, (int, float)) or not 0.05 <= seconds <= 10:
        raise ManifestError(f"{where}: seconds must be from 0.05 to 10")
    loop = bool(entry.get("loop", False))
    volume = float(entry.get("volume", 0.5))
    freq = float(entry.get("freq", 440))
    if kind == "tone" and not 20 <= freq <= SAMPLE_RATE / 2:
        raise ManifestError(f"{where}: freq must be from 20 to {SAMPLE_RATE // 2}")
    count = int(round(seconds * SAMPLE_RATE))
    if kind == "tone" and loop:
        # Whole cycles, so the end meets the start.
        cycles = max(1, round(seconds * freq))
        freq = cycles * SAMPLE_RATE / count
    fade = 0 if loop else max(1, count // 5)
    state = zlib.crc32(entry["path"].encode("utf-8")) or 1
    out = bytearray()
    for i in range(count):
        if kind == "tone":
            v = math.sin(2 * math.pi * freq * i / SAMPLE_RATE)
        else:
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            v = state / 0x3FFFFFFF - 1.0
        if fade and i >= count - fade:
            v *= (count - i) / fade
        out.append(max(0, min(255, int(round(128 + 127 * volume * v)))))
    return bytes(out)


def wav_bytes(samples):
    import io
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(SAMPLE_RATE)
        w.writeframes(samples)
    return buffer.getvalue()


def build(manifest):
    """Path -> bytes of every generated file."""
    files = {}
    if not isinstance(manifest, dict):
        raise ManifestError("manifest: not a JSON object")
    for index, entry in enumerate(manifest.get("images", [])):
        where = f"images[{index}]"
        path = safe_path(entry.get("path"), where)
        if not path.endswith(".png"):
            raise ManifestError(f"{where}: \"{path}\" does not end in .png")
        if path in files:
            raise ManifestError(f"{where}: \"{path}\" is listed twice")
        files[path] = png_bytes(*render_image(entry, f"{where} ({path})"))
    for index, entry in enumerate(manifest.get("sounds", [])):
        where = f"sounds[{index}]"
        path = safe_path(entry.get("path"), where)
        if not path.endswith(".wav"):
            raise ManifestError(f"{where}: \"{path}\" does not end in .wav")
        if path in files:
            raise ManifestError(f"{where}: \"{path}\" is listed twice")
        files[path] = wav_bytes(render_sound(entry, f"{where} ({path})"))
    return files


def write_files(files, root):
    for path, data in files.items():
        target = os.path.join(root, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        tmp = target + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, target)


def same_content(path, fresh, committed):
    if fresh == committed:
        return True
    if path.endswith(".png"):
        # zlib versions may pack the same pixels differently.
        a, b = png_pixels(fresh), png_pixels(committed)
        return a is not None and a == b
    return False


def check(files, root):
    faults = []
    for path in sorted(files):
        target = os.path.join(root, path)
        if not os.path.isfile(target):
            faults.append(f"missing: {path}")
            continue
        with open(target, "rb") as f:
            committed = f.read()
        if not same_content(path, files[path], committed):
            faults.append(f"stale: {path}")
    for folder, _, names in sorted(os.walk(root)):
        for name in sorted(names):
            if name.endswith((".png", ".wav", ".svg")):
                rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                if rel not in files:
                    faults.append(f"not in the manifest: {rel}")
    return faults


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Writes the generated images and sounds of the content.")
    parser.add_argument("--content", default=os.path.normpath(os.path.join(here, "..", "content")))
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args(argv)
    manifest_path = os.path.join(args.content, "manifest.json")
    try:
        with open(manifest_path, encoding="utf-8") as f:
            manifest = json.load(f)
        files = build(manifest)
        # The scenery's drawings and preview scenes are text made by code.
        files.update({path: text.encode("utf-8") for path, text in scenery.build().items()})
        files.update({path: text.encode("utf-8") for path, text in scenery.skeleton_files(args.content).items()})
    except (OSError, ValueError, ManifestError) as e:
        print(f"{manifest_path}: {e}", file=sys.stderr)
        return 2
    if not args.check:
        write_files(files, args.content)
        print(f"wrote {len(files)} files under {args.content}")
        return 0
    with tempfile.TemporaryDirectory() as tmp:
        write_files(files, tmp)
        fresh = {}
        for path in files:
            with open(os.path.join(tmp, path), "rb") as f:
                fresh[path] = f.read()
    faults = check(fresh, args.content)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print("run scripts/content_gen.py to bring the generated content up to date", file=sys.stderr)
        return 1
    print(f"{len(files)} generated files are up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
