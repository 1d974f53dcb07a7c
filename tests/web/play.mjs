// Plays the browser page in a real headless browser through what a player and a screen reader
// meet: the controls and squares found by their role and name in the browser's accessibility tree,
// presses (clicks, or taps on a phone) and keys, the message line and the spoken words. Saves the
// board's own pixels after a covering as a PNG picture, for comparison with the other browser's and
// the desktop program's.
//
// Usage: node play.mjs <page folder> <chromium|firefox> <device pixel ratio|phone> <board picture>
//   phone  390 × 844 CSS px at ratio 3 with touch, as a phone: Chromium emulates a mobile device
//          (its viewport meta and touch events); Firefox takes the size and the ratio, and its
//          preferences give it touch points and a coarse pointer; each says what it took
// Prints one line per check ("ok ..." or "FAIL ...") and the tally; exits 1 if any check failed.

import { writeFile } from 'node:fs/promises';
import {
  accessibilityTree, allByRole, boardPixels, browserName, byRole, errorsOf, openBrowser, openPage,
  firefoxTouchPrefs, pngOf, servePage, tally, tap, waitFor,
} from './browser.mjs';

const covering = [[1, 1], [3, 2], [5, 3], [2, 4], [4, 5]];
const [folder, browserChoice, screen, picture] = process.argv.slice(2);
if (!picture || !['chromium', 'firefox'].includes(browserChoice)) {
  console.error('usage: node play.mjs <page folder> <chromium|firefox> <device pixel ratio|phone> <board picture>');
  process.exit(2);
}
const phone = screen === 'phone';
const viewport = phone
  ? { width: 390, height: 844, ratio: 3, mobile: true, touch: true }
  : { width: 700, height: 800, ratio: Number(screen) };

const { check, finish } = tally();

async function sayWhatIsEmulated(page) {
  const seen = await page.evaluate(() => ({
    width: innerWidth,
    scrollWidth: document.documentElement.scrollWidth,
    ratio: devicePixelRatio,
    touchPoints: navigator.maxTouchPoints,
    coarse: matchMedia('(pointer: coarse)').matches,
  }));
  console.log(`     ${browserName(page.browser())} as a phone: ${seen.width} CSS px wide at ratio ${seen.ratio}, `
    + `${seen.touchPoints} touch point(s), ${seen.coarse ? 'a coarse' : 'a fine'} pointer`);
  check('the page fits the phone: 390 CSS px wide at ratio 3, with no sideways scrolling',
    seen.width === 390 && seen.scrollWidth <= 390 && seen.ratio === 3,
    `the layout is ${seen.width} CSS px wide, the page ${seen.scrollWidth}, at ratio ${seen.ratio}`);
}

const message = (page) => page.$eval('#message-line', (line) => line.textContent);
const spoken = (page) => page.$eval('#spoken', (region) => region.textContent);
const cellSelector = (column, row) => `[role="gridcell"][data-column="${column}"][data-row="${row}"]`;

// Waits until the text read is the one wanted; answers whether it came, and what was read last.
async function becomes(read, wanted, milliseconds = 10000) {
  let last;
  const came = await waitFor(async () => {
    last = await read();
    return typeof wanted === 'function' ? wanted(last) : last === wanted;
  }, milliseconds);
  return [Boolean(came), last];
}

async function expectMessage(page, what, wanted, milliseconds) {
  check(what, ...await becomes(() => message(page), wanted, milliseconds));
}

async function expectSpoken(page, what, wanted) {
  check(what, ...await becomes(() => spoken(page), wanted));
}

// A press where a player presses: a tap on a phone, a click elsewhere.
async function press(page, selector) {
  if (phone) await tap(page, selector);
  else await page.click(selector);
}

const pressSquare = (page, column, row) => press(page, cellSelector(column, row));

async function nextFrames(page) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

