// The page on the screens players hold: every device-pixel ratio and zoom, phones and tablets in
// portrait and landscape, desktops up to 4K; taps and clicks at the squares' edges, the hit areas
// of the controls, the double click and quick taps; what the page says where it cannot start; the
// title, the tab order, the focus rings and the colours asked for. In one browser a run.
//
// Usage: node screens.mjs <page folder> <chromium|firefox>
// Prints one line per check ("ok ..." or "FAIL ...") and the tally; exits 1 if any check failed.
// SCREENS_ONLY=everyRatio,hitAreas (say) runs those parts alone.

import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  boardPixels, differingPixels, errorsOf, openBrowser, openPage, servePage, tally, waitFor,
} from './browser.mjs';

const [folderArgument, browserName] = process.argv.slice(2);
if (!folderArgument || !['chromium', 'firefox'].includes(browserName)) {
  console.error('usage: node screens.mjs <page folder> <chromium|firefox>');
  process.exit(2);
}
const folder = resolve(folderArgument);
const chromium = browserName === 'chromium';
const { check, finish } = tally();

const designed = { width: 524, height: 660 };
// The board with its frame in device pixels, drawn at the window's scale times the ratio.
const squareSide = (drawRatio) => Math.round(60 * drawRatio);
const frameSide = (drawRatio) => Math.max(2, Math.round(2 * drawRatio));
const boardSide = (drawRatio) => 8 * squareSide(drawRatio) + 2 * frameSide(drawRatio);
const expectedScale = (width, height) => Math.min(1, width / designed.width, height / designed.height);

// What the page shows of its window and board, in CSS pixels of the viewport.
function layoutOf(page) {
  return page.evaluate(() => {
    const root = document.documentElement;
    const canvas = document.getElementById('board-pixels');
    const rect = (element) => {
      const { left, top, right, bottom, width, height } = element.getBoundingClientRect();
      return { left, top, right, bottom, width, height };
    };
    return {
      ratio: devicePixelRatio,
      width: root.clientWidth,
      height: root.clientHeight,
      scrollWidth: root.scrollWidth,
      scrollHeight: root.scrollHeight,
      window: rect(document.getElementById('window')),
      canvas: { ...rect(canvas), pixels: canvas.width, rows: canvas.height },
      zoom: window.visualViewport?.scale ?? 1,
    };
  });
}

// A rectangle of the screen as the browser shows it, in device pixels: { width, height, rgba }.
async function screenPixels(page, { x, y, width, height }) {
  const shot = await page.screenshot({ type: 'png' });
  const rgba = execFileSync('convert', ['png:-', '-crop', `${width}x${height}+${x}+${y}`, '+repage',
    '-depth', '8', 'rgba:-'], { input: shot, maxBuffer: 1 << 28 });
  return { width, height, rgba };
}

// The board is sharp where the screen shows the canvas's own pixels one for one, at whole device
// pixels; its canvas is drawn for the window's scale on this screen.
async function checkBoard(page, where, scale) {
  const layout = await layoutOf(page);
  const drawRatio = scale * layout.ratio;
  const { canvas } = layout;
  check(`${where}: the board has ${boardSide(drawRatio)} device pixels a side`,
    canvas.pixels === boardSide(drawRatio) && canvas.rows === boardSide(drawRatio),
    `${canvas.pixels} × ${canvas.rows}`);
  const shown = canvas.width * layout.ratio;
  const left = canvas.left * layout.ratio;
  const top = canvas.top * layout.ratio;
  const whole = (value) => Math.abs(value - Math.round(value)) < 0.05;
  check(`${where}: the canvas covers as many device pixels as it has, from a whole device pixel`,
    Math.abs(shown - canvas.pixels) < 0.05 && whole(left) && whole(top),
    `${shown.toFixed(3)} device pixels wide at ${left.toFixed(3)}, ${top.toFixed(3)}`);
  const drawn = await boardPixels(page);
  const screen = await screenPixels(page,
    { x: Math.round(left), y: Math.round(top), width: drawn.width, height: drawn.height });
  const differing = differingPixels(drawn, screen);
  check(`${where}: the screen shows the board's pixels one for one`, differing === 0,
    `${differing} pixels differ`);
  return layout;
}

