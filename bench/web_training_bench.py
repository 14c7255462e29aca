# The page's training as a client sees it, on three overlapping polygons, a
# 60 x 60 grid and a test set of 1,800 points: the time of a default training
# through the server and its test set's exact-match, then, during a long
# training, how many regions pictures a second a client gets when it asks
# for the next as soon as one has come (the page asks so), at the page's
# 400 pixels and at 200, and the time of a poll of the state.
#
#   python3 web_training_bench.py PATH-OF-poligoni-web
import http.client
import json
import subprocess
import sys
import tempfile
import time

BINARY = sys.argv[1]
POLYGONS = [[[0.1, 0.1], [0.8, 0.2], [0.4, 0.9]],
            [[0.3, 0.3], [0.9, 0.35], [0.85, 0.85], [0.35, 0.8]],
            [[0.8, 0.5], [0.65, 0.759808], [0.35, 0.759808], [0.2, 0.5], [0.35, 0.240192], [0.65, 0.240192]]]
SETS = {"polygons": POLYGONS, "grid": [60, 60], "test": True, "fraction": 0.5, "seed": 1}


class Server:
    def __init__(self):
        self.directory = tempfile.TemporaryDirectory()
        self.process = subprocess.Popen([BINARY, "--port", "0", "--dir", self.directory.name], stdout=subprocess.PIPE)
        address = self.process.stdout.readline().decode().strip()
        self.port = int(address.split(":")[2].split("/")[0])
        self.token = address.split("token=")[1]
        self.connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=120)

    def ask(self, method, path, body=None):
        headers = {"Host": "127.0.0.1:%d" % self.port, "X-Poligoni-Token": self.token}
        if body is not None:
            headers["Content-Type"] = "application/json"
        self.connection.request(method, path, json.dumps(body) if body is not None else None, headers)
        response = self.connection.getresponse()
        answer = response.read()
        return response.status, json.loads(answer) if response.getheader("Content-Type") == "application/json" else answer

    def stop(self):
        self.connection.close()
        self.process.terminate()
        self.process.wait()
        self.process.stdout.close()
        self.directory.cleanup()


def wait_for_end(server):
    rows = []
    while True:
        status, answer = server.ask("GET", "/api/training?from=%d" % len(rows))
        rows += answer["rows"]
        if not answer["running"] and not answer["rows"]:
            return rows
        time.sleep(0.05)


def main():
    server = Server()
    try:
        began = time.monotonic()
        server.ask("POST", "/api/training", SETS)
        rows = wait_for_end(server)
        print("default training (2-16-16-4, RPROP, %d epochs) through the server: %.2f s, test set %.1f %% exactly right"
              % (len(rows), time.monotonic() - began, 100 * rows[-1][4]))

        server.ask("POST", "/api/training", dict(SETS, epochs=100000))
        while server.ask("GET", "/api/training")[1]["picture"] == 0:
            time.sleep(0.01)
        for side in [400, 200]:
            count = 0
            began = time.monotonic()
            while time.monotonic() - began < 3:
                status, _ = server.ask("GET", "/api/training/regions?size=%d" % side)
                assert status == 200
                count += 1
            seconds = time.monotonic() - began
            print("regions pictures of %d px while it trains: %.1f a second (%.1f ms each)"
                  % (side, count / seconds, 1000 * seconds / count))
        count = 0
        began = time.monotonic()
        while time.monotonic() - began < 1:
            server.ask("GET", "/api/training?from=100000")
            count += 1
        print("poll of the state while it trains: %.2f ms" % (1000 * (time.monotonic() - began) / count))
        server.ask("POST", "/api/training/stop", {})
        wait_for_end(server)
    finally:
        server.stop()


if __name__ == "__main__":
    main()
