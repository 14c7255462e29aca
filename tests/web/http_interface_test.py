# The HTTP interface of poligoni-web from a real client: the guard's refusals,
# bad bodies of every kind, the command line's refusals with its own messages,
# one write at a time, a cancel that keeps the old file, a hundred concurrent
# requests, and the signals that end the server.
# Run: python3 http_interface_test.py POLIGONI_WEB POLIGONI
import concurrent.futures
import json
import os
import select
import signal
import subprocess
import sys
import socket
import tempfile
import threading
import time
import unittest

from web_server import Server

WEB, POLIGONI = sys.argv[1], sys.argv[2]
TRIANGLE = [[0.05, 0.1], [0.45, 0.1], [0.25, 0.5]]
PASS = {"polygons": [TRIANGLE], "grid": [20, 10], "format": "snns", "train": "tr", "test": None,
        "fraction": None, "seed": 7}


def cli_message(arguments):
    """The first line poligoni prints on standard error for the arguments, after "poligoni: "."""
    directory = tempfile.mkdtemp()
    with open(os.path.join(directory, "p.pol"), "w") as f:
        f.write("0.05 0.1\n0.45 0.1\n0.25 0.5\n")
    run = subprocess.run([POLIGONI, "-p", "p.pol", *arguments], cwd=directory, capture_output=True, text=True)
    assert run.returncode == 2, run
    return run.stderr.splitlines()[0][len("poligoni: "):]