// The squares holding a queen, as a screen reader reads them: "column,row".
function queens(page) {
  return page.evaluate(() => [...document.querySelectorAll('[role="gridcell"]')]
    .filter((cell) => cell.getAttribute('aria-label')?.endsWith('koningin'))
    .map((cell) => `${cell.dataset.column},${cell.dataset.row}`).sort().join(' '));
}

async function waitForQueens(page, expected) {
  return waitFor(async () => (await queens(page)) === expected, 5000).then(() => queens(page));
}

async function clearBoard(page) {
  await page.evaluate(() => document.getElementById('clear').click());
  await waitForQueens(page, '');
}

// A point on a square's edge, in CSS pixels: on its first device pixel (the top-left) or its last
// (the bottom-right). Chromium takes a press to the fraction of a CSS pixel: the point is the
// device pixel's centre. Firefox rounds a press to whole CSS pixels: the point is the whole CSS
// pixel nearest the edge whose device pixel lies in the square.
async function squarePoint(page, scale, [column, row], last = false) {
  const { ratio, canvas } = await layoutOf(page);
  const drawRatio = scale * ratio;
  const side = squareSide(drawRatio);
  const at = (start, index) => {
    const first = Math.round(start * ratio) + frameSide(drawRatio) + (index - 1) * side;
    if (chromium) return (first + (last ? side - 1 : 0) + 0.5) / ratio;
    return last ? Math.ceil((first + side) / ratio) - 1 : Math.ceil(first / ratio);
  };
  return { x: at(canvas.left, column), y: at(canvas.top, row) };
}

// A tap of one finger, at a point to the fraction of a CSS pixel where the browser takes one.
async function tap(page, { x, y }) {
  if (!chromium) {
    await page.touchscreen.tap(x, y);
    return;
  }
  const session = await page.createCDPSession();
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await session.detach();
}

async function click(page, { x, y }) {
  await page.mouse.click(x, y);
}

const sleep = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

async function withPage(browser, options, run) {
  const page = await openPage(browser, server.url, options);
  try {
    await run(page);
    const errors = errorsOf(page);
    check(`${options.where}: the page reports no error`, errors.length === 0, errors.join(' | '));
  } finally {
    await page.close();
  }
}

// Every ratio a screen or a zoom gives, at the designed size.
async function everyRatio(browser) {
  for (const ratio of [1, 1.5, 2, 2.625, 3, 3.5, 4]) {
    const where = `at ratio ${ratio}`;
    await withPage(browser, { width: 700, height: 800, ratio, where }, async (page) => {
      await checkBoard(page, where, 1);
    });
  }
  // The ratio changed during a game, as a zoom or a move to another screen changes it.
  const where = 'ratio 1 changed to 3 and to 2.625 during a game';
  await withPage(browser, { width: 700, height: 800, ratio: 1, where }, async (page) => {
    await click(page, await squarePoint(page, 1, [1, 1]));
    await waitForQueens(page, '1,1');
    await page.setViewport({ width: 700, height: 800, deviceScaleFactor: 3 });
    await click(page, await squarePoint(page, 1, [3, 2]));
    check(`${where}: the queen stays and the next press plays`,
      await waitForQueens(page, '1,1 3,2') === '1,1 3,2', await queens(page));
    await page.setViewport({ width: 700, height: 800, deviceScaleFactor: 2.625 });
    await click(page, await squarePoint(page, 1, [5, 3], true));
    check(`${where}: the queens stay and the next press plays again`,
      await waitForQueens(page, '1,1 3,2 5,3') === '1,1 3,2 5,3', await queens(page));
    await waitFor(async () => (await layoutOf(page)).canvas.pixels === boardSide(2.625), 5000);
    await checkBoard(page, where, 1);
  });
}

