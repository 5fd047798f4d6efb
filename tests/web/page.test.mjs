// The page in headless Chromium against the served build: it boots to the menu, every game's bot wins and
// the win is stored, real touches play, progress survives a reload, a second tab waits for the first, a
// hidden tab stands still, and a second visit boots with the server gone.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {canvasPixels, dump, inScene, launch, openPage, setting, startServer, waitFor} from './harness.mjs';

const kGames = ['14_Match_Two', '2_Red_Light', '15_Dodge_Bullets', '13_Tug_Of_War', '16_Memorize',
                '10_Glass_Bridge', '17_Imposter', '1_Floor_Topic', '18_Baby_Run'];
const kBootSeconds = 60;  // the boot's own show is about 8.5 s; Chromium on the CPU is slower

let server, chromium;
before(async () => {
  server = await startServer();
  chromium = await launch();
});
after(async () => {
  await chromium.close();
  await server.stop();
});

const url = (query) => server.address + '?no-offline-cache=1&offline=1&' + query;

test('the page boots to the menu and draws it', async () => {
  const page = await openPage(chromium.browser, server.address + '?no-offline-cache=1&offline=1');
  await waitFor(page, dump, (s) => s && s.active_scene === '0_Main' && inScene('0_Main')(s), 'the menu', kBootSeconds);
  await new Promise((r) => setTimeout(r, 1500));  // the menu's cards settle
  const px = await canvasPixels(page, {header: [0.3, 0.005, 0.7, 0.02], cards: [0, 0.12, 1, 0.85]});
  assert.ok(px.header.b > px.header.r + 40, `the menu's header is blue: ${JSON.stringify(px.header)}`);
  assert.ok(px.cards.colours > 60, `the cards are drawn: ${px.cards.colours} colours`);
  assert.deepEqual(page.problems, []);
  const firstFrame = await page.evaluate(() => window.survivalArcade.firstFrameMs);
  assert.ok(firstFrame > 0, 'the page reports its first frame');
  await page.browserContext().close();
});

test('a wrong option in the query says so on the page', async () => {
  const page = await openPage(chromium.browser, url('sceen=2_Red_Light'));
  const text = await waitFor(page, (p) => p.$eval('#problem', (e) => e.style.display === 'block' && e.textContent),
                             (t) => t, 'the message');
  assert.match(text, /sceen/);
  const other = await openPage(chromium.browser, url('data-dir=/tmp'));
  assert.match(await waitFor(other, (p) => p.$eval('#problem', (e) => e.textContent), (t) => t, 'the message'),
               /data-dir/);
  await page.browserContext().close();
  await other.browserContext().close();
});

test('each game entered by the query with autoplay=win stores its win', async () => {
  // Headless pages (the null renderer) play at full speed, several at once.
  await Promise.all(kGames.map(async (scene) => {
    const page = await openPage(chromium.browser, url(`headless=1&scene=${scene}&autoplay=win&seed=3`));
    const state = await waitFor(page, dump, (s) => setting(s, scene + '_Win') >= 1, `${scene}'s win`, 180);
    assert.equal(setting(state, scene + '_Lose'), 0, scene);
    assert.ok(setting(state, 'Star') >= 1, scene);
    await page.browserContext().close();
  }));
});

test('a reload keeps the stars, the cash and the wins', async () => {
  // A run to its end (a won level and the menu after it) flushes its progress; the page writes it back.
  const page = await openPage(chromium.browser, url('headless=1&scene=14_Match_Two&autoplay=win&seed=3&seconds=400'));
  await waitFor(page, (p) => p.evaluate(() => window.survivalArcade.ended !== null && window.survivalArcade.storageIdle()),
                (done) => done, 'the end of the run and its write', 120);
  const before = await dump(page);
  assert.equal(setting(before, '14_Match_Two_Win'), 1);
  await page.goto(url('headless=1&seconds=1'));
  const after = await waitFor(page, dump, (s) => s && s.frame > 5, 'the reloaded game');
  for (const key of ['Star', 'Cash', '14_Match_Two_Win']) assert.equal(setting(after, key), setting(before, key), key);
  assert.ok(setting(after, 'Cash') >= 100);
  await page.browserContext().close();
});

test('a damaged settings file in the browser\'s storage is set aside and the game starts fresh', async () => {
  const page = await openPage(chromium.browser, url('headless=1&scene=14_Match_Two&autoplay=win&seed=3&seconds=400'));
  await waitFor(page, (p) => p.evaluate(() => window.survivalArcade.ended !== null && window.survivalArcade.storageIdle()),
                (done) => done, 'the end of the run and its write', 120);
  await page.evaluate(() => new Promise((resolve, reject) => {
    // (Its write-ahead log goes too: the newest pages there would still read.)
    for (const journal of ['-wal', '-shm']) Module.FS.unlink('/data/settings.sqlite3' + journal);
    Module.FS.writeFile('/data/settings.sqlite3', 'not a database '.repeat(100));
    Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
  }));
  await page.goto(url('headless=1&seconds=1'));
  const state = await waitFor(page, dump, (s) => s && s.frame > 5, 'the game on a fresh store');
  const files = await page.evaluate(() => Module.FS.readdir('/data'));
  assert.equal(setting(state, 'Star'), 0, files.join(' ') + ' | ' + page.log.join(' | '));
  assert.ok(files.some((f) => f.startsWith('settings.sqlite3.damaged-')), files.join(' '));
  await page.browserContext().close();
});

