# The page in a real browser: headless Chromium driven by Selenium draws a
# triangle by clicks, sees a concave click refused with the engine's message,
# closes the polygon with Enter, loads a .pol file, sees the preview change,
# writes the files and compares them with poligoni -p's at the same pinned
# second, with no error in the browser's console. Skipped (77) where Chromium,
# chromedriver or Selenium is missing. With --screenshot PATH it also saves
# the page with three polygons and their preview. Then it trains a net on the
# page and sees its decision regions drawn as it learns, its figures, its
# files downloaded, a training that runs followed by the page opened again and
# stopped, and a refusal shown.
# Run: python3 browser_test.py POLIGONI_WEB POLIGONI FIXTURES [--screenshot PATH]
import filecmp
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
except ImportError:
    webdriver = None

from web_server import Server, clock_can_be_pinned, faketime_environment

WEB, POLIGONI, FIXTURES = sys.argv[1], sys.argv[2], sys.argv[3]
SCREENSHOT = sys.argv[sys.argv.index("--screenshot") + 1] if "--screenshot" in sys.argv else None
CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")
DRIVER = shutil.which("chromedriver")
SKIP = 77


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
                 "--window-size=1800,1050"]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(DRIVER), options=options)


def wait_for(condition, what, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


def file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


class BrowserCase(unittest.TestCase):
    """Gives the class's tests one browser with a profile of its own, removed
    at the end; script() runs code in the page."""

    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.mkdtemp(prefix="poligoni-web-profile-")
        cls.browser = start_browser(cls.profile)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def script(self, code, *arguments):
        return self.browser.execute_script(code, *arguments)


def run_browser_tests():
    """Runs the file's tests, or skips them (77) where the browser or its
    driver is missing."""
    if webdriver is None or CHROMIUM is None or DRIVER is None:
        print("skipped: Chromium, chromedriver or python3-selenium is missing")
        sys.exit(SKIP)
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)


