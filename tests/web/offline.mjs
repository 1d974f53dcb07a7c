// The page installed and played offline, in a real headless browser: its manifest and icons as a
// browser installing the page reads them; after one visit the game, its help page and its home
// page opened and played with the server stopped; and a later build taking over whole, never
// while a page of the earlier one is open, never from a deploy that is only half done.
//
// The later build is a copy of the page with one file changed and its service worker written again
// by the build's own step (cmake/ServiceWorker.cmake), which the build runs the same way.
//
// Usage: node offline.mjs <page folder> <chromium|firefox>
// Prints one line per check ("ok ..." or "FAIL ...") and the tally; exits 1 if any check failed.

import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cp, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  browserName, errorsOf, openBrowser, openPage, servePage, tally, waitFor, waitForBoard,
} from './browser.mjs';

const [folder, browserChoice] = process.argv.slice(2);
if (!folder || !['chromium', 'firefox'].includes(browserChoice)) {
  console.error('usage: node offline.mjs <page folder> <chromium|firefox>');
  process.exit(2);
}
try {
  await readFile(join(folder, 'index.html'));
} catch {
  console.error(`FAIL: no page in ${folder}; scripts/build-web.sh builds it`);
  process.exit(2);
}
const source = fileURLToPath(new URL('../../', import.meta.url));
const covering = [[1, 1], [3, 2], [5, 3], [2, 4], [4, 5]];
const changedFile = 'site/queens-nl.html';
const laterBuildMark = '<!-- a later build -->';

const { check, finish } = tally();

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

async function filesIn(top, under = top) {
  const names = [];
  for (const entry of await readdir(under, { withFileTypes: true })) {
    const path = join(under, entry.name);
    if (entry.isDirectory()) names.push(...await filesIn(top, path));
    else names.push(relative(top, path));
  }
  return names.sort();
}

// The version and the files, each with its digest, that the service worker in the folder names.
async function workerOf(page) {
  const text = await readFile(join(page, 'service-worker.js'), 'utf8');
  return {
    text,
    version: /const version = '([0-9a-f]+)';/.exec(text)?.[1],
    files: Array.from(text.matchAll(/\['([^']+)', '([0-9a-f]{64})'\]/g), ([, name, digest]) => ({ name, digest })),
  };
}

// The build's step that writes the service worker, run on the folder with the files it names.
async function writeWorker(page, names, output = join(page, 'service-worker.js')) {
  const list = join(page, '..', 'kept-files.txt');
  await writeFile(list, names.map((name) => `${name}\n`).join(''));
  execFileSync('cmake', [`-DFOLDER=${page}`, `-DFILES=${list}`, `-DTEMPLATE=${join(source, 'web/service-worker.js.in')}`,
    `-DOUTPUT=${output}`, '-P', join(source, 'cmake/ServiceWorker.cmake')]);
}

async function checkBuiltWorker(page) {
  const worker = await workerOf(page);
  const names = worker.files.map((file) => file.name);
  const others = (await filesIn(page)).filter((name) => name !== 'service-worker.js');
  check('the service worker keeps every file of the page and of its site',
    names.slice().sort().join(' ') === others.join(' '), `keeps ${names.join(' ')}`);
  const wrong = [];
  for (const { name, digest } of worker.files) {
    if (digest !== sha256(await readFile(join(page, name)))) wrong.push(name);
  }
  check("each file's digest in the worker is the file's", wrong.length === 0, wrong.join(' '));
  const again = join(page, '..', 'written-again.js');
  await writeWorker(page, names, again);
  check('the build writes the same worker again from the same files',
    await readFile(again, 'utf8') === worker.text && /^[0-9a-f]{16}$/.test(worker.version ?? ''), worker.version);
  return worker;
}

// What the page's service worker does, seen from a page: the caches of the page, whether the page
// is controlled, and the registration's workers.
function workerState(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const names = await caches.keys();
    return {
      caches: names.filter((name) => name.startsWith(`queens-puzzle ${registration?.scope} `)),
      controlled: navigator.serviceWorker.controller !== null,
      controlledByActive: navigator.serviceWorker.controller !== null
        && navigator.serviceWorker.controller === registration?.active,
      installing: registration?.installing?.state ?? null,
      waiting: registration?.waiting?.state ?? null,
      active: registration?.active?.state ?? null,
    };
  });
}

