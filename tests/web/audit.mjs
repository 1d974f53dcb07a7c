// Audits the browser page in Chromium and Firefox ESR with axe-core's WCAG 2.1 A and AA rules in
// every state a player brings it to, as the page's colours are drawn, with more contrast asked
// for and in forced colours; and its keyboard order against the desktop window's.
//
// Usage: node audit.mjs <page folder> <window's .ui file>
// Prints one line per check ("ok ..." or "FAIL ...") and the tally; exits 1 if any check failed.

import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { openBrowser, openPage, servePage, tally, waitFor } from './browser.mjs';

const [folder, windowUi] = process.argv.slice(2);
if (!windowUi) {
  console.error('usage: node audit.mjs <page folder> <window\'s .ui file>');
  process.exit(2);
}
const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const { check, finish } = tally();

// The two colours the window is drawn in that fall short of AA, which stay as they are where no
// more contrast is asked for: the red of "opnieuw" on its button, and the grey of the mode not
// chosen.
const knownShortfalls = [
  { rule: 'color-contrast', what: '"opnieuw" in red', matches: (target) => target === '#clear' },
  {
    rule: 'color-contrast',
    what: 'the grey caption of the mode not chosen',
    matches: (target, item) => ['#player-mode', '#program-mode'].includes(target) && item.checked === 'false',
  },
];

// The page's element for each of the window's controls, by the window's names for them.
const pageControls = {
  startButton: '#start',
  clearButton: '#clear',
  targetArrows: '#target',
  playerModeButton: '#player-mode',
  programModeButton: '#program-mode',
  board: '#board',
  helpPageLink: '#help-page',
  homePageLink: '#home-page',
};

// axe's violations of the WCAG 2.1 A and AA rules: one { rule, target, summary } per element.
async function violations(page) {
  if (!await page.evaluate(() => 'axe' in window)) await page.evaluate(axeSource);
  const found = await page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
      resultTypes: ['violations'],
    });
    return result.violations.flatMap((violation) => violation.nodes.map((node) => ({
      rule: violation.id,
      target: node.target.join(' '),
      checked: document.querySelector(node.target.join(' '))?.getAttribute('aria-checked'),
      summary: node.failureSummary?.split('\n').slice(1).join(' ').trim() ?? '',
    })));
  });
  return found;
}

const describe = (found) => found.map(({ rule, target, summary }) => `${rule} at ${target}: ${summary}`).join('; ');

const message = (page) => page.$eval('#message-line', (line) => line.textContent);
const cell = (column, row) => `[role="gridcell"][data-column="${column}"][data-row="${row}"]`;
async function waitForMessage(page, words) {
  await waitFor(async () => await message(page) === words, 30000);
}

// The states a player brings the page to, each reached from the one before, with a check of what
// it reached.
const states = [
  ['at the start', async () => {}],
  ['in player mode with queens', async (page) => {
    await page.click(cell(1, 1));
    await page.click(cell(3, 2));
    await waitFor(async () => (await page.$eval(cell(3, 2), (square) => square.getAttribute('aria-label'))).endsWith('koningin'));
  }],
  ['after a refusal', async (page) => {
    await page.click(cell(1, 8));
    await waitForMessage(page, 'reeds bezet veld');
  }],
  ['with a covering', async (page) => {
    for (const [column, row] of [[5, 3], [2, 4], [4, 5]]) await page.click(cell(column, row));
    await waitForMessage(page, 'puzzel opgelost');
  }],
  ['in program mode', async (page) => {
    await page.click('#program-mode');
    await waitForMessage(page, 'klik START voor oplossing');
    await page.click('#clear');
  }],
  ['with the number changed', async (page) => {
    for (let times = 0; times < 4; ++times) await page.click('#target-up');
    await waitFor(async () => await page.$eval('#target-count', (count) => count.textContent) === '5');
  }],
  // A run goes on in tasks of a few milliseconds, which the page posts itself through a message
  // port: holding those messages holds the run between two slices while it is audited.
  ['during a search', async (page) => {
    const words = await page.evaluate(() => {
      const post = MessagePort.prototype.postMessage;
      const held = [];
      window.releaseHeldSearch = () => {
        MessagePort.prototype.postMessage = post;
        for (const [port, message] of held) post.apply(port, message);
      };
      MessagePort.prototype.postMessage = function hold(...message) {
        held.push([this, message]);
      };
      document.getElementById('start').click();
      return document.getElementById('message-line').textContent;
    });
    if (words !== 'bezig met zoeken...') throw new Error(`the search was not held while it ran: the message line said "${words}"`);
  }],
  ['after a search', async (page) => {
    await page.evaluate(() => window.releaseHeldSearch());
    await waitForMessage(page, 'puzzel opgelost. Klik START voor meer oplossingen');
  }],
];