// The window's own pixels where it shows at scale 1: the designed-size viewport, where it lies in
// the top-left corner, is the reference. Firefox draws the edges of an SVG picture a little
// differently at different places on the screen, also where nothing but the place changed: there
// the two pictures are left out.
async function windowPixels(page) {
  const { ratio, window: shown } = await layoutOf(page);
  const pixels = await screenPixels(page, {
    x: Math.round(shown.left * ratio), y: Math.round(shown.top * ratio),
    width: Math.round(designed.width * ratio), height: Math.round(designed.height * ratio),
  });
  if (!chromium) {
    for (const { left, top, width, height } of [
      { left: 432, top: 8, width: 79, height: 19 }, { left: 432, top: 32, width: 65, height: 40 }]) {
      for (let y = top * ratio; y < (top + height) * ratio; ++y) {
        pixels.rgba.fill(0, (y * pixels.width + left * ratio) * 4, (y * pixels.width + (left + width) * ratio) * 4);
      }
    }
  }
  return pixels;
}

const screens = [
  { name: 'a 320 × 568 phone', width: 320, height: 568, ratio: 2, mobile: true },
  { name: 'a 360 × 740 phone', width: 360, height: 740, ratio: 3, mobile: true },
  { name: 'a 390 × 844 phone', width: 390, height: 844, ratio: 3, mobile: true },
  { name: 'a phone in landscape', width: 844, height: 390, ratio: 3, mobile: true },
  { name: 'a 768 × 1024 tablet', width: 768, height: 1024, ratio: 2, mobile: true },
  { name: 'a 1280 × 720 screen at 200 %', width: 1280, height: 720, ratio: 2 },
  { name: 'a 1920 × 1080 screen', width: 1920, height: 1080, ratio: 1 },
  { name: 'a 3840 × 2160 screen', width: 3840, height: 2160, ratio: 1 },
  { name: 'a 1280 × 720 screen zoomed to 500 %', width: 256, height: 144, ratio: 5 },
  { name: 'a 1280 × 720 screen zoomed to 25 %', width: 5120, height: 2880, ratio: 0.25 },
];

async function everyScreen(browser) {
  const references = new Map();
  for (const screen of screens) {
    const where = `on ${screen.name}`;
    const touch = Boolean(screen.mobile);
    await withPage(browser, { ...screen, touch, where }, async (page) => {
      const layout = await layoutOf(page);
      const scale = expectedScale(layout.width, layout.height);
      const shown = layout.window;
      const near = (one, other) => Math.abs(one - other) < 0.02;
      check(`${where}: the window is scaled as one to ${scale.toFixed(3)}`,
        near(shown.width, designed.width * scale) && near(shown.height, designed.height * scale),
        `${shown.width.toFixed(2)} × ${shown.height.toFixed(2)} in ${layout.width} × ${layout.height}`);
      const pixel = 1 / layout.ratio + 0.02;
      check(`${where}: the whole window is in the viewport, in its middle`,
        shown.left > -0.02 && shown.top > -0.02 && shown.right < layout.width + 0.02
          && shown.bottom < layout.height + 0.02
          && Math.abs(shown.left - (layout.width - shown.right)) <= pixel
          && Math.abs(shown.top - (layout.height - shown.bottom)) <= pixel,
        `${shown.left.toFixed(2)}, ${shown.top.toFixed(2)} to ${shown.right.toFixed(2)}, ${shown.bottom.toFixed(2)}`);
      check(`${where}: nothing to scroll to`,
        layout.scrollWidth <= layout.width && layout.scrollHeight <= layout.height,
        `${layout.scrollWidth} × ${layout.scrollHeight}`);
      await checkBoard(page, where, scale);
      if (scale === 1) {
        if (!references.has(screen.ratio)) {
          const reference = await openPage(browser, server.url,
            { width: designed.width, height: designed.height, ratio: screen.ratio });
          references.set(screen.ratio, await windowPixels(reference));
          await reference.close();
        }
        const differing = differingPixels(references.get(screen.ratio), await windowPixels(page));
        check(`${where}: every pixel of the window is as at its designed place`, differing === 0,
          `${differing} differ`);
      }
    });
  }
  // A phone turned during a game: the window fits again, sharp, and the game goes on.
  const where = 'a phone turned to landscape during a game';
  await withPage(browser, { width: 390, height: 844, ratio: 3, mobile: true, touch: true, where }, async (page) => {
    await tap(page, await squarePoint(page, expectedScale(390, 844), [1, 1]));
    await waitForQueens(page, '1,1');
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const scale = expectedScale(844, 390);
    await waitFor(async () => (await layoutOf(page)).canvas.pixels === boardSide(scale * 3), 5000);
    await checkBoard(page, where, scale);
    await tap(page, await squarePoint(page, scale, [8, 2]));
    check(`${where}: the queen stays and the next tap plays`,
      await waitForQueens(page, '1,1 8,2') === '1,1 8,2', await queens(page));
  });
}

