# The training interface of poligoni-web from a real client: a training
# followed epoch by epoch to the same net, figures and files as poligoni-learn
# makes from the same options, one training at a time, a stop that keeps the
# net, the options refused with poligoni-learn's and poligoni's own messages,
# the guard's refusals, the clock's seed, and a training that ends with the
# server.
# Run: python3 training_interface_test.py POLIGONI_WEB POLIGONI_LEARN
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from web_server import Server, clock_can_be_pinned, faketime_environment

WEB, LEARN = sys.argv[1], sys.argv[2]
TRIANGLE = [[0.1, 0.1], [0.8, 0.2], [0.4, 0.9]]
POLYGON_FILE = "0.1 0.1\n0.8 0.2\n0.4 0.9\n"
SETS = {"polygons": [TRIANGLE], "grid": [30, 30], "test": True, "fraction": 0.5, "seed": 1}
# A training long enough to be running through every request a test makes.
LONG = dict(SETS, grid=[60, 60], hidden="32,32", epochs=100000)


def learn(arguments, directory=None):
    """Runs poligoni-learn on the triangle in directory (a new one by default)."""
    directory = directory or tempfile.mkdtemp(prefix="poligoni-learn-test-")
    with open(os.path.join(directory, "t.pol"), "w") as f:
        f.write(POLYGON_FILE)
    return subprocess.run([LEARN, "-p", "t.pol", *arguments], cwd=directory, capture_output=True, text=True)


def learn_message(arguments):
    """The first line poligoni-learn prints on standard error, after "poligoni-learn: "."""
    run = learn(["-g", "30x30", *arguments])
    assert run.returncode == 2, run
    return run.stderr.splitlines()[0][len("poligoni-learn: "):]


def follow(server):
    """Polls the training that runs, each time from the last epoch read, until
    it ends; returns the rows read and the last answer."""
    rows = []
    while True:
        status, answer = get_json(server, "/api/training?from=%d" % len(rows))
        assert status == 200, answer
        rows += answer["rows"]
        if not answer["running"] and not answer["rows"]:
            return rows, answer
        time.sleep(0.02)


def get_json(server, path):
    status, headers, body = server.request("GET", path)
    assert headers["content-type"].startswith("application/json"), headers
    return status, json.loads(body)


