# The page's calls in headless Chromium when their answers come late or
# never: the listing of the last of two quick changes, the progress of a
# write that has answered, and the page whose server has ended. The page's
# fetch is wrapped to hold answers back. Skipped (77) where Chromium,
# chromedriver or Selenium is missing.
# Run: python3 page_calls_test.py POLIGONI_WEB POLIGONI FIXTURES
import os
import time

from browser_test import FIXTURES, WEB, BrowserCase, run_browser_tests, wait_for, webdriver
from web_server import Server

if webdriver is not None:
    from selenium.webdriver.common.by import By


class PageCalls(BrowserCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(WEB)
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.server.stop()

    def preview_shown(self):
        return self.script("return document.getElementById('preview').dataset.shown || ''")

    def test_listing_of_the_last_change(self):
        """Two polygons removed one after the other, the answer to the first
        held back until after the second's: the list shows the one left."""
        b = self.browser
        b.get(self.server.address)
        b.find_element(By.ID, "load-file").send_keys(os.path.join(FIXTURES, "three_polygons.pol"))
        wait_for(lambda: len(b.find_elements(By.CSS_SELECTOR, "#polygons pre")) == 3, "the listing of three")
        self.script("""
            const original = window.fetch;
            window.fetch = (path, options) => {
              const answer = original(path, options);
              if (path !== "/api/polygons" || window.held !== undefined) return answer;
              window.held = false;
              return answer.then((response) => new Promise((resolve) => setTimeout(() => {
                resolve(response);
                setTimeout(() => { window.held = true; }, 100);
              }, 1000)));
            };""")
        removes = b.find_elements(By.CSS_SELECTOR, "#polygons li button")
        removes[2].click()
        removes[0].click()
        wait_for(lambda: self.script("return window.held"), "the answer held back")
        listing = [item.text for item in b.find_elements(By.CSS_SELECTOR, "#polygons pre")]
        self.assertEqual(len(listing), 1)
        self.assertTrue(listing[0].startswith("Il poligono numero 1 ha 4 vertici"), listing)
        self.assertIn("X1=0.300000", listing[0])

    def test_progress_after_the_write_has_answered(self):
        """A progress asked for during a write, its answer held back until the
        write has answered: the page says how the write ended."""
        b = self.browser
        b.get(self.server.address)
        b.find_element(By.ID, "load-file").send_keys(os.path.join(FIXTURES, "three_polygons.pol"))
        wait_for(lambda: self.script("return state.polygons.length") == 3, "the loaded polygons")
        for field_id, value in [("nx", "3000"), ("ny", "3000"), ("train-name", "late"), ("test-name", "")]:
            field = b.find_element(By.ID, field_id)
            field.clear()
            field.send_keys(value)
        # Every progress answer is held back for 2 s and says what the server
        # says during a write, and the write's answer waits until a progress has
        # been asked for: a running write's progress then comes after the
        # write's answer however fast the write is.
        self.script("""
            const original = window.fetch;
            window.held = 0;
            window.fetch = (path, options) => {
              const answer = original(path, options);
              if (path === "/api/files") {
                return answer.then((response) => new Promise((resolve) => {
                  const release = () => (window.held > 0 ? resolve(response) : setTimeout(release, 10));
                  release();
                }));
              }
              if (path !== "/api/progress") return answer;
              window.held += 1;
              const running = {running: true, fraction: 0.39, files_done: 0, files_total: 1, bytes: 1000};
              return answer.then(() => new Promise((resolve) => setTimeout(() => {
                resolve(new Response(JSON.stringify(running), {headers: {"Content-Type": "application/json"}}));
                setTimeout(() => { window.held -= 1; }, 100);
              }, 2000)));
            };""")
        b.find_element(By.ID, "write").click()
        wait_for(lambda: self.script("return window.held") > 0, "a progress held back")
        b.find_element(By.ID, "cancel").click()
        # Cancelled, or done when the write was quicker than the cancel.
        ends = {"annullata": "Scrittura annullata: i file precedenti restano", "fatto": ""}
        wait_for(lambda: b.find_element(By.ID, "progress-text").text in ends, "the write's end", 60)
        end = b.find_element(By.ID, "progress-text").text
        wait_for(lambda: self.script("return window.held") == 0, "the progress held back")
        self.assertEqual(b.find_element(By.ID, "progress-text").text, end)
        self.assertEqual(b.find_element(By.ID, "sets-message").text, ends[end])
        self.assertEqual(self.script("return document.getElementById('progress').value"), 1 if end == "fatto" else 0)
        for name in os.listdir(self.server.directory):
            os.remove(os.path.join(self.server.directory, name))

    def test_server_ended_while_the_page_is_open(self):
        """Each call made after the server ended says so and gives its buttons
        back; the browser logs each refused connection itself, and nothing of
        the page's own."""
        b = self.browser
        server = Server(WEB)
        b.get(server.address)
        b.find_element(By.ID, "load-file").send_keys(os.path.join(FIXTURES, "three_polygons.pol"))
        wait_for(lambda: self.script("return state.polygons.length") == 3, "the loaded polygons")
        wait_for(lambda: self.preview_shown(), "the preview")
        b.get_log("browser")
        self.assertEqual(server.stop(), 143)
        unreachable = "Il server non risponde: e' stato chiuso?"
        for button, message_id in [("write", "sets-message"), ("train-start", "training-message"),
                                   ("undo", "message")]:
            with self.subTest(button=button):
                b.find_element(By.ID, button).click()
                wait_for(lambda: b.find_element(By.ID, message_id).text == unreachable, "the message")
        self.assertTrue(b.find_element(By.ID, "write").is_enabled())
        self.assertFalse(b.find_element(By.ID, "cancel").is_enabled())
        self.assertTrue(b.find_element(By.ID, "train-start").is_enabled())
        self.assertFalse(b.find_element(By.ID, "train-stop").is_enabled())
        time.sleep(1)  # a poll left running would log its failure every 250 ms
        errors = [entry["message"] for entry in b.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual([error for error in errors if not error.endswith("net::ERR_CONNECTION_REFUSED")], [])
        refused = {error.split(" - ")[0].split(str(server.port))[1] for error in errors}
        self.assertLessEqual({"/api/files", "/api/training", "/api/polygons"}, refused)
        time.sleep(1)
        self.assertEqual(b.get_log("browser"), [])


if __name__ == "__main__":
    run_browser_tests()
