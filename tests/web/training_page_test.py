# The training panel in headless Chromium as a student uses it: malformed
# fields refused with the text typed. Skipped (77) where Chromium,
# chromedriver or Selenium is missing.
# Run: python3 training_page_test.py POLIGONI_WEB POLIGONI FIXTURES
import os
import shutil
import sys
import tempfile
import unittest

from browser_test import CHROMIUM, DRIVER, FIXTURES, SKIP, WEB, start_browser, wait_for, webdriver
from web_server import Server

if webdriver is not None:
    from selenium.webdriver.common.by import By

REFUSAL = "Failed to load resource: the server responded with a status of 400 (Bad Request)"


class TrainingPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.mkdtemp(prefix="poligoni-web-profile-")
        cls.browser = start_browser(cls.profile)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def setUp(self):
        self.server = Server(WEB)
        self.browser.get(self.server.address)
        self.browser.find_element(By.ID, "load-file").send_keys(os.path.join(FIXTURES, "three_polygons.pol"))
        wait_for(lambda: self.script("return state.polygons.length") == 3, "the loaded polygons")
        self.browser.get_log("browser")

    def tearDown(self):
        self.server.stop()

    def script(self, code, *arguments):
        return self.browser.execute_script(code, *arguments)

    def type_fields(self, values):
        for field_id, value in values:
            field = self.browser.find_element(By.ID, field_id)
            field.clear()
            field.send_keys(value)

    def message(self):
        return self.browser.find_element(By.ID, "training-message").text

    def page_errors(self):
        """The browser's errors but the 400s of the refusals it logs itself."""
        return [entry["message"] for entry in self.browser.get_log("browser")
                if entry["level"] == "SEVERE" and not entry["message"].endswith(REFUSAL)]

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


if __name__ == "__main__":
    if webdriver is None or CHROMIUM is None or DRIVER is None:
        print("skipped: Chromium, chromedriver or python3-selenium is missing")
        sys.exit(SKIP)
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