def png_size(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", data[:8]
    return struct.unpack(">II", data[16:24])


class Training(unittest.TestCase):
    def setUp(self):
        self.server = Server(WEB)

    def tearDown(self):
        self.server.stop()

    def test_before_any_training_there_is_nothing_to_show(self):
        s = self.server
        status, answer = get_json(s, "/api/training")
        self.assertEqual((status, answer["started"], answer["running"], answer["rows"]), (200, False, False, []))
        for path, message in [("/api/training/regions", "nessuna rete da disegnare"),
                              ("/api/training/network?file=fann", "nessuna rete addestrata da scaricare"),
                              ("/api/training/network?file=net", "nessuna rete addestrata da scaricare")]:
            with self.subTest(path):
                self.assertEqual(get_json(s, path), (404, {"message": message}))
        self.assertEqual(s.post("/api/training/stop", {}), (200, {"stopped": False}))

    def test_the_page_trains_the_net_poligoni_learn_trains(self):
        s = self.server
        status, answer = s.post("/api/training", dict(SETS, hidden=[8], algorithm="rprop", epochs=150))
        self.assertEqual(status, 200, answer)
        self.assertEqual((answer["training_patterns"], answer["test_patterns"], answer["outputs"]), (900, 450, 2))
        rows, last = follow(s)
        self.assertEqual([row[0] for row in rows], list(range(1, 151)))
        self.assertEqual((last["end"], last["epochs_done"], last["network_ready"]), ("epoch-limit", 150, True))

        directory = tempfile.mkdtemp(prefix="poligoni-learn-test-")
        run = learn(["-g", "30x30", "--fraction", "0.5", "--seed", "1", "--hidden", "8", "--epochs", "150",
                     "--net", "rete"], directory)
        self.assertEqual(run.returncode, 0, run.stderr)
        for kind in ["fann", "net"]:
            with self.subTest(kind):
                status, headers, body = s.request("GET", "/api/training/network?file=" + kind)
                self.assertEqual(status, 200)
                self.assertEqual(headers["content-disposition"],
                                 "attachment; filename=\"rete.%s\"; filename*=UTF-8''rete.%s" % (kind, kind))
                with open(os.path.join(directory, "rete." + kind), "rb") as f:
                    self.assertEqual(body, f.read())
        # The last epoch's figures are the ones poligoni-learn sums up.
        exact = re.search(r"esatti: train ([0-9.]+) % .*, test ([0-9.]+) %", run.stdout)
        self.assertEqual(("%.2f" % (100 * rows[-1][3]), "%.2f" % (100 * rows[-1][4])), exact.groups())

        for size in [None, 100, 1200]:
            with self.subTest(size=size):
                status, headers, body = s.request("GET", "/api/training/regions" + ("?size=%d" % size if size else ""))
                self.assertEqual((status, headers["content-type"]), (200, "image/png"))
                self.assertEqual(png_size(body), (size or 400, size or 400))
        for size in ["99", "1201", "x"]:
            with self.subTest(size=size):
                status, answer = get_json(s, "/api/training/regions?size=" + size)
                self.assertEqual((status, answer["message"]),
                                 (400, "richiesta non valida: 'size' deve essere un intero da 100 a 1200"))
        self.assertEqual(get_json(s, "/api/training/network?file=pat"),
                         (400, {"message": "richiesta non valida: 'file' deve essere fann o net"}))
        self.assertEqual(get_json(s, "/api/training?from=-1"),
                         (400, {"message": "richiesta non valida: 'from' deve essere un intero da 0"}))

    def test_one_training_at_a_time_and_a_stop_keeps_the_net(self):
        s = self.server
        self.assertEqual(s.post("/api/training", LONG)[0], 200)
        busy = (409, {"message": "un addestramento e' gia' in corso: fermarlo prima di avviarne un altro"})
        self.assertEqual(s.post("/api/training", SETS), busy)
        # Other requests are answered while it trains.
        while get_json(s, "/api/training")[1]["picture"] == 0:
            time.sleep(0.02)
        self.assertEqual(s.post("/api/vertex", {"polygon": [], "vertex": [0.5, 0.5]})[0], 200)
        status, _, picture = s.request("GET", "/api/training/regions?size=200")
        self.assertEqual((status, png_size(picture)), (200, (200, 200)))
        self.assertTrue(get_json(s, "/api/training")[1]["running"])
        self.assertEqual(s.post("/api/training/stop", {}), (200, {"stopped": True}))
        rows, last = follow(s)
        self.assertEqual((last["end"], last["network_ready"]), ("stopped", True))
        self.assertLess(len(rows), 100000)
        self.assertEqual([row[0] for row in rows], list(range(1, len(rows) + 1)))
        self.assertTrue(s.request("GET", "/api/training/network?file=net")[2].startswith(
            b"SNNS network definition file V1.4-3D\n"))
        # Once ended, another may start.
        self.assertEqual(s.post("/api/training", dict(SETS, epochs=5))[0], 200)
        rows, last = follow(s)
        self.assertEqual((len(rows), last["end"]), (5, "epoch-limit"))

    def test_the_rows_come_at_most_5000_a_call(self):
        s = self.server
        self.assertEqual(s.post("/api/training", dict(SETS, hidden="4", epochs=6000))[0], 200)
        while get_json(s, "/api/training")[1]["running"]:
            time.sleep(0.05)
        for start, epochs in [(0, range(1, 5001)), (5000, range(5001, 6001)), (5999, [6000]), (6000, []),
                              (7000, [])]:
            with self.subTest(start=start):
                status, answer = get_json(s, "/api/training?from=%d" % start)
                self.assertEqual((status, answer["epochs_done"]), (200, 6000))
                self.assertEqual([row[0] for row in answer["rows"]], list(epochs))

    def test_a_grid_larger_than_a_training_holds_is_sampled_and_said_so(self):
        s = self.server
        status, answer = s.post("/api/training", dict(SETS, grid=[1415, 1415], test=False, hidden="0", epochs=1))
        self.assertEqual(status, 200, answer)
        run = learn(["-g", "1415x1415", "--hidden", "0", "--epochs", "1"])
        self.assertEqual(run.returncode, 0, run.stderr)
        said = run.stderr.splitlines()[0]
        self.assertEqual(answer["notice"], said)
        self.assertEqual(answer["training_patterns"], int(re.search(r"ne sono tenuti ([0-9]+)", said).group(1)))
        self.assertEqual(follow(s)[1]["notice"], said)

    def test_a_training_ends_with_the_server(self):
        s = self.server
        self.assertEqual(s.post("/api/training", LONG)[0], 200)
        while get_json(s, "/api/training")[1]["picture"] == 0:
            time.sleep(0.02)
        # A picture drawn leaves nothing behind either: under the sanitizers
        # a leak would change the status.
        self.assertEqual(s.request("GET", "/api/training/regions")[0], 200)
        self.assertEqual(s.stop(), 143)

    def test_without_a_seed_the_clock_seeds_the_test_set_and_the_weights(self):
        options = dict(SETS, seed=None, hidden="4", epochs=20)
        if not clock_can_be_pinned():
            self.assertEqual(self.server.post("/api/training", options)[0], 200)
            self.assertEqual(follow(self.server)[1]["end"], "epoch-limit")
            return
        server = Server(WEB, pinned=True)
        try:
            self.assertEqual(server.post("/api/training", options)[0], 200)
            self.assertEqual(follow(server)[1]["end"], "epoch-limit")
            pinned = subprocess.run(["date", "+%s"], env=faketime_environment(), capture_output=True, text=True)
            directory = tempfile.mkdtemp(prefix="poligoni-learn-test-")
            run = learn(["-g", "30x30", "--fraction", "0.5", "--seed", pinned.stdout.strip(), "--hidden", "4",
                         "--epochs", "20", "--net", "rete"], directory)
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(os.path.join(directory, "rete.fann"), "rb") as f:
                self.assertEqual(server.request("GET", "/api/training/network?file=fann")[2], f.read())
        finally:
            server.stop()


class Refusals(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(WEB)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def test_options_out_of_bounds(self):
        invalid_hidden = "richiesta non valida: 'hidden' deve essere una lista di interi o un testo"
        cases = [
            # (what, fields changed, the message, or poligoni-learn's arguments that give it)
            ("five layers", {"hidden": "1,1,1,1,1"}, ["--hidden", "1,1,1,1,1"]),
            ("five layers listed", {"hidden": [1, 1, 1, 1, 1]}, ["--hidden", "1,1,1,1,1"]),
            ("257 units", {"hidden": [16, 257]}, ["--hidden", "16,257"]),
            ("no units", {"hidden": "16,0"}, ["--hidden", "16,0"]),
            ("units not a number", {"hidden": "sedici"}, ["--hidden", "sedici"]),
            ("units a fraction", {"hidden": [1.5]}, invalid_hidden),
            ("units an object", {"hidden": {"a": 1}}, invalid_hidden),
            ("no epochs", {"epochs": 0}, ["--epochs", "0"]),
            ("too many epochs", {"epochs": 100001}, ["--epochs", "100001"]),
            ("epochs not a number", {"epochs": "molte"}, ["--epochs", "molte"]),
            ("epochs a fraction", {"epochs": 2.5}, ["--epochs", "2.5"]),
            ("epochs beyond 64 bits", {"epochs": 18446744073709551615}, ["--epochs", "18446744073709551615"]),
            ("epochs a list", {"epochs": [3]}, "richiesta non valida: 'epochs' deve essere un numero o un testo"),
            ("unknown algorithm", {"algorithm": "newton"}, ["--algorithm", "newton"]),
            ("target error 1", {"target_error": 1}, ["--target-error", "1"]),
            ("no polygon", {"polygons": []},
             "il train set ha una sola uscita: servono le uscite dei poligoni e quella di nessun poligono"),
        ]
        for what, fields, expected in cases:
            with self.subTest(what):
                message = learn_message(expected) if isinstance(expected, list) else expected
                self.assertEqual(self.server.post("/api/training", dict(SETS, **fields)), (400, {"message": message}))

    def test_sets_refused_as_poligoni_and_its_preview_refuse_them(self):
        concave = [[[0.1, 0.1], [0.9, 0.1], [0.5, 0.2], [0.5, 0.9]]]
        preview = self.server.post("/api/preview", dict(SETS, polygons=concave))
        self.assertEqual(preview[0], 400)
        cases = [
            ("grid of one column", {"grid": [1, 30]}, "-g '1x30': i punti lungo l'asse X devono essere da 2 a "),
            ("fraction above one", {"fraction": 3}, "--fraction '3': la frazione deve essere nell'intervallo (0,1]"),
            ("concave polygon", {"polygons": concave}, preview[1]["message"]),
        ]
        for what, fields, start in cases:
            with self.subTest(what):
                status, answer = self.server.post("/api/training", dict(SETS, **fields))
                self.assertEqual(status, 400)
                self.assertTrue(answer["message"].startswith(start), answer)
        # Nothing refused was started.
        self.assertFalse(get_json(self.server, "/api/training")[1]["started"])

    def test_the_guard_holds_for_every_training_call(self):
        s = self.server
        p = s.port
        calls = [("POST", "/api/training", SETS), ("POST", "/api/training/stop", {}), ("GET", "/api/training", None),
                 ("GET", "/api/training/regions", None), ("GET", "/api/training/network?file=net", None)]
        refusals = [("no token", {"token": False}, "token mancante o errato"),
                    ("wrong token", {"token": "0" * 64}, "token mancante o errato"),
                    ("foreign Host", {"host": "evil.example:%d" % p}, "Host non ammesso: evil.example:%d" % p)]
        for method, path, body in calls:
            for what, options, message in refusals:
                with self.subTest(path=path, refusal=what):
                    status, _, answer = s.request(method, path, body, **options)
                    self.assertEqual((status, json.loads(answer)), (403, {"message": message}))
            if method == "POST":
                with self.subTest(path=path, refusal="foreign Origin"):
                    status, _, answer = s.request(method, path, body, headers={"Origin": "http://evil.example"})
                    self.assertEqual((status, json.loads(answer)),
                                     (403, {"message": "Origin non ammessa: http://evil.example"}))
                with self.subTest(path=path, refusal="text/plain"):
                    self.assertEqual(s.request(method, path, body, content_type="text/plain")[0], 415)
        self.assertFalse(get_json(s, "/api/training")[1]["started"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