// A press at a square's first and last device pixel plays that square, at every scale.
async function pressesAtEdges(browser) {
  const cases = [
    { name: 'taps on a 390 × 844 phone', width: 390, height: 844, ratio: 3, mobile: true, press: tap },
    { name: 'taps on a 320 × 568 phone', width: 320, height: 568, ratio: 2, mobile: true, press: tap },
    { name: 'taps on a phone in landscape', width: 844, height: 390, ratio: 3, mobile: true, press: tap },
    { name: 'clicks at ratio 1.5', width: 700, height: 800, ratio: 1.5, press: click },
    { name: 'clicks on a small window at ratio 1.25', width: 400, height: 500, ratio: 1.25, press: click },
  ];
  for (const { name, press, ...screen } of cases) {
    const where = `${name}`;
    await withPage(browser, { ...screen, touch: press === tap, where }, async (page) => {
      const scale = expectedScale(screen.width, screen.height);
      const missed = [];
      for (const square of [[1, 1], [8, 8], [4, 5], [5, 4]]) {
        for (const last of [false, true]) {
          await press(page, await squarePoint(page, scale, square, last));
          const played = await waitForQueens(page, square.join(','));
          if (played !== square.join(',')) missed.push(`${last ? 'last' : 'first'} pixel of ${square}: ${played || 'none'}`);
          await clearBoard(page);
        }
      }
      check(`${where}: each press at a square's first or last device pixel plays that square`,
        missed.length === 0, missed.join('; '));
    });
  }
}

// Every control a player taps takes a square of 24 CSS pixels at scale 1 to itself.
async function hitAreas(browser) {
  const where = 'at scale 1';
  await withPage(browser, { width: designed.width, height: designed.height, ratio: 1, where }, async (page) => {
    const small = await page.evaluate((side) => {
      const controls = ['start', 'clear', 'target', 'target-up', 'target-down', 'player-mode',
        'program-mode', 'help-page', 'home-page'];
      const smaller = [];
      for (const id of controls) {
        const control = document.getElementById(id);
        const { left, top, right, bottom } = control.getBoundingClientRect();
        // Every CSS pixel around the control that a press there reaches it from.
        const reach = 24;
        const x0 = Math.floor(left) - reach;
        const y0 = Math.floor(top) - reach;
        const columns = Math.ceil(right) + reach - x0;
        const rows = Math.ceil(bottom) + reach - y0;
        const hits = [];
        for (let y = 0; y < rows; ++y) {
          for (let x = 0; x < columns; ++x) {
            const under = document.elementFromPoint(x0 + x, y0 + y);
            hits.push(under !== null && (under === control || control.contains(under)) ? 1 : 0);
          }
        }
        // The largest square of hits, by the usual dynamic programme.
        const largest = new Array(columns * rows).fill(0);
        let best = 0;
        for (let y = 0; y < rows; ++y) {
          for (let x = 0; x < columns; ++x) {
            const at = y * columns + x;
            if (!hits[at]) continue;
            largest[at] = x && y ? 1 + Math.min(largest[at - 1], largest[at - columns], largest[at - columns - 1]) : 1;
            best = Math.max(best, largest[at]);
          }
        }
        if (best < side) smaller.push(`${id}: ${best}`);
      }
      return smaller;
    }, 24);
    check(`${where}: every control is pressed in a square of at least 24 × 24 CSS pixels`,
      small.length === 0, small.join(', '));
  });
}