// Each state audited in the page's own colours: only the known shortfalls may be found, and each
// of them where it shows.
async function auditColours(browser, url, name) {
  const page = await openPage(browser, url);
  const seen = new Set();
  for (const [state, reach] of states) {
    await reach(page);
    const found = await violations(page);
    const unknown = found.filter((item) => !knownShortfalls.some((known) => known.rule === item.rule && known.matches(item.target, item)));
    for (const known of knownShortfalls) {
      if (found.some((item) => known.rule === item.rule && known.matches(item.target, item))) seen.add(known.what);
    }
    check(`in ${name} ${state}, axe finds no WCAG 2.1 A/AA violation but the two known contrasts`,
      unknown.length === 0, describe(unknown));
  }
  for (const known of knownShortfalls) {
    check(`in ${name} the page keeps the document's colour of ${known.what} (axe finds its known contrast)`, seen.has(known.what));
  }
  await page.close();
}

// Chromium's emulation of a media feature, for as long as the page is open.
function emulatedMedia(feature, value) {
  return async (page) => {
    const session = await page.createCDPSession();
    await session.send('Emulation.setEmulatedMedia', { features: [{ name: feature, value }] });
  };
}

// Where the player asks for more contrast, or the system forces its colours, axe finds nothing.
async function auditContrast(browser, url, name, asked, emulate) {
  const page = await openPage(browser, url, { navigate: false });
  await emulate?.(page);
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('board shown').length > 0, { timeout: 30000 });
  const media = await page.evaluate(() => ({
    more: matchMedia('(prefers-contrast: more)').matches,
    forced: matchMedia('(forced-colors: active)').matches,
  }));
  check(`in ${name} the page is shown with ${asked}`, asked.startsWith('more') ? media.more : media.forced, JSON.stringify(media));
  for (const [state, reach] of states) {
    await reach(page);
    const found = await violations(page);
    check(`in ${name} with ${asked} ${state}, axe finds no WCAG 2.1 A/AA violation`, found.length === 0,
      found.length ? `${describe(found)}; the page is to draw its red and grey with enough contrast here` : '');
  }
  await page.close();
}

// No element takes a place of its own in the keyboard's order, and Tab goes through the controls
// in the window's order (its .ui file's tab stops), with "start" enabled in program mode.
async function auditKeyboardOrder(browser, url, name, desktopOrder) {
  const page = await openPage(browser, url);
  const ordered = await page.$$eval('[tabindex]', (elements) => elements
    .filter((element) => element.tabIndex > 0)
    .map((element) => `${element.id || element.getAttribute('role')} (${element.tabIndex})`));
  check(`in ${name} no element has a tabindex above 0`, ordered.length === 0,
    `${ordered.join(', ')}: the document's order is to come from the elements' order`);
  await page.click('#program-mode');
  // Tab goes round: two rounds read from wherever the focus is, taken from the window's first stop.
  const round = [];
  for (let step = 0; step < 2 * desktopOrder.length + 2; ++step) {
    await page.keyboard.press('Tab');
    round.push(await page.evaluate((controls) => {
      const focused = document.activeElement;
      const control = Object.entries(controls).find(([, selector]) => focused.closest(selector));
      return control ? control[0] : focused.id || focused.tagName.toLowerCase();
    }, pageControls));
  }
  const controls = round.filter((stop) => stop in pageControls);
  const first = controls.indexOf(desktopOrder[0]);
  const reached = first < 0 ? controls : controls.slice(first, first + desktopOrder.length);
  check(`in ${name} Tab goes through the controls in the window's order`, reached.join(' ') === desktopOrder.join(' '),
    `the page: ${reached.join(', ')}; the window: ${desktopOrder.join(', ')}`);
  await page.close();
}

const desktopOrder = [...(await readFile(windowUi, 'utf8')).matchAll(/<tabstop>(\w+)<\/tabstop>/g)].map((match) => match[1]);
const unmapped = desktopOrder.filter((control) => !(control in pageControls));
check("every one of the window's tab stops is a control of the page", desktopOrder.length > 0 && unmapped.length === 0,
  unmapped.join(', '));

const server = await servePage(folder);
try {
  for (const name of ['chromium', 'firefox']) {
    const browser = await openBrowser(name);
    try {
      await auditColours(browser, server.url, name);
      await auditKeyboardOrder(browser, server.url, name, desktopOrder);
      if (name === 'chromium') {
        await auditContrast(browser, server.url, name, 'more contrast asked for', emulatedMedia('prefers-contrast', 'more'));
        await auditContrast(browser, server.url, name, 'forced colours', emulatedMedia('forced-colors', 'active'));
      }
    } finally {
      await browser.close();
    }
  }
  // Firefox takes more contrast and forced colours from its preferences, for the whole browser:
  // the accessibility theme asks for more contrast, and the page's colours overridden always are
  // its forced colours.
  for (const [asked, prefs] of [['more contrast asked for', { 'ui.useAccessibilityTheme': 1 }],
    ['forced colours', { 'browser.display.document_color_use': 2 }]]) {
    const browser = await openBrowser('firefox', { firefoxPrefs: prefs });
    try {
      await auditContrast(browser, server.url, 'firefox', asked);
    } finally {
      await browser.close();
    }
  }
} finally {
  await server.stop();
}
finish();
