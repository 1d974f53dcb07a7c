// Measures the page in Debian's headless Chromium, served compressed from 127.0.0.1 as
// tests/web/browser.mjs serves it:
// - the search for every covering with five queens: the core alone, compiled to WebAssembly as the
//   page's module compiles it, and the page's module driven as the page drives it (through the
//   game, a few milliseconds of slices per task, with a display that shows nothing);
// - its first board: from the start of navigation to the board drawn, on cold loads (a fresh
//   browser and profile each, started before the page is loaded, as a player's is);
// - what it loads, in bytes as served uncompressed and with brotli;
// - Lighthouse, for mobile and for desktop: the scores and every audit that fails.
// Prints one line "core page firstPaint firstBoard bytes brotliBytes fewest most" (the medians in
// milliseconds, the bytes, and the first board's fewest and most milliseconds), then Lighthouse's
// findings, one a line.
//
// Usage: node web_search.mjs <folder> <rounds> [loads] [--no-lighthouse]
//   folder  holds the page in page/ and the core's benchmark module in core/
//   loads   how many cold loads to take the median first board of (default: 5)

import { createRequire } from 'node:module';
import { readdir, readFile } from 'node:fs/promises';
import { join, relative } from 'node:path';
import { brotliCompressSync, constants as zlibConstants } from 'node:zlib';

const require = createRequire(import.meta.url);
const tests = new URL('../tests/web/', import.meta.url);
const { openBrowser, servePage } = await import(new URL('browser.mjs', tests));
const { default: lighthouse, desktopConfig } = await import(require.resolve('lighthouse', { paths: [tests.pathname] }));

const median = (values) => {
  const sorted = [...values].sort((one, other) => one - other);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Runs the search for warmUp milliseconds untimed, then times it the given number of rounds: the
// browser compiles a module's code quickly at first, and optimises the code that runs often a
// little later.
const warmUp = 1000;
async function timedSearch(page, which, base, rounds) {
  return page.evaluate(async (kind, address, times, warming) => {
    const timed = (search) => {
      for (const started = performance.now(); performance.now() - started < warming;) search();
      const taken = [];
      for (let round = 0; round < times; ++round) {
        const started = performance.now();
        search();
        taken.push(performance.now() - started);
      }
      return taken;
    };
    if (kind === 'core') {
      const { default: createSearchBench } = await import(`${address}/search-bench.js`);
      const bench = await createSearchBench({ locateFile: (file) => `${address}/${file}` });
      return timed(() => bench.searchEveryCovering(5));
    }
    const { default: createQueensModule } = await import(`${address}/queens.js`);
    const module = await createQueensModule({ locateFile: (file) => `${address}/${file}` });
    const quiet = {
      showMessage() {}, say() {}, showTarget() {}, showMode() {}, showClearedBoard() {}, squarePlayed() {},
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
  }, which, base, rounds, warmUp);
}

// First paint and first board, in milliseconds from the start of navigation, on one cold load.
async function coldLoad(address) {
  const browser = await openBrowser('chromium');
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 700, height: 800 });
    await page.goto(address);
    return await page.evaluate(() => new Promise((done) => {
      const look = () => {
        const board = performance.getEntriesByName('board shown')[0];
        const paint = performance.getEntriesByName('first-contentful-paint')[0];
        if (board && paint) done([paint.startTime, board.startTime]);
        else setTimeout(look, 10);
      };
      look();
    }));
  } finally {
    await browser.close();
  }
}

// The files the page loads (all but the site's pages), their bytes as they are and with brotli at
// its best, as a static host serves them compressed.
async function pageBytes(folder) {
  let plain = 0;
  let brotli = 0;
  const files = await listFiles(folder);
  for (const file of files) {
    if (relative(folder, file).split('/')[0] === 'site') continue;
    const body = await readFile(file);
    plain += body.length;
    brotli += /\.png$/i.test(file) ? body.length : brotliCompressSync(body, {
      params: { [zlibConstants.BROTLI_PARAM_QUALITY]: 11 },
    }).length;
  }
  return [plain, brotli];
}

async function listFiles(folder) {
  const found = [];
  for (const entry of await readdir(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) found.push(...await listFiles(path));
    else if (entry.isFile()) found.push(path);
  }
  return found;
}

// The audits that may fail: the contrast of the document's own red and grey, and the compression
// that the static host, not the page, decides.
const allowedFailures = new Set(['color-contrast', 'uses-text-compression']);

// Lighthouse's categories and its failing audits (a score under its pass mark of 0.9) for one form
// factor, in a browser of its own on the DevTools port.
async function lighthouseFindings(address, formFactor) {
  const browser = await openBrowser('chromium');
  try {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const config = formFactor === 'desktop' ? desktopConfig : undefined;
    const { lhr } = await lighthouse(address, { port, output: 'json', logLevel: 'error' }, config);
    const lines = [`lighthouse ${formFactor}: ${Object.values(lhr.categories)
      .map((category) => `${category.title} ${Math.round(category.score * 100)}`).join(', ')}`];
    const beyondGoal = [];
    for (const audit of Object.values(lhr.audits)) {
      const scored = ['binary', 'numeric', 'metricSavings'].includes(audit.scoreDisplayMode);
      if (!scored || audit.score === null || audit.score >= 0.9) continue;
      const items = audit.details?.items?.length ? `, ${audit.details.items.length} item(s)` : '';
      lines.push(`lighthouse ${formFactor} fails ${audit.id}: ${audit.title}`
        + `${audit.displayValue ? ` (${audit.displayValue})` : ''}${items}`);
      if (!allowedFailures.has(audit.id)) beyondGoal.push(audit.id);
    }
    lines.push(`lighthouse ${formFactor}: failing beyond the document's two contrasts and a server's compression: `
      + `${beyondGoal.join(', ') || 'none'} (goal: none)`);
    return lines;
  } finally {
    await browser.close();
  }
}

const [folder, roundsText, loadsText, ...flags] = process.argv.slice(2);
const rounds = Number(roundsText);
const loads = Number(loadsText ?? 5) || 5;
const server = await servePage(folder);
try {
  const paints = [];
  const boards = [];
  for (let load = 0; load < loads; ++load) {
    const [paint, board] = await coldLoad(`${server.url}page/index.html`);
    paints.push(paint);
    boards.push(board);
  }
  const browser = await openBrowser('chromium');
  let core;
  let driven;
  try {
    const page = await browser.newPage();
    await page.goto('about:blank');
    await page.goto(`${server.url}page/index.html`);
    page.setDefaultTimeout(300000);
    core = median(await timedSearch(page, 'core', `${server.url}core`, rounds));
    driven = median(await timedSearch(page, 'page', `${server.url}page`, rounds));
  } finally {
    await browser.close();
  }
  const [plain, brotli] = await pageBytes(join(folder, 'page'));
  console.log([core.toFixed(2), driven.toFixed(2), median(paints).toFixed(0), median(boards).toFixed(0), plain, brotli,
    Math.min(...boards).toFixed(0), Math.max(...boards).toFixed(0)].join(' '));
  if (!flags.includes('--no-lighthouse')) {
    for (const formFactor of ['mobile', 'desktop']) {
      for (const line of await lighthouseFindings(`${server.url}page/index.html`, formFactor)) console.log(line);
    }
  }
} finally {
  await server.stop();
}
