#!/usr/bin/python3
"""The class view's page in a real browser (headless Chromium), on 127.0.0.1 only.

  browser_test.py SERVE_PROGRAM SHOT_DIR

Starts SERVE_PROGRAM (it prints the page's address), opens the page with its key and
waits for the simulated values and a growing chart; without the key the server answers
403 and the browser shows nothing. Takes a phone-sized and a projector-sized screenshot
into SHOT_DIR. Then restarts the server on the same port with a new key: the open page
must notice by itself and ask for the new code.
"""
import os
import subprocess
import sys
import time
import urllib.error
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

WAIT_S = 15  # for each thing the page must show; the page needs well under a second


def serve(program, port=0):
    process = subprocess.Popen([program, str(port)], stdout=subprocess.PIPE, text=True)
    url = process.stdout.readline().strip()
    assert url.startswith("http://127.0.0.1:"), url
    return process, url


def wait_for(what, check):
    end = time.monotonic() + WAIT_S
    while time.monotonic() < end:
        value = check()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError("not within %d s: %s" % (WAIT_S, what))


def status_of(url):
    try:
        with urllib.request.urlopen(url) as answer:
            return answer.status
    except urllib.error.HTTPError as error:
        return error.code


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                     "--disable-dev-shm-usage", "--no-first-run"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def text(driver, element_id):
    return driver.execute_script("return document.getElementById(arguments[0]).textContent", element_id)


def points(driver):
    return int(driver.execute_script("return document.body.dataset.points || '0'"))


def main():
    program, shots = sys.argv[1], sys.argv[2]
    os.makedirs(shots, exist_ok=True)
    process, url = serve(program)
    base = url[: url.index("/", len("http://"))] + "/"
    driver = browser()
    try:
        assert status_of(url) == 200
        for refused in (base, base + "classview.js", base + "x/", url[:-2] + "/"):
            assert status_of(refused) == 403, refused
        # Without the key the browser has nothing but its own error page to show.
        driver.get(base)
        shown = driver.execute_script("return document.body.innerText")
        assert "403" in shown and "Tarvik" not in shown, shown
        driver.get_log("browser")  # the refusals' messages, expected

        driver.set_window_size(390, 844)
        driver.get(url)
        wait_for("the live status", lambda: text(driver, "status") == "Live")
        wait_for("the value of A", lambda: text(driver, "a") not in ("", "–"))
        assert text(driver, "unitA") == "V"
        assert text(driver, "unitB") == "°C"
        lamps = driver.execute_script(
            "return [...document.querySelectorAll('#outputs .lamp')].map(l => l.classList.contains('on'))")
        assert lamps == [True, False, False, False, False, False, False, True], lamps
        assert "TY-Schreiber" in text(driver, "chartTitle")
        first = wait_for("points on the chart", lambda: points(driver))
        wait_for("the chart growing", lambda: points(driver) > first + 5)
        time.sleep(1.5)
        driver.save_screenshot(os.path.join(shots, "classview-phone.png"))
        driver.set_window_size(1920, 1080)
        time.sleep(1.5)
        driver.save_screenshot(os.path.join(shots, "classview-projector.png"))

        # Nothing the page does breaks its own Content-Security-Policy (the WebSocket
        # included, which 'self' must cover).
        problems = [entry["message"] for entry in driver.get_log("browser")
                    if entry["level"] == "SEVERE" or "Content Security Policy" in entry["message"]]
        assert not problems, problems

        # A restart of the class view: new key, same port; the page says so by itself.
        port = int(url.split(":")[2].split("/")[0])
        process.terminate()
        process.wait()
        wait_for("the page noticing the drop", lambda: text(driver, "status") != "Live")
        process, new_url = serve(program, port)
        assert new_url != url
        wait_for("the hint to scan the new code",
                 lambda: "neuen QR-Code" in text(driver, "hint")
                 and driver.execute_script("return !document.getElementById('hint').hidden"))
    finally:
        driver.quit()
        process.terminate()
        process.wait()
    print("class view in Chromium: values, lamps, growing chart, 403 and restart hint seen")


if __name__ == "__main__":
    main()
