"""Plays the browser page in a real headless Chromium, through what a player and a screen reader
meet: the controls and squares found by their role and name in the browser's accessibility tree,
clicks and keys, the message line and the spoken words. Saves the board's pixels after a covering
as a PNG picture, for comparison with the desktop program's.

Usage: web_check.py <page folder> <device scale> <board picture to write>
Prints one line per check ("ok ..." or "FAIL ..."); exits 1 if any check failed.
"""

import base64
import sys
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import chromium, serve

COVERING = [(1, 1), (3, 2), (5, 3), (2, 4), (4, 5)]
failures = []


def check(what, passed, detail=""):
    print(f"{'ok  ' if passed else 'FAIL'} {what}" + (f" ({detail})" if detail else ""))
    if not passed:
        failures.append(what)


def browser(scale):
    return chromium("--window-size=700,800", f"--force-device-scale-factor={scale}",
                    "--force-renderer-accessibility")


def accessible_nodes(driver):
    """The page's accessibility tree as Chromium gives it to a screen reader: (role, name, node)."""
    tree = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
    nodes = []
    for node in tree["nodes"]:
        if node.get("ignored"):
            continue
        role = node.get("role", {}).get("value", "")
        name = node.get("name", {}).get("value", "")
        nodes.append((role, name, node))
    return nodes


def properties(node):
    return {entry["name"]: entry["value"].get("value") for entry in node.get("properties", [])}