// Every file the cache holds, as its address within the page and the digest of its content.
function cachedFiles(page, cacheName) {
  return page.evaluate(async (name) => {
    const cache = await caches.open(name);
    const scope = (await navigator.serviceWorker.getRegistration()).scope;
    const hex = (digest) => Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
    const files = [];
    for (const request of await cache.keys()) {
      const content = await (await cache.match(request)).arrayBuffer();
      files.push({ name: request.url.slice(scope.length), digest: hex(await crypto.subtle.digest('SHA-256', content)) });
    }
    return files;
  }, cacheName);
}

async function message(page) {
  return page.$eval('#message-line', (line) => line.textContent);
}

async function expectMessage(page, what, wanted, milliseconds = 10000) {
  let last;
  const came = await waitFor(async () => (last = await message(page)) === wanted, milliseconds);
  return check(what, came, last);
}

const cell = (column, row) => `[role="gridcell"][data-column="${column}"][data-row="${row}"]`;

async function playCovering(page, what) {
  await page.click('#player-mode');
  await page.click('#clear');
  for (const square of covering) await page.click(cell(...square));
  return expectMessage(page, what, 'puzzel opgelost');
}

async function playSearch(page, what) {
  await page.click('#program-mode');
  await page.click('#clear');
  await page.focus('#target');
  await page.keyboard.press('5');
  await page.click('#start');
  return expectMessage(page, what, 'puzzel opgelost. Klik START voor meer oplossingen', 30000);
}

// The manifest as a browser installing the page reads it, and its icons decoded to their pixels.
async function checkManifest(page) {
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    if (!link) return null;
    const answer = await fetch(link.href);
    return {
      url: answer.url,
      type: answer.headers.get('content-type'),
      fields: await answer.json(),
      themeColor: document.querySelector('meta[name="theme-color"]')?.content,
      page: location.href,
    };
  });
  if (!check('the page names its manifest', manifest !== null)) return;
  const { fields } = manifest;
  check('the manifest is served as a web app manifest', manifest.type === 'application/manifest+json', manifest.type);
  check('the manifest names the program, in Dutch, shown standalone',
    fields.name === 'queens puzzle' && fields.short_name === 'queens puzzle' && fields.lang === 'nl'
      && fields.display === 'standalone', `${fields.name}, ${fields.short_name}, ${fields.lang}, ${fields.display}`);
  check('the manifest starts the game and covers its site',
    new URL(fields.start_url, manifest.url).href === manifest.page
      && new URL(fields.scope, manifest.url).href === manifest.page, `${fields.start_url}, ${fields.scope}`);
  const colour = /^#[0-9a-f]{6}$/;
  check('the manifest has a theme and a background colour, the theme the page\'s own',
    colour.test(fields.theme_color) && colour.test(fields.background_color) && manifest.themeColor === fields.theme_color,
    `${fields.theme_color} (page ${manifest.themeColor}), ${fields.background_color}`);

  const icons = await page.evaluate(async (list, base, background) => {
    const backgroundColour = [1, 3, 5].map((at) => parseInt(background.slice(at, at + 2), 16));
    return Promise.all(list.map(async (icon) => {
      const answer = await fetch(new URL(icon.src, base));
      const picture = await createImageBitmap(await answer.blob(), { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const { width, height } = picture;
      const canvas = new OffscreenCanvas(width, height);
      const context = canvas.getContext('2d');
      context.drawImage(picture, 0, 0);
      const { data } = context.getImageData(0, 0, width, height);
      let seen = 0;
      let translucent = 0;
      let outsideSafeZone = 0;
      let onBackground = 0;
      const safeRadius = 0.4 * width;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          const at = (y * width + x) * 4;
          if (data[at + 3] > 0) ++seen;
          if (data[at + 3] < 255) ++translucent;
          const isBackground = data[at + 3] === 255 && backgroundColour.every((value, channel) => data[at + channel] === value);
          if (isBackground) ++onBackground;
          else if (Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) > safeRadius) ++outsideSafeZone;
        }
      }
      const corners = [0, width - 1, (height - 1) * width, height * width - 1].map((pixel) => data[pixel * 4 + 3]);
      return {
        ...icon, type: answer.headers.get('content-type'), width, height, seen, translucent, outsideSafeZone, onBackground, corners,
      };
    }));
  }, fields.icons ?? [], manifest.url, fields.background_color);
  for (const size of [192, 512]) {
    const icon = icons.find((entry) => entry.sizes === `${size}x${size}` && (entry.purpose ?? 'any').split(' ').includes('any'));
    check(`the manifest has an icon of ${size} px, drawn at that size with the queen on a clear ground`,
      icon && icon.type === 'image/png' && icon.width === size && icon.height === size
        && icon.corners.every((alpha) => alpha === 0) && icon.seen > size * size / 4,
      icon ? `${icon.src}: ${icon.width} × ${icon.height}, ${icon.seen} pixels drawn, corners ${icon.corners.join(' ')}` : 'none');
  }
  const maskable = icons.find((entry) => entry.purpose?.split(' ').includes('maskable'));
  check('the manifest has a maskable icon: opaque, the queen inside the safe zone on the background colour',
    maskable && maskable.width >= 512 && maskable.width === maskable.height && maskable.translucent === 0
      && maskable.outsideSafeZone === 0 && maskable.onBackground < maskable.width * maskable.height * 0.9,
    maskable ? `${maskable.src}: ${maskable.width} × ${maskable.height}, ${maskable.translucent} translucent pixels, `
      + `${maskable.outsideSafeZone} pixels of the queen outside the safe zone` : 'none');

  if (browserName(page.browser()) === 'chromium') {
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    const { errors } = await session.send('Page.getAppManifest');
    await session.detach();
    check('Chromium can install the page and finds no fault in its manifest',
      installabilityErrors.length === 0 && errors.length === 0,
      [...installabilityErrors.map((error) => error.errorId), ...errors.map((error) => error.message)].join(' | '));
  }
}

