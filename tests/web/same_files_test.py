# POST /api/files against poligoni -p with the clock pinned by faketime: the
# same polygons, grid, format, names, fraction and seed give the same files,
# byte for byte; a polygon file the checks refuse gives the same message.
# Run: python3 same_files_test.py POLIGONI_WEB POLIGONI FIXTURES
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from web_server import Server, clock_can_be_pinned, faketime_environment

WEB, POLIGONI, FIXTURES = sys.argv[1], sys.argv[2], sys.argv[3]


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
