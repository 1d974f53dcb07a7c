// The browsers the page is played and measured in: its folder served on 127.0.0.1 as a web server
// serves it, and Debian's own Chromium (over the DevTools protocol) and Firefox ESR (over WebDriver
// BiDi), headless, driven by puppeteer-core, which downloads nothing. Shared by the page's checks
// and its benchmarks.

import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { promisify } from 'node:util';
import { brotliCompress, constants as zlibConstants, deflateSync, gzip } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};
// Pictures in PNG are compressed already.
const compressible = new Set(['.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.wasm', '.svg', '.txt']);
const brotli = promisify(brotliCompress);
const gzipped = promisify(gzip);

// The encodings a request accepts, from its Accept-Encoding header; those given q=0 it refuses.
function acceptedEncodings(header = '') {
  const accepted = new Set();
  for (const part of header.split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const refused = parameters.some((parameter) => /^\s*q=0(\.0*)?\s*$/.test(parameter));
    if (name && !refused) accepted.add(name);
  }
  return accepted;
}

// Serves the folder on a free port of 127.0.0.1, each file with its content type and, where the
// request accepts it, compressed with brotli or else gzip. stop() closes the server and every
// connection, so that the page is offline; start() serves again on the same port.
export async function servePage(folder) {
  const root = resolve(folder);
  const compressed = new Map();
  const sockets = new Set();

  async function encoded(file, encoding, body, modified) {
    const key = `${encoding} ${file}`;
    const known = compressed.get(key);
    if (known?.modified === modified) return known.body;
    const made = encoding === 'br'
      ? await brotli(body, { params: { [zlibConstants.BROTLI_PARAM_QUALITY]: 11, [zlibConstants.BROTLI_PARAM_SIZE_HINT]: body.length } })
      : await gzipped(body, { level: 9 });
    compressed.set(key, { modified, body: made });
    return made;
  }

  async function answer(request, response) {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    let file = resolve(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    let info;
    try {
      info = await stat(file);
      if (info.isDirectory()) {
        file = join(file, 'index.html');
        info = await stat(file);
      }
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found');
      return;
    }
    const extension = extname(file).toLowerCase();
    const headers = {
      'Content-Type': contentTypes[extension] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'Last-Modified': info.mtime.toUTCString(),
    };
    let body = await readFile(file);
    if (compressible.has(extension)) {
      headers.Vary = 'Accept-Encoding';
      const accepted = acceptedEncodings(request.headers['accept-encoding']);
      const encoding = ['br', 'gzip'].find((name) => accepted.has(name));
      if (encoding) {
        body = await encoded(file, encoding, body, info.mtimeMs);
        headers['Content-Encoding'] = encoding;
      }
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  }

  const server = createServer((request, response) => {
    answer(request, response).catch((error) => {
      if (!response.headersSent) response.writeHead(500).end(String(error));
      else response.destroy();
    });
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  const listen = (port) => new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', failed);
      done();
    });
  });
  await listen(0);
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    port,
    stop() {
      return new Promise((done) => {
        if (!server.listening) {
          done();
          return;
        }
        server.close(() => done());
        for (const socket of sockets) socket.destroy();
      });
    },
    async start() {
      if (!server.listening) await listen(port);
    },
  };
}

// Firefox as a phone's touch screen, where WebDriver BiDi sets no touch points: touch points,
// a coarse pointer and no hover, for the whole browser.
export const firefoxTouchPrefs = {
  'dom.w3c_touch_events.enabled': 1,
  'dom.maxtouchpoints.testing.value': 5,
  'ui.primaryPointerCapabilities': 1,
  'ui.allPointerCapabilities': 1,
};

const executables = { chromium: '/usr/bin/chromium', firefox: '/usr/bin/firefox-esr' };

// Debian's Chromium or Firefox ESR, headless, in a fresh profile that puppeteer makes and removes
// when the browser closes. Chromium runs without its sandbox only where we are root, which it
// refuses otherwise; neither browser reaches out to the network by itself. Firefox takes further
// preferences for the whole browser (firefoxPrefs), where WebDriver BiDi emulates nothing;
// Chromium further command-line arguments (chromiumArgs), such as its JavaScript engine's flags.
export async function openBrowser(name, { firefoxPrefs = {}, chromiumArgs = [] } = {}) {
  const executablePath = executables[name];
  if (!executablePath) throw new Error(`no browser "${name}": chromium or firefox`);
  if (name === 'chromium') {
    const args = [
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-default-apps',
      '--disable-domain-reliability',
      '--disable-sync',
      '--no-default-browser-check',
      '--no-first-run',
      '--no-pings',
      '--disable-gpu',
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
      ...chromiumArgs,
    ];
    return puppeteer.launch({ browser: 'chrome', executablePath, headless: true, args });
  }
  return puppeteer.launch({
    browser: 'firefox',
    executablePath,
    headless: true,
    extraPrefsFirefox: {
      'app.update.enabled': false,
      'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
      ...firefoxPrefs,
    },
  });
}

export function browserName(browser) {
  return browser.process()?.spawnfile?.includes('firefox') ? 'firefox' : 'chromium';
}

const pageErrors = new WeakMap();

// What the page reported as errors so far: uncaught exceptions and console errors.
export function errorsOf(page) {
  return pageErrors.get(page) ?? [];
}