class Page(BrowserCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(WEB, pinned=clock_can_be_pinned())
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.server.stop()

    def click_at(self, x, y):
        """Clicks the point (x, y) of the unit square: 30 pixels of margin, 500 of span, Y upwards."""
        square = self.browser.find_element(By.ID, "square")
        border = self.script("return document.getElementById('square').clientLeft")
        dx = border + 30 + x * 500 - square.size["width"] / 2
        dy = border + 30 + (1 - y) * 500 - square.size["height"] / 2
        ActionChains(self.browser).move_to_element_with_offset(square, dx, dy).click().perform()

    def drag(self, start, end):
        """Drags with the mouse from the point start of the square to the point end."""
        square = self.browser.find_element(By.ID, "square")
        border = self.script("return document.getElementById('square').clientLeft")
        dx = border + 30 + start[0] * 500 - square.size["width"] / 2
        dy = border + 30 + (1 - start[1]) * 500 - square.size["height"] / 2
        chain = ActionChains(self.browser).move_to_element_with_offset(square, dx, dy).click_and_hold()
        for step in range(1, 6):
            chain.move_by_offset(round((end[0] - start[0]) * 100), round(-(end[1] - start[1]) * 100))
        chain.release().perform()

    def preview_shown(self):
        return self.script("return document.getElementById('preview').dataset.shown || ''")

    def preview_pixels(self):
        return self.script("return document.getElementById('preview').toDataURL()")

    def test_drawing_loading_and_writing(self):
        b = self.browser
        b.get(self.server.address)
        wait_for(lambda: self.preview_shown(), "the first preview")
        empty_preview = self.preview_pixels()

        for k, (x, y) in enumerate([(0.2, 0.2), (0.6, 0.2), (0.4, 0.6)]):
            self.click_at(x, y)
            wait_for(lambda: self.script("return state.current.length") == k + 1, "vertex %d" % (k + 1))
        # Within a pixel of the points clicked, rounded to the 4 decimals shown.
        drawn = self.script("return state.current")
        for (x, y), (want_x, want_y) in zip(drawn, [(0.2, 0.2), (0.6, 0.2), (0.4, 0.6)]):
            self.assertAlmostEqual(x, want_x, delta=0.0021)
            self.assertAlmostEqual(y, want_y, delta=0.0021)
            self.assertEqual((round(x, 4), round(y, 4)), (x, y))
        pointer = b.find_element(By.ID, "pointer").text
        self.assertEqual(pointer, "x = %.4f, y = %.4f" % tuple(drawn[2]))

        self.click_at(0.4, 0.3)  # inside the triangle: the ring would turn back
        message = b.find_element(By.ID, "message")
        wait_for(lambda: message.text != "", "the refusal")
        self.assertEqual(message.text, "Errore ! : Il poligono risultante sara' concavo")
        self.assertEqual(self.script("return state.current.length"), 3)

        b.find_element(By.ID, "square").send_keys(Keys.ENTER)
        wait_for(lambda: self.script("return state.polygons.length") == 1, "the polygon closed")
        self.assertEqual(self.script("return state.current.length"), 0)
        wait_for(lambda: "Il poligono numero 1 ha 3 vertici" in b.find_element(By.ID, "polygons").text, "the listing")
        wait_for(lambda: self.preview_pixels() != empty_preview, "the preview of the triangle")
        triangle_preview = self.preview_pixels()

        # A vertex dragged where the triangle's vertices would be aligned is
        # refused and goes back; dragged upwards it moves.
        corner = self.script("return state.polygons[0].vertices[2]")
        self.drag(corner, (corner[0], 0.2 + (corner[1] - 0.6)))
        wait_for(lambda: message.text == "Errore ! : Ci sono tre vertici allineati", "the move refused")
        self.assertEqual(self.script("return state.polygons[0].vertices[2]"), corner)
        self.drag(corner, (corner[0], corner[1] + 0.1))
        wait_for(lambda: message.text == "", "the move admitted")
        moved = self.script("return state.polygons[0].vertices[2]")
        self.assertAlmostEqual(moved[1], corner[1] + 0.1, delta=0.0021)
        wait_for(lambda: "Y3=%.6f" % moved[1] in b.find_element(By.ID, "polygons").text, "the listing of the move")

        # The keyboard alone: a typed vertex, then Escape drops it.
        field = b.find_element(By.ID, "vertex-words")
        field.send_keys("0.8 0.8", Keys.ENTER)
        wait_for(lambda: self.script("return state.current.length") == 1, "the typed vertex")
        b.find_element(By.ID, "square").send_keys(Keys.ESCAPE)
        self.assertEqual(self.script("return state.current.length"), 0)

        b.find_element(By.ID, "load-file").send_keys(os.path.join(FIXTURES, "three_polygons.pol"))
        wait_for(lambda: self.script("return state.polygons.length") == 3, "the loaded polygons")
        wait_for(lambda: self.preview_pixels() not in (triangle_preview, empty_preview), "the preview of the file")

        for field_id, value in [("nx", "31"), ("ny", "31"), ("train-name", "tr"), ("test-name", "te"),
                                ("fraction", "0.2"), ("seed", "5")]:
            field = b.find_element(By.ID, field_id)
            field.clear()
            field.send_keys(value)
        b.find_element(By.CSS_SELECTOR, "#format option[value='both']").click()
        b.find_element(By.ID, "show-test").click()
        time.sleep(0.5)
        wait_for(lambda: b.find_element(By.ID, "sets-message").text == "", "the options accepted")
        if SCREENSHOT:
            wait_for(lambda: self.preview_shown(), "the preview")
            time.sleep(0.5)
            self.script("window.scrollTo(0, 0)")
            b.save_screenshot(SCREENSHOT)

        b.find_element(By.ID, "write").click()
        wait_for(lambda: len(b.find_elements(By.CSS_SELECTOR, "#written li")) == 4, "the files written")
        written = sorted(os.listdir(self.server.directory))
        self.assertEqual(written, ["te.m", "te.pat", "tr.m", "tr.pat"])

        directory = tempfile.mkdtemp()
        shutil.copy(os.path.join(FIXTURES, "three_polygons.pol"), directory)
        command = [POLIGONI, "-p", "three_polygons.pol", "-g", "31x31", "-f", "both", "--train", "tr",
                   "--test", "te", "--fraction", "0.2", "--seed", "5"]
        env = None
        if clock_can_be_pinned():
            env = faketime_environment()
        run = subprocess.run(command, cwd=directory, capture_output=True, text=True, env=env, timeout=60)
        self.assertEqual((run.returncode, run.stderr), (0, ""))
        for name in written:
            self.assertTrue(filecmp.cmp(os.path.join(directory, name), os.path.join(self.server.directory, name),
                                        shallow=False), name)
        shutil.rmtree(directory)

        # A bad name is refused with the message, and nothing more is written.
        field = b.find_element(By.ID, "train-name")
        field.clear()
        field.send_keys("../tr")
        wait_for(lambda: b.find_element(By.ID, "sets-message").text ==
                 "--train '../tr': il nome non puo' contenere '/'", "the name refused")

        errors = [entry for entry in b.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])

    def colour_share(self, canvas_id, colour):
        """The fraction of the canvas's pixels within 3 of colour in each channel."""
        return self.browser.execute_script("""
            const canvas = document.getElementById(arguments[0]);
            const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
            let near = 0;
            for (let k = 0; k < data.length; k += 4) {
              if (Math.abs(data[k] - arguments[1][0]) <= 3 && Math.abs(data[k + 1] - arguments[1][1]) <= 3 &&
                  Math.abs(data[k + 2] - arguments[1][2]) <= 3) near++;
            }
            return near / (data.length / 4);""", canvas_id, colour)

    def test_training_on_the_page(self):
        b = self.browser
        b.get(self.server.address)
        downloads = tempfile.mkdtemp(prefix="poligoni-web-downloads-")
        b.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
        b.find_element(By.ID, "load-file").send_keys(os.path.join(FIXTURES, "three_polygons.pol"))
        wait_for(lambda: self.script("return state.polygons.length") == 3, "the loaded polygons")
        for field_id, value in [("nx", "40"), ("ny", "40"), ("test-name", "te"), ("fraction", "0.5"), ("seed", "1"),
                                ("hidden", "16,16"), ("epochs", "600")]:
            field = b.find_element(By.ID, field_id)
            field.clear()
            field.send_keys(value)
        empty_curve = self.script("return document.getElementById('error-curve').toDataURL()")
        message = b.find_element(By.ID, "training-message")

        b.find_element(By.ID, "train-start").click()
        wait_for(lambda: message.text.startswith("Addestramento finito"), "the training's end", 120)
        self.assertEqual(message.text, "Addestramento finito: raggiunto il limite di epoche")
        # The regions were drawn more than once as it learned, and at the end
        # in each polygon's light colour (poligoni-learn's region colour).
        self.assertGreater(int(self.script("return document.getElementById('regions').dataset.pictures")), 1)
        status, _, body = self.server.request("GET", "/api/palette")
        for colour in json.loads(body)["colours"][:3]:
            light = [round(int(colour[k:k + 2], 16) + (255 - int(colour[k:k + 2], 16)) * 0.6) for k in (1, 3, 5)]
            with self.subTest(colour=colour):
                self.assertGreater(self.colour_share("regions", light), 0.01)
        self.assertNotEqual(self.script("return document.getElementById('error-curve').toDataURL()"), empty_curve)
        # The figures shown are the server's last epoch's.
        status, _, body = self.server.request("GET", "/api/training?from=599")
        row = json.loads(body)["rows"][0]
        figures = b.find_element(By.ID, "accuracy").text
        self.assertTrue(figures.startswith("Epoca 600 di 600, "), figures)
        self.assertIn("Esatti: train %.2f %%, test %.2f %%." % (100 * row[3], 100 * row[4]), figures)

        # The net's files, downloaded, are the server's.
        for kind in ["net", "fann"]:
            b.find_element(By.ID, "get-" + kind).click()
            path = os.path.join(downloads, "rete." + kind)
            wait_for(lambda: os.path.exists(path), "rete." + kind)
            status, _, body = self.server.request("GET", "/api/training/network?file=" + kind)
            wait_for(lambda: file_bytes(path) == body, "the whole of rete." + kind)

        # A long training started elsewhere is followed by the page opened
        # again, and stopped by its button once a few pictures were shown.
        status, _, body = self.server.request("POST", "/api/training", {
            "polygons": self.script("return polygonsBody()"), "grid": [40, 40], "test": True, "fraction": 0.5,
            "seed": 1, "epochs": 100000})
        self.assertEqual(status, 200, body)
        b.get(self.server.address)
        message = b.find_element(By.ID, "training-message")
        wait_for(lambda: message.text == "Addestramento in corso", "the training followed")
        wait_for(lambda: int(self.script("return document.getElementById('regions').dataset.pictures || 0")) > 2,
                 "new pictures")
        b.find_element(By.ID, "train-stop").click()
        wait_for(lambda: message.text == "Addestramento finito: fermato", "the stop")
        self.assertTrue(b.find_element(By.ID, "get-net").is_enabled())
        epochs = b.find_element(By.ID, "epochs")

        # A refusal is shown with poligoni-learn's message.
        epochs.clear()
        epochs.send_keys("0")
        b.find_element(By.ID, "train-start").click()
        wait_for(lambda: message.text == "--epochs '0': le epoche devono essere un intero da 1 a 100000", "the refusal")
        shutil.rmtree(downloads)

        # The browser logs the refusal's 400 itself; nothing else.
        refusal = "/api/training - Failed to load resource: the server responded with a status of 400 (Bad Request)"
        errors = [entry["message"] for entry in b.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual([error for error in errors if not error.endswith(refusal)], [])
        self.assertEqual(len(errors), 1)


if __name__ == "__main__":
    run_browser_tests()