class Guard(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(WEB)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def test_refusals(self):
        s = self.server
        p = s.port
        vertex = {"polygon": [], "vertex": [0.5, 0.5]}
        cases = [
            # (what, method, path, body, options, status, message or None)
            ("foreign Host", "POST", "/api/vertex", vertex, {"host": "evil.example:%d" % p}, 403,
             "Host non ammesso: evil.example:%d" % p),
            ("Host of another port", "POST", "/api/vertex", vertex, {"host": "127.0.0.1:%d" % (p + 1)}, 403, None),
            ("no Host", "POST", "/api/vertex", vertex, {"host": ""}, 403, None),
            ("no token", "POST", "/api/vertex", vertex, {"token": False}, 403, "token mancante o errato"),
            ("wrong token", "POST", "/api/vertex", vertex, {"token": "0" * 64}, 403, "token mancante o errato"),
            ("short token", "POST", "/api/vertex", vertex, {"token": s.token[:10]}, 403, "token mancante o errato"),
            ("long token", "POST", "/api/vertex", vertex, {"token": s.token + "0"}, 403, "token mancante o errato"),
            ("token on GET", "GET", "/api/progress", None, {"token": False}, 403, "token mancante o errato"),
            ("page without token", "GET", "/", None, {"token": False}, 403, None),
            ("foreign Origin", "POST", "/api/vertex", vertex, {"headers": {"Origin": "http://evil.example"}}, 403,
             "Origin non ammessa: http://evil.example"),
            ("null Origin", "POST", "/api/vertex", vertex, {"headers": {"Origin": "null"}}, 403, None),
            ("Origin of another port", "POST", "/api/vertex", vertex,
             {"headers": {"Origin": "http://localhost:%d" % (p + 1)}}, 403, None),
            ("text/plain", "POST", "/api/vertex", vertex, {"content_type": "text/plain"}, 415,
             "il corpo deve essere application/json"),
            ("form", "POST", "/api/vertex", vertex, {"content_type": "application/x-www-form-urlencoded"}, 415, None),
            ("no content type", "POST", "/api/vertex", vertex, {"content_type": None}, 415, None),
            ("PUT", "PUT", "/api/vertex", vertex, {}, 405, "metodo non ammesso: PUT"),
            ("DELETE", "DELETE", "/api/files", None, {}, 405, None),
            ("unknown path", "GET", "/etc/passwd", None, {}, 404, None),
            ("dotted path", "GET", "/../poligoni-web.js", None, {}, 404, None),
            ("unknown call", "POST", "/api/nothing", {}, {}, 404, None),
            ("GET of a POST call", "GET", "/api/files", None, {}, 404, None),
            ("body over 1 MiB", "POST", "/api/vertex", b"[" + b" " * (1024 * 1024) + b"]", {}, 413,
             "corpo della richiesta oltre 1 MiB"),
            ("gzip body", "POST", "/api/vertex", b"\x1f\x8b", {"headers": {"Content-Encoding": "gzip"}}, 415,
             "codifica del corpo non ammessa: gzip"),
            ("brotli body", "POST", "/api/vertex", b"\x0b", {"headers": {"Content-Encoding": "br"}}, 415,
             "codifica del corpo non ammessa: br"),
            ("deflate body without a token", "POST", "/api/vertex", b"x",
             {"token": False, "headers": {"Content-Encoding": "deflate"}}, 415,
             "codifica del corpo non ammessa: deflate"),
            ("identity body", "POST", "/api/vertex", vertex, {"headers": {"Content-Encoding": "identity"}}, 200, None),
        ]
        for what, method, path, body, options, status, message in cases:
            with self.subTest(what):
                options = dict(options)
                content_type = options.pop("content_type", "application/json")
                got, headers, answer = s.request(method, path, body, content_type=content_type, **options)
                self.assertEqual(got, status, answer)
                self.assertEqual(headers.get("content-security-policy"), "default-src 'self'; frame-ancestors 'none'")
                self.assertEqual(headers.get("x-content-type-options"), "nosniff")
                self.assertFalse(any(name.startswith("access-control-") for name in headers))
                if message is not None:
                    self.assertEqual(json.loads(answer)["message"], message)

    def test_framing_refusals(self):
        s = self.server
        post = "POST /api/vertex HTTP/1.1\r\nHost: {host}\r\nX-Poligoni-Token: {token}\r\n" \
               "Content-Type: application/json\r\n"
        vertex = b'{"polygon": [], "vertex": [0.5, 0.5]}'
        megabyte = 1024 * 1024
        cases = [
            # (what, head, body pieces, status, message or None); every answer ends its connection.
            ("chunked body", post + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n",
             [b"%x\r\n%s\r\n0\r\n\r\n" % (len(vertex), vertex)], 200, None),
            ("chunked body of 64 MiB", post + "Transfer-Encoding: chunked\r\n\r\n",
             (b"10000\r\n" + b" " * 65536 + b"\r\n" for _ in range(1024)), 413, "corpo della richiesta oltre 1 MiB"),
            ("chunk larger than the bound", post + "Transfer-Encoding: chunked\r\n\r\n", [b"100001\r\n"], 413,
             "corpo della richiesta oltre 1 MiB"),
            ("Content-Length of 99999999, body not sent", post + "Content-Length: 99999999\r\n\r\n", [], 413,
             "corpo della richiesta oltre 1 MiB"),
            ("POST without a length, held open", post + "Connection: close\r\n\r\n", [], 400,
             "richiesta non valida: il corpo non e' JSON valido"),
            ("Content-Length of 2^64", post + "Content-Length: 18446744073709551616\r\n\r\n", [], 413, None),
            ("two million header lines, no token", "GET /api/progress HTTP/1.1\r\n",
             (b"X-Line: 1\r\n" * 100000 for _ in range(20)), 431, "piu' di 100 righe d'intestazione"),
            ("header bytes over 64 KiB", "GET /api/progress HTTP/1.1\r\n" + ("X-Line: %s\r\n" % ("a" * 8000)) * 9,
             [], 431, "intestazioni oltre 64 KiB"),
            ("header line over 8192 bytes", "GET /api/progress HTTP/1.1\r\nX-Line: " + "a" * 9000, [], 431,
             "riga d'intestazione oltre 8192 byte"),
            ("request line over 8192 bytes", "GET /" + "a" * 9000, [], 414, "riga della richiesta oltre 8192 byte"),
            ("bare line feed", "GET /api/progress HTTP/1.1\nHost: {host}\n\n", [], 400, "riga non terminata da CRLF"),
            ("folded header", "GET /api/progress HTTP/1.1\r\nHost: {host}\r\n folded\r\n\r\n", [], 400,
             "intestazione continuata su piu' righe"),
            ("Content-Length beside chunked", post + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n", [],
             400, "Content-Length e Transfer-Encoding insieme"),
            ("Content-Length twice", post + "Content-Length: 5\r\nContent-Length: 5\r\n\r\n", [], 400,
             "Content-Length ripetuto"),
            ("Content-Length not a number", post + "Content-Length: 5x\r\n\r\n", [], 400,
             "Content-Length non valido: 5x"),
            ("Host twice, the second foreign", "GET /api/progress HTTP/1.1\r\nHost: {host}\r\nHost: evil.example\r\n"
             "X-Poligoni-Token: {token}\r\n\r\n", [], 400, "Host ripetuto"),
            ("blank before a colon", post + "Transfer-Encoding : chunked\r\n\r\n", [b"2\r\n{}\r\n0\r\n\r\n"], 400,
             "spazio prima dei due punti: Transfer-Encoding"),
            ("gzip transfer", post + "Transfer-Encoding: gzip\r\n\r\n", [], 501,
             "Transfer-Encoding non supportato: gzip"),
            ("bad chunk size", post + "Transfer-Encoding: chunked\r\n\r\n", [b"zz\r\n"], 400,
             "dimensione di un blocco chunked non valida"),
            ("chunk not closed by CRLF", post + "Transfer-Encoding: chunked\r\n\r\n", [b"2\r\n{}xx\r\n"], 400,
             "blocco chunked non chiuso da CRLF"),
            ("trailer after the last chunk", post + "Transfer-Encoding: chunked\r\n\r\n",
             [b"2\r\n{}\r\n0\r\nX-T: 1\r\n\r\n"], 400, "campi dopo l'ultimo blocco chunked"),
            ("method the library cannot read", "FOO / HTTP/1.1\r\nHost: {host}\r\n\r\n", [], 400,
             "richiesta HTTP non valida"),
            ("interface's own error", "GET /api/nothing HTTP/1.1\r\nHost: {host}\r\nX-Poligoni-Token: {token}\r\n"
             "Connection: close\r\n\r\n", [], 404, None),
            ("library's unknown path", "GET /nothing HTTP/1.1\r\nHost: {host}\r\nConnection: close\r\n\r\n", [],
             404, "nessuna risorsa GET /nothing"),
            ("Range it cannot read", "GET /?token={token} HTTP/1.1\r\nHost: {host}\r\nRange: bytes=zz\r\n"
             "Connection: close\r\n\r\n", [], 416, "intervallo (Range) non valido"),
        ]
        for what, head, body, status, message in cases:
            with self.subTest(what):
                # The deadline is half the server's read timeout: an answer
                # that waits for it does not come in time.
                answer = s.exchange(head, body, timeout=5)
                head_bytes, _, content = answer.partition(b"\r\n\r\n")
                lines = head_bytes.split(b"\r\n")
                self.assertEqual(int(lines[0].split()[1]), status, answer[:300])
                for name in [b"Content-Security-Policy", b"X-Content-Type-Options", b"Referrer-Policy",
                             b"Cache-Control", b"Content-Type", b"Connection"]:
                    self.assertEqual(sum(line.startswith(name + b": ") for line in lines), 1, (name, lines))
                self.assertIn(b"Connection: close", lines)
                if message is not None:
                    self.assertEqual(json.loads(content)["message"], message)

    def test_address_without_token_answers_a_page(self):
        s = self.server
        for path in ["/", "/?token=", "/?token=" + "0" * 64]:
            with self.subTest(path):
                status, headers, page = s.request("GET", path, token=False)
                self.assertEqual(status, 403)
                self.assertEqual(headers["content-type"], "text/html; charset=utf-8")
                self.assertEqual(headers.get("content-security-policy"), "default-src 'self'; frame-ancestors 'none'")
                self.assertIn(b'<html lang="it">', page)
                self.assertIn(b"Apri l'indirizzo completo che poligoni-web ha scritto", page)
                self.assertIn(b"http://127.0.0.1:%d/?token=" % s.port, page)
                self.assertNotIn(s.token.encode(), page)

    def test_slow_clients_leave_workers_free(self):
        s = self.server
        slow = []
        for _ in range(20):
            connection = socket.create_connection(("127.0.0.1", s.port), timeout=60)
            connection.sendall(b"GET /api/progress HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n" % s.port)
            slow.append(connection)
        stop = threading.Event()

        def trickle():
            # One header line every 3 s on every slow connection, until the
            # server closes it or the test ends.
            while not stop.wait(3):
                for connection in slow:
                    try:
                        connection.sendall(b"X-Slow: 1\r\n")
                    except OSError:
                        pass

        sender = threading.Thread(target=trickle)
        sender.start()
        try:
            time.sleep(4)
            status, _, answer = s.request("POST", "/api/vertex", {"polygon": [], "vertex": [0.5, 0.5]}, timeout=5)
            self.assertEqual(status, 200, answer)
            # Each slow request is ended once its deadline has passed.
            for connection in slow:
                answer = b""
                while True:
                    piece = connection.recv(65536)
                    if not piece:
                        break
                    answer += piece
                self.assertTrue(answer.startswith(b"HTTP/1.1 408 "), answer)
                self.assertIn(b'{"message":"richiesta non completata entro 10 secondi"}', answer)
        finally:
            stop.set()
            sender.join()
            for connection in slow:
                connection.close()

    def test_idle_connections_leave_workers_free(self):
        s = self.server
        # More connections than the server has workers, opened and left idle.
        with concurrent.futures.ThreadPoolExecutor(100) as pool:
            idle = list(pool.map(lambda _: socket.create_connection(("127.0.0.1", s.port), timeout=60), range(100)))
        try:
            # Half the time the server waits for an idle connection's request:
            # an answer that waits for one of them to end does not come in time.
            status, _, answer = s.request("POST", "/api/vertex", {"polygon": [], "vertex": [0.5, 0.5]}, timeout=2.5)
            self.assertEqual(status, 200, answer)
        finally:
            for connection in idle:
                connection.close()

    def test_clients_that_do_not_read_leave_workers_free(self):
        server = Server(WEB)
        stalled = []
        try:
            status, answer = server.post("/api/files", dict(PASS, grid=[400, 400], train="big"))
            self.assertEqual(status, 200, answer)
            # As many downloads as the server has workers, each far larger
            # than the sockets hold, asked for and never read past the head.
            def stalled_download(_):
                connection = socket.socket()
                connection.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
                connection.connect(("127.0.0.1", server.port))
                connection.sendall(b"GET /api/download?name=big.pat HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n"
                                   b"X-Poligoni-Token: %s\r\n\r\n" % (server.port, server.token.encode()))
                stalled.append(connection)
                return connection.recv(15)

            with concurrent.futures.ThreadPoolExecutor(64) as pool:
                self.assertEqual(set(pool.map(stalled_download, range(64))), {b"HTTP/1.1 200 OK"})
            # An answer that waits for one of them to end does not come
            # before their 10 seconds to be sent have passed.
            status, _, answer = server.request("POST", "/api/vertex", {"polygon": [], "vertex": [0.5, 0.5]}, timeout=5)
            self.assertEqual(status, 200, answer)
            # Nor does the end of a server that waits for their writes.
            server.process.send_signal(signal.SIGTERM)
            self.assertEqual(server.process.wait(timeout=5), 143)
        finally:
            server.stop()
            for connection in stalled:
                connection.close()

    def test_burst_of_connections_queued_for_the_server(self):
        server = Server(WEB)
        connections = []
        try:
            # While the server does not run, the kernel completes the
            # connections it may queue for it, and drops the others'
            # handshakes until it accepts.
            server.process.send_signal(signal.SIGSTOP)
            for _ in range(100):
                connection = socket.socket()
                connection.setblocking(False)
                self.assertNotEqual(connection.connect_ex(("127.0.0.1", server.port)), 0)
                connections.append(connection)
            deadline = time.monotonic() + 5
            waiting = list(connections)
            while waiting and time.monotonic() < deadline:
                _, writable, _ = select.select([], waiting, [], 0.1)
                waiting = [connection for connection in waiting if connection not in writable]
            self.assertEqual(len(waiting), 0)
            server.process.send_signal(signal.SIGCONT)
            for connection in connections:
                connection.setblocking(True)
                connection.settimeout(10)
                connection.sendall(b"GET /api/progress HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nX-Poligoni-Token: %s\r\n"
                                   b"Connection: close\r\n\r\n" % (server.port, server.token.encode()))
            for connection in connections:
                self.assertEqual(connection.recv(15), b"HTTP/1.1 200 OK")
        finally:
            server.process.send_signal(signal.SIGCONT)
            self.assertEqual(server.stop(), 143)
            for connection in connections:
                connection.close()

    def test_expect_continue(self):
        s = self.server
        vertex = b'{"polygon": [], "vertex": [0.5, 0.5]}'
        for encoding, body in [("Content-Length: %d" % len(vertex), vertex),
                               ("Transfer-Encoding: chunked", b"%x\r\n%s\r\n0\r\n\r\n" % (len(vertex), vertex))]:
            with self.subTest(encoding):
                connection = socket.create_connection(("127.0.0.1", s.port), timeout=5)
                with connection:
                    connection.sendall(("POST /api/vertex HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nX-Poligoni-Token: %s\r\n"
                                        "Content-Type: application/json\r\n%s\r\nExpect: 100-continue\r\n"
                                        "Connection: close\r\n\r\n" % (s.port, s.token, encoding)).encode())
                    # The leave to send the body comes before the body is sent.
                    self.assertEqual(connection.recv(65536), b"HTTP/1.1 100 Continue\r\n\r\n")
                    connection.sendall(body)
                    answer = b""
                    while piece := connection.recv(65536):
                        answer += piece
                self.assertTrue(answer.startswith(b"HTTP/1.1 200 OK\r\n"), answer)
                self.assertTrue(answer.endswith(b'{"admitted":true,"vertex":[0.5,0.5]}'), answer)

    def test_keep_alive_and_pipelined_requests(self):
        s = self.server
        vertex = b'{"polygon": [], "vertex": [0.5, 0.5]}'
        one = ("POST /api/vertex HTTP/1.1\r\nHost: {host}\r\nX-Poligoni-Token: {token}\r\n"
               "Content-Type: application/json\r\nContent-Length: %d\r\n" % len(vertex))
        # Three requests in one piece, the last asking to close: three answers.
        head = one + "\r\n"
        answer = s.exchange(head, [vertex, (head.format(host="127.0.0.1:%d" % s.port, token=s.token)).encode(), vertex,
                                   (one + "Connection: close\r\n\r\n").format(
                                       host="127.0.0.1:%d" % s.port, token=s.token).encode(), vertex], timeout=5)
        self.assertEqual(answer.count(b"HTTP/1.1 200 OK\r\n"), 3, answer)
        self.assertEqual(answer.count(b'{"admitted":true,"vertex":[0.5,0.5]}'), 3, answer)
        # A client that leaves mid-request gets no answer, and the server goes on.
        connection = socket.create_connection(("127.0.0.1", s.port), timeout=5)
        with connection:
            connection.sendall(b"GET /api/progress HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n" % s.port)
            connection.shutdown(socket.SHUT_WR)
            self.assertEqual(connection.recv(65536), b"")
        self.assertEqual(s.request("GET", "/api/progress")[0], 200)

    def test_allowed_hosts_and_origins(self):
        s = self.server
        for host in ["127.0.0.1:%d" % s.port, "localhost:%d" % s.port, "[::1]:%d" % s.port]:
            for origin in [None, "http://" + host]:
                with self.subTest(host=host, origin=origin):
                    headers = {"Origin": origin} if origin else {}
                    status, _, answer = s.request("POST", "/api/vertex", {"polygon": [], "vertex": [0.5, 0.5]},
                                                  host=host, headers=headers)
                    self.assertEqual(status, 200, answer)

    def test_page_and_assets(self):
        s = self.server
        status, headers, page = s.request("GET", "/?token=" + s.token, token=False)
        self.assertEqual(status, 200)
        self.assertTrue(headers["content-type"].startswith("text/html"))
        self.assertIn(b"<script src=\"/poligoni-web.js\"", page)
        self.assertNotIn(b"http://", page.replace(b"http://127.0.0.1", b""))
        # The format list, one choice for each format and group and one for all.
        self.assertIn(b'<select id="format"><option value="snns">SNNS (.pat)</option>'
                      b'<option value="matlab">MATLAB (.m)</option><option value="both">SNNS e MATLAB</option>'
                      b'<option value="csv">CSV (.csv)</option><option value="npy">NumPy (.npy)</option>'
                      b'<option value="svmlight">svmlight (.svm)</option>'
                      b'<option value="snns,matlab,csv,npy,svmlight">tutti i formati</option></select>', page)
        self.assertIn(b"<script src=\"/poligoni-web-training.js\"", page)
        self.assertIn(b"<script src=\"/poligoni-web-square.js\"", page)
        for path, kind in [("/poligoni-web-square.js", "text/javascript"), ("/poligoni-web.js", "text/javascript"), ("/poligoni-web-training.js", "text/javascript"),
                           ("/poligoni-web.css", "text/css")]:
            status, headers, body = s.request("GET", path, token=False)
            self.assertEqual(status, 200)
            self.assertTrue(headers["content-type"].startswith(kind))
            self.assertGreater(len(body), 500)

    def test_bad_bodies(self):
        s = self.server
        deep = b"[" * 100000 + b"]" * 100000
        cases = [
            ("malformed", b"{\"polygon\": [", "richiesta non valida: il corpo non e' JSON valido"),
            ("NaN", b"{\"polygon\": [], \"vertex\": [NaN, 0.5]}", "richiesta non valida: il corpo non e' JSON valido"),
            ("Infinity", b"{\"polygon\": [], \"vertex\": [Infinity, 0.5]}",
             "richiesta non valida: il corpo non e' JSON valido"),
            ("not an object", b"[1, 2]", "richiesta non valida: il corpo deve essere un oggetto JSON"),
            ("deep nesting", deep, "richiesta non valida: JSON annidato troppo in profondita'"),
            ("missing field", b"{\"polygon\": []}", "richiesta non valida: servono 'polygon' e 'vertex'"),
            ("vertex not a pair", b"{\"polygon\": [], \"vertex\": [0.5]}",
             "richiesta non valida: vertex: ogni vertice deve essere una coppia [x, y]"),
            ("coordinate of a wrong type", b"{\"polygon\": [], \"vertex\": [true, 0.5]}",
             "richiesta non valida: vertex: ogni coordinata deve essere un numero o una parola"),
            ("polygon of a wrong type", b"{\"polygon\": 3, \"vertex\": [0.5, 0.5]}",
             "richiesta non valida: polygon: un poligono e' un elenco di vertici [x, y]"),
            ("invalid UTF-8", b"{\"polygon\": [], \"vertex\": [\"\xff\", 0.5]}",
             "richiesta non valida: il corpo non e' JSON valido"),
        ]
        for what, body, message in cases:
            with self.subTest(what):
                status, answer = s.post("/api/vertex", body)
                self.assertEqual(status, 400)
                self.assertEqual(answer["message"], message)

    def test_huge_numbers_and_many_vertices(self):
        s = self.server
        status, answer = s.post("/api/vertex", b"{\"polygon\": [], \"vertex\": [1e308, 0.5]}")
        self.assertEqual((status, answer["admitted"], answer["message"]),
                         (200, False, "Il valore numerico e' maggiore di uno"))
        # A number past the largest double is no JSON number the parser takes.
        status, answer = s.post("/api/vertex", b"{\"polygon\": [], \"vertex\": [1e400, 0.5]}")
        self.assertEqual((status, answer["message"]), (400, "richiesta non valida: il corpo non e' JSON valido"))
        status, answer = s.post("/api/vertex", b"{\"polygon\": [], \"vertex\": [1e-7, 0.5]}")
        self.assertEqual((status, answer), (200, {"admitted": True, "vertex": [1e-7, 0.5]}))
        status, answer = s.post("/api/files", dict(PASS, grid=[2 ** 70, 3]))
        self.assertEqual(status, 400)
        self.assertEqual(answer["message"], "richiesta non valida: 'grid' deve essere una coppia di interi [nx, ny]")
        many = [[0.5, 0.5]] * 6000
        status, answer = s.post("/api/polygon", {"polygon": many})
        self.assertEqual((status, answer["message"]), (400, "richiesta non valida: polygon: al piu' 5000 vertici"))
        status, answer = s.post("/api/vertex", {"polygon": many[:5000], "vertex": [0.5, 0.5]})
        self.assertEqual((status, answer["message"]), (400, "richiesta non valida: polygon: al piu' 5000 vertici in tutto"))
        status, answer = s.post("/api/vertex", {"polygon": many[:4999], "vertex": [0.5, 0.5]})
        self.assertEqual((status, answer["message"]), (200, "Errore ! : Il vertice e' gia' stato inserito"))
        status, answer = s.post("/api/files", dict(PASS, polygons=[TRIANGLE] * 2000))
        self.assertEqual(status, 400)
        self.assertEqual(answer["message"], "richiesta non valida: polygons: al piu' 5000 vertici in tutto")
        # A convex polygon of 4000 vertices is read in bounded time.
        import math
        circle = [[0.5 + 0.4 * math.cos(2 * math.pi * k / 4000), 0.5 + 0.4 * math.sin(2 * math.pi * k / 4000)]
                  for k in range(4000)]
        started = time.monotonic()
        status, answer = s.post("/api/polygon", {"polygon": circle})
        self.assertEqual(status, 200)
        self.assertTrue(answer["admitted"], answer)
        self.assertLess(time.monotonic() - started, 20)

    def test_vertex_verdicts(self):
        s = self.server
        cases = [
            ([], [0.5, 0.5], None),
            ([[0, 0], [1, 0]], [0.5, 0], "Errore ! : Ci sono tre vertici allineati"),
            ([[0, 0], [1, 0]], [1, 0], "Errore ! : Il vertice e' gia' stato inserito"),
            ([[0, 0], [1, 0], [0, 1]], [1, 1], "Errore ! : Il poligono risultante sara' concavo"),
            ([[0, 0]], ["2", "0.3"], "Il valore numerico e' maggiore di uno"),
            ([[0, 0]], [-0.1, 0.3], "E' stato inserito un carattere non valido"),
            ([[0, 0]], ["0.1a", "0.3"], "E' stato inserito un carattere non valido"),
            ([[0, 0]], ["p", "0.3"], "E' stato inserito un carattere non valido"),
            ([[0, 0]], ["", "0.3"], "E' stato inserito un carattere non valido"),
            ([[0, 0]], ["1.00000000001", "0.3"], None),
            ([[0, 0], [1, 0]], ["0.5", ".5"], None),
        ]
        for polygon, vertex, message in cases:
            with self.subTest(polygon=polygon, vertex=vertex):
                status, answer = s.post("/api/vertex", {"polygon": polygon, "vertex": vertex})
                self.assertEqual(status, 200)
                self.assertEqual(answer["admitted"], message is None, answer)
                if message is not None:
                    self.assertEqual(answer["message"], message)
        status, answer = s.post("/api/polygon", {"polygon": [[0, 0], [1, 1]]})
        self.assertEqual(answer, {"admitted": False,
                                  "message": "Errore ! : Numero di vertici del poligono inferiore a 3"})

    def test_load(self):
        s = self.server
        cases = [
            ("a.pol", "0.05 0.1\n0.45 0.1\n0.25 0.5\n", None),
            ("A.POL", "0.05 0.1\n0.45 0.1\n0.25 0.5\n", None),
            ("a.txt", "0.05 0.1\n0.45 0.1\n0.25 0.5\n", "L'estensione del file non e' corretta"),
            ("a/.pol", "0 0\n", None),
            ("a.pol", "0 0\n1 0\n", "Errore ! : Numero di vertici del poligono inferiore a 3"),
            ("a.pol", "0 0\n1 x\n0 1\n", "Formato del file non corretto: e' stato inserito un carattere non valido"),
            # The vertex bound of every other call: what is loaded can be previewed and written.
            ("a.pol", "p\n".join(["0.05 0.1\n0.45 0.1\n0.25 0.5\n"] * 1666), None),
            ("a.pol", "p\n".join(["0.05 0.1\n0.45 0.1\n0.25 0.5\n"] * 1667),
             "richiesta non valida: text: al piu' 5000 vertici in tutto"),
        ]
        for name, text, message in cases[:3] + cases[4:]:
            with self.subTest(name=name, text=text[:40]):
                status, answer = s.post("/api/load", {"name": name, "text": text})
                if message is None:
                    self.assertEqual(status, 200, answer)
                    self.assertEqual(answer["polygons"][0]["vertices"], TRIANGLE)
                    self.assertIn("Il poligono numero 1 ha 3 vertici", answer["listing"])
                else:
                    self.assertEqual((status, answer["message"]), (400, message))
        # What poligoni -p prints for the same file, without the end of its run:
        # the page goes on.
        directory = tempfile.mkdtemp()
        with open(os.path.join(directory, "b.pol"), "w") as f:
            f.write("0 0\n1 0\n0 1\n1 1\n")
        run = subprocess.run([POLIGONI, "-p", "b.pol", "-g", "2x2", "--train", "t"], cwd=directory,
                             capture_output=True, text=True)
        status, answer = s.post("/api/load", {"name": "b.pol", "text": "0 0\n1 0\n0 1\n1 1\n"})
        printed, end, _ = run.stderr.rpartition("Programma abortito!")
        self.assertEqual(end, "Programma abortito!")
        self.assertEqual((status, answer["message"]), (400, printed.strip()))

    def test_command_line_refusals(self):
        s = self.server
        cases = [
            ({"grid": [1, 20]}, ["-g", "1x20", "--train", "tr"]),
            ({"grid": [20, 1]}, ["-g", "20x1", "--train", "tr"]),
            ({"grid": [100000, 100000]}, ["-g", "100000x100000", "--train", "tr"]),
            ({"grid": ["3", "4y"]}, ["-g", "3x4y", "--train", "tr"]),
            ({"format": "xml"}, ["-g", "20x10", "-f", "xml", "--train", "tr"]),
            ({"test": "te", "fraction": 0}, ["-g", "20x10", "--train", "tr", "--test", "te", "--fraction", "0"]),
            ({"test": "te", "fraction": 1.5}, ["-g", "20x10", "--train", "tr", "--test", "te", "--fraction", "1.5"]),
            ({"test": "te", "fraction": "abc"}, ["-g", "20x10", "--train", "tr", "--test", "te", "--fraction", "abc"]),
            ({"test": "te", "fraction": None}, ["-g", "20x10", "--train", "tr", "--test", "te"]),
            ({"test": "tr", "fraction": 0.5}, ["-g", "20x10", "--train", "tr", "--test", "tr", "--fraction", "0.5"]),
            ({"seed": -1}, ["-g", "20x10", "--train", "tr", "--seed", "-1"]),
            ({"seed": 4294967296}, ["-g", "20x10", "--train", "tr", "--seed", "4294967296"]),
            ({"train": None}, ["-g", "20x10"]),
            ({"train": ""}, ["-g", "20x10", "--train", ""]),
        ]
        for change, arguments in cases:
            with self.subTest(change=change):
                status, answer = s.post("/api/files", dict(PASS, **change))
                self.assertEqual(status, 400, answer)
                self.assertEqual(answer["message"], cli_message(arguments))
                status, checked = s.post("/api/check", dict(PASS, **change))
                self.assertEqual((status, checked), (200, {"checked": False, "message": answer["message"]}))
        self.assertEqual(os.listdir(s.directory), [])

    def test_name_refusals(self):
        s = self.server
        cases = [
            ("a/b", "--train 'a/b': il nome non puo' contenere '/'"),
            ("../tr", "--train '../tr': il nome non puo' contenere '/'"),
            (".tr", "--train '.tr': il nome non puo' cominciare con '.'"),
            ("x" * 252, "--train: il nome e' piu' lungo di 251 caratteri"),
            ("a b", "--train 'a b': il nome non puo' contenere spazi o caratteri di controllo"),
            ("a\u0000b", "--train 'a\u0000b': il nome non puo' contenere spazi o caratteri di controllo"),
            ("a\u0085b", "--train 'a\u0085b': il nome non puo' contenere spazi o caratteri di controllo"),
            # The marks that turn the text's direction, which disguise an extension.
            ("\u202etap.exe", "--train '\u202etap.exe': il nome non puo' contenere spazi o caratteri di controllo"),
            ("a\u202ab", "--train 'a\u202ab': il nome non puo' contenere spazi o caratteri di controllo"),
            ("a\u2066b", "--train 'a\u2066b': il nome non puo' contenere spazi o caratteri di controllo"),
            ("a\u2069b", "--train 'a\u2069b': il nome non puo' contenere spazi o caratteri di controllo"),
            ("a\u200eb", "--train 'a\u200eb': il nome non puo' contenere spazi o caratteri di controllo"),
            ("a\u200fb", "--train 'a\u200fb': il nome non puo' contenere spazi o caratteri di controllo"),
            ("a\u061cb", "--train 'a\u061cb': il nome non puo' contenere spazi o caratteri di controllo"),
            # Blanks past ASCII and marks of no width, which make a name look like another.
            ("a\u00a0b", "--train 'a\u00a0b': il nome non puo' contenere spazi o caratteri di controllo"),
            ("a\u2028b", "--train 'a\u2028b': il nome non puo' contenere spazi o caratteri di controllo"),
            ("a\u3000b", "--train 'a\u3000b': il nome non puo' contenere spazi o caratteri di controllo"),
            ("a\u200bb", "--train 'a\u200bb': il nome non puo' contenere spazi o caratteri di controllo"),
            ("\ufefftr", "--train '\ufefftr': il nome non puo' contenere spazi o caratteri di controllo"),
        ]
        for name, message in cases:
            with self.subTest(name=name):
                status, answer = s.post("/api/files", dict(PASS, train=name))
                self.assertEqual((status, answer["message"]), (400, message))
        status, answer = s.post("/api/files", dict(PASS, format=3))
        self.assertEqual((status, answer["message"]), (400, "richiesta non valida: 'format' deve essere un testo: "
                                                             "snns, matlab, both, csv, npy, svmlight o una lista"))
        status, answer = s.post("/api/files", dict(PASS, train=None, test="t" * 251 + "/", fraction=0.5))
        self.assertEqual(status, 400)
        self.assertTrue(answer["message"].startswith("--test"))
        self.assertEqual(os.listdir(s.directory), [])

    def test_hundred_concurrent_requests(self):
        s = self.server
        cases = [({"polygon": [[0, 0], [1, 0]], "vertex": [0.5, 0.5 + k / 1000]}, True) for k in range(50)]
        cases += [({"polygon": [[0, 0], [1, 0]], "vertex": [k / 100, 0]}, False) for k in range(2, 52)]

        def one(case):
            body, admitted = case
            status, answer = s.post("/api/vertex", body)
            return status == 200 and answer["admitted"] == admitted

        with concurrent.futures.ThreadPoolExecutor(max_workers=100) as pool:
            results = list(pool.map(one, cases))
        self.assertEqual(results, [True] * 100)
        status, answer = s.post("/api/polygons", {"polygons": [TRIANGLE]})
        self.assertEqual(status, 200)
        self.assertEqual(answer["listing"].count("Il poligono numero"), 1)

    def test_preview(self):
        s = self.server
        body = {"polygons": [TRIANGLE], "grid": [200, 200], "test": True, "fraction": 0.1, "seed": 3, "size": 400}
        status, png = s.post("/api/preview", body)
        self.assertEqual(status, 200)
        self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
        status, again = s.post("/api/preview", body)
        self.assertEqual(png, again)
        status, other = s.post("/api/preview", dict(body, polygons=[]))
        self.assertEqual(status, 200)
        self.assertNotEqual(png, other)
        status, answer = s.post("/api/preview", dict(body, grid=[2000, 2000]))
        self.assertEqual((status, answer["message"]), (400, "anteprima: al piu' 1000000 punti"))
        status, answer = s.post("/api/preview", dict(body, grid=[1, 2]))
        self.assertEqual((status, answer["message"]), (400, cli_message(["-g", "1x2", "--train", "t"])))


    def test_newer_preview_supersedes_a_running_one(self):
        # The first preview runs for a while; the second, asked for meanwhile,
        # is drawn beside it, and the first gives up once it sees the newer.
        s = self.server
        import math
        circle = [[0.5 + 0.4 * math.cos(2 * math.pi * k / 5000), 0.5 + 0.4 * math.sin(2 * math.pi * k / 5000)]
                  for k in range(5000)]
        large = {"polygons": [circle], "grid": [1000, 1000], "test": True, "fraction": 1, "seed": 1, "size": 1200}
        small = {"polygons": [TRIANGLE], "grid": [20, 20], "size": 200}
        outcomes = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=1) as pool:
            for _ in range(5):
                first = pool.submit(s.post, "/api/preview", large)
                time.sleep(0.05)
                status, png = s.post("/api/preview", small)
                self.assertEqual((status, png[:8]), (200, b"\x89PNG\r\n\x1a\n"))
                status, answer = first.result(timeout=60)
                if status == 409:
                    self.assertEqual(answer, {"message": "anteprima sostituita da una piu' recente", "superseded": True})
                else:
                    self.assertEqual((status, answer[:8]), (200, b"\x89PNG\r\n\x1a\n"))
                outcomes.append(status)
                if status == 409:
                    break
        self.assertIn(409, outcomes)
        # Once superseded, the same preview asked for again is drawn.
        status, png = s.post("/api/preview", large)
        self.assertEqual((status, png[:8]), (200, b"\x89PNG\r\n\x1a\n"))


