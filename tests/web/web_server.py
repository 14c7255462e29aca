# Runs the real poligoni-web on a free port of 127.0.0.1 in a directory of its
# own and talks to it over HTTP with http.client: the helpers every test of
# the web front end shares.
import http.client
import json
import os
import signal
import socket
import subprocess
import tempfile

PINNED_CLOCK = "2001-02-03 04:05:06"

# libfaketime, preloaded itself rather than through the faketime wrapper,
# whose named semaphore, left behind by a run that was killed, fails a later
# run of the same pid.
FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1"


def clock_can_be_pinned():
    return os.access(FAKETIME_LIBRARY, os.R_OK)


def faketime_environment():
    """The environment under which libfaketime pins the wall clock at
    PINNED_CLOCK but leaves the monotonic clock running, so that the server's
    timeouts still run."""
    env = dict(os.environ)
    env["LD_PRELOAD"] = FAKETIME_LIBRARY
    env["FAKETIME"] = PINNED_CLOCK
    env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
    # Under AddressSanitizer libfaketime is preloaded ahead of its runtime.
    env["ASAN_OPTIONS"] = "verify_asan_link_order=0"
    return env


class Server:
    """poligoni-web started with --port 0 (or the arguments given) in directory,
    with the wall clock pinned, a library preloaded or variables of the
    environment set when asked."""

    def __init__(self, binary, directory=None, arguments=("--port", "0"), pinned=False, preload=None,
                 environment=None):
        self.directory = directory or tempfile.mkdtemp(prefix="poligoni-web-test-")
        command = [binary, *arguments, "--dir", self.directory]
        env = None
        if pinned:
            env = faketime_environment()
        if preload:
            env = dict(env or os.environ)
            env["LD_PRELOAD"] = preload
            env["ASAN_OPTIONS"] = "verify_asan_link_order=0"
        if environment:
            env = dict(env or os.environ, **environment)
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        self.address = self.process.stdout.readline().decode().strip()
        if not self.address.startswith("http://127.0.0.1:"):
            self.process.kill()
            raise RuntimeError("no address printed: %r %r" % (self.address, self.process.stderr.read()))
        host_port = self.address[len("http://"):].split("/")[0]
        self.port = int(host_port.split(":")[1])
        self.token = self.address.split("token=")[1]

    def request(self, method, path, body=None, headers=None, host=None, token=True, content_type="application/json",
                timeout=60):
        """Sends one request; returns (status, headers as a dict of lowercase names, body bytes)."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        connection.putrequest(method, path, skip_host=True, skip_accept_encoding=True)
        connection.putheader("Host", host if host is not None else "127.0.0.1:%d" % self.port)
        if token is True:
            connection.putheader("X-Poligoni-Token", self.token)
        elif token:
            connection.putheader("X-Poligoni-Token", token)
        data = None
        if body is not None:
            data = body if isinstance(body, bytes) else json.dumps(body).encode()
            if content_type:
                connection.putheader("Content-Type", content_type)
            connection.putheader("Content-Length", str(len(data)))
        for name, value in (headers or {}).items():
            connection.putheader(name, value)
        connection.endheaders(data)
        response = connection.getresponse()
        answer = response.read()
        result = (response.status, {k.lower(): v for k, v in response.getheaders()}, answer)
        connection.close()
        return result

    def exchange(self, head, body=b"", timeout=30):
        """Sends head (a str, with the Host of this server in place of {host}
        and the session's token in place of {token}) and then body, an
        iterable of byte strings, as far as the server takes it; returns what
        the server sent back until it closed the connection."""
        connection = socket.create_connection(("127.0.0.1", self.port), timeout=timeout)
        with connection:
            try:
                connection.sendall(head.format(host="127.0.0.1:%d" % self.port, token=self.token).encode("latin-1"))
                for piece in body:
                    connection.sendall(piece)
            except (BrokenPipeError, ConnectionResetError):
                pass  # refused before it was all sent
            answer = b""
            try:
                while True:
                    piece = connection.recv(65536)
                    if not piece:
                        return answer
                    answer += piece
            except ConnectionResetError:
                return answer

    def post(self, path, body, **options):
        status, headers, answer = self.request("POST", path, body, **options)
        return status, (json.loads(answer) if headers.get("content-type", "").startswith("application/json") else answer)

    def stop(self, signal_number=signal.SIGTERM):
        """Ends the server with the signal; returns its exit status."""
        if self.process.poll() is None:
            self.process.send_signal(signal_number)
        try:
            status = self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            status = self.process.wait()
        self.process.stdout.close()
        self.process.stderr.close()
        return status