test('a second tab on the same store says the game is open elsewhere and plays once that tab is closed', async () => {
  const context = await chromium.browser.createBrowserContext();
  const first = await openPage(chromium.browser, url('headless=1&seconds=1'), {context});
  await waitFor(first, dump, (s) => s && s.frame > 5, 'the first tab\'s game');
  const second = await openPage(chromium.browser, url('headless=1&seconds=1'), {context});
  const text = await waitFor(second, (p) => p.$eval('#problem', (e) => e.style.display === 'block' && e.textContent),
                             (t) => t, 'the message');
  assert.match(text, /already open in another tab/);
  assert.ok(second.log.some((line) => /already open in another tab/.test(line)), second.log.join(' | '));
  assert.deepEqual(await second.evaluate(() => [window.survivalArcade.tabLock, !!Module.calledRun]), ['in-use', false]);
  await first.close();
  await second.reload();
  await waitFor(second, dump, (s) => s && s.frame > 5, 'the second tab\'s game');
  assert.equal(await second.evaluate(() => window.survivalArcade.tabLock), 'held');
  await context.close();
});

test('touches start Match Two from the menu and open a lid', async () => {
  const page = await openPage(chromium.browser, url(''));
  await waitFor(page, dump, inScene('0_Main'), 'the menu', kBootSeconds);
  await new Promise((r) => setTimeout(r, 1500));
  await page.touchscreen.tap(360 * 0.17, 640 * 0.24);  // the Match Two card
  await waitFor(page, dump, inScene('14_Match_Two'), 'Match Two', 60);
  await waitFor(page, dump, (s) => s.controllers.overlay && s.controllers.overlay.tapToPlay, 'tap to play', 60);
  await new Promise((r) => setTimeout(r, 3000));  // the button comes in
  await page.touchscreen.tap(180, 435);  // "点击开始"
  await waitFor(page, dump, (s) => s.controllers['14_Match_Two'].state === 'Playing', 'the game', 120);
  const lid = {lid: [0.18, 0.545, 0.29, 0.59]};  // the front row's first lid, seen from the player
  const board = await canvasPixels(page, {...lid, table: [0.2, 0.36, 0.8, 0.45]});
  assert.ok(board.table.r > board.table.b + 60, `the brown table is drawn: ${JSON.stringify(board.table)}`);
  const closed = board.lid;
  assert.ok(closed.b > closed.r + 60, `a closed lid is blue: ${JSON.stringify(closed)}`);
  await page.touchscreen.tap(85, 362);
  const open = await waitFor(page, (p) => canvasPixels(p, lid),
                             (px) => Math.abs(px.lid.b - closed.b) + Math.abs(px.lid.r - closed.r) > 25,
                             'the lid to open', 20);
  assert.ok(open.lid.b < closed.b, `the blue lid gave way to its picture: ${JSON.stringify([closed, open.lid])}`);
  await page.browserContext().close();
});

test('a hidden tab stops the level clock and a shown one runs it again', async () => {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 360, height: 640});
  await page.goto(url('scene=2_Red_Light&autoplay=win&seed=3'));
  const playing = (s) => s && s.controllers['2_Red_Light'] && s.controllers['2_Red_Light'].startGame &&
                         s.controllers['2_Red_Light'].clock < 59;
  await waitFor(page, dump, playing, 'the level clock', 90);
  const world = await canvasPixels(page, {track: [0.1, 0.45, 0.9, 0.9]});
  assert.ok(world.track.colours > 40, `the course and its runners are drawn: ${JSON.stringify(world.track)}`);
  const other = await context.newPage();  // in front: the game's tab is hidden
  await waitFor(page, (p) => p.evaluate(() => document.visibilityState), (v) => v === 'hidden', 'a hidden tab');
  await new Promise((r) => setTimeout(r, 500));
  const hidden = (await dump(page)).controllers['2_Red_Light'].clock;
  await new Promise((r) => setTimeout(r, 3000));
  assert.equal((await dump(page)).controllers['2_Red_Light'].clock, hidden, 'the clock stands still');
  await other.close();
  await page.bringToFront();
  await waitFor(page, dump, (s) => s.controllers['2_Red_Light'].clock < hidden - 0.2, 'the clock to run again', 30);
  await context.close();
});

test('with the server stopped, a second visit boots from the offline cache', async () => {
  const own = await startServer();
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(own.address + '?offline=1');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(page, (p) => p.evaluate(async () => (await caches.keys()).length), (n) => n === 1, 'the cache');
  await own.stop();
  await page.close();  // one tab plays at a time
  const second = await context.newPage();
  await second.goto(own.address + '?offline=1');
  await waitFor(second, dump, inScene('0_Main'), 'the menu, offline', kBootSeconds);
  await context.close();
});