async function play(page) {
  check('the page is in Dutch', await page.evaluate(() => document.documentElement.lang) === 'nl');
  for (const [role, name] of [['button', 'start'], ['button', 'opnieuw'], ['radio', 'speler'],
    ['radio', 'program'], ['spinbutton', 'aantal koninginnen'], ['grid', 'speelbord'],
    ['link', 'help'], ['link', 'naar website']]) {
    check(`a screen reader finds the ${role} "${name}"`, await byRole(page, role, name) !== null);
  }
  await checkCells(page);
  await checkNumber(page);
  await expectMessage(page, 'the message line greets', 'welkom bij de koninginnen puzzel');
  const line = await page.$eval('#message-line', (element) => [element.getAttribute('role'), element.getAttribute('aria-live')]);
  check('the message line is a status that says what it shows',
    line[0] === 'status' && line[1] === 'polite' && await byRole(page, 'status') !== null, line.join(', '));

  // A covering by presses, with a refused press on the way.
  await pressSquare(page, ...covering[0]);
  await pressSquare(page, 1, 8);
  await expectMessage(page, 'a press on an attacked square is refused', 'reeds bezet veld');
  for (const square of covering.slice(1)) await pressSquare(page, ...square);
  await expectMessage(page, 'five queens of a covering solve the puzzle', 'puzzel opgelost');
  check('the squares are named as they are now',
    await byRole(page, 'gridcell', 'kolom 4, rij 5, koningin') !== null
    && await byRole(page, 'gridcell', 'kolom 8, rij 8, aangevallen') !== null);
  await nextFrames(page);
  const board = await boardPixels(page);
  await writeFile(picture, pngOf(board));
  const shown = await page.$eval('#board-pixels', (canvas) => [canvas.width, canvas.getBoundingClientRect().width, devicePixelRatio]);
  check("the board has the screen's own pixels", Math.abs(shown[0] - shown[1] * shown[2]) < 1,
    `${shown[0]} pixels on ${shown[1]} CSS pixels at ratio ${shown[2]}`);

  // Keys on the board: K lists the queens, the ends say where the cursor stays.
  await page.focus(cellSelector(1, 1));
  await page.keyboard.press('k');
  await expectSpoken(page, 'K says where the queens stand',
    (words) => words.startsWith('5 koninginnen: kolom 1, rij 1; kolom 3, rij 2'));
  await page.keyboard.press('ArrowLeft');
  await expectSpoken(page, 'Left at the first column says so', 'kolom 1 is de eerste');
  await page.keyboard.press('ArrowDown');
  const focused = await page.evaluate(() => document.activeElement.getAttribute('aria-label'));
  check('Down moves the cursor to the square below', focused === 'kolom 1, rij 2, aangevallen', focused);
  await page.keyboard.press(' ');
  await expectMessage(page, 'Space on an attacked square is refused', 'reeds bezet veld');

  // The number by keys: a digit sets it, one past the limit says the limit.
  await page.focus('#target');
  await page.keyboard.press('9');
  await expectSpoken(page, '9 typed in the number says its limit', '8 is het maximum');
  await page.keyboard.press('3');
  check('3 typed in the number sets it', ...await becomes(() => page.$eval('#target-count', (count) => count.textContent), '3'));
  for (let times = 0; times < 3; ++times) await page.keyboard.press('ArrowDown');
  await expectSpoken(page, 'Down at 1 says the limit', '1 is het minimum');

  // The program's search: four queens find none, five a covering, "opnieuw" interrupts.
  await press(page, '#program-mode');
  await expectMessage(page, '"program" asks for start', 'klik START voor oplossing');
  await pressSquare(page, 4, 4);
  await expectSpoken(page, 'a press in program mode plays nothing', 'geen zet: in program speelt het programma');
  await press(page, '#clear');
  for (let times = 0; times < 3; ++times) await press(page, '#target-up');
  check('the arrows set the number to 4', ...await becomes(() => page.$eval('#target-count', (count) => count.textContent), '4'));
  await press(page, '#start');
  await expectMessage(page, 'a four-queen search ends in "geen oplossing"', 'geen oplossing', 30000);
  await press(page, '#start');
  await expectMessage(page, 'start after it asks for opnieuw', 'klik eerst OPNIEUW');
  await press(page, '#clear');
  await press(page, '#target-up');
  await press(page, '#start');
  await expectMessage(page, 'a five-queen search finds a covering', 'puzzel opgelost. Klik START voor meer oplossingen', 30000);
  await press(page, '#clear');
  await press(page, '#target-down');
  // "opnieuw" between two slices of the run: the run ends after the slice it came after.
  await page.evaluate(() => {
    document.getElementById('start').click();
    document.getElementById('clear').click();
  });
  await expectMessage(page, '"opnieuw" during a search interrupts it', 'zoeken onderbroken');
}

