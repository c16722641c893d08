"""Tests of content_gen.py: what it writes and what its check reports."""

import io
import json
import os
import re
import struct
import tempfile
import unittest
import wave

import content_gen
import scenery
import svg_art


def manifest(**extra):
    m = {"images": [{"path": "Icon/a.png", "size": [8, 4], "color": "#FF0000", "text": "1"}],
         "sounds": [{"path": "Audios/t.wav", "kind": "tone", "freq": 440, "seconds": 0.1},
                    {"path": "Audios/l.wav", "kind": "tone", "freq": 300, "seconds": 0.5, "loop": True}]}
    m.update(extra)
    return m


class Build(unittest.TestCase):
    def test_images_are_rgba_pngs_of_the_listed_size(self):
        data = content_gen.build(manifest())["Icon/a.png"]
        ihdr, raw = content_gen.png_pixels(data)
        width, height, depth, colour = struct.unpack(">IIBB", ihdr[:10])
        self.assertEqual((width, height, depth, colour), (8, 4, 8, 6))
        self.assertEqual(len(raw), height * (1 + 4 * width))
        # The corner keeps the fill colour, the text is drawn in the middle.
        self.assertEqual(raw[1:5], bytes([255, 0, 0, 255]))

    def test_round_shapes_have_soft_edges_and_square_ones_do_not(self):
        def pixels(entry):
            data = content_gen.build({"images": [dict(path="a.png", **entry)]})["a.png"]
            ihdr, raw = content_gen.png_pixels(data)
            width = struct.unpack(">I", ihdr[:4])[0]
            row = 1 + 4 * width
            return lambda x, y: tuple(raw[y * row + 1 + 4 * x: y * row + 5 + 4 * x])

        rounded = pixels({"size": [40, 20], "color": "#204060", "border": "#FFFFFF", "radius": 8, "edge": 2})
        self.assertEqual(rounded(0, 0)[3], 0)                    # outside the corner's arc
        self.assertEqual(rounded(20, 10), (0x20, 0x40, 0x60, 255))  # the fill
        self.assertEqual(rounded(20, 0), (255, 255, 255, 255))   # the border band along a side
        self.assertEqual(rounded(20, 19), (255, 255, 255, 255))
        alphas = {rounded(x, y)[3] for x in range(8) for y in range(8)}
        self.assertTrue(any(0 < a < 255 for a in alphas), "the arc's pixels are partly covered")
        # A partly covered pixel keeps the colour it is covered with.
        edge = next(rounded(x, y) for x in range(8) for y in range(8) if 0 < rounded(x, y)[3] < 255)
        self.assertEqual(edge[:3], (255, 255, 255))

        circle = pixels({"size": [16, 16], "color": "#FF0000", "shape": "circle"})
        self.assertEqual(circle(0, 0)[3], 0)
        self.assertEqual(circle(8, 8), (255, 0, 0, 255))
        self.assertTrue(0 < circle(8, 0)[3] < 255 or 0 < circle(1, 4)[3] < 255)

        square = pixels({"size": [6, 6], "color": "#00FF00", "border": "#000000", "edge": 1})
        self.assertEqual({square(x, y)[3] for x in range(6) for y in range(6)}, {255})
        self.assertEqual(square(0, 3), (0, 0, 0, 255))
        self.assertEqual(square(3, 3), (0, 255, 0, 255))

    def test_sounds_are_pcm_wavs_of_the_listed_length(self):
        files = content_gen.build(manifest())
        with wave.open(io.BytesIO(files["Audios/t.wav"])) as w:
            self.assertEqual((w.getnchannels(), w.getsampwidth(), w.getframerate()), (1, 1, 8000))
            self.assertEqual(w.getnframes(), 800)
            samples = w.readframes(800)
        # A one-shot clip fades to silence.
        self.assertLessEqual(abs(samples[-1] - 128), 1)

    def test_a_loop_ends_where_it_starts(self):
        with wave.open(io.BytesIO(content_gen.build(manifest())["Audios/l.wav"])) as w:
            samples = w.readframes(w.getnframes())
        # Whole cycles: it starts at zero and its last sample sits one step
        # before the next zero crossing, so the repeat joins without a jump.
        self.assertEqual(samples[0], 128)
        self.assertLessEqual(abs(samples[-1] - 128), abs(samples[1] - 128) + 1)
        # No fade: the last tenth still swings at full volume (0.5).
        tail = samples[-len(samples) // 10:]
        self.assertGreaterEqual(max(abs(v - 128) for v in tail), 60)

    def test_output_is_the_same_on_every_run(self):
        m = manifest(sounds=[{"path": "Audios/n.wav", "kind": "noise", "seconds": 0.2}])
        self.assertEqual(content_gen.build(m), content_gen.build(m))

    def test_bad_entries_are_refused_with_their_place(self):
        cases = [
            ({"images": [{"path": "../x.png", "size": [1, 1]}]}, "images[0]: path \"../x.png\" is refused"),
            ({"images": [{"path": "x.png", "size": [0, 1]}]}, "images[0] (x.png): size must be [width, height]"),
            ({"images": [{"path": "x.png", "size": [1, 1], "color": "red"}]}, "is not #RRGGBB"),
            ({"images": [{"path": "x.png", "size": [4, 4], "text": "?"}]}, "has no glyph"),
            ({"images": [{"path": "x.jpg", "size": [1, 1]}]}, "does not end in .png"),
            ({"images": [{"path": "x.png", "size": [8, 4], "radius": 3}]}, "radius must be"),
            ({"images": [{"path": "x.png", "size": [8, 4], "edge": 0}]}, "edge must be"),
            ({"sounds": [{"path": "a.wav", "kind": "hum", "seconds": 1}]}, "kind \"hum\""),
            ({"sounds": [{"path": "a.wav", "kind": "tone", "seconds": 60}]}, "seconds must be"),
            ({"sounds": [{"path": "a.wav", "kind": "noise", "seconds": 1}] * 2}, "is listed twice"),
        ]
        for m, text in cases:
            with self.subTest(text=text):
                with self.assertRaises(content_gen.ManifestError) as e:
                    content_gen.build(m)
                self.assertIn(text, str(e.exception))


class Check(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.files = content_gen.build(manifest())
        content_gen.write_files(self.files, self.root)

    def tearDown(self):
        self.tmp.cleanup()

    def test_fresh_files_pass(self):
        self.assertEqual(content_gen.check(self.files, self.root), [])

    def test_changed_missing_and_stray_files_are_reported(self):
        with open(os.path.join(self.root, "Audios/t.wav"), "r+b") as f:
            f.seek(60)
            f.write(b"\x00")
        os.remove(os.path.join(self.root, "Audios/l.wav"))
        with open(os.path.join(self.root, "Icon/stray.png"), "wb") as f:
            f.write(b"x")
        with open(os.path.join(self.root, "Icon/stray.svg"), "w") as f:
            f.write("<svg/>")
        self.assertEqual(content_gen.check(self.files, self.root),
                         ["missing: Audios/l.wav", "stale: Audios/t.wav", "not in the manifest: Icon/stray.png",
                          "not in the manifest: Icon/stray.svg"])

    def test_same_pixels_packed_differently_still_match(self):
        ihdr, raw = content_gen.png_pixels(self.files["Icon/a.png"])
        repacked = content_gen.png_bytes(8, 4, raw, level=1)
        self.assertNotEqual(repacked, self.files["Icon/a.png"])
        with open(os.path.join(self.root, "Icon/a.png"), "wb") as f:
            f.write(repacked)
        self.assertEqual(content_gen.check(self.files, self.root), [])

    def test_changed_pixels_are_stale(self):
        ihdr, raw = content_gen.png_pixels(self.files["Icon/a.png"])
        changed = bytearray(raw)
        changed[1] = 0
        with open(os.path.join(self.root, "Icon/a.png"), "wb") as f:
            f.write(content_gen.png_bytes(8, 4, bytes(changed)))
        self.assertEqual(content_gen.check(self.files, self.root), ["stale: Icon/a.png"])


class CommandLine(unittest.TestCase):
    def test_check_fails_on_a_stale_folder_and_passes_after_writing(self):
        with tempfile.TemporaryDirectory() as root:
            with open(os.path.join(root, "manifest.json"), "w") as f:
                json.dump(manifest(), f)
            self.assertEqual(content_gen.main(["--content", root, "--check"]), 1)
            self.assertEqual(content_gen.main(["--content", root]), 0)
            self.assertEqual(content_gen.main(["--content", root, "--check"]), 0)

    def test_broken_manifest_exits_2(self):
        with tempfile.TemporaryDirectory() as root:
            with open(os.path.join(root, "manifest.json"), "w") as f:
                f.write("{")
            self.assertEqual(content_gen.main(["--content", root]), 2)


class Scenery(unittest.TestCase):
    """The drawings made by scenery.py: one palette, sizes the engine takes, previews that resolve."""

    @classmethod
    def setUpClass(cls):
        cls.files = scenery.build()

    def test_colours_come_from_the_palette_only(self):
        self.assertEqual(svg_art.rect(0, 0, 1, 1, "sea"), '<rect x="0" y="0" width="1" height="1" fill="#2C6E9B"/>')
        # A mix moves from one palette colour toward another.
        self.assertEqual(svg_art.mix("ink", "white", 0), "#1E2233")
        self.assertEqual(svg_art.mix("ink", "white", 1), svg_art.P["white"])
        self.assertEqual(svg_art.mix("black", "white", 0.5), "#929192")
        for bad in ("#123456", "teal-ish", "red "):
            with self.assertRaises(ValueError, msg=bad):
                svg_art.circle(0, 0, 1, bad)
            with self.assertRaises(ValueError, msg=bad):
                svg_art.line(0, 0, 1, 1, stroke=bad)

    def test_every_drawing_has_a_size_the_engine_takes(self):
        drawings = {p: t for p, t in self.files.items() if p.endswith(".svg")}
        self.assertGreater(len(drawings), 100)
        for p, text in drawings.items():
            m = re.match(r'<svg xmlns="http://www.w3.org/2000/svg" width="(\d+)" height="(\d+)" viewBox="0 0 (\d+) (\d+)">',
                         text)
            self.assertIsNotNone(m, p)
            w, h, vw, vh = map(int, m.groups())
            self.assertTrue(1 <= w <= 4096 and 1 <= h <= 4096, p)
            if p.endswith("/Sky.svg"):
                self.assertEqual((w * scenery.SKY_SCALE, h * scenery.SKY_SCALE), (vw, vh), p)
            else:
                self.assertEqual((w, h), (vw, vh), p)
            self.assertTrue(text.rstrip().endswith("</svg>"), p)
        for level in scenery.LEVELS:
            for layer in ("Far", "Near"):
                self.assertIn('width="1920" height="1080"', drawings[f"Images/Scenery/{level}/{layer}.svg"])
            self.assertIn('width="960" height="540" viewBox="0 0 1920 1080"', drawings[f"Images/Scenery/{level}/Sky.svg"])

    def test_previews_name_only_drawings_and_skeletons_that_exist(self):
        here = os.path.dirname(os.path.abspath(__file__))
        content = os.path.join(here, "..", "content")
        frames = scenery.skeleton_animations()
        for level in scenery.LEVELS:
            if level in scenery.BUILT:
                self.assertNotIn(f"Scenes/Scenery_{level}.scene.json", self.files, level)
                continue
            scene = json.loads(self.files[f"Scenes/Scenery_{level}.scene.json"])
            for obj in scene["objects"]:
                for comp in obj.get("components", []):
                    fields = comp.get("fields", {})
                    if "sprite" in fields:
                        self.assertIn(fields["sprite"]["asset"] + ".svg", self.files, (level, obj["name"]))
                    if "skeletonDataAsset" in fields:
                        skel = fields["skeletonDataAsset"]["asset"]
                        self.assertTrue(os.path.isfile(os.path.join(content, skel + ".skel.json")), skel)
                        self.assertIn(fields["animationName"], frames[skel.split("/")[1]], (level, obj["name"]))
        for name, anims in frames.items():
            for anim, table in anims.items():
                self.assertGreater(table["fps"], 0)
                self.assertGreaterEqual(len(table["images"]), 1, (name, anim))
                for image in table["images"]:
                    self.assertIn(image + ".svg", self.files, (name, anim))

    def test_skeleton_frames_are_written_into_the_skeleton_files(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "Skeletons"))
            with open(os.path.join(root, "Skeletons", "Lamp.skel.json"), "w") as f:
                json.dump({"bones": [{"name": "root"}], "animations": [
                    {"name": "off", "duration": 1.0, "frames": {"fps": 9, "images": ["Images/Old"]}},
                    {"name": "unknown", "duration": 2.0}]}, f, indent=1)
            out = scenery.skeleton_files(root)
        self.assertEqual(list(out), ["Skeletons/Lamp.skel.json"], "skeletons without a file are skipped")
        data = json.loads(out["Skeletons/Lamp.skel.json"])
        self.assertEqual(data["bones"], [{"name": "root"}])
        self.assertEqual(data["animations"][0]["frames"], scenery.skeleton_animations()["Lamp"]["off"])
        self.assertEqual(data["animations"][1], {"name": "unknown", "duration": 2.0})


if __name__ == "__main__":
    unittest.main()