// Opens one of the page's picture links as a player does, and answers the tab it opened.
async function openLink(browser, page, selector) {
  const href = await page.$eval(selector, (link) => link.href);
  const opened = browser.waitForTarget((target) => target.url() === href, { timeout: 15000 });
  await page.click(selector);
  const tab = await (await opened).page();
  await tab.waitForFunction(() => document.readyState === 'complete', { timeout: 15000 });
  return tab;
}

async function checkOffline(browser, page, work) {
  let shown = true;
  let failure = '';
  try {
    await page.reload({ waitUntil: 'load' });
    await waitForBoard(page, 15000);
  } catch (error) {
    shown = false;
    failure = error.message.split('\n')[0];
  }
  check('with the server stopped, a reload shows the game', shown, failure);
  if (!shown) return false;
  check('the reloaded page is served by its service worker', (await workerState(page)).controlled);
  const pictures = await page.$$eval('img', (images) => images.map((image) => `${image.getAttribute('src')} ${image.naturalWidth}`));
  check('the page shows its pictures offline', pictures.length >= 2 && pictures.every((entry) => !entry.endsWith(' 0')),
    pictures.join(', '));
  await playCovering(page, 'offline, five queens of a covering solve the puzzle');
  await playSearch(page, 'offline, the program finds a covering of five queens');
  for (const [selector, name, file] of [
    ['#help-page', 'the help page', 'site/queens-nl.html'], ['#home-page', 'the home page', 'site/index.html']]) {
    const wanted = await page.evaluate((html) => new DOMParser().parseFromString(html, 'text/html').title,
      await readFile(join(work, file), 'utf8'));
    let title = '';
    try {
      const tab = await openLink(browser, page, selector);
      title = await tab.title();
      await tab.close();
    } catch (error) {
      title = error.message;
    }
    check(`offline, the page's link opens ${name}`, title === wanted, title);
  }
  return true;
}

async function fetchedFromPage(page, name) {
  return page.evaluate(async (file) => (await fetch(file)).text(), name);
}

// Asks the browser to look for a new service worker, and waits until it has installed it or given
// up on it.
async function lookForUpdate(page) {
  await page.evaluate(async () => {
    try {
      await (await navigator.serviceWorker.getRegistration()).update();
    } catch {
      // A worker that fails to install is seen in the state that follows.
    }
  });
  await waitFor(async () => (await workerState(page)).installing === null, 20000);
  return workerState(page);
}