// The second press of a double click does not play; every one of two quick taps does.
async function quickPresses(browser) {
  let where = 'a double click';
  await withPage(browser, { width: 700, height: 800, ratio: 1, where }, async (page) => {
    const point = await squarePoint(page, 1, [2, 2]);
    await page.mouse.click(point.x, point.y, { count: 2 });
    await sleep(300);
    check(`${where}: plays its first press alone`, await queens(page) === '2,2', await queens(page) || 'none');
  });
  where = 'two taps 60 ms apart';
  await withPage(browser, { width: 390, height: 844, ratio: 3, mobile: true, touch: true, where }, async (page) => {
    const scale = expectedScale(390, 844);
    await tap(page, await squarePoint(page, scale, [2, 2]));
    await sleep(60);
    await tap(page, await squarePoint(page, scale, [6, 7]));
    check(`${where} on two squares: both play`, await waitForQueens(page, '2,2 6,7') === '2,2 6,7',
      await queens(page) || 'none');
    // On one square the second takes the queen off again, and the page does not zoom.
    const point = await squarePoint(page, scale, [4, 6]);
    await tap(page, point);
    await sleep(60);
    await tap(page, point);
    await sleep(500);
    const { zoom } = await layoutOf(page);
    check(`${where} on one square: both play, and the page does not zoom`,
      await queens(page) === '2,2 6,7' && zoom === 1, `${await queens(page)}, zoom ${zoom}`);
    await tap(page, point);
    check(`${where}: a tap after them plays`, await waitForQueens(page, '2,2 4,6 6,7') === '2,2 4,6 6,7',
      await queens(page));
  });
}

// What the page shows where it cannot start: a line that says why, never an empty window.
async function noticeOf(page) {
  return page.evaluate(() => {
    const shown = (element) => element.checkVisibility?.({ visibilityProperty: true })
      ?? (getComputedStyle(element).visibility !== 'hidden' && element.getClientRects().length > 0);
    const lines = [...document.querySelectorAll('#notice p')].filter(shown).map((line) => line.textContent);
    return { lines, window: shown(document.getElementById('window')) };
  });
}

