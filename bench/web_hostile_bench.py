# poligoni-web under a hostile local client: for each attack, the server's
# answer, the time it took and the server's peak memory (VmHWM) before and
# after, each attack on a fresh server.
#
#   python3 web_hostile_bench.py PATH-OF-poligoni-web
import gzip
import socket
import subprocess
import sys
import tempfile
import threading
import time

BINARY = sys.argv[1]
VERTEX = b'{"polygon": [], "vertex": [0.5, 0.5]}'


class Server:
    def __init__(self):
        self.directory = tempfile.TemporaryDirectory()
        self.process = subprocess.Popen([BINARY, "--port", "0", "--dir", self.directory.name], stdout=subprocess.PIPE)
        address = self.process.stdout.readline().decode().strip()
        self.port = int(address.split(":")[2].split("/")[0])
        self.head = "Host: 127.0.0.1:%d\r\nX-Poligoni-Token: %s\r\nContent-Type: application/json\r\n" % (
            self.port, address.split("token=")[1])

    def peak(self):
        with open("/proc/%d/status" % self.process.pid) as status:
            return next(line.split()[1] for line in status if line.startswith("VmHWM")) + " kB"

    def stop(self):
        self.process.kill()
        self.process.wait()
        self.process.stdout.close()
        self.directory.cleanup()


def exchange(port, head, pieces=(), timeout=60):
    """Sends head and pieces as far as the server takes them; returns the status line of its answer."""
    connection = socket.create_connection(("127.0.0.1", port), timeout=timeout)
    with connection:
        try:
            connection.sendall(head)
            for piece in pieces:
                connection.sendall(piece)
        except OSError:
            pass
        answer = b""
        try:
            while b"\r\n" not in answer:
                piece = connection.recv(65536)
                if not piece:
                    break
                answer += piece
        except OSError:
            pass
    return answer.split(b"\r\n")[0].decode() or "(no answer)"


def chunked(server):
    head = "POST /api/vertex HTTP/1.1\r\n" + server.head + "Transfer-Encoding: chunked\r\n\r\n"
    return exchange(server.port, head.encode(), (b"10000\r\n" + b" " * 65536 + b"\r\n" for _ in range(1024)))


BOMB = gzip.compress(b" " * (300 * 1024 * 1024), 9)


def compressed(server):
    return exchange(server.port, ("POST /api/vertex HTTP/1.1\r\n" + server.head +
                                  "Content-Encoding: gzip\r\nContent-Length: %d\r\n\r\n" % len(BOMB)).encode(), [BOMB])


def header_lines(server):
    return exchange(server.port, b"GET /api/progress HTTP/1.1\r\n", (b"X-Line: 1\r\n" * 100000 for _ in range(20)))


def huge_length(server):
    head = "POST /api/vertex HTTP/1.1\r\n" + server.head + "Content-Length: 99999999\r\n\r\n"
    return exchange(server.port, head.encode())


def slow_clients(server):
    """Twenty connections that send one header line every 3 s, then a valid
    request; the time is the valid request's alone."""
    slow = [socket.create_connection(("127.0.0.1", server.port)) for _ in range(20)]
    for connection in slow:
        connection.sendall(b"GET /api/progress HTTP/1.1\r\n")
    stop = threading.Event()

    def trickle():
        while not stop.wait(3):
            for connection in slow:
                try:
                    connection.sendall(b"X-Slow: 1\r\n")
                except OSError:
                    pass

    sender = threading.Thread(target=trickle)
    sender.start()
    time.sleep(4)
    start = time.monotonic()
    status = exchange(server.port, ("POST /api/vertex HTTP/1.1\r\n" + server.head +
                                    "Content-Length: %d\r\nConnection: close\r\n\r\n" % len(VERTEX)).encode(), [VERTEX])
    took = time.monotonic() - start
    stop.set()
    sender.join()
    for connection in slow:
        connection.close()
    return status, took


ATTACKS = [
    ("chunked body of 64 MiB", chunked),
    ("gzip of %d bytes, 300 MiB unpacked" % len(BOMB), compressed),
    ("two million header lines", header_lines),
    ("Content-Length 99999999, no body", huge_length),
    ("valid request beside 20 slow ones", slow_clients),
]

for name, attack in ATTACKS:
    server = Server()
    before = server.peak()
    start = time.monotonic()
    answer = attack(server)
    took = time.monotonic() - start
    if isinstance(answer, tuple):
        answer, took = answer
    print("%-36s %-48s %6.2f s   peak memory %s -> %s" % (name, answer, took, before, server.peak()))
    server.stop()