// A new tab with the given viewport, navigated to the address and waited for until the board is
// drawn (unless navigate is false: then the tab is given before it loads anything). Firefox takes
// the viewport and the ratio, not isMobile, and touch points only from its preferences
// (firefoxTouchPrefs).
export async function openPage(browser, url, {
  width = 700, height = 800, ratio = 1, mobile = false, touch = false, navigate = true, timeout = 30000,
} = {}) {
  const page = await browser.newPage();
  const errors = [];
  pageErrors.set(page, errors);
  page.on('pageerror', (error) => errors.push(String(error?.message ?? error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: mobile, hasTouch: touch });
  if (!navigate) return page;
  await page.goto(url, { waitUntil: 'load', timeout });
  await waitForBoard(page, timeout);
  return page;
}

// Waits until the page has drawn its board; fails with what the page reported where it does not.
export async function waitForBoard(page, timeout = 30000) {
  try {
    await page.waitForFunction(() => performance.getEntriesByName('board shown').length > 0,
      { timeout, polling: 50 });
  } catch (error) {
    const errors = errorsOf(page);
    throw new Error(`the page drew no board within ${timeout / 1000} s`
      + (errors.length ? `; it reported: ${errors.join(' | ')}` : `: ${error.message}`));
  }
}

// Checks, one line each, "ok   what" or "FAIL what (detail)"; finish() prints the count and marks
// the process failed where any check failed.
export function tally() {
  let passed = 0;
  let failed = 0;
  return {
    check(what, succeeded, detail = '') {
      console.log(`${succeeded ? 'ok  ' : 'FAIL'} ${what}${detail !== '' ? ` (${detail})` : ''}`);
      if (succeeded) ++passed;
      else ++failed;
      return Boolean(succeeded);
    },
    finish() {
      console.log(`${passed} passed, ${failed} failed`);
      if (failed) process.exitCode = 1;
    },
  };
}

// Waits, polling, until the condition returns something true, and returns that; or, once the time
// is up, what it returns then.
export async function waitFor(condition, milliseconds = 10000) {
  const deadline = Date.now() + milliseconds;
  for (;;) {
    const value = await condition();
    if (value || Date.now() >= deadline) return value;
    await new Promise((done) => setTimeout(done, 20));
  }
}

// A tap in the middle of the element as the screen shows it: scrolled into view, and placed in
// the visual viewport, which a phone's browser pans over a layout wider than the screen (where
// the element's place in the layout would miss it).
export async function tap(page, selector) {
  const element = await page.waitForSelector(selector, { visible: true });
  const [x, y] = await element.evaluate((target) => {
    target.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const bounds = target.getBoundingClientRect();
    const view = window.visualViewport;
    return [(bounds.left + bounds.width / 2 - view.offsetLeft) * view.scale,
      (bounds.top + bounds.height / 2 - view.offsetTop) * view.scale];
  });
  await element.dispose();
  await page.touchscreen.tap(x, y);
}

// The element a screen reader finds by its role and accessible name, as the browser's accessibility
// tree gives them (both browsers), or null.
export async function byRole(page, role, name) {
  const selector = name === undefined ? `[role="${role}"]` : `[name="${name.replace(/"/g, '\\"')}"][role="${role}"]`;
  return page.$(`aria/${selector}`);
}

// Every element of the role in the accessibility tree, in the tree's order (both browsers).
export async function allByRole(page, role) {
  return page.$$(`aria/[role="${role}"]`);
}

// The whole accessibility tree as Chromium gives it to a screen reader: { role, name, value,
// properties } for each node it does not ignore. Firefox's tree is reached only by role and name
// (byRole), so this is Chromium's alone.
export async function accessibilityTree(page) {
  if (browserName(page.browser()) !== 'chromium') {
    throw new Error('the whole accessibility tree is read in Chromium only; use byRole in Firefox');
  }
  const session = await page.createCDPSession();
  try {
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    return nodes.filter((node) => !node.ignored).map((node) => ({
      role: node.role?.value ?? '',
      name: node.name?.value ?? '',
      value: node.value?.value,
      properties: Object.fromEntries((node.properties ?? []).map((entry) => [entry.name, entry.value?.value])),
    }));
  } finally {
    await session.detach();
  }
}

// The board canvas's own pixels, read from its backing store: { width, height, rgba } with rgba a
// Buffer of width × height × 4 bytes, row by row; the same in every browser where the page draws
// the same.
export async function boardPixels(page, selector = '#board-pixels') {
  const { width, height, data } = await page.evaluate((query) => {
    const canvas = document.querySelector(query);
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let at = 0; at < pixels.length; at += 0x8000) {
      text += String.fromCharCode(...pixels.subarray(at, at + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, data: btoa(text) };
  }, selector);
  return { width, height, rgba: Buffer.from(data, 'base64') };
}

// The pixels as a PNG picture (8-bit RGBA, no filter), for ImageMagick's compare and for a person.
export function pngOf({ width, height, rgba }) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const typed = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const sum = Buffer.alloc(4);
    sum.writeUInt32BE(crc(typed));
    return Buffer.concat([length, typed, sum]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const rows = Buffer.alloc((width * 4 + 1) * height);
  for (let row = 0; row < height; ++row) {
    rows[row * (width * 4 + 1)] = 0;
    rgba.copy(rows, row * (width * 4 + 1) + 1, row * width * 4, (row + 1) * width * 4);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// How many pixels of two pictures of the same size differ; the whole count where the sizes differ.
export function differingPixels(one, other) {
  if (one.width !== other.width || one.height !== other.height) return Math.max(one.width * one.height, other.width * other.height);
  let differing = 0;
  for (let at = 0; at < one.rgba.length; at += 4) {
    if (one.rgba.readUInt32BE(at) !== other.rgba.readUInt32BE(at)) ++differing;
  }
  return differing;
}