async function startFailures(browser) {
  const expectLine = async (page, where, words) => {
    const notice = await waitFor(async () => {
      const seen = await noticeOf(page);
      return seen.lines.length === 1 && words.test(seen.lines[0]) ? seen : null;
    }, 10000) ?? await noticeOf(page);
    check(`${where}: the page says so in one line, in place of the game`,
      notice.lines.length === 1 && words.test(notice.lines[0]) && !notice.window,
      `${JSON.stringify(notice.lines)}, window ${notice.window ? 'shown' : 'hidden'}`);
  };

  const withoutScripts = chromium ? browser : await openBrowser(browserName, { firefoxPrefs: { 'javascript.enabled': false } });
  let page = await openPage(withoutScripts, server.url, { navigate: false });
  if (chromium) await page.setJavaScriptEnabled(false);
  await page.goto(server.url);
  await expectLine(page, 'without JavaScript', /JavaScript/);
  // The title is the page's own, not one its scripts write.
  const title = await page.title();
  check('without JavaScript the page is titled as the desktop\'s window', title === 'queens puzzle', title);
  await page.close();
  if (!chromium) await withoutScripts.close();

  page = await openPage(browser, server.url, { navigate: false });
  await page.goto(pathToFileURL(join(folder, 'index.html')).href);
  await expectLine(page, 'opened from disk', /webserver.*http:\/\/127\.0\.0\.1/);
  await page.close();

  // Without its compilers (as some browsers run for safety), V8 has no WebAssembly.
  const withoutWasm = await openBrowser(browserName, chromium
    ? { chromiumArgs: ['--js-flags=--jitless'] }
    : { firefoxPrefs: { 'javascript.options.wasm': false } });
  try {
    page = await openPage(withoutWasm, server.url, { navigate: false });
    await page.goto(server.url);
    await expectLine(page, 'without WebAssembly', /WebAssembly/);
  } finally {
    await withoutWasm.close();
  }

  // A page whose module is missing from the server.
  const broken = mkdtempSync(join(tmpdir(), 'queens-page-'));
  cpSync(folder, broken, { recursive: true });
  rmSync(join(broken, 'queens.wasm'));
  const brokenServer = await servePage(broken);
  try {
    page = await openPage(browser, brokenServer.url, { navigate: false });
    await page.goto(brokenServer.url);
    await expectLine(page, 'where the module cannot load', /niet starten/);
    await page.close();
  } finally {
    await brokenServer.stop();
    rmSync(broken, { recursive: true, force: true });
  }

  // Memory that cannot grow, at a ratio whose board needs more than the module starts with.
  page = await openPage(browser, server.url, { width: 700, height: 800, ratio: 4, navigate: false });
  await page.evaluateOnNewDocument(() => {
    WebAssembly.Memory.prototype.grow = () => {
      throw new RangeError('no more memory');
    };
  });
  await page.goto(server.url);
  await expectLine(page, 'where the board does not fit in memory', /speelbord/);
  await page.close();

  // While the module loads.
  if (chromium) {
    page = await openPage(browser, server.url, { navigate: false });
    // The service worker an earlier visit installed would answer the module from its cache,
    // around the interception.
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    let held;
    const heldBack = new Promise((done) => { held = done; });
    page.on('request', (request) => {
      if (request.url().endsWith('.wasm')) heldBack.then(() => request.continue());
      else request.continue();
    });
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    await expectLine(page, 'while the module loads', /geladen/);
    held();
    const started = await waitFor(async () => (await noticeOf(page)).window, 10000);
    check('once the module has loaded, the game shows in place of the line', started);
    await page.close();
  }
}

// The page's description and heading, its tab order, its focus rings and its own colours.
async function namesAndFocus(browser) {
  const where = 'the page';
  await withPage(browser, { width: 700, height: 800, ratio: 1, where }, async (page) => {
    const head = await page.evaluate(() => ({
      description: document.querySelector('meta[name="description"]')?.content ?? '',
      heading: [...document.querySelectorAll('h1')].map((h1) => h1.textContent),
      positive: [...document.querySelectorAll('[tabindex]')].filter((element) => element.tabIndex > 0).length,
    }));
    check(`${where} has a description and one heading with its name`,
      head.description.length > 20 && head.heading.join() === 'queens puzzle', JSON.stringify(head));
    check(`${where} gives no element a tab index above 0`, head.positive === 0, head.positive);

    // Tab goes as on the desktop; start is off until "program" is chosen.
    await page.evaluate(() => document.getElementById('program-mode').click());
    await page.evaluate(() => document.getElementById('player-mode').click());
    await page.evaluate(() => document.getElementById('program-mode').click());
    await page.evaluate(() => document.activeElement?.blur());
    const order = [];
    const areas = [];
    const ringed = [];
    for (let step = 0; step < 8; ++step) {
      await page.keyboard.press('Tab');
      const focused = await page.evaluate(() => {
        const element = document.activeElement;
        const shown = element.id === 'target' ? document.getElementById('target-count') : element;
        const { left, top, width, height } = shown.getBoundingClientRect();
        return { id: element.id || element.getAttribute('role'), left, top, width, height };
      });
      order.push(focused.id);
      const area = { x: Math.floor(focused.left) - 3, y: Math.floor(focused.top) - 3,
        width: Math.ceil(focused.width) + 6, height: Math.ceil(focused.height) + 6 };
      areas.push(area);
      ringed.push(await screenPixels(page, area));
    }
    await page.evaluate(() => document.activeElement?.blur());
    const unseenRings = [];
    for (const [index, area] of areas.entries()) {
      if (differingPixels(ringed[index], await screenPixels(page, area)) === 0) unseenRings.push(order[index]);
    }
    const desktop = ['start', 'clear', 'target', 'player-mode', 'program-mode', 'gridcell', 'help-page', 'home-page'];
    check(`${where}: Tab goes through the controls in the desktop's order`, order.join() === desktop.join(),
      order.join(', '));
    check(`${where}: every control shows the keyboard's focus`, unseenRings.length === 0, unseenRings.join(', '));

    const usual = await coloursOf(page);
    check(`${where}: "opnieuw" is red and the mode not chosen grey, as the window draws them`,
      usual.clear[0] === 'rgb(255, 0, 0)' && usual.grey[0] === 'rgb(192, 192, 192)', JSON.stringify(usual));
  });
}

