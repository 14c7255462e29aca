# The training panel in headless Chromium as a student uses it: malformed
# fields refused with the text typed, the exact-match figures as
# poligoni-learn and the SNNS kernel count them, the regions asked for again
# as soon as one is drawn while a newer net waits, the last training shown by
# the page opened again after its end, and a training started elsewhere
# refused, then followed and stopped from the page. Skipped (77) where
# Chromium, chromedriver or Selenium is missing.
# Run: python3 training_page_test.py POLIGONI_WEB POLIGONI FIXTURES [SNNS_TOOLS]
import os
import shutil
import subprocess
import sys
import tempfile

from browser_test import FIXTURES, WEB, BrowserCase, run_browser_tests, wait_for, webdriver
from web_server import Server

if webdriver is not None:
    from selenium.webdriver.common.by import By

NETCHECK = os.path.join(sys.argv[4], "netcheck") if len(sys.argv) > 4 else None
REFUSALS = ("Failed to load resource: the server responded with a status of 400 (Bad Request)",
            "Failed to load resource: the server responded with a status of 409 (Conflict)")


class TrainingPage(BrowserCase):
    def setUp(self):
        self.server = Server(WEB)
        self.browser.get(self.server.address)
        self.browser.find_element(By.ID, "load-file").send_keys(os.path.join(FIXTURES, "three_polygons.pol"))
        wait_for(lambda: self.script("return state.polygons.length") == 3, "the loaded polygons")
        self.browser.get_log("browser")

    def tearDown(self):
        self.server.stop()
        shutil.rmtree(self.server.directory, ignore_errors=True)

    def type_fields(self, values):
        for field_id, value in values:
            field = self.browser.find_element(By.ID, field_id)
            field.clear()
            field.send_keys(value)

    def message(self):
        return self.browser.find_element(By.ID, "training-message").text

    def page_errors(self):
        """The browser's errors but the 400s and 409s of the refusals it logs itself."""
        return [entry["message"] for entry in self.browser.get_log("browser")
                if entry["level"] == "SEVERE" and not entry["message"].endswith(REFUSALS)]

    def test_malformed_fields_are_refused_with_the_text_typed(self):
        b = self.browser
        label = b.find_element(By.CSS_SELECTOR, "label[for='epochs']").text
        cases = [
            # (field, typed, the message shown)
            ("epochs", "abc", "--epochs 'abc': le epoche devono essere un intero da 1 a 100000"),
            ("epochs", "1e", "--epochs '1e': le epoche devono essere un intero da 1 a 100000"),
            ("epochs", "100001", "--epochs '100001': le epoche devono essere un intero da 1 a 100000"),
            ("nx", "dieci", "-g 'diecix20': la griglia va data come NXxNY, per esempio 201x100"),
            ("hidden", "16,,16", "--hidden '16,,16': gli strati nascosti vanno dati come unita' separate da "
                                 "virgole, per esempio 16,16 (0: nessuno)"),
        ]
        for field, typed, expected in cases:
            with self.subTest(field=field, typed=typed):
                self.type_fields([("nx", "20"), ("ny", "20"), ("hidden", "4"), ("epochs", "3"), (field, typed)])
                b.find_element(By.ID, "train-start").click()
                wait_for(lambda: self.message() == expected, "the refusal of %r: %r" % (typed, self.message()))
                self.assertTrue(b.find_element(By.ID, "train-start").is_enabled())
        # The bounds the label states are the server's.
        self.assertTrue(label.endswith("(" + cases[0][2].split("intero ")[1] + ")"), label)
        self.assertEqual(self.page_errors(), [])

    def test_the_percentages_are_those_poligoni_learn_prints(self):
        cases = [(665, 800), (1346, 1600), (1, 32), (3, 32), (1, 3), (2, 3), (0, 7), (7, 7), (1, 2000000)]
        for right, patterns in cases:
            with self.subTest(right=right, patterns=patterns):
                # The fraction the server sends, and the summary's printf.
                self.assertEqual(self.script("return percent(arguments[0] / arguments[1])", right, patterns),
                                 "%.2f %%" % (100.0 * right / patterns))

    def test_the_figures_shown_are_the_snns_kernels_on_the_test_set_written(self):
        if not NETCHECK or not os.access(NETCHECK, os.X_OK):
            self.skipTest("no SNNS kernel client")
        b = self.browser
        downloads = tempfile.mkdtemp(prefix="poligoni-web-downloads-")
        b.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
        # 665 of the 800 test patterns right: 83.125 %.
        self.type_fields([("nx", "40"), ("ny", "40"), ("train-name", "tr"), ("test-name", "te"), ("fraction", "0.5"),
                          ("seed", "7"), ("hidden", "8"), ("epochs", "200")])
        b.find_element(By.CSS_SELECTOR, "#format option[value='snns']").click()
        b.find_element(By.ID, "train-start").click()
        wait_for(lambda: self.message().startswith("Addestramento finito"), "the training's end", 120)
        b.find_element(By.ID, "get-net").click()
        network = os.path.join(downloads, "rete.net")
        wait_for(lambda: os.path.exists(network), "rete.net")
        b.find_element(By.ID, "write").click()
        wait_for(lambda: len(b.find_elements(By.CSS_SELECTOR, "#written li")) == 2, "the sets written")
        figures = b.find_element(By.ID, "accuracy").text
        for name, shown in [("tr", figures.split("train ")[-1].split(",")[0]), ("te", figures.split("test ")[-1])]:
            with self.subTest(name):
                run = subprocess.run([NETCHECK, network, os.path.join(self.server.directory, name + ".pat")],
                                     capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertIn("(" + shown.rstrip(".") + ")", run.stderr)
        self.assertIn("test 83.12 %.", figures)
        shutil.rmtree(downloads)
        self.assertEqual(self.page_errors(), [])

    def test_a_picture_drawn_is_followed_at_once_by_the_newer_one(self):
        """The regions' answers held back 300 ms: by then a poll has told of a
        newer net, and the next picture is asked for as soon as one is drawn,
        not after the poll that follows (a slow drawing would otherwise be
        followed by a wait of up to a poll's interval)."""
        b = self.browser
        self.script("""
            window.events = [];
            const original = window.fetch;
            window.fetch = (path, options) => {
              const answer = original(path, options);
              if (path.startsWith("/api/training?")) {
                return answer.then((response) => { window.events.push("told"); return response; });
              }
              if (!path.startsWith("/api/training/regions")) return answer;
              window.events.push("asked");
              return answer.then((response) => new Promise((resolve) => setTimeout(() => resolve(response), 300)));
            };
            const decode = window.createImageBitmap;
            window.createImageBitmap = (blob) => decode(blob).then((image) => {
              window.events.push("drawn");
              return image;
            });""")
        self.type_fields([("nx", "40"), ("ny", "40"), ("hidden", "16,16"), ("epochs", "100000")])
        b.find_element(By.ID, "train-start").click()
        asked = "return window.events.filter((event) => event === 'asked').length"
        wait_for(lambda: self.script(asked) >= 6, "six pictures asked for")
        b.find_element(By.ID, "train-stop").click()
        wait_for(lambda: self.message() == "Addestramento finito: fermato", "the stop")
        events = self.script("return window.events")
        followed = sum(1 for k in range(1, len(events)) if events[k] == "asked" and events[k - 1] == "drawn")
        self.assertGreaterEqual(followed, 4, events)
        self.assertEqual(self.page_errors(), [])

    def test_the_page_opened_again_after_the_end_shows_it_and_its_files(self):
        b = self.browser
        self.type_fields([("nx", "20"), ("ny", "20"), ("hidden", "4"), ("epochs", "30")])
        b.find_element(By.ID, "train-start").click()
        wait_for(lambda: self.message().startswith("Addestramento finito"), "the training's end", 60)
        ended = (self.message(), b.find_element(By.ID, "accuracy").text)
        b.get(self.server.address)
        wait_for(lambda: self.message() == ended[0], "the end shown again")
        self.assertEqual(b.find_element(By.ID, "accuracy").text, ended[1])
        for button in ["get-fann", "get-net", "train-start"]:
            self.assertTrue(b.find_element(By.ID, button).is_enabled(), button)
        self.assertFalse(b.find_element(By.ID, "train-stop").is_enabled())
        wait_for(lambda: self.script("return document.getElementById('regions').dataset.pictures || ''") == "1",
                 "the trained net's picture")
        self.assertEqual(self.page_errors(), [])

    def test_a_training_started_elsewhere_is_refused_then_followed_and_stopped_here(self):
        b = self.browser
        status, _, body = self.server.request("POST", "/api/training", {
            "polygons": self.script("return polygonsBody()"), "grid": [40, 40], "epochs": 100000})
        self.assertEqual(status, 200, body)
        b.find_element(By.ID, "train-start").click()
        busy = "un addestramento e' gia' in corso: fermarlo prima di avviarne un altro"
        wait_for(lambda: self.message() == busy, "the refusal")
        stop = b.find_element(By.ID, "train-stop")
        wait_for(lambda: stop.is_enabled(), "the stop offered")
        self.assertFalse(b.find_element(By.ID, "train-start").is_enabled())
        stop.click()
        wait_for(lambda: self.message() == "Addestramento finito: fermato", "the stop")
        self.assertTrue(b.find_element(By.ID, "train-start").is_enabled())
        self.assertEqual(self.page_errors(), [])


if __name__ == "__main__":
    run_browser_tests()
