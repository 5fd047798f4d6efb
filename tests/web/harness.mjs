// What the page's tests share: a static server for build-web/site that can be stopped and started again,
// and headless Chromium with WebGL 2 on the CPU, on a closed network, with a fresh profile.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const site = process.env.SURVIVAL_ARCADE_SITE ||
    path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../build-web/site');
const kTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.png': 'image/png', '.webmanifest': 'application/manifest+json'};

export function startServer(port = 0) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-cache'});
    fs.createReadStream(file).pipe(response);
  });
  const sockets = new Set();
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => {
    const address = `http://127.0.0.1:${server.address().port}/`;
    resolve({address, port: server.address().port,
             stop: () => new Promise((done) => { for (const s of sockets) s.destroy(); server.close(done); })});
  }));
}

export function chromiumPath() {
  for (const candidate of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (candidate && fs.existsSync(candidate)) return candidate;
  }
  return null;
}

export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'survival-arcade-chromium-'));
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
                '--no-default-browser-check', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, userDataDir: profile, args,
                                          protocolTimeout: 240000});
  return {browser, close: async () => { await browser.close(); fs.rmSync(profile, {recursive: true, force: true}); }};
}

// A page of its own (own storage, unless it is given a context to share) in a window of its own, so it
// stays visible beside others.
export async function openPage(browser, url, {width = 360, height = 640, context = null} = {}) {
  const page = await (context || await browser.createBrowserContext()).newPage();
  await page.setViewport({width, height});
  page.problems = [];
  page.log = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.problems.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') page.problems.push(m.text()); });
  if (url) await page.goto(url);
  return page;
}

export async function dump(page) {
  return page.evaluate(() => (window.survivalArcade && window.Module && window.Module.calledRun
                                  ? window.survivalArcade.dumpState() : null));
}

export function setting(state, key) {
  return state && state.settings[key] ? state.settings[key].value : 0;
}

// Polls `read(page)` until `done(value)`; the last value, or a failure naming `what`.
export async function waitFor(page, read, done, what, seconds = 60) {
  const until = Date.now() + seconds * 1000;
  let value;
  while (Date.now() < until) {
    value = await read(page);
    if (done(value)) return value;
    await new Promise((r) => setTimeout(r, 250));
  }
  throw new Error(`timed out after ${seconds} s waiting for ${what}; problems: ${page.problems.join(' | ')}`);
}

export const inScene = (scene) => (s) => s && s.controllers.shell && s.controllers.shell.CurScene === scene;

// Colour statistics of the canvas's picture (the renderer keeps its drawing buffer for this).
export async function canvasPixels(page, boxes) {
  return page.evaluate((boxes) => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const ctx = copy.getContext('2d');
    ctx.drawImage(canvas, 0, 0);
    const out = {};
    for (const [name, [x0, y0, x1, y1]] of Object.entries(boxes)) {
      const x = Math.floor(x0 * copy.width), y = Math.floor(y0 * copy.height);
      const w = Math.max(1, Math.floor((x1 - x0) * copy.width)), h = Math.max(1, Math.floor((y1 - y0) * copy.height));
      const data = ctx.getImageData(x, y, w, h).data;
      const colours = new Set();
      let r = 0, g = 0, b = 0;
      for (let i = 0; i < data.length; i += 4) {
        r += data[i]; g += data[i + 1]; b += data[i + 2];
        colours.add((data[i] >> 3) << 10 | (data[i + 1] >> 3) << 5 | (data[i + 2] >> 3));
      }
      const n = data.length / 4;
      out[name] = {r: r / n, g: g / n, b: b / n, colours: colours.size};
    }
    return out;
  }, boxes);
}