class Writes(unittest.TestCase):
    def test_one_write_at_a_time_and_cancel(self):
        server = Server(WEB)
        try:
            old = os.path.join(server.directory, "big.pat")
            with open(old, "w") as f:
                f.write("old\n")
            big = dict(PASS, grid=[6000, 6000], format="both", train="big")
            with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
                writing = pool.submit(server.post, "/api/files", big)
                # The part done shows while the first file is written.
                progress = {}
                for _ in range(1000):
                    status, headers, answer = server.request("GET", "/api/progress")
                    progress = json.loads(answer)
                    if progress["running"] and progress["fraction"] > 0:
                        break
                    time.sleep(0.005)
                self.assertTrue(progress["running"], progress)
                self.assertEqual(progress["files_total"], 2)
                self.assertGreater(progress["fraction"], 0)
                self.assertLess(progress["fraction"], 1)
                self.assertGreater(progress["bytes"], 0)
                status, answer = server.post("/api/files", dict(PASS, train="other"))
                self.assertEqual((status, answer["message"]), (409, "un'altra scrittura e' in corso"))
                status, answer = server.post("/api/cancel", {})
                self.assertEqual((status, answer), (200, {"cancelled": True}))
                status, answer = writing.result(timeout=60)
            self.assertEqual(status, 200)
            self.assertTrue(answer["cancelled"])
            self.assertEqual(answer["files"], [])
            with open(old) as f:
                self.assertEqual(f.read(), "old\n")
            self.assertEqual(sorted(os.listdir(server.directory)), ["big.pat"])
            status, answer = server.post("/api/files", dict(PASS, train="other"))
            self.assertEqual((status, answer["files"][0]["name"]), (200, "other.pat"))
            status, headers, data = server.request("GET", "/api/download?name=other.pat")
            with open(os.path.join(server.directory, "other.pat"), "rb") as f:
                self.assertEqual(data, f.read())
            status, _, _ = server.request("GET", "/api/download?name=big.pat")
            self.assertEqual(status, 404)
        finally:
            server.stop()

    def test_download_only_of_the_file_written(self):
        def link_outside(path):
            os.remove(path)
            os.symlink("/etc/passwd", path)

        def link_to_itself(path):
            os.rename(path, path + ".moved")
            os.symlink(os.path.basename(path) + ".moved", path)

        def fifo(path):
            os.remove(path)
            os.mkfifo(path)

        def another_file(path):
            with open(path + ".new", "w") as f:
                f.write("another\n")
            os.replace(path + ".new", path)

        cases = [
            # (what stands in the written file's place, status, message)
            ("the file written", None, 200, None),
            ("a link to a file outside the directory", link_outside, 404, "file non leggibile: w.pat"),
            ("a link to the file written", link_to_itself, 404, "file non leggibile: w.pat"),
            ("a FIFO", fifo, 404, "file cambiato dopo la scrittura: w.pat"),
            ("another regular file", another_file, 404, "file cambiato dopo la scrittura: w.pat"),
            ("nothing", os.remove, 404, "file non leggibile: w.pat"),
        ]
        server = Server(WEB)
        try:
            path = os.path.join(server.directory, "w.pat")
            for what, replace, status, message in cases:
                with self.subTest(what=what):
                    for name in os.listdir(server.directory):
                        os.remove(os.path.join(server.directory, name))
                    self.assertEqual(server.post("/api/files", dict(PASS, train="w"))[0], 200)
                    with open(path, "rb") as f:
                        written = f.read()
                    if replace:
                        replace(path)
                    answer = server.request("GET", "/api/download?name=w.pat", timeout=10)
                    self.assertEqual(answer[0], status)
                    if message is None:
                        self.assertEqual(answer[2], written)
                    else:
                        self.assertEqual(json.loads(answer[2]), {"message": message})
        finally:
            server.stop()

    def test_names_in_the_download_header(self):
        cases = [
            ("tr", "attachment; filename=\"tr.pat\"; filename*=UTF-8''tr.pat"),
            ('a"b;c\\d', "attachment; filename=\"a\\\"b;c\\\\d.pat\"; filename*=UTF-8''a%22b%3Bc%5Cd.pat"),
            ("perch\u00e9%", "attachment; filename=\"perch_%.pat\"; filename*=UTF-8''perch%C3%A9%25.pat"),
            ("\u4e09\U0001f600'", "attachment; filename=\"__'.pat\"; filename*=UTF-8''%E4%B8%89%F0%9F%98%80%27.pat"),
        ]
        server = Server(WEB)
        try:
            for name, disposition in cases:
                with self.subTest(name=name):
                    status, answer = server.post("/api/files", dict(PASS, train=name))
                    self.assertEqual((status, answer["files"][0]["name"]), (200, name + ".pat"))
                    from urllib.parse import quote
                    status, headers, _ = server.request("GET", "/api/download?name=" + quote(name + ".pat"))
                    self.assertEqual((status, headers["content-disposition"].encode("latin-1")),
                                     (200, disposition.encode()))
        finally:
            server.stop()

    def test_no_scratch_file_whatever_ends_the_server(self):
        # Nothing goes to the temporary directory: the write's process reads
        # its polygons from its pipe.
        import resource
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        for number in [signal.SIGQUIT, signal.SIGUSR1, signal.SIGALRM, signal.SIGKILL]:
            with self.subTest(signal=number):
                scratch = tempfile.mkdtemp()
                server = Server(WEB, environment={"TMPDIR": scratch})
                old = os.path.join(server.directory, "big.m")
                with open(old, "w") as f:
                    f.write("old\n")
                self.assertEqual(server.post("/api/polygons", {"polygons": [TRIANGLE]})[0], 200)
                self.assertEqual(server.post("/api/preview", dict(PASS, grid=[50, 50]))[0], 200)
                with concurrent.futures.ThreadPoolExecutor(max_workers=1) as pool:
                    pool.submit(server.request, "POST", "/api/files",
                                dict(PASS, grid=[6000, 6000], format="matlab", train="big"))
                    for _ in range(1000):
                        _, _, answer = server.request("GET", "/api/progress")
                        if json.loads(answer)["fraction"] > 0:
                            break
                        time.sleep(0.005)
                    self.assertEqual(os.listdir(scratch), [])
                    self.assertEqual(server.stop(number), -number)
                # The write's process goes with the server, and its file in progress with it.
                for _ in range(1000):
                    if os.listdir(server.directory) == ["big.m"]:
                        break
                    time.sleep(0.01)
                with open(old) as f:
                    self.assertEqual(f.read(), "old\n")
                self.assertEqual(os.listdir(server.directory), ["big.m"])
                self.assertEqual(os.listdir(scratch), [])

    def test_write_process_reads_only_whole_words_from_its_pipe(self):
        # The write's process run as the server runs it: its polygons' words
        # on its standard input, its answer on descriptor 3.
        def packed(words):
            return b"".join(b"%d:%s" % (len(w), w) for w in words)

        triangle = packed([b"0.05", b"0.1", b"0.45", b"0.1", b"0.25", b"0.5"])
        cases = [
            # (what, standard input, exit status, files written)
            ("the words of a triangle", triangle, 0, ["tr.pat"]),
            ("a length past the end", triangle + b"9:0.5", 1, []),
            ("no colon", b"4", 1, []),
            ("no length", b":0.05", 1, []),
            ("more than 2^20 words", packed([b"p"]) * (2 ** 20 + 1), 1, []),
            ("more than 16 MiB", b"%d:%s" % (2 ** 24, b"0" * 2 ** 24), 1, []),
        ]
        for what, words, status, files in cases:
            with self.subTest(what=what):
                directory = tempfile.mkdtemp()
                answer_read, answer_write = os.pipe()

                def answer_on_3():
                    if answer_write == 3:
                        os.set_inheritable(3, True)
                    else:
                        os.dup2(answer_write, 3)

                run = subprocess.Popen([WEB, "--write-process-of-poligoni-web", str(os.getpid()), "-p", "poligoni.pol",
                                        "-g", "20x10", "--train", "tr", "-v"], cwd=directory, stdin=subprocess.PIPE,
                                       pass_fds=(3,), preexec_fn=answer_on_3)
                os.close(answer_write)
                try:
                    run.stdin.write(words)
                except BrokenPipeError:
                    pass
                run.stdin.close()
                with os.fdopen(answer_read, "rb") as channel:
                    answer = channel.read()
                self.assertEqual(run.wait(timeout=60), status)
                self.assertEqual(sorted(os.listdir(directory)), files)
                if files:
                    self.assertEqual(answer, b"Ftr.pat\n\0")
                else:
                    self.assertEqual(answer, b"\0impossibile leggere i poligoni della scrittura")

    def test_signals_end_the_server(self):
        for number, status in [(signal.SIGTERM, 143), (signal.SIGINT, 130)]:
            with self.subTest(signal=number):
                server = Server(WEB)
                self.assertEqual(server.stop(number), status)

    def test_signal_during_a_write_leaves_the_old_file(self):
        server = Server(WEB)
        old = os.path.join(server.directory, "big.m")
        with open(old, "w") as f:
            f.write("old\n")
        with concurrent.futures.ThreadPoolExecutor(max_workers=1) as pool:
            pool.submit(server.post, "/api/files", dict(PASS, grid=[4000, 4000], format="matlab", train="big"))
            for _ in range(200):
                _, _, answer = server.request("GET", "/api/progress")
                if b"\"running\":true" in answer:
                    break
                time.sleep(0.02)
            self.assertEqual(server.stop(signal.SIGTERM), 143)
        with open(old) as f:
            self.assertEqual(f.read(), "old\n")
        self.assertEqual(os.listdir(server.directory), ["big.m"])

    def test_killed_server_takes_its_write_along(self):
        server = Server(WEB)
        old = os.path.join(server.directory, "big.m")
        with open(old, "w") as f:
            f.write("old\n")
        with concurrent.futures.ThreadPoolExecutor(max_workers=1) as pool:
            pool.submit(server.request, "POST", "/api/files", dict(PASS, grid=[6000, 6000], format="matlab",
                                                                    train="big"))
            for _ in range(1000):
                _, _, answer = server.request("GET", "/api/progress")
                if json.loads(answer)["fraction"] > 0:
                    break
                time.sleep(0.005)
            port = server.port
            server.process.kill()
            server.stop()
        # The write would be over in a second or two: the child went with the server.
        time.sleep(4)
        with open(old) as f:
            self.assertEqual(f.read(), "old\n")
        self.assertEqual(os.listdir(server.directory), ["big.m"])
        import socket
        with socket.socket() as probe:
            probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            probe.bind(("127.0.0.1", port))

    def test_ports(self):
        first = Server(WEB, arguments=())
        try:
            self.assertTrue(8642 <= first.port <= 8652)
            taken = subprocess.run([WEB, "--port", str(first.port)], capture_output=True, text=True, timeout=10)
            self.assertEqual(taken.returncode, 1)
            self.assertEqual(taken.stdout, "")
            self.assertIn("nessuna porta libera (%d)" % first.port, taken.stderr)
            second = Server(WEB, arguments=())
            self.assertNotEqual(second.port, first.port)
            self.assertTrue(8642 <= second.port <= 8652)
            second.stop()
        finally:
            first.stop()

    def test_options(self):
        cases = [
            (["--port", "70000"], 2, "poligoni-web: --port '70000': la porta deve essere un intero da 0 a 65535\n"),
            (["--port", "-1"], 2, None),
            (["--port"], 2, "poligoni-web: l'opzione '--port' richiede un valore\n"),
            (["--bind", "0.0.0.0"], 2, "poligoni-web: opzione non riconosciuta: '--bind'\n"),
            (["--por=80", "--port=81"], 2, "poligoni-web: l'opzione '--port' e' data piu' di una volta\n"),
            (["--dir", "/nonexistent/dir"], 1, "poligoni-web: --dir '/nonexistent/dir': No such file or directory\n"),
        ]
        for arguments, status, first_line in cases:
            with self.subTest(arguments=arguments):
                run = subprocess.run([WEB, *arguments], capture_output=True, text=True, timeout=10)
                self.assertEqual(run.returncode, status)
                self.assertEqual(run.stdout, "")
                if first_line:
                    self.assertEqual(run.stderr.splitlines(True)[0], first_line)
        run = subprocess.run([WEB, "--help"], capture_output=True, text=True, timeout=10)
        self.assertEqual(run.returncode, 0)
        self.assertTrue(run.stdout.startswith("Uso: poligoni-web"))
        # The statuses the help lists are the ones the runs above and the
        # signal test see.
        self.assertTrue(run.stdout.endswith(
            "\nStato di uscita: 1 nessuna porta libera o cartella non accessibile, 2 riga di\n"
            "comando errata, 130 e 143 fermato da Ctrl-C o da SIGTERM.\n"), run.stdout)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
