// Measures the page's figures for docs/performance.md (not a test): download size, first frame, the menu's
// time, a headless frame of red light against the native executable's, and the wasm heap's largest size.
// node tests/web/figures.mjs   (after scripts/build-web and a native build in build/)
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {dump, inScene, launch, openPage, setting, site, startServer, waitFor} from './harness.mjs';

const games = ['14_Match_Two', '2_Red_Light', '15_Dodge_Bullets', '13_Tug_Of_War', '16_Memorize', '10_Glass_Bridge',
               '17_Imposter', '1_Floor_Topic', '18_Baby_Run'];
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

let raw = 0, packed = 0;
for (const f of fs.readdirSync(site)) {
  const bytes = fs.readFileSync(path.join(site, f));
  raw += bytes.length;
  packed += zlib.gzipSync(bytes, {level: 9}).length;
}
console.log(`download: ${mb(packed)} gzip-compressed, ${mb(raw)} uncompressed`);

const server = await startServer();
const chromium = await launch();
const ended = (p) => p.evaluate(() => window.survivalArcade.ended !== null);
try {
  for (let i = 0; i < 3; i++) {
    const started = Date.now();
    const page = await openPage(chromium.browser, server.address + '?no-offline-cache=1&offline=1');
    await waitFor(page, (p) => p.evaluate(() => window.survivalArcade.firstFrameMs), (v) => v, 'a frame');
    const first = await page.evaluate(() => window.survivalArcade.firstFrameMs);
    await waitFor(page, dump, inScene('0_Main'), 'the menu', 60);
    console.log(`first frame ${first.toFixed(0)} ms after the page started; the menu at ${((Date.now() - started) / 1000).toFixed(1)} s`);
    await page.browserContext().close();
  }

  const run = ['scene=2_Red_Light', 'autoplay=win', 'seed=3', 'fixed-dt=0.02', 'seconds=40'];
  const page = await openPage(chromium.browser, server.address + '?no-offline-cache=1&offline=1&headless=1&' + run.join('&'));
  const t0 = Date.now();
  await waitFor(page, ended, (v) => v, 'the run', 300);
  const pageMs = Date.now() - t0;
  const frames = (await dump(page)).frame;
  const pageFrameMs = await page.evaluate(() => window.survivalArcade.frameCostMs());
  await page.browserContext().close();
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'figures-'));
  const n0 = Date.now();
  execFileSync('build/app/survival-arcade', ['--headless', '--offline', '--data-dir', data,
    '--dump-state', path.join(data, 's.json'),
    ...run.flatMap((o) => { const [k, v] = o.split('='); return ['--' + k, v]; })], {cwd: path.resolve(site, '../..'), stdio: 'ignore'});
  const nativeMs = Date.now() - n0;
  const nativeFrameMs = JSON.parse(fs.readFileSync(path.join(data, 's.json'))).frame_times.mean_ms;
  console.log(`red light, 40 s headless at 0.02 s a frame (${frames} frames): a frame's work ${pageFrameMs.toFixed(3)} ms ` +
              `in the page, ${nativeFrameMs.toFixed(3)} ms native: ratio ${(pageFrameMs / nativeFrameMs).toFixed(2)} ` +
              `(whole runs: page ${(pageMs / 1000).toFixed(1)} s, native ${(nativeMs / 1000).toFixed(1)} s with its start)`);

  let heap = 0;
  const session = await openPage(chromium.browser, server.address + '?no-offline-cache=1&offline=1&headless=1&autoplay=random&seconds=900');
  const perGame = await Promise.all(games.map(async (scene) => {
    const p = await openPage(chromium.browser, server.address + `?no-offline-cache=1&offline=1&headless=1&scene=${scene}&autoplay=win&seed=3`);
    await waitFor(p, dump, (s) => setting(s, scene + '_Win') >= 1, scene, 240);
    const bytes = await p.evaluate(() => window.survivalArcade.heapBytes());
    await p.browserContext().close();
    return bytes;
  }));
  await waitFor(session, ended, (v) => v, 'the long session', 600);
  heap = Math.max(...perGame, await session.evaluate(() => window.survivalArcade.heapBytes()));
  console.log(`wasm heap at its largest: ${mb(heap)} (each game to its win, and 900 s of the random bot from boot)`);
} finally {
  await chromium.close();
  await server.stop();
}
