# poligoni-web with a library preloaded whose lock another thread of the
# server holds for ever: the write's process, started afresh, loads its own
# copy of the library and writes the file; a copy of the server would wait.
# Run: python3 held_lock_test.py POLIGONI_WEB HELD_LOCK_LIBRARY
import os
import sys
import unittest

from web_server import Server

WEB, LIBRARY = sys.argv[1], sys.argv[2]


class HeldLock(unittest.TestCase):
    def test_write_is_not_held_up_by_a_lock_of_the_server(self):
        server = Server(WEB, preload=LIBRARY)
        try:
            body = {"polygons": [[[0.05, 0.1], [0.45, 0.1], [0.25, 0.5]]], "grid": [20, 10], "format": "snns",
                    "train": "tr", "test": "te", "fraction": 0.5, "seed": 7}
            status, answer = server.post("/api/files", body, timeout=20)
            self.assertEqual(status, 200, answer)
            self.assertEqual([f["name"] for f in answer["files"]], ["tr.pat", "te.pat"])
            self.assertEqual(sorted(os.listdir(server.directory)), ["te.pat", "tr.pat"])
        finally:
            server.stop()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
