"""Times the search for every covering with five queens in headless Chromium: the core alone,
compiled to WebAssembly as the page's module compiles it, and the page's module driven as the
page drives it (through the game, a few milliseconds of slices per task, with a display that
shows nothing); and when the page first paints and when its board first shows, after the page
starts loading. Prints the two medians of the rounds and the two moments, in milliseconds, on one
line.

Usage: web_search.py <folder> <rounds>
  folder  holds the page in page/ and the core's benchmark module in core/
"""

import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
from browser import chromium, serve  # noqa: E402

# Runs the search for warmUp milliseconds untimed, then times it arguments[1] times: the browser
# compiles a module's code quickly at first, and optimises the code that runs often a little
# later.
TIMED = """
const timed = (search) => {
  for (const warmingUp = performance.now(); performance.now() - warmingUp < warmUp;) search();
  const times = [];
  for (let round = 0; round < arguments[1]; ++round) {
    const started = performance.now();
    search();
    times.push(performance.now() - started);
  }
  return times;
};
"""

CORE = TIMED + """
const { default: createSearchBench } = await import(arguments[0] + '/search-bench.js');
const bench = await createSearchBench({ locateFile: (file) => arguments[0] + '/' + file });
return timed(() => bench.searchEveryCovering(5));
"""

PAGE = TIMED + """
const { default: createQueensModule } = await import(arguments[0] + '/queens.js');
const module = await createQueensModule({ locateFile: (file) => arguments[0] + '/' + file });
const quiet = {
  showMessage() {}, say() {}, showMode() {}, showClearedBoard() {}, squarePlayed() {},
  runStarted() {}, runEnded() {},
};
return timed(() => {
  const game = new module.Game(quiet);
  game.begin();
  game.setTarget(5);
  game.chooseMode(false);
  while (game.start()) {
    do game.searchSlices(4); while (game.continueRun());
  }
  game.delete();
});
"""
WARM_UP = 1000  # milliseconds


def median_time(driver, script, base, rounds):
    times = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        f"const warmUp = {WARM_UP};"
        "(async function () {" + script + "})(...arguments).then(done);", base, rounds)
    return statistics.median(times)


def main():
    folder, rounds = sys.argv[1], int(sys.argv[2])
    server, base = serve(folder)
    driver = chromium()
    try:
        driver.set_script_timeout(300)
        # The browser is up before the page is first loaded, as a player's is.
        driver.get("about:blank")
        driver.get(base + "/page/index.html")
        shown = driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const look = () => {
              const mark = performance.getEntriesByName('board shown')[0];
              const paint = performance.getEntriesByName('first-contentful-paint')[0];
              if (mark && paint) done([paint.startTime, mark.startTime]);
              else setTimeout(look, 10);
            };
            look();""")
        core_time = median_time(driver, CORE, base + "/core", rounds)
        page_time = median_time(driver, PAGE, base + "/page", rounds)
        print(f"{core_time:.2f} {page_time:.2f} {shown[0]:.0f} {shown[1]:.0f}")
    finally:
        driver.quit()
        server.shutdown()


if __name__ == "__main__":
    main()
