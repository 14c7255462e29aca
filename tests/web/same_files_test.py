# POST /api/files against poligoni -p with the clock pinned by faketime: the
# same polygons, grid, format, names, fraction and seed give the same files,
# byte for byte; a polygon file the checks refuse gives the same message. And
# POST /api/preview against poligoni-plot drawing the files poligoni -p wrote:
# the same pixels under the title.
# Run: python3 same_files_test.py POLIGONI_WEB POLIGONI FIXTURES POLIGONI_PLOT
import filecmp
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

from web_server import Server, clock_can_be_pinned, faketime_environment

WEB, POLIGONI, FIXTURES, PLOT = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]


def png_rows(data):
    """The rows of an 8-bit, non-interlaced RGB or RGBA PNG, as bytes each."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, packed, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            packed += body
    raw, stride, rows, previous = zlib.decompress(packed), width * channels, [], bytearray(width * channels)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(row))
        previous = row
    return rows


def polygons_of(path):
    """The polygons of a polygon file as lists of [x, y] numbers."""
    polygons, current = [], []
    with open(path) as f:
        lines = f.read().splitlines()
    for line in lines:
        words = line.split()
        if words == ["p"]:
            polygons.append(current)
            current = []
        elif words:
            current.append([float(words[0]), float(words[1])])
    return polygons + [current] if current else polygons


def pinned_cli(arguments, directory):
    return subprocess.run([POLIGONI, *arguments], cwd=directory,
                          capture_output=True, text=True, env=faketime_environment(), timeout=300)


CASES = [
    # (fixture, grid, format, train, test, fraction, seed)
    ("two_polygons.pol", [201, 100], "snns", "tr", "te", 0.5, 42),
    ("two_polygons.pol", [201, 100], "matlab", "tr", "te", 0.5, 42),
    ("two_polygons.pol", [201, 100], "both", "tr", "te", 0.5, 42),
    ("three_polygons.pol", [31, 31], "both", "tr", None, None, None),
    ("three_polygons.pol", [7, 300], "matlab", None, "te", 0.01, 4294967295),
    ("square.pol", [2, 2], "snns", None, "te", 1, 0),
    ("square.pol", [450, 450], "both", "large", "large-test", 0.75, 5),
    # The formats of today's tools, alone and in a list.
    ("three_polygons.pol", [31, 31], "csv,npy,svmlight", "tr", "te", 0.5, 7),
    ("two_polygons.pol", [201, 100], "snns,npy", "tr", "te", 0.25, 3),
]


def circle_file(path, vertices):
    """A polygon file holding one convex polygon of vertices on a circle."""
    with open(path, "w") as f:
        for k in range(vertices):
            angle = 2 * math.pi * k / vertices
            f.write("%.9f %.9f\n" % (0.5 + 0.4 * math.cos(angle), 0.5 + 0.4 * math.sin(angle)))


class SamePictures(unittest.TestCase):
    def test_preview_as_poligoni_plot_draws_the_files(self):
        # The title names the sets (the files, for poligoni-plot): every other
        # row is the same, point for point, however the points were labelled.
        # The files are NumPy's, which keep the points' doubles exactly, and
        # each preview is its server's first: cairo draws text at one size a
        # shade differently once it has drawn text at another.
        cases = [
            # (polygon file, grid, fraction of a test set or None, seed, size)
            ("three_polygons.pol", [31, 31], 0.5, 7, 400),
            ("two_polygons.pol", [201, 100], None, 1, 600),
            ("circle of 2000 vertices", [150, 120], 0.3, 11, 500),
        ]
        for fixture, grid, fraction, seed, size in cases:
            with self.subTest(fixture=fixture, grid=grid, fraction=fraction):
                directory = tempfile.mkdtemp()
                polygon_file = os.path.join(directory, "p.pol")
                if fixture.endswith(".pol"):
                    shutil.copy(os.path.join(FIXTURES, fixture), polygon_file)
                else:
                    circle_file(polygon_file, 2000)
                arguments = ["-p", "p.pol", "-g", "%dx%d" % tuple(grid), "-f", "npy", "--train", "tr",
                             "--seed", str(seed)]
                files = ["tr.npy"]
                if fraction is not None:
                    arguments += ["--test", "te", "--fraction", str(fraction)]
                    files.append("te.npy")
                subprocess.run([POLIGONI, *arguments], cwd=directory, check=True, capture_output=True)
                subprocess.run([PLOT, "-o", "plot.png", "-p", "p.pol", "--size", str(size), *files],
                               cwd=directory, check=True, capture_output=True)
                with open(os.path.join(directory, "plot.png"), "rb") as f:
                    plotted = png_rows(f.read())
                server = Server(WEB)
                try:
                    status, preview = server.post("/api/preview", {
                        "polygons": polygons_of(polygon_file), "grid": grid, "test": fraction is not None,
                        "fraction": fraction, "seed": seed, "size": size})
                finally:
                    server.stop()
                self.assertEqual(status, 200, preview)
                previewed = png_rows(preview)
                self.assertEqual(len(previewed), len(plotted))
                differing = [y for y in range(len(plotted)) if previewed[y] != plotted[y]]
                self.assertTrue(all(y < size // 10 for y in differing), differing)
                shutil.rmtree(directory)


@unittest.skipUnless(clock_can_be_pinned(), "libfaketime is missing")
class SameFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(WEB, pinned=True)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def clear(self):
        for name in os.listdir(self.server.directory):
            os.remove(os.path.join(self.server.directory, name))

    def test_files_equal_the_command_line(self):
        for fixture, grid, kind, train, test, fraction, seed in CASES:
            with self.subTest(fixture=fixture, grid=grid, format=kind, train=train, test=test):
                self.clear()
                body = {"polygons": polygons_of(os.path.join(FIXTURES, fixture)), "grid": grid, "format": kind,
                        "train": train, "test": test, "fraction": fraction, "seed": seed}
                status, answer = self.server.post("/api/files", body)
                self.assertEqual(status, 200, answer)

                directory = tempfile.mkdtemp()
                shutil.copy(os.path.join(FIXTURES, fixture), os.path.join(directory, "P.pol"))
                arguments = ["-p", "P.pol", "-g", "%dx%d" % tuple(grid), "-f", kind]
                if train:
                    arguments += ["--train", train]
                if test:
                    arguments += ["--test", test, "--fraction", str(fraction)]
                if seed is not None:
                    arguments += ["--seed", str(seed)]
                run = pinned_cli(arguments, directory)
                self.assertEqual((run.returncode, run.stderr), (0, ""))
                written = sorted(name for name in os.listdir(directory) if name != "P.pol")
                self.assertEqual(sorted(os.listdir(self.server.directory)), written)
                self.assertEqual(sorted(f["name"] for f in answer["files"]), written)
                for f in answer["files"]:
                    path = os.path.join(directory, f["name"])
                    self.assertEqual(f["bytes"], os.path.getsize(path))
                    self.assertTrue(filecmp.cmp(path, os.path.join(self.server.directory, f["name"]), shallow=False),
                                    f["name"])
                    if f["name"].endswith((".pat", ".m")):  # the formats that hold their date, the pinned one
                        with open(path, "rb") as content:
                            self.assertIn(b"2001", content.read(400))
                shutil.rmtree(directory)

    def test_saved_polygon_file_reads_back_to_the_same_polygons(self):
        polygons = polygons_of(os.path.join(FIXTURES, "three_polygons.pol")) + [
            [[0.1, 1e-7], [0.3, 0.00002], [1 / 3, 0.2]]]
        status, answer = self.server.post("/api/polygons", {"polygons": polygons})
        self.assertEqual(status, 200, answer)
        directory = tempfile.mkdtemp()
        with open(os.path.join(directory, "saved.pol"), "w") as f:
            f.write(answer["text"])
        self.assertEqual(polygons_of(os.path.join(directory, "saved.pol")), polygons)
        run = subprocess.run([POLIGONI, "-p", "saved.pol", "-g", "2x2", "--train", "t", "-v"], cwd=directory,
                             capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertTrue(run.stdout.startswith(answer["listing"]), run.stdout)
        status, loaded = self.server.post("/api/load", {"name": "saved.pol", "text": answer["text"]})
        self.assertEqual([p["vertices"] for p in loaded["polygons"]], polygons)
        shutil.rmtree(directory)

    def test_refused_polygons_give_the_command_line_message(self):
        cases = [
            [[[0, 0], [1, 0], [0, 1], [1, 1]]],
            [[[0, 0], [0.5, 0], [1, 0]]],
            [[[0.1, 0.1], [0.2, 0.1]]],
            [[[0.1, 0.1], [0.2, 0.1], [0.1, 0.1]]],
            [[[0.1, 0.1], [2, 0.1], [0.5, 0.5]]],
        ]
        for polygons in cases:
            with self.subTest(polygons=polygons):
                self.clear()
                status, answer = self.server.post("/api/files", {"polygons": polygons, "grid": [5, 5],
                                                                 "train": "tr"})
                directory = tempfile.mkdtemp()
                with open(os.path.join(directory, "P.pol"), "w") as f:
                    f.write("p\n".join("".join("%r %r\n" % (x, y) for x, y in p) for p in polygons))
                run = pinned_cli(["-p", "P.pol", "-g", "5x5", "--train", "tr"], directory)
                self.assertNotEqual(run.returncode, 0)
                self.assertEqual((status, answer["message"], answer["exit_status"]),
                                 (400, run.stderr.strip(), run.returncode))
                self.assertEqual(os.listdir(self.server.directory), [])
                shutil.rmtree(directory)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
