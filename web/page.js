// The page around the game: the canvas's size, the URL query as the game's options, the stored progress
// on IndexedDB, the offline cache, and window.survivalArcade for tools and tests.
'use strict';
(function () {
  const kDataDir = '/data';
  const kMaxPixelRatio = 2;
  const kAspect = 9 / 16;  // portrait
  // Options that name files or the window: the page has neither, so the query cannot set them.
  const kNotInPage = ['data-dir', 'input', 'record', 'dump-state', 'screenshot', 'font', 'services-config',
                      'window', 'input-only'];
  // The page's own query options: no-offline-cache=1 keeps the service worker out (a tool's visit).
  const kPageOnly = ['no-offline-cache'];

  const canvas = document.getElementById('canvas');
  const problem = document.getElementById('problem');
  const errors = [];

  function showProblem(text) {
    problem.textContent = text;
    problem.style.display = 'block';
    console.error('survival-arcade: ' + text);
  }

  // The query as command-line arguments: ?scene=2_Red_Light&autoplay=win&offline=1.
  function argumentsFromQuery(search) {
    const args = [];
    for (const [name, value] of new URLSearchParams(search)) {
      if (kPageOnly.includes(name)) continue;
      if (kNotInPage.includes(name)) {
        showProblem("the option '" + name + "' is not available in the page");
        continue;
      }
      args.push(value === '' ? '--' + name : '--' + name + '=' + value);
    }
    return args;
  }

  function fitCanvas() {
    const height = Math.min(window.innerHeight, window.innerWidth / kAspect);
    const width = height * kAspect;
    const ratio = Math.min(window.devicePixelRatio || 1, kMaxPixelRatio);
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
  }
  window.addEventListener('resize', fitCanvas);
  fitCanvas();
  // No zoom on a double tap or a pinch, no selection or menu on a long press.
  for (const type of ['gesturestart', 'dblclick', 'selectstart', 'contextmenu']) {
    document.addEventListener(type, (e) => e.preventDefault(), {passive: false});
  }

  // Writing the data folder back to IndexedDB: one write at a time, another after it when asked meanwhile.
  let syncing = false, syncAgain = false;
  function syncStorage() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    setTimeout(() => Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error('survival-arcade: progress could not be stored: ' + error);
      else Module.storageSyncs = (Module.storageSyncs || 0) + 1;
      if (syncAgain) { syncAgain = false; syncStorage(); }
    }), 0);
  }

  // Two tabs of this site share one store: like the desktop's lock on its data folder, the tab that plays
  // holds an exclusive lock across tabs for its life, and another tab does not start the game. (It lives
  // here, not behind the game's folder lock, because the lock is granted asynchronously and must be held
  // before the store is read, and the store itself is the page's.)
  const kTabLock = 'survival-arcade:' + kDataDir;
  const kTabLockTries = 4;     // a reload's new page can ask before the old page's lock has gone
  const kTabLockRetryMs = 250;
  function holdStoredProgress(start) {
    if (!navigator.locks || !navigator.locks.request) {
      window.survivalArcade.tabLock = 'unsupported';
      console.warn('survival-arcade: this browser cannot keep a second tab off the stored progress; ' +
                   'play in one tab only');
      start();
      return;
    }
    let tries = 0;
    const ask = () => navigator.locks.request(kTabLock, {mode: 'exclusive', ifAvailable: true}, (lock) => {
      if (lock) {
        window.survivalArcade.tabLock = 'held';
        start();
        return new Promise(() => {});  // held until the page goes
      }
      if (++tries < kTabLockTries) {
        setTimeout(ask, kTabLockRetryMs);
        return;
      }
      window.survivalArcade.tabLock = 'in-use';
      showProblem('The game is already open in another tab. Close that tab, then reload this one to play here.');
    }).catch((e) => {
      // A lock that cannot be asked for (e.g. an opaque origin): play on, as the desktop does without a lock.
      window.survivalArcade.tabLock = 'unsupported';
      console.warn('survival-arcade: no lock across tabs (' + e + '); play in one tab only');
      start();
    });
    ask();
  }

  const started = performance.now();
  var Module = window.Module = {
    canvas: canvas,
    arguments: ['--data-dir=' + kDataDir, '--services-config=/config/services.json']
                   .concat(argumentsFromQuery(location.search)),
    print: (text) => console.log(text),
    printErr: (text) => { errors.push(text); console.warn(text); },
    preRun: [() => {
      // The stored progress is loaded before the game opens its files, and only by the tab that holds it.
      Module.FS.mkdir(kDataDir);
      Module.FS.mount(Module.FS.filesystems.IDBFS, {}, kDataDir);
      Module.addRunDependency('stored-progress');
      holdStoredProgress(() => Module.FS.syncfs(true, (error) => {
        if (error) console.error('survival-arcade: stored progress could not be read: ' + error);
        Module.removeRunDependency('stored-progress');
      }));
    }],
    storageWritten: syncStorage,
    optionsRejected: (code) => showProblem(errors.join('\n') || 'the options were not accepted (' + code + ')'),
    runEnded: (code) => { window.survivalArcade.ended = code; syncStorage(); },
  };

  window.survivalArcade = {
    // The same JSON as --dump-state.
    dumpState: () => JSON.parse(Module.UTF8ToString(Module._survival_arcade_dump_state())),
    frameCostMs: () => Module._survival_arcade_frame_cost_ms(),
    heapBytes: () => (Module.HEAP8 ? Module.HEAP8.length : 0),
    storedWrites: () => Module.storageSyncs || 0,
    storageIdle: () => !syncing && !syncAgain,
    firstFrameMs: null,
    ended: null,
    // The lock on the stored progress: null while asked for, then 'held', 'in-use' (the game does not start
    // here) or 'unsupported'.
    tabLock: null,
  };
  requestAnimationFrame(function firstFrame() {
    if (!Module.calledRun) { requestAnimationFrame(firstFrame); return; }
    requestAnimationFrame(() => { window.survivalArcade.firstFrameMs = performance.now() - started; });
  });

  if ('serviceWorker' in navigator && !new URLSearchParams(location.search).has('no-offline-cache')) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('survival-arcade: no offline cache: ' + e));
  }
})();
