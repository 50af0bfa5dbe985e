"""Tests of the sheet checker on tiny hand-made atlases.
Run: /usr/bin/python3 -m unittest art/test_check_sheets.py"""
import os
import sys
import tempfile
import unittest

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_sheets  # noqa: E402


def write_sheet(root, name, entries):
    os.makedirs(os.path.join(root, "spritesheets"), exist_ok=True)
    base = os.path.join(root, "spritesheets", name)
    img = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
    img.paste((255, 0, 0, 255), (8, 0, 16, 8))   # only the second 8x8 cell is opaque
    img.save(base + ".png")
    with open(base + ".xml", "w") as fh:
        fh.write("<TextureAtlas imagePath='x'>")
        for i, n in enumerate(entries):
            fh.write('<SubTexture name="%s" x="%d" y="0" width="8" height="8"/>' % (n, 8 * i))
        fh.write("</TextureAtlas>")


class FrameNumberTest(unittest.TestCase):
    def test_frame_names(self):
        cases = [
            ("Switch wait", "Switch wait_0003", 3),
            ("GlubEyes_", "GlubEyes_0012", 12),
            ("Mouth H_0", "Mouth H_0007", 7),
            ("Mouth H_0", "Mouth H_1_0000", None),   # never starts with the prefix anyway
            ("Switch wait", "Switch wait extra", None),
            ("x_", "x_12", None),                    # not zero-padded to four digits
        ]
        for prefix, name, want in cases:
            with self.subTest(name=name):
                self.assertEqual(check_sheets.frame_number(prefix, name), want)


class SheetCheckTest(unittest.TestCase):
    def run_check(self, entries, req):
        with tempfile.TemporaryDirectory() as root:
            write_sheet(root, "S", entries)
            old = check_sheets.ASSETS
            check_sheets.ASSETS = root
            try:
                problems = []
                check_sheets.check_sheet("S", req, problems)
                return problems
            finally:
                check_sheets.ASSETS = old

    def test_good_sheet_passes(self):
        self.assertEqual(self.run_check(["a_0000", "a_0001", "b"], {"animations": ["a_"], "images": ["b"]}), [])

    def test_faults_are_reported(self):
        cases = [
            (["a_0000", "a_0002"], {"animations": ["a_"]}, "without gaps"),
            (["walk_0000", "walkFast_0000"], {"animations": ["walk"]}, "not one of its frames"),
            (["a_0000"], {"animations": ["b_"]}, "no frames"),
            (["a_0000"], {"images": ["b"]}, "missing"),
            (["a_0000", "a_0001"], {"animations": ["a_"], "frame_counts": {"a_": 3}}, "3 wanted"),
            (["d_0000", "d_0001"], {"animations": ["d_"], "blank_first_frame": ["d_"]}, None),
            (["x", "d_0000"], {"animations": ["d_"], "blank_first_frame": ["d_"]}, "fully transparent"),
        ]
        for entries, req, want in cases:
            with self.subTest(entries=entries, req=req):
                problems = self.run_check(entries, req)
                if want is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertTrue(any(want in p for p in problems), problems)


if __name__ == "__main__":
    unittest.main()