async function checkUpdate(browser, server, page, work, firstBuild, playing) {
  await server.start();
  if (!playing) {
    await page.reload({ waitUntil: 'load' });
    await waitForBoard(page);
  }
  const before = await workerState(page);
  const [oldCache] = before.caches;
  const earlier = await readFile(join(work, changedFile), 'utf8');
  const later = earlier.replace('</body>', `${laterBuildMark}\n</body>`);
  const names = firstBuild.files.map((file) => file.name);

  // The later build's worker on the server while one of its files is still the earlier build's,
  // as during a copy or from a stale cache on the way: it must not take over.
  await writeFile(join(work, changedFile), later);
  await writeWorker(work, names);
  const laterBuild = await workerOf(work);
  check('a build with a changed file names a new cache', laterBuild.version !== firstBuild.version,
    `${firstBuild.version} then ${laterBuild.version}`);
  await writeFile(join(work, changedFile), earlier);
  let state = await lookForUpdate(page);
  check('a worker that finds a file of another build is not installed, and the cache stays as it was',
    state.waiting === null && state.active === 'activated' && state.caches.join() === oldCache,
    JSON.stringify(state));

  // The whole later build on the server: its worker installs and waits while the page is open.
  await writeFile(join(work, changedFile), later);
  state = await lookForUpdate(page);
  check('the later build installs and waits while a page of the earlier one is open',
    state.waiting === 'installed' && state.controlledByActive && state.caches.length === 2 && state.caches.includes(oldCache),
    JSON.stringify(state));
  await playCovering(page, 'the open page plays on during the update');
  const during = await openPage(browser, server.url);
  const duringState = await workerState(during);
  check('a page opened during the update gets the earlier build whole',
    duringState.controlledByActive && duringState.waiting === 'installed'
      && !(await fetchedFromPage(during, changedFile)).includes(laterBuildMark), JSON.stringify(duringState));
  await playCovering(during, 'a page opened during the update plays');

  // Every page of the earlier build closed: the next one gets the later build, and only it.
  for (const open of await browser.pages()) {
    if (open.url().startsWith(server.url)) await open.close();
  }
  const after = await openPage(browser, server.url);
  state = await waitFor(async () => {
    const now = await workerState(after);
    return now.waiting === null && now.active === 'activated' && now.controlled ? now : null;
  }, 20000) || await workerState(after);
  check('once the earlier pages are closed the later build takes over and the old cache is gone',
    state.controlledByActive && state.caches.length === 1 && state.caches[0] !== oldCache, JSON.stringify(state));
  if (state.caches.length === 1) {
    const cached = (await cachedFiles(after, state.caches[0])).map(({ name, digest }) => `${name} ${digest}`).sort();
    const built = laterBuild.files.map(({ name, digest }) => `${name} ${digest}`).sort();
    check("every cached file is the later build's", cached.join('\n') === built.join('\n'),
      cached.filter((entry) => !built.includes(entry)).join(', '));
  }
  check('the later build shows its changed file',
    (await fetchedFromPage(after, changedFile)).includes(laterBuildMark));
  await playCovering(after, 'the later build plays');
}

// Opened from disk, where no browser gives it a service worker, the page asks for none. Only
// Firefox runs the page's modules from disk at all.
async function checkFromDisk(browser, page) {
  const tab = await openPage(browser, '', { navigate: false });
  const warnings = [];
  tab.on('console', (entry) => {
    if (entry.type() === 'warn' || entry.type() === 'warning') warnings.push(entry.text());
  });
  await tab.goto(new URL(`file://${join(page, 'index.html')}`).href, { waitUntil: 'load' });
  await tab.evaluate(() => new Promise((done) => setTimeout(done)));
  check('opened from disk, the page asks for no service worker', warnings.length === 0, warnings.join(' | '));
  await tab.close();
}

const scratch = await mkdtemp(join(tmpdir(), 'queens-offline-'));
const work = join(scratch, 'page');
await cp(folder, work, { recursive: true });
const server = await servePage(work);
const browser = await openBrowser(browserChoice);
try {
  const firstBuild = await checkBuiltWorker(work);
  const page = await openPage(browser, server.url);
  await checkManifest(page);
  const state = await waitFor(async () => {
    const now = await workerState(page);
    return now.active === 'activated' ? now : null;
  }, 20000) || await workerState(page);
  check('after one visit the service worker is active with one cache', state.active === 'activated' && state.caches.length === 1,
    JSON.stringify(state));
  await server.stop();
  const playing = await checkOffline(browser, page, work);
  await checkUpdate(browser, server, page, work, firstBuild, playing);
  if (browserChoice === 'firefox') await checkFromDisk(browser, work);
  const reported = (await browser.pages()).flatMap((open) => errorsOf(open));
  check('the pages report no error', reported.length === 0, reported.join(' | '));
} catch (error) {
  check('the checks go on to their end', false, error.stack);
} finally {
  await browser.close();
  await server.stop();
  await rm(scratch, { recursive: true, force: true });
}
finish();