// The 64 squares in rows, each named as the desktop names it, by the browser's own accessibility
// tree: every expected name finds the cell at its place.
async function checkCells(page) {
  const cells = await allByRole(page, 'gridcell');
  const places = await Promise.all(cells.map((cell) => cell.evaluate((element) => `${element.dataset.column},${element.dataset.row}`)));
  const inRows = [];
  for (let row = 1; row <= 8; ++row) for (let column = 1; column <= 8; ++column) inRows.push(`${column},${row}`);
  let misnamed = '';
  for (const place of inRows) {
    const [column, row] = place.split(',');
    const named = await byRole(page, 'gridcell', `kolom ${column}, rij ${row}, vrij`);
    const at = named && await named.evaluate((element) => `${element.dataset.column},${element.dataset.row}`);
    if (at !== place) {
      misnamed = `"kolom ${column}, rij ${row}, vrij" finds ${at ?? 'no cell'}`;
      break;
    }
  }
  check('the board holds 64 cells named as on the desktop, in rows',
    places.join(' ') === inRows.join(' ') && misnamed === '',
    misnamed || `${places.length} cells: ${places.slice(0, 3).join(' ')}...`);
}

// The number as a spin button from 1 to 8 at 1: Chromium's tree gives its range and value; in
// Firefox, found by role and name, its range and value are read from what the page gives it.
async function checkNumber(page) {
  let range;
  if (browserName(page.browser()) === 'chromium') {
    const spin = (await accessibilityTree(page)).find((node) => node.role === 'spinbutton');
    range = [spin?.properties.valuemin, spin?.properties.valuemax, Number(spin?.value)];
  } else {
    const spin = await byRole(page, 'spinbutton', 'aantal koninginnen');
    range = spin ? await spin.evaluate((element) => ['aria-valuemin', 'aria-valuemax', 'aria-valuenow']
      .map((name) => Number(element.getAttribute(name)))) : [];
  }
  check('the number is a spin button from 1 to 8 at 1', range.join(' ') === '1 8 1', range.join(' '));
}

const server = await servePage(folder);
const browser = await openBrowser(browserChoice, phone ? { firefoxPrefs: firefoxTouchPrefs } : {});
try {
  const page = await openPage(browser, server.url, { ...viewport, navigate: false });
  const started = Date.now();
  await page.goto(`${server.url}index.html`);
  const ready = await waitFor(() => page.evaluate(
    () => document.getElementById('window').getAttribute('aria-busy') === 'false'
      && performance.getEntriesByName('board shown').length > 0), 20000);
  check('the page starts', ready, ready ? `${Date.now() - started} ms` : errorsOf(page).join(' | '));
  if (phone) await sayWhatIsEmulated(page);
  if (ready) {
    try {
      await play(page);
    } catch (error) {
      check('the play goes on to its end', false, error.message);
    }
  }
  check('the page reports no error', errorsOf(page).length === 0, errorsOf(page).join(' | '));
} finally {
  await browser.close();
  await server.stop();
}
finish();