// The colours of "opnieuw", of the mode not chosen and of the chosen one, with "program" chosen.
async function coloursOf(page) {
  await page.evaluate(() => document.getElementById('program-mode').click());
  return page.evaluate(() => {
    const style = (id) => getComputedStyle(document.getElementById(id));
    return {
      clear: [style('clear').color, style('clear').backgroundColor],
      grey: [style('player-mode').color, style('player-mode').backgroundColor],
      chosen: style('program-mode').backgroundColor,
    };
  });
}

// The contrast of two colours as WCAG reckons it.
function contrast(foreground, background) {
  const luminance = (colour) => {
    const [r, g, b] = colour.match(/\d+/g).slice(0, 3).map(Number).map((value) => {
      const c = value / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(foreground), luminance(background)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

// Where the player's system asks for more contrast or forces its colours, as Chromium emulates it
// and as Firefox takes it from its preferences, the red and the grey pass, and in forced colours
// the chosen mode is told apart.
async function coloursAsked(browser) {
  const asks = [
    { where: 'asked for more contrast', feature: 'prefers-contrast', value: 'more', prefs: { 'ui.useAccessibilityTheme': 1 } },
    { where: 'in forced colours', feature: 'forced-colors', value: 'active', prefs: { 'browser.display.document_color_use': 2 } },
  ];
  for (const { where, feature, value, prefs } of asks) {
    const asking = chromium ? browser : await openBrowser(browserName, { firefoxPrefs: prefs });
    try {
      await withPage(asking, { width: 700, height: 800, ratio: 1, where }, async (page) => {
        if (chromium) {
          const session = await page.createCDPSession();
          await session.send('Emulation.setEmulatedMedia', { features: [{ name: feature, value }] });
        }
        const asked = await page.evaluate((query) => matchMedia(query).matches, `(${feature}: ${value})`);
        const colours = await coloursOf(page);
        const ratios = [contrast(...colours.clear), contrast(...colours.grey)];
        check(`${where}: the browser says so, and the red and the grey pass 4.5 : 1`,
          asked && ratios.every((ratio) => ratio >= 4.5), `${asked}, ${ratios.map((ratio) => ratio.toFixed(2)).join(', ')}`);
        if (feature === 'forced-colors') {
          check(`${where} the chosen mode is told apart`, colours.chosen !== colours.grey[1],
            `${colours.chosen} beside ${colours.grey[1]}`);
        }
      });
    } finally {
      if (!chromium) await asking.close();
    }
  }
}

const server = await servePage(folder);
const browser = await openBrowser(browserName);
try {
  const parts = {
    everyRatio, everyScreen, pressesAtEdges, hitAreas, quickPresses, startFailures, namesAndFocus, coloursAsked,
  };
  const only = process.env.SCREENS_ONLY?.split(',');
  for (const [name, part] of Object.entries(parts)) {
    if (only && !only.includes(name)) continue;
    try {
      await part(browser);
    } catch (error) {
      check(`${name} runs to its end`, false, error.stack);
    }
  }
} finally {
  await browser.close();
  await server.stop();
}
finish();