def wait_for(condition, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    return condition()


def message(driver):
    return driver.find_element(By.ID, "message-line").text


def spoken(driver):
    return driver.execute_script("return document.getElementById('spoken').textContent")


def cell(driver, column, row):
    return driver.find_element(
        By.CSS_SELECTOR, f'[role="gridcell"][data-column="{column}"][data-row="{row}"]')


def click_square(driver, column, row):
    ActionChains(driver).move_to_element(cell(driver, column, row)).click().perform()


def main():
    folder, scale, picture = sys.argv[1], float(sys.argv[2]), sys.argv[3]
    server, address = serve(folder)
    driver = browser(scale)
    try:
        started = time.monotonic()
        driver.get(address + "/index.html")
        ready = wait_for(lambda: driver.execute_script(
            "return document.getElementById('window').getAttribute('aria-busy') === 'false'"))
        check("the page starts", ready, f"{time.monotonic() - started:.2f} s")
        play(driver, scale, picture)
        for entry in driver.get_log("browser"):
            check("the page logs no error", entry["level"] != "SEVERE", entry["message"])
    finally:
        driver.quit()
        server.shutdown()
    return 1 if failures else 0


def play(driver, scale, picture):
    check("the page is in Dutch",
          driver.execute_script("return document.documentElement.lang") == "nl")
    nodes = accessible_nodes(driver)
    named = {(role, name) for role, name, _ in nodes}
    for role, name in [("button", "start"), ("button", "opnieuw"), ("radio", "speler"),
                       ("radio", "program"), ("spinbutton", "aantal koninginnen"),
                       ("grid", "speelbord"), ("link", "help"), ("link", "naar website")]:
        check(f"a screen reader finds the {role} \"{name}\"", (role, name) in named)
    cells = [name for role, name, _ in nodes if role == "gridcell"]
    expected = [f"kolom {c}, rij {r}, vrij" for r in range(1, 9) for c in range(1, 9)]
    check("the board holds 64 cells named as on the desktop, in rows", cells == expected,
          f"{cells[:3]}...")
    spin = next(node for role, _, node in nodes if role == "spinbutton")
    value = spin.get("value", {}).get("value")
    check("the number is a spin button from 1 to 8 at 1",
          (properties(spin).get("valuemin"), properties(spin).get("valuemax"), value)
          == (1, 8, 1), f"{properties(spin)}, value {value}")
    check("the message line greets", message(driver) == "welkom bij de koninginnen puzzel",
          message(driver))
    line = driver.find_element(By.ID, "message-line")
    check("the message line is a status that says what it shows",
          ("status", "polite") == (line.get_attribute("role"), line.get_attribute("aria-live"))
          and "status" in {role for role, _, _ in nodes})

    # A covering by clicks, with a refused click on the way.
    click_square(driver, *COVERING[0])
    click_square(driver, 1, 8)
    check("a click on an attacked square is refused",
          wait_for(lambda: message(driver) == "reeds bezet veld"), message(driver))
    for square in COVERING[1:]:
        click_square(driver, *square)
    check("five queens of a covering solve the puzzle",
          wait_for(lambda: message(driver) == "puzzel opgelost"), message(driver))
    names = {name for role, name, _ in accessible_nodes(driver) if role == "gridcell"}
    check("the squares are named as they are now",
          {"kolom 4, rij 5, koningin", "kolom 8, rij 8, aangevallen"} <= names)
    time.sleep(0.1)  # the next animation frame
    data = driver.execute_script(
        "return document.getElementById('board-pixels').toDataURL('image/png')")
    with open(picture, "wb") as file:
        file.write(base64.b64decode(data.split(",", 1)[1]))
    canvas = driver.execute_script(
        "const c = document.getElementById('board-pixels');"
        "return [c.width, c.getBoundingClientRect().width]")
    check("the board has the screen's own pixels", abs(canvas[0] - canvas[1] * scale) < 1,
          f"{canvas[0]} pixels on {canvas[1]} CSS pixels")

    # Keys on the board: K lists the queens, the ends say where the cursor stays.
    driver.execute_script("arguments[0].focus()", cell(driver, 1, 1))
    ActionChains(driver).send_keys("k").perform()
    check("K says where the queens stand", wait_for(lambda: spoken(driver).startswith(
        "5 koninginnen: kolom 1, rij 1; kolom 3, rij 2")), spoken(driver))
    ActionChains(driver).send_keys(Keys.ARROW_LEFT).perform()
    check("Left at the first column says so",
          wait_for(lambda: spoken(driver) == "kolom 1 is de eerste"), spoken(driver))
    ActionChains(driver).send_keys(Keys.ARROW_DOWN).perform()
    focused = driver.execute_script(
        "return document.activeElement.getAttribute('aria-label')")
    check("Down moves the cursor to the square below", focused == "kolom 1, rij 2, aangevallen",
          focused)
    ActionChains(driver).send_keys(Keys.SPACE).perform()
    check("Space on an attacked square is refused",
          wait_for(lambda: message(driver) == "reeds bezet veld"), message(driver))

    # The number by keys: a digit sets it, one past the limit says the limit.
    driver.execute_script("document.getElementById('target').focus()")
    ActionChains(driver).send_keys("9").perform()
    check("9 typed in the number says its limit",
          wait_for(lambda: spoken(driver) == "8 is het maximum"), spoken(driver))
    ActionChains(driver).send_keys("3").perform()
    check("3 typed in the number sets it",
          wait_for(lambda: driver.find_element(By.ID, "target-count").text == "3"))
    ActionChains(driver).send_keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN).perform()
    check("Down at 1 says the limit",
          wait_for(lambda: spoken(driver) == "1 is het minimum"), spoken(driver))

    # The program's search: four queens find none, five a covering, "opnieuw" interrupts.
    driver.find_element(By.ID, "program-mode").click()
    check("\"program\" asks for start",
          wait_for(lambda: message(driver) == "klik START voor oplossing"), message(driver))
    cell(driver, 4, 4).click()
    check("a click in program mode plays nothing", wait_for(
        lambda: spoken(driver) == "geen zet: in program speelt het programma"), spoken(driver))
    driver.find_element(By.ID, "clear").click()
    for _ in range(3):
        driver.find_element(By.ID, "target-up").click()
    check("the arrows set the number to 4",
          driver.find_element(By.ID, "target-count").text == "4")
    driver.find_element(By.ID, "start").click()
    check("a four-queen search ends in \"geen oplossing\"",
          wait_for(lambda: message(driver) == "geen oplossing", 30), message(driver))
    driver.find_element(By.ID, "start").click()
    check("start after it asks for opnieuw",
          wait_for(lambda: message(driver) == "klik eerst OPNIEUW"), message(driver))
    driver.find_element(By.ID, "clear").click()
    driver.find_element(By.ID, "target-up").click()
    driver.find_element(By.ID, "start").click()
    check("a five-queen search finds a covering", wait_for(
        lambda: message(driver) == "puzzel opgelost. Klik START voor meer oplossingen", 30),
        message(driver))
    driver.find_element(By.ID, "clear").click()
    driver.find_element(By.ID, "target-down").click()
    # "opnieuw" between two slices of the run: the run ends after the slice it came after.
    driver.execute_script("document.getElementById('start').click();"
                          "document.getElementById('clear').click()")
    check("\"opnieuw\" during a search interrupts it",
          wait_for(lambda: message(driver) == "zoeken onderbroken"), message(driver))


if __name__ == "__main__":
    sys.exit(main())
