// Browser tests of the web build: the page in Debian's headless Chromium, driven by playwright-core
// (its own browser download is never used), the game read and driven through the page's console
// hook `Module.sirenConsole`.
//
//   node browser_test.mjs --web build/web [--screenshot FILE]
//
// Exit status: 0 all passed, 1 a test failed, 77 skipped (no web build, or Chromium cannot start).
// The figures (transfer size, time to the first frame and to the main screen, frame time) are
// printed, never asserted on.
import { spawn, execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { decodePng } from './png.mjs';

const SKIP = 77;
const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');

function arg(name, def) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : def;
}
const webDir = path.resolve(arg('--web', process.env.SIREN_WEB_DIR || path.join(repo, 'build', 'web')));
const screenshotPath = arg('--screenshot', path.join(tmpdir(), 'siren-web-screenshot.png'));
// The native binary, for the save file round trip between it and the page.
const sirenBinary = arg('--siren', process.env.SIREN_BINARY || path.join(repo, 'build', 'test', 'apps', 'siren', 'siren'));
const BOOT_TIMEOUT_MS = 180000;

function skip(why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

// ---- set-up: the build, the browser, the server ------------------------------------------------

if (!existsSync(path.join(webDir, 'index.html')) || !existsSync(path.join(webDir, 'game.wasm')))
  skip(`no web build in ${webDir} (make web builds it; make test does when em++ is installed)`);

let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch (e) {
  console.error(`playwright-core is not installed in ${here} (scripts/install-deps.sh npm runs npm ci there)`);
  process.exit(1);
}

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* not this one */ }
  }
  return null;
}
const executablePath = findChromium();
if (!executablePath) skip('no chromium on PATH (Debian package chromium; scripts/install-deps.sh web)');

// Playwright gives the browser a fresh profile of its own and removes it on close.
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--no-first-run',
              // A hidden headless page must keep its timers: the tests hide it on purpose.
              '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');

let browser;
try {
  // Each test then gets a fresh context, with its own localStorage.
  browser = await chromium.launch({ executablePath, headless: true, args });
} catch (e) {
  skip(`Chromium cannot start: ${String(e.message).split('\n')[0]}`);
}

// serve.py on `dir`; resolves to { process, base } once it prints its address.
function startServer(dir, port = 0) {
  const process = spawn('python3', [path.join(repo, 'web', 'serve.py'), '--dir', dir, '--port', String(port), '--quiet'],
                        { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error('serve.py did not print its address')), 20000);
    process.stdout.on('data', (d) => {
      out += d;
      const m = /at (http:\/\/127\.0\.0\.1:(\d+)\/)/.exec(out);
      if (m) { clearTimeout(timer); resolve({ process, base: m[1], port: Number(m[2]) }); }
    });
    process.on('exit', (code) => reject(new Error(`serve.py exited with ${code}`)));
  });
}
const stopServer = (s) => new Promise((resolve) => {
  if (s.process.exitCode !== null || s.process.signalCode !== null) return resolve();
  s.process.removeAllListeners('exit');
  s.process.on('exit', () => resolve());
  s.process.kill();
});
const main = await startServer(webDir);
const server = main.process;
const base = main.base;
// The page as the tests below expect it: started as if the tutorial were done (a new game on the
// bare address opens in the tutorial, see the last test).
const skipped = base + '?skip-tutorial=1';

// ---- helpers -----------------------------------------------------------------------------------

// The daily reward panel opens by itself on a day's first launch of a --skip-tutorial save (the
// tests' start, `skipped`). A page opts out, unless `dailyRewardPanel` is set, by storing today's daily
// reward as claimed before the game reads its save: "DateNow" = today on the page's local
// clock (as the game stores a date: an OLE automation day number, as text), "DateNowHasGet" 1.
// Only where the save does not hold them yet, so a reload keeps what the game wrote.
function skipDailyRewardPanel() {
  if (localStorage.getItem('siren/DateNow') !== null) return;
  const now = new Date();
  const localSeconds = now.getTime() / 1000 - now.getTimezoneOffset() * 60;
  localStorage.setItem('siren/DateNow', 's' + String(localSeconds / 86400 + 25569));
  localStorage.setItem('siren/DateNowHasGet', 'i1');
}

async function newPage(options = {}) {
  const { dailyRewardPanel = false, ...contextOptions } = options;
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, ...contextOptions });
  if (!dailyRewardPanel) await context.addInitScript(skipDailyRewardPanel);
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  return page;
}

// Waits until the game has booted (the hook's state shows the main screen); returns the state.
async function waitBooted(page) {
  await page.waitForFunction(() => window.Module && Module.sirenStatus && Module.sirenStatus.booted,
                             null, { timeout: BOOT_TIMEOUT_MS, polling: 100 });
  const state = await send(page, { cmd: 'state' });
  assert.equal(state.ok, true, JSON.stringify(state));
  assert.equal(state.booted, true);
  return state;
}

async function send(page, request) {
  const line = typeof request === 'string' ? request : JSON.stringify(request);
  const text = await page.evaluate((l) => Module.sirenConsole(l), line);
  assert.equal(typeof text, 'string', 'the hook answers every line with a string');
  return JSON.parse(text);
}

async function ok(page, request) {
  const answer = await send(page, request);
  assert.equal(answer.ok, true, `${JSON.stringify(request)} → ${JSON.stringify(answer)}`);
  return answer;
}

async function logLines(page, level = 'info') {
  return (await ok(page, { cmd: 'log', since: 0, level })).lines;
}

const localStorageItem = (page, key) => page.evaluate((k) => localStorage.getItem(k), key);

function equipmentKeys() {
  const rows = JSON.parse(readFileSync(path.join(repo, 'assets', 'JsonData', 'Equipment.json'), 'utf8'));
  return rows.map((r) => String(r.ID));
}

// A locked piece of equipment the player could unlock now: fire-side first.
async function unlockableEquipment(page) {
  const keys = equipmentKeys();
  const ordered = [...keys.filter((k) => k.startsWith('火警')), ...keys.filter((k) => !k.startsWith('火警'))];
  for (const id of ordered) {
    const info = await send(page, { cmd: 'equipment', id, op: 'info' });
    if (info.ok && !info.unlocked && info.rankOk && info.costType !== 'Diamond') return { id, info };
  }
  throw new Error('no locked equipment that the player could unlock');
}

function colourShares(png) {
  let blue = 0, red = 0, total = 0;
  const colours = new Set();
  for (let i = 0; i < png.data.length; i += 4) {
    const r = png.data[i], g = png.data[i + 1], b = png.data[i + 2];
    total++;
    colours.add((r << 16) | (g << 8) | b);
    if (b > r + 40 && b > g + 10) blue++;
    if (r > g + 60 && r > b + 60) red++;
  }
  return { blue: blue / total, red: red / total, colours: colours.size };
}

// ---- the tests ---------------------------------------------------------------------------------

const tests = [];
const test = (name, fn) => tests.push({ name, fn });
const figures = [];

test('the page boots to the main screen, draws the station and reports its figures', async () => {
  const page = await newPage();
  // Every value the loading bar shows, from the first one on.
  await page.addInitScript(() => {
    window.__bar = [];
    document.addEventListener('DOMContentLoaded', () => {
      const bar = document.getElementById('loading');
      new MutationObserver(() => window.__bar.push(Number(bar.getAttribute('aria-valuenow'))))
        .observe(bar, { attributes: true, attributeFilter: ['aria-valuenow'] });
    });
  });
  await page.goto(skipped);
  const state = await waitBooted(page);
  assert.equal(state.popups.length, 0, 'nothing covers the main screen after a --skip-tutorial start');
  const panels = (await ok(page, { cmd: 'ui.tree' })).panels.map((p) => p.name);
  assert.ok(panels.includes('UIMain') && !panels.includes('UILoading'), JSON.stringify(panels));
  // The loading bar moved on while the page loaded, ended full and is gone once the game has booted.
  await page.waitForFunction(() => document.getElementById('loading').classList.contains('done'));
  const bar = await page.evaluate(() => window.__bar);
  assert.ok(bar.some((v) => v > 0 && v < 100), `the bar showed ${JSON.stringify(bar)}`);
  assert.deepEqual([...bar].sort((a, b) => a - b), bar, 'the bar never goes back');
  assert.equal(bar[bar.length - 1], 100);
  assert.deepEqual(page.errors, []);

  const status = await page.evaluate(() => Module.sirenStatus);
  assert.ok(status.started <= status.firstFrame && status.firstFrame <= status.booted, JSON.stringify(status));
  const transfer = await page.evaluate(() => {
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return entries.map((e) => ({ name: e.name.split('/').pop() || 'index.html', transfer: e.transferSize, decoded: e.decodedBodySize }));
  });
  const { frame, work } = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const start = { ...Module.sirenFrames };
    const step = (t) => {
      times.push(t);
      if (times.length < 61) return requestAnimationFrame(step);
      const end = Module.sirenFrames;
      resolve({ frame: times, work: { count: end.count - start.count, ms: end.totalMs - start.totalMs, max: end.maxMs } });
    };
    requestAnimationFrame(step);
  }));
  assert.ok(work.count > 0, 'the game runs frames after the boot');
  const intervals = frame.slice(1).map((t, i) => t - frame[i]).sort((a, b) => a - b);
  const total = transfer.reduce((s, e) => s + e.transfer, 0);
  figures.push(`transfer: ${(total / 1048576).toFixed(2)} MB over the wire (${transfer.map((e) => `${e.name} ${(e.transfer / 1024).toFixed(0)} KiB`).join(', ')})`);
  figures.push(`decoded: ${(transfer.reduce((s, e) => s + e.decoded, 0) / 1048576).toFixed(2)} MB`);
  figures.push(`navigation → first frame ${status.firstFrame.toFixed(0)} ms, → main screen ${status.booted.toFixed(0)} ms (module running at ${status.started.toFixed(0)} ms)`);
  figures.push(`frame interval (60 animation frames, headless SwiftShader): median ${intervals[30].toFixed(1)} ms, worst ${intervals[59].toFixed(1)} ms`);
  figures.push(`frame work (game frame + draw calls, main thread): mean ${(work.ms / work.count).toFixed(1)} ms over ${work.count} frames, worst since boot ${work.max.toFixed(1)} ms`);

  const shot = await page.screenshot({ path: screenshotPath });
  const shares = colourShares(decodePng(shot));
  figures.push(`screenshot ${screenshotPath}: ${shares.colours} colours, ${(shares.blue * 100).toFixed(0)} % police blue, ${(shares.red * 100).toFixed(0)} % fire red`);
  // The diorama, not a cleared screen: the police side in blues, the fire side in reds.
  assert.ok(shares.colours > 50, `only ${shares.colours} colours on the canvas`);
  assert.ok(shares.blue > 0.03 && shares.red > 0.03, JSON.stringify(shares));
  await page.context().close();
});

test('the canvas is a portrait column sized by the window and the device pixel ratio', async () => {
  const page = await newPage({ viewport: { width: 1200, height: 800 }, deviceScaleFactor: 2 });
  await page.goto(skipped);
  await page.waitForFunction(() => window.Module && Module.sirenStatus && Module.sirenStatus.firstFrame,
                             null, { timeout: BOOT_TIMEOUT_MS });
  const sized = () => page.waitForFunction(() => {
    const c = document.getElementById('canvas');
    return c.width === Math.round(c.clientWidth * devicePixelRatio) && c.height === Math.round(c.clientHeight * devicePixelRatio);
  }, null, { timeout: 30000 });
  await sized();
  let box = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.clientWidth, c.clientHeight, c.width, c.height]; });
  assert.equal(box[1], 800, 'fills the window height');
  assert.equal(box[0], 450, 'a 9:16 column in a landscape window');
  assert.equal(box[2], 900);
  // A phone-shaped window: the canvas fills it, and follows a resize.
  await page.setViewportSize({ width: 390, height: 844 });
  await sized();
  box = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.clientWidth, c.clientHeight, c.width, c.height]; });
  assert.deepEqual(box, [390, 844, 780, 1688]);
  await page.context().close();
});

test('the console hook keeps the console contract', async () => {
  const page = await newPage();
  await page.goto(skipped);
  // Before the boot has finished every line is answered, with an error.
  await page.waitForFunction(() => window.Module && typeof Module.sirenConsole === 'function',
                             null, { timeout: BOOT_TIMEOUT_MS, polling: 'raf' });
  const early = await page.evaluate(() => ({ booted: !!(Module.sirenStatus && Module.sirenStatus.booted),
                                             answer: JSON.parse(Module.sirenConsole('{"cmd":"state"}')) }));
  assert.equal(early.booted, false, 'the hook exists before the boot has finished');
  assert.deepEqual(early.answer, { ok: false, error: 'the game is still booting' });
  await waitBooted(page);

  const bad = [
    ['{"cmd":', /bad JSON/],
    ['[1,2]', /JSON object/],
    ['{"cmd":"no.such"}', /unknown command/],
    ['{}', /cmd/],
    ['{"cmd":"pref.get"}', /./],
    ['{"cmd":"equipment","id":"no such key","op":"unlock"}', /./],
  ];
  for (const [line, error] of bad) {
    const answer = await send(page, line);
    assert.equal(answer.ok, false, line);
    assert.match(answer.error, error, line);
  }
  // The game goes on after bad lines, and text in any script goes through intact.
  await ok(page, { cmd: 'pref.set', key: '测试"键"', type: 'string', value: '火警 "quoted"\n second line' });
  assert.equal((await ok(page, { cmd: 'pref.get', key: '测试"键"', type: 'string' })).value, '火警 "quoted"\n second line');
  assert.equal((await ok(page, { cmd: 'quit' })).ok, true);
  await page.context().close();
});

test('the console hook refuses oversized and out-of-range lines and the game lives on', async () => {
  const page = await newPage();
  await page.goto(skipped);
  await waitBooted(page);
  const answers = await page.evaluate(() => {
    const ask = (line) => { try { return JSON.parse(Module.sirenConsole(line)); } catch (e) { return { threw: String(e) }; } };
    return {
      huge: ask('{"cmd":"state","pad":"' + 'x'.repeat(1400000) + '"}'),
      wide: ask('{"cmd":"state","pad":"' + '大'.repeat(400000) + '"}'),
      range: ask('{"cmd":"state","x":1e400}'),
      keys: ask('{"cmd":"state",' + Array.from({ length: 50000 }, (_, i) => `"k${i}":0`).join(',') + '}'),
      after: ask('{"cmd":"state"}'),
    };
  });
  assert.equal(answers.huge.ok, false, JSON.stringify(answers.huge));
  assert.match(answers.huge.error, /a line may hold at most 1048576 bytes/);
  // 400,000 characters, but 1.2 MB of UTF-8.
  assert.equal(answers.wide.ok, false, JSON.stringify(answers.wide));
  assert.match(answers.wide.error, /the line is 1200\d+ bytes long/);
  assert.equal(answers.range.ok, false, JSON.stringify(answers.range));
  assert.match(answers.range.error, /^bad JSON/);
  assert.equal(answers.keys.ok, false, JSON.stringify(answers.keys));
  assert.match(answers.keys.error, /more than 256 keys/);
  assert.equal(answers.after.ok, true, 'the game answers after them');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('money and purchases survive a reload in localStorage', async () => {
  const page = await newPage();
  await page.goto(skipped);
  await waitBooted(page);
  await ok(page, { cmd: 'pref.set', key: 'Money', type: 'double', value: 1000000 });
  const { id, info } = await unlockableEquipment(page);
  const unlock = await ok(page, { cmd: 'equipment', id, op: 'unlock' });
  assert.equal(unlock.done, true, JSON.stringify(unlock));
  const before = await ok(page, { cmd: 'state' });
  assert.ok(Math.abs(before.money - (1000000 - info.unlockPrice)) < 1000, `${before.money} after paying ${info.unlockPrice}`);
  // The frame's flush puts both in localStorage.
  await page.waitForFunction((k) => localStorage.getItem(k) === 'i1', `siren/${id}IsUnlock`, { timeout: 10000 });
  assert.match(await localStorageItem(page, 'siren/Money'), /^s\d/);

  await page.reload();
  const after = await waitBooted(page);
  // Income and salaries move the money a little while the page reloads; the default is 500.
  assert.ok(Math.abs(after.money - before.money) < 1000, `money ${before.money} before the reload, ${after.money} after`);
  const again = await ok(page, { cmd: 'equipment', id, op: 'info' });
  assert.equal(again.unlocked, true, `${id} is still unlocked`);
  const twice = await send(page, { cmd: 'equipment', id, op: 'unlock' });
  assert.equal(twice.ok, false, 'unlocking it again is refused: the purchase was kept');
  await page.context().close();
});

// Canvas pixels (origin bottom-left, as the console answers them) to page coordinates.
async function pagePoint(page, x, y) {
  return page.evaluate(([px, py]) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.left + px * r.width / c.width, y: r.top + (c.height - py) * r.height / c.height };
  }, [x, y]);
}

async function openPanels(page) {
  return (await ok(page, { cmd: 'ui.tree' })).panels.map((p) => p.name);
}

// ---- a phone: touch through the DevTools protocol, widgets found by their rect ------------------

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// Waits `n` animation frames of the page (the game draws one frame per animation frame).
const frames = (page, n) => page.evaluate((count) => new Promise((resolve) => {
  let left = count;
  const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

async function touch(page, type, points) {
  if (!page.cdp) page.cdp = await page.context().newCDPSession(page);
  await page.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id ?? 1 })) });
}

// A finger down at `at` (page coordinates), held for `holdFrames` frames, then lifted.
async function fingerTap(page, at, holdFrames) {
  await touch(page, 'touchStart', [at]);
  if (holdFrames > 0) await frames(page, holdFrames);
  await touch(page, 'touchEnd', []);
}

// A finger tap whose press and release the page receives in one task, so in one frame.
async function fingerTapInOneFrame(page, at) {
  await page.evaluate(({ x, y }) => {
    const canvas = document.getElementById('canvas');
    const t = new Touch({ identifier: 9, target: canvas, clientX: x, clientY: y });
    canvas.dispatchEvent(new TouchEvent('touchstart', { touches: [t], changedTouches: [t], bubbles: true, cancelable: true }));
    canvas.dispatchEvent(new TouchEvent('touchend', { touches: [], changedTouches: [t], bubbles: true, cancelable: true }));
  }, at);
}

async function mouseTap(page, at, holdFrames) {
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  if (holdFrames > 0) await frames(page, holdFrames);
  await page.mouse.up();
}

function widgetOf(tree, panel, path) {
  const p = tree.panels.find((q) => q.name === panel);
  return p && p.widgets.find((w) => w.path === path);
}

// The widget's rect once it has stopped moving (panels slide in) and lies on the canvas.
async function settledRect(page, panel, path) {
  let last = null;
  for (let i = 0; i < 200; i++) {
    const w = widgetOf(await ok(page, { cmd: 'ui.tree' }), panel, path);
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    if (w && w.visible && w.rect) {
      const [x, y, rw, rh] = w.rect;
      const inside = rw > 0 && rh > 0 && x + rw / 2 > 0 && x + rw / 2 < size[0] && y + rh / 2 > 0 && y + rh / 2 < size[1];
      if (inside && last && JSON.stringify(last) === JSON.stringify(w.rect)) return w.rect;
      last = w.rect;
    }
    await frames(page, 3);
  }
  throw new Error(`${panel}/${path} never came to rest on the screen`);
}

// Where on the page a widget's rect centre is drawn.
async function widgetCentre(page, panel, path) {
  const [x, y, w, h] = await settledRect(page, panel, path);
  return pagePoint(page, x + w / 2, y + h / 2);
}

const waitFor = (page, fn, arg) => page.waitForFunction(fn, arg, { timeout: 15000, polling: 'raf' });
const panelOpen = (page, name) => waitFor(page, (n) => JSON.parse(Module.sirenConsole('{"cmd":"ui.tree"}')).panels.some((p) => p.name === n), name);

async function openBuildingPanel(page) {
  await ok(page, { cmd: 'ui.open', panel: 'UIBuilding', data: { b_ID: '火警车库' } });
  await panelOpen(page, 'UIBuilding');
  return widgetCentre(page, 'UIBuilding', 'Bg/Tabs/togCaptain');
}

// One row: what a tap does, with a finger or the mouse, each on a fresh page.
const TAP_ROWS = [
  { what: 'Shop button, finger 100 ms', device: 'finger', frames: 6, target: 'shop' },
  { what: 'Shop button, finger, press and release in one frame', device: 'finger', frames: 0, target: 'shop' },
  { what: 'Shop button, mouse', device: 'mouse', frames: 6, target: 'shop' },
  { what: 'the building panel\'s Staff tab, finger', device: 'finger', frames: 6, target: 'tab' },
  { what: 'the building panel\'s Staff tab, mouse', device: 'mouse', frames: 6, target: 'tab' },
  { what: 'the second stall\'s tile, finger 80 ms', device: 'finger', frames: 5, target: 'tile' },
  { what: 'the second stall\'s tile, finger 250 ms', device: 'finger', frames: 15, target: 'tile' },
  { what: 'the second stall\'s tile, mouse', device: 'mouse', frames: 6, target: 'tile' },
];

const TARGETS = {
  shop: {
    async prepare() { return { panel: 'UIMain', path: 'Botttom/btnShop' }; },
    async check(page) { await panelOpen(page, 'UIShop'); },
  },
  tab: {
    async prepare(page) { await openBuildingPanel(page); return { panel: 'UIBuilding', path: 'Bg/Tabs/togCaptain' }; },
    async check(page) {
      await waitFor(page, () => {
        const t = JSON.parse(Module.sirenConsole('{"cmd":"ui.tree"}'));
        const b = t.panels.find((p) => p.name === 'UIBuilding');
        return b && b.widgets.some((w) => w.path === 'Bg/Tabs/togCaptain/imgOn' && w.visible);
      });
    },
  },
  tile: {
    async prepare(page) {
      await openBuildingPanel(page);
      const name = async () => widgetOf(await ok(page, { cmd: 'ui.tree' }), 'UIBuilding', 'Bg/UpgradeBg/texEquipName').text;
      this.before = await name();
      return { panel: 'UIBuilding', path: 'Bg/UpgradeBg/rtUpgradeContent/BuildingItem[1]' };
    },
    async check(page) {
      await waitFor(page, (before) => {
        const t = JSON.parse(Module.sirenConsole('{"cmd":"ui.tree"}'));
        const w = t.panels.find((p) => p.name === 'UIBuilding').widgets.find((q) => q.path === 'Bg/UpgradeBg/texEquipName');
        return w && w.text !== before;
      }, this.before);
    },
  },
};

for (const row of TAP_ROWS) {
  test(`on a phone, a tap on ${row.what} does what a click does`, async () => {
    const page = await newPage(PHONE);
    await page.goto(skipped);
    await waitBooted(page);
    const target = TARGETS[row.target];
    const { panel, path } = await target.prepare(page);
    const at = await widgetCentre(page, panel, path);
    if (row.device === 'mouse') await mouseTap(page, at, row.frames);
    else if (row.frames === 0) await fingerTapInOneFrame(page, at);
    else await fingerTap(page, at, row.frames);
    await target.check(page);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}

// A point of the station clear of the HUD on a phone: between the task list and the bottom bar.
const stationPoint = { x: 300, y: 560 };

test('on a phone, one finger dragged over the station pans it and opens nothing', async () => {
  const page = await newPage(PHONE);
  await page.goto(skipped);
  await waitBooted(page);
  const before = await ok(page, { cmd: 'camera' });
  await touch(page, 'touchStart', [stationPoint]);
  for (let i = 1; i <= 10; i++) {
    await touch(page, 'touchMove', [{ x: stationPoint.x - 12 * i, y: stationPoint.y + 6 * i }]);
    await frames(page, 1);
  }
  await touch(page, 'touchEnd', []);
  await frames(page, 30);
  const after = await ok(page, { cmd: 'camera' });
  const moved = Math.hypot(after.position[0] - before.position[0], after.position[2] - before.position[2]);
  assert.ok(moved > 1, `the camera moved ${moved} units`);
  assert.deepEqual(await openPanels(page), ['UIMain']);
  const station = await ok(page, { cmd: 'station' });
  assert.equal(station.panelOpens, 0);
  assert.notEqual(station.lastTap, 'moving');
  figures.push(`touch drag of 134 CSS px moved the camera ${moved.toFixed(1)} units`);
  await page.context().close();
});

for (const [way, spread] of [['apart', 1.8], ['together', 0.5]]) {
  test(`on a phone, two fingers pinched ${way} zoom and open nothing`, async () => {
    const page = await newPage(PHONE);
    await page.goto(skipped);
    await waitBooted(page);
    const before = await ok(page, { cmd: 'camera' });
    const mid = stationPoint, half = 60;
    const pair = (d) => [{ x: mid.x - d, y: mid.y, id: 1 }, { x: mid.x + d, y: mid.y, id: 2 }];
    await touch(page, 'touchStart', [pair(half)[0]]);
    await touch(page, 'touchStart', pair(half));
    for (let i = 1; i <= 8; i++) {
      await touch(page, 'touchMove', pair(half * (1 + (spread - 1) * i / 8)));
      await frames(page, 1);
    }
    await touch(page, 'touchEnd', [pair(half * spread)[0]]);
    await touch(page, 'touchEnd', []);
    await frames(page, 30);
    const after = await ok(page, { cmd: 'camera' });
    if (spread > 1) assert.ok(after.size < before.size - 0.5, `size ${before.size} → ${after.size}`);
    else assert.ok(after.size > before.size + 0.5, `size ${before.size} → ${after.size}`);
    assert.deepEqual(await openPanels(page), ['UIMain']);
    assert.equal((await ok(page, { cmd: 'station' })).panelOpens, 0);
    figures.push(`pinch ${way}: camera size ${before.size.toFixed(2)} → ${after.size.toFixed(2)}`);
    await page.context().close();
  });
}

test('a long press on the upgrade button repeats the upgrade, with a finger as with the mouse', async () => {
  const steps = {};
  for (const device of ['finger', 'mouse']) {
    const page = await newPage(PHONE);
    await page.goto(skipped);
    await waitBooted(page);
    await ok(page, { cmd: 'pref.set', key: 'Money', type: 'double', value: 1e9 });
    await openBuildingPanel(page);
    const id = '火警车库_1';
    const level = async () => (await ok(page, { cmd: 'equipment', id, op: 'info' })).level;
    const start = await level();
    const at = await widgetCentre(page, 'UIBuilding', 'Bg/UpgradeBg/btnUpgradeMoney');
    if (device === 'mouse') await mouseTap(page, at, 90);
    else await fingerTap(page, at, 90);
    steps[device] = (await level()) - start;
    await page.context().close();
  }
  figures.push(`long press of 90 frames on the upgrade button: ${steps.finger} levels with a finger, ${steps.mouse} with the mouse`);
  assert.ok(steps.finger >= 3, `a held finger upgraded ${steps.finger} times`);
  assert.ok(steps.mouse >= 3, `a held mouse button upgraded ${steps.mouse} times`);
});

test('one wheel notch on the page is one zoom step, in the native direction', async () => {
  const page = await newPage();
  await page.goto(skipped);
  await waitBooted(page);
  const size = async () => (await ok(page, { cmd: 'camera' })).size;
  const at = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return { x: r.left + r.width * 0.75, y: r.top + r.height * 0.6 }; });
  await page.mouse.move(at.x, at.y);
  const start = await size();
  await page.mouse.wheel(0, -100);  // one notch away from the user: in, as GLFW's +1 natively
  await frames(page, 3);
  const zoomedIn = await size();
  assert.ok(Math.abs(zoomedIn - start * 0.9) < 1e-3, `one notch: ${start} → ${zoomedIn}`);
  await page.mouse.wheel(0, 100);
  await frames(page, 3);
  assert.ok(Math.abs((await size()) - start) < 1e-2);
  figures.push(`wheel: one notch on the page ${start.toFixed(2)} → ${zoomedIn.toFixed(2)} (×${(zoomedIn / start).toFixed(3)})`);
  await page.context().close();
});

test('on a phone the page draws at twice its CSS size, asks GL nothing in a frame, and its menu changes the ratio', async () => {
  const page = await newPage(PHONE);
  await page.addInitScript(() => {
    window.__getError = 0;
    const real = WebGL2RenderingContext.prototype.getError;
    WebGL2RenderingContext.prototype.getError = function () { window.__getError++; return real.call(this); };
  });
  await page.goto(skipped);
  await waitBooted(page);
  const box = () => page.evaluate(() => { const c = document.getElementById('canvas'); return [c.clientWidth, c.clientHeight, c.width, c.height]; });
  assert.deepEqual(await box(), [390, 844, 780, 1688], 'min(3, 2) backing pixels per CSS pixel');
  const sample = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const calls = window.__getError;
    const work = { ...Module.sirenFrames };
    const step = (t) => {
      times.push(t);
      if (times.length < 61) return requestAnimationFrame(step);
      const end = Module.sirenFrames;
      resolve({ times, calls: window.__getError - calls, frames: end.count - work.count, ms: end.totalMs - work.totalMs });
    };
    requestAnimationFrame(step);
  }));
  const intervals = sample.times.slice(1).map((t, i) => t - sample.times[i]).sort((a, b) => a - b);
  figures.push(`390×844 at ratio 2 (780×1688): median frame ${intervals[30].toFixed(1)} ms, 95th percentile ${intervals[56].toFixed(1)} ms over 60 frames; frame work mean ${(sample.ms / sample.frames).toFixed(1)} ms; getError calls ${sample.calls}`);
  assert.ok(sample.frames >= 30, `${sample.frames} game frames in 60 animation frames`);
  assert.equal(sample.calls, 0, 'no getError in a release frame');

  // The page menu, opened by a finger: 1× draws at the CSS size, and taps still land on widgets.
  const menuButton = await page.evaluate(() => { const r = document.getElementById('page-menu-toggle').getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; });
  await fingerTap(page, menuButton, 3);
  await page.waitForFunction(() => !document.getElementById('page-menu').hidden);
  const one = await page.evaluate(() => { const r = document.querySelector('#page-menu [data-ratio="1"]').getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; });
  await fingerTap(page, one, 3);
  await page.waitForFunction(() => document.getElementById('canvas').width === 390, null, { timeout: 10000 });
  assert.deepEqual(await box(), [390, 844, 390, 844]);
  assert.equal(await page.evaluate(() => localStorage.getItem('siren-page/pixelRatio')), '1');
  assert.deepEqual(await openPanels(page), ['UIMain'], 'the menu\'s taps reached no game widget');
  // A second tap on its button closes it.
  await fingerTap(page, menuButton, 3);
  await page.waitForFunction(() => document.getElementById('page-menu').hidden);
  await frames(page, 5);
  await fingerTap(page, await widgetCentre(page, 'UIMain', 'Botttom/btnShop'), 4);
  await panelOpen(page, 'UIShop');
  // The choice is kept for the next visit.
  await page.reload();
  await waitBooted(page);
  assert.deepEqual(await box(), [390, 844, 390, 844]);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// The service worker of the page at `page`: waits until a worker of build `build` (any when
// null) is active, controls the page and has every file cached; returns its build.
async function workerReady(page, build = null) {
  for (let i = 0; i < 600; i++) {
    const got = await page.evaluate(async (want) => {
      const reg = await navigator.serviceWorker.getRegistration();
      if (!reg || !reg.active || !navigator.serviceWorker.controller) return null;
      const names = (await caches.keys()).filter((n) => n.startsWith('siren-station-'));
      if (names.length !== 1 || (want && names[0] !== 'siren-station-' + want)) return null;
      const cache = await caches.open(names[0]);
      const files = ['index.html', 'save-file.js', 'game.js', 'game.wasm', 'game.data', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
      for (const f of files) if (!(await cache.match(f))) return null;
      return names[0].slice('siren-station-'.length);
    }, build);
    if (got) return got;
    await frames(page, 6);
  }
  throw new Error('the service worker never had this build cached');
}

test('after one visit the game starts with the server gone, and a new build replaces the cache', async () => {
  // A copy of the build of our own, served on a port that is restarted for each visit.
  const dir = mkdtempSync(path.join(tmpdir(), 'siren-offline-'));
  cpSync(webDir, dir, { recursive: true });
  let srv = await startServer(dir);
  const page = await newPage(PHONE);
  try {
    await page.goto(srv.base);
    await waitBooted(page);
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
    assert.equal(manifest.name, 'Siren Station');
    assert.equal(manifest.orientation, 'portrait');
    assert.ok(manifest.icons.some((i) => i.sizes === '512x512'), JSON.stringify(manifest.icons));
    const first = await workerReady(page);

    // The network gone: a reload starts the game from the cached files.
    await stopServer(srv);
    await page.reload();
    await waitBooted(page);
    assert.equal((await ok(page, { cmd: 'state' })).booted, true);

    // A new build (the page changed, the worker stamped again), then the next visit.
    const html = path.join(dir, 'index.html');
    writeFileSync(html, readFileSync(html, 'utf8').replace('<title>', '<meta name="siren-test-build" content="2"><title>'));
    const t = statSync(html).mtime.getTime() / 1000 + 2;
    utimesSync(html, t, t);
    execFileSync('/usr/bin/python3', [path.join(repo, 'web', 'stamp_offline.py'), '--dir', dir, '--template', path.join(repo, 'web', 'sw.js')]);
    srv = await startServer(dir, srv.port);
    await page.reload();
    await waitBooted(page);
    const marker = () => page.evaluate(() => document.querySelector('meta[name=siren-test-build]')?.content ?? null);
    assert.equal(await marker(), '2', 'the next visit shows the new build');
    const stamped = /const BUILD = "([0-9a-f]+)"/.exec(readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];
    assert.notEqual(stamped, first, 'the new build has a new hash');
    // Only the new build's cache is left once its worker has taken over.
    const second = await workerReady(page, stamped);

    // And offline again: the new build's files.
    await stopServer(srv);
    await page.reload();
    await waitBooted(page);
    assert.equal(await marker(), '2');
    figures.push(`offline: build ${first} cached after one visit, replaced by ${second}`);
    assert.deepEqual(page.errors, []);
  } finally {
    await page.context().close();
    await stopServer(srv);
    rmSync(dir, { recursive: true, force: true });
  }
});

test('with GL checks on, loading and playing log no GL error', async () => {
  const page = await newPage(PHONE);
  await page.goto(skipped + '&glcheck=1');
  await waitBooted(page);
  await frames(page, 60);
  const errors = (await logLines(page, 'error')).map((l) => l.text).filter((t) => t.startsWith('GL'));
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('a tap on a fire-side room opens its building panel once the camera arrives, and buys there', async () => {
  const room = '火警车库';
  // Where the room shows from its camera point on a fresh start: the console finds the point.
  let page = await newPage();
  await page.goto(skipped);
  await waitBooted(page);
  await ok(page, { cmd: 'camera', lookAt: room });
  const probe = await ok(page, { cmd: 'tap', room });
  await page.context().close();

  // A fresh page, the same view, and a real click there.
  page = await newPage();
  await page.goto(skipped);
  await waitBooted(page);
  await ok(page, { cmd: 'pref.set', key: 'Money', type: 'double', value: 1000000 });
  await ok(page, { cmd: 'camera', lookAt: room });
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const at = await pagePoint(page, probe.x, probe.y);
  await page.mouse.click(at.x, at.y);
  // The camera flies first; the panel follows on its arrival.
  // Read in the same call that sees the flight: on a slow machine the camera may land
  // (and the panel open) before a second call.
  const flight = await page.waitForFunction(() => {
    const station = JSON.parse(Module.sirenConsole('{"cmd":"station"}'));
    return station.lastTap === 'moving' ? station : null;
  }, null, { timeout: 10000, polling: 'raf' });
  const moving = await flight.jsonValue();
  assert.equal(moving.panelOpens, 0, 'the panel waits for the camera');
  await page.waitForFunction(() => JSON.parse(Module.sirenConsole('{"cmd":"ui.tree"}')).panels.some((p) => p.name === 'UIBuilding'),
                             null, { timeout: 10000, polling: 'raf' });
  const opened = await ok(page, { cmd: 'station' });
  assert.equal(opened.panelRoom, room);
  assert.ok((await openPanels(page)).includes('UIBuilding'));

  // The second stall is for sale at the start: select its row, buy it with the panel's button.
  const before = (await ok(page, { cmd: 'state' })).money;
  const price = (await ok(page, { cmd: 'equipment', id: '火警车库_2', op: 'info' })).unlockPrice;
  await ok(page, { cmd: 'ui.click', panel: 'UIBuilding', widget: 'Bg/UpgradeBg/rtUpgradeContent/BuildingItem[1]' });
  // The panel may still be sliding in: its button is tapped where it has come to rest.
  await settledRect(page, 'UIBuilding', 'Bg/UpgradeBg/btnBuyMoney');
  await ok(page, { cmd: 'ui.click', panel: 'UIBuilding', widget: 'btnBuyMoney' });
  const bought = await ok(page, { cmd: 'equipment', id: '火警车库_2', op: 'info' });
  assert.equal(bought.unlocked, true);
  const after = (await ok(page, { cmd: 'state' })).money;
  assert.ok(Math.abs(before - price - after) < 1000, `money ${before} → ${after} for a price of ${price}`);
  await page.waitForFunction((k) => localStorage.getItem(k) === 'i1', 'siren/火警车库_2IsUnlock', { timeout: 10000 });
  await page.reload();
  await waitBooted(page);
  assert.equal((await ok(page, { cmd: 'equipment', id: '火警车库_2', op: 'info' })).unlocked, true);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('every kind of value comes back from localStorage exactly', async () => {
  const page = await newPage();
  await page.goto(skipped);
  await waitBooted(page);
  const values = [
    { key: 't.int.min', type: 'int', value: -2147483648 },
    { key: 't.int.max', type: 'int', value: 2147483647 },
    { key: 't.float', type: 'float', value: 0.1 },
    { key: 't.float.tiny', type: 'float', value: 1.17549435e-38 },
    { key: 't.string', type: 'string', value: '警察局 \\ "x" ✓ 😀' },
    { key: 't.empty', type: 'string', value: '' },
    { key: 't.double', type: 'double', value: 0.1 + 0.2 },
  ];
  const read = async () => {
    const out = {};
    for (const v of values) out[v.key] = (await ok(page, { cmd: 'pref.get', key: v.key, type: v.type })).value;
    return out;
  };
  for (const v of values) await ok(page, { cmd: 'pref.set', ...v });
  const written = await read();
  await ok(page, { cmd: 'pref.delete', key: 'Diamond' });
  await page.waitForFunction(() => localStorage.getItem('siren/t.double') !== null && localStorage.getItem('siren/Diamond') === null,
                             null, { timeout: 10000 });
  await page.reload();
  await waitBooted(page);
  assert.deepEqual(await read(), written);
  assert.equal(written['t.double'], 0.3, 'a double is stored as its 15-digit text');
  assert.equal((await ok(page, { cmd: 'pref.has', key: 'Diamond' })).value, false, 'a deleted key stays deleted');
  await page.context().close();
});

test('an unreadable save entry is logged and left out, and the game starts anyway', async () => {
  const page = await newPage();
  await page.addInitScript(() => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    localStorage.setItem('siren/PrestigeLevel', 'i99999999999');
    localStorage.setItem('siren/Money', 'garbage');
    // One readable entry: a save that is only partly damaged (one with nothing readable is
    // never written over, tested below).
    localStorage.setItem('siren/test.readable', 'i1');
    localStorage.setItem('other-site-key', 'untouched');
  });
  await page.goto(skipped);
  const state = await waitBooted(page);
  assert.equal(state.prestige, 1, 'the out-of-range rank was not read');
  const errors = (await logLines(page, 'error')).map((l) => l.text);
  assert.ok(errors.some((t) => t.includes('2 unreadable entries')), JSON.stringify(errors));
  // The game writes its money again, and leaves other keys of the origin alone.
  await page.waitForFunction(() => /^s\d/.test(localStorage.getItem('siren/Money') || ''), null, { timeout: 10000 });
  assert.equal(await localStorageItem(page, 'other-site-key'), 'untouched');
  // An entry it could not read stays as it was until the game writes that key.
  assert.equal(await localStorageItem(page, 'siren/PrestigeLevel'), 'i99999999999');
  await ok(page, { cmd: 'pref.set', key: 'PrestigeLevel', type: 'int', value: 2 });
  await page.waitForFunction(() => localStorage.getItem('siren/PrestigeLevel') === 'i2', null, { timeout: 10000 });
  await page.context().close();
});

test('an entry with an unpaired UTF-16 half costs only itself, never the rest of the save', async () => {
  const page = await newPage();
  await page.goto(skipped);
  await waitBooted(page);
  await ok(page, { cmd: 'pref.set', key: 'Money', type: 'double', value: 1000000 });
  await ok(page, { cmd: 'pref.set', key: 'test.kept', type: 'int', value: 7 });
  await page.waitForFunction(() => localStorage.getItem('siren/test.kept') === 'i7', null, { timeout: 10000 });
  const bad = await page.evaluate(() => {
    localStorage.setItem('siren/test.broken', 's\ud800x');
    localStorage.setItem('siren/\udc00key', 'i1');
    return [localStorage.getItem('siren/test.broken'), localStorage.getItem('siren/\udc00key')];
  });
  await page.reload();
  await waitBooted(page);
  assert.ok((await ok(page, { cmd: 'pref.get', key: 'Money', type: 'double' })).value > 900000, 'the money was kept');
  assert.equal((await ok(page, { cmd: 'pref.get', key: 'test.kept', type: 'int' })).value, 7);
  const errors = (await logLines(page, 'error')).map((l) => l.text);
  assert.ok(errors.some((t) => t.includes('2 unreadable entries')), JSON.stringify(errors));
  // Both are still there as they were, and the page writes the rest as usual.
  assert.deepEqual(await page.evaluate(() => [localStorage.getItem('siren/test.broken'), localStorage.getItem('siren/\udc00key')]), bad);
  await ok(page, { cmd: 'pref.set', key: 'test.after', type: 'int', value: 1 });
  await page.waitForFunction(() => localStorage.getItem('siren/test.after') === 'i1', null, { timeout: 10000 });
  await page.context().close();
});

test('a save none of whose entries can be read is kept untouched, said on the page, and not written over', async () => {
  // No readable entry at all: the reward opt-out's two would be read.
  const page = await newPage({ dailyRewardPanel: true });
  const seeded = { 'siren/Money': 's\ud800', 'siren/PrestigeLevel': 'garbage', 'siren/BeginnerGuidance': 'x1' };
  await page.addInitScript((entries) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    for (const [k, v] of Object.entries(entries)) localStorage.setItem(k, v);
  }, seeded);
  await page.goto(skipped);
  await waitBooted(page);
  const notice = await page.evaluate(() => Module.sirenStatus.saveNotice);
  assert.equal(notice, 'The saved game could not be read. It is kept as it is; this game is not saved.');
  assert.equal(await page.evaluate(() => document.getElementById('save-notice').textContent), notice);
  const errors = (await logLines(page, 'error')).map((l) => l.text);
  assert.ok(errors.some((t) => t.includes('none of the 3 entries')), JSON.stringify(errors));
  // The game plays (in memory), and frames later localStorage holds exactly what it held.
  await ok(page, { cmd: 'pref.set', key: 'Money', type: 'double', value: 4321 });
  const frames = await page.evaluate(() => Module.sirenFrames.count);
  await page.waitForFunction((f) => Module.sirenFrames.count > f + 10, frames, { timeout: 30000 });
  const now = await page.evaluate(() => Object.fromEntries(Object.keys(localStorage).filter((k) => k.startsWith('siren/')).map((k) => [k, localStorage.getItem(k)])));
  assert.deepEqual(now, seeded);
  await page.context().close();
});

test('a localStorage full at start still loads the save, says so, and saves once there is room', async () => {
  const page = await newPage();
  await page.goto(skipped);
  await waitBooted(page);
  await ok(page, { cmd: 'pref.set', key: 'Money', type: 'double', value: 1000000 });
  await ok(page, { cmd: 'pref.set', key: 'test.kept', type: 'int', value: 7 });
  await page.waitForFunction(() => localStorage.getItem('siren/test.kept') === 'i7', null, { timeout: 10000 });
  await page.evaluate(() => {
    let n = 0;
    for (let chunk = 1 << 20; chunk >= 1; chunk >>= 1) {
      const text = 'x'.repeat(chunk);
      for (;;) {
        try { localStorage.setItem(`filler${n}`, text); n++; } catch { break; }
      }
    }
  });
  await page.reload();
  await waitBooted(page);
  assert.ok((await ok(page, { cmd: 'pref.get', key: 'Money', type: 'double' })).value > 900000, 'the save was loaded');
  assert.equal((await ok(page, { cmd: 'pref.get', key: 'test.kept', type: 'int' })).value, 7);
  const full = 'Progress cannot be saved: the browser\'s storage is full. Free some space; the game keeps trying.';
  assert.equal(await page.evaluate(() => Module.sirenStatus.saveNotice), full);
  await ok(page, { cmd: 'pref.set', key: 'test.later', type: 'int', value: 3 });
  const frames = await page.evaluate(() => Module.sirenFrames.count);
  await page.waitForFunction((f) => Module.sirenFrames.count > f + 10, frames, { timeout: 30000 });
  assert.equal(await localStorageItem(page, 'siren/test.later'), null);
  // Room again: nothing was lost, and the line goes.
  await page.evaluate(() => { for (const k of Object.keys(localStorage)) if (k.startsWith('filler')) localStorage.removeItem(k); });
  await page.waitForFunction(() => localStorage.getItem('siren/test.later') === 'i3', null, { timeout: 10000 });
  await page.waitForFunction(() => Module.sirenStatus.saveNotice === '' && !document.getElementById('save-notice'), null, { timeout: 10000 });
  await page.context().close();
});

test('a second tab on the save says the game is open elsewhere and does not write', async () => {
  const first = await newPage();
  await first.goto(skipped);
  await waitBooted(first);
  assert.equal(await first.evaluate(() => Module.sirenStatus.saveNotice), undefined);
  const second = await first.context().newPage();
  await second.goto(skipped);
  await waitBooted(second);
  assert.equal(await second.evaluate(() => Module.sirenStatus.saveNotice),
               'The game is open in another tab: progress in this tab is not saved.');
  await ok(second, { cmd: 'pref.set', key: 'test.second', type: 'int', value: 2 });
  await ok(first, { cmd: 'pref.set', key: 'test.first', type: 'int', value: 1 });
  await first.waitForFunction(() => localStorage.getItem('siren/test.first') === 'i1', null, { timeout: 10000 });
  const frames = await second.evaluate(() => Module.sirenFrames.count);
  await second.waitForFunction((f) => Module.sirenFrames.count > f + 10, frames, { timeout: 30000 });
  assert.equal(await localStorageItem(first, 'siren/test.second'), null);
  // Nor does it import a save over the one the first tab plays.
  const imported = await second.evaluate(() => Module.sirenSaveFile.importText(Module.sirenSaveFile.exportText()));
  assert.equal(imported.ok, false);
  assert.equal(imported.error, 'The game is open in another tab: progress in this tab is not saved.');
  // The first tab closed, the second one saves after a reload.
  await first.close();
  await second.reload();
  await waitBooted(second);
  assert.equal(await second.evaluate(() => Module.sirenStatus.saveNotice), undefined);
  assert.equal((await ok(second, { cmd: 'pref.get', key: 'test.first', type: 'int' })).value, 1);
  await ok(second, { cmd: 'pref.set', key: 'test.second', type: 'int', value: 2 });
  await second.waitForFunction(() => localStorage.getItem('siren/test.second') === 'i2', null, { timeout: 10000 });
  await second.context().close();
});

test('a full localStorage keeps the change and writes it once there is room again', async () => {
  const page = await newPage();
  await page.goto(skipped);
  await waitBooted(page);
  // Fill the origin's storage up to the last few bytes.
  await page.evaluate(() => {
    let n = 0;
    for (let chunk = 1 << 20; chunk >= 16; chunk >>= 1) {
      const text = 'x'.repeat(chunk);
      for (;;) {
        try { localStorage.setItem(`filler${n}`, text); n++; } catch { break; }
      }
    }
  });
  const big = '大'.repeat(20000);
  await ok(page, { cmd: 'pref.set', key: 'bigValue', type: 'string', value: big });
  const failure = 'the save could not be written to localStorage (storage full or refused); it will be tried again';
  const failures = async () => (await logLines(page, 'error')).filter((l) => l.text === failure).length;
  // Some frames fail to write it; the error is said once, and the game goes on.
  const frames = await page.evaluate(() => Module.sirenFrames.count);
  await page.waitForFunction((f) => Module.sirenFrames.count > f + 10, frames, { timeout: 30000 });
  assert.equal(await failures(), 1);
  assert.equal(await localStorageItem(page, 'siren/bigValue'), null);
  assert.equal((await ok(page, { cmd: 'pref.get', key: 'bigValue', type: 'string' })).value, big, 'the game still has it');
  // Room again: the next flush writes it.
  await page.evaluate(() => { for (const k of Object.keys(localStorage)) if (k.startsWith('filler')) localStorage.removeItem(k); });
  await page.waitForFunction((v) => localStorage.getItem('siren/bigValue') === 's' + v, big, { timeout: 10000 });
  assert.equal(await failures(), 1);
  await page.context().close();
});

test('without localStorage the game runs with the save in memory', async () => {
  const page = await newPage();
  await page.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', {
      configurable: true,
      get() { throw new DOMException('storage is disabled', 'SecurityError'); },
    });
  });
  await page.goto(skipped);
  await waitBooted(page);
  const errors = (await logLines(page, 'error')).map((l) => l.text);
  assert.ok(errors.includes('localStorage is not available: the save lives only as long as this page'), JSON.stringify(errors));
  await ok(page, { cmd: 'pref.set', key: 'Money', type: 'double', value: 4321 });
  assert.equal((await ok(page, { cmd: 'pref.get', key: 'Money', type: 'double' })).value, 4321);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('hiding the page pauses the game and writes the save at once; showing it resumes', async () => {
  const page = await newPage();
  await page.goto(skipped);
  await waitBooted(page);
  const offlineLines = async () => (await logLines(page)).filter((l) => l.text.startsWith('本次离线时长')).length;
  assert.equal(await offlineLines(), 1, 'one resume notification after start-up');

  const hide = (event) => page.evaluate(({ event }) => {
    // A console answer follows the write it reports: the change is stored before the answer…
    Module.sirenConsole(JSON.stringify({ cmd: 'pref.set', key: 'pauseProbe', type: 'int', value: 7 }));
    const pending = localStorage.getItem('siren/pauseProbe');
    // …while what the pause handler itself writes (the last-seen date) no frame has written yet.
    const offlineBefore = localStorage.getItem('siren/OfflineDate');
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    if (event === 'pagehide') window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true }));
    else document.dispatchEvent(new Event('visibilitychange'));
    // …is in localStorage as soon as the pause notification has run.
    return { pending, written: localStorage.getItem('siren/pauseProbe'), offlineBefore,
             offlineAfter: localStorage.getItem('siren/OfflineDate') };
  }, { event });
  const show = (event) => page.evaluate(({ event }) => {
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    if (event === 'pageshow') window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true }));
    else document.dispatchEvent(new Event('visibilitychange'));
    localStorage.removeItem('siren/pauseProbe');
  }, { event });

  let seen = await hide('visibilitychange');
  assert.equal(seen.pending, 'i7', 'the console wrote the change before it answered');
  assert.equal(seen.written, 'i7');
  assert.notEqual(seen.offlineAfter, seen.offlineBefore, 'the pause handler stored the last-seen date');
  // pagehide after the page is hidden is the same trip to the background: no second pause.
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
  await show('visibilitychange');
  assert.equal(await offlineLines(), 2, 'coming back is one resume notification');

  await ok(page, { cmd: 'pref.delete', key: 'pauseProbe' });
  seen = await hide('pagehide');
  assert.equal(seen.written, 'i7');
  assert.notEqual(seen.offlineAfter, seen.offlineBefore, 'pagehide alone also writes the save');
  await show('pageshow');
  assert.equal(await offlineLines(), 3);
  await page.context().close();
});

test('the music waits for the first gesture, then plays', async () => {
  const page = await newPage();
  // Headless Chromium lets every AudioContext run at once, whatever --autoplay-policy says; this
  // page gets the rule a phone's browser applies: a new context starts suspended.
  await page.addInitScript(() => {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...args) { super(...args); this.suspend(); }
    };
  });
  await page.goto(skipped);
  await waitBooted(page);
  const audio = () => page.evaluate(() => {
    const ctx = window.AL && AL.currentCtx;
    if (!ctx) return null;
    const sources = Object.values(ctx.sources || {});
    return { state: ctx.audioCtx.state,
             playingLoops: sources.filter((s) => s && s.looping && s.state === 0x1012 /* AL_PLAYING */).length };
  });
  const before = await audio();
  assert.ok(before, 'the game opened an OpenAL context');
  assert.equal(before.state, 'suspended', 'no sound before a gesture');
  assert.equal(before.playingLoops, 1, 'the music is started, waiting for the context');
  const made = (await logLines(page)).find((l) => /^Audio: \d+ KiB of clips made/.test(l.text));
  assert.ok(made, 'the clips were made and loaded');
  figures.push(`audio: ${made.text}`);
  await page.mouse.click(270, 480);
  await page.waitForFunction(() => AL.currentCtx.audioCtx.state === 'running', null, { timeout: 10000 });
  assert.equal((await audio()).playingLoops, 1);
  await page.context().close();
});

// ---- the save as a file ------------------------------------------------------------------------

// `siren …` natively; its standard output. Throws with standard error when it fails.
function sirenRun(args, input = '') {
  return execFileSync(sirenBinary, args, { input, encoding: 'utf8', stdio: ['pipe', 'pipe', 'pipe'] });
}

// The page's save as {key: [type, value]} from its localStorage entries.
const pageSave = (page) => page.evaluate(() => {
  const prefix = localStorage.getItem('siren:active') || 'siren/';
  const out = {};
  for (const k of Object.keys(localStorage)) {
    if (!k.startsWith(prefix)) continue;
    const t = localStorage.getItem(k);
    out[k.substring(prefix.length)] = t[0] === 'i' ? ['int', Number(t.substring(1))]
      : t[0] === 'f' ? ['float', Math.fround(Number(t.substring(1)))] : ['string', t.substring(1)];
  }
  return out;
});
const fileKeys = (text) => Object.fromEntries(JSON.parse(text).keys.map((k) => [k.key, [k.type, k.type === 'float' ? Math.fround(k.value) : k.value]]));

test('a native save goes through the page and back with every key equal; damaged files change nothing', async () => {
  assert.ok(existsSync(sirenBinary), `no native binary at ${sirenBinary} (--siren)`);
  const dir = mkdtempSync(path.join(tmpdir(), 'siren-savefile-'));
  try {
    const save = path.join(dir, 'native.db');
    sirenRun(['console', '--save', save, '--seed', '3', '--skip-tutorial'],
             '{"cmd":"pref.set","key":"Money","type":"double","value":123456}\n' +
             '{"cmd":"pref.set","key":"PrestigeLevel","type":"int","value":2}\n' +
             '{"cmd":"pref.set","key":"KEY_AUDIO_MANAGER_SOUND_VOLUME","type":"float","value":0.3}\n' +
             '{"cmd":"advance","seconds":3}\n{"cmd":"quit"}\n');
    const file = path.join(dir, 'native.json');
    sirenRun(['save', 'export', file, '--save', save]);
    const nativeText = readFileSync(file, 'utf8');
    const nativeKeys = fileKeys(nativeText);

    const page = await newPage({ acceptDownloads: true });
    await page.goto(skipped);
    await waitBooted(page);

    // Damaged files: each refused with its message, the origin's storage as it was.
    const tampered = path.join(dir, 'tampered.db');
    sirenRun(['console', '--save', tampered, '--seed', '3', '--skip-tutorial'],
             '{"cmd":"pref.set","key":"NoSuchKey","type":"int","value":1}\n{"cmd":"quit"}\n');
    const tamperedFile = path.join(dir, 'tampered.json');
    sirenRun(['save', 'export', tamperedFile, '--save', tampered]);
    const damaged = [
      ['', 'the file is empty'],
      [nativeText.substring(0, nativeText.length >> 1), 'the file ends too early'],
      ['<html>not a save</html>', 'does not parse as JSON'],
      ['{"format":"Siren Station save","formatVersion":7}', 'unknown save file version 7'],
      [nativeText.replace('123456', '923456'), 'the checksum does not match'],
      [readFileSync(tamperedFile, 'utf8'), 'unknown key "NoSuchKey"'],
    ];
    // All in one call: no frame of the running game writes in between.
    const refused = await page.evaluate((files) => {
      const all = () => JSON.stringify(Object.keys(localStorage).sort().map((k) => [k, localStorage.getItem(k)]));
      const before = all();
      const answers = files.map((t) => Module.sirenSaveFile.importText(t));
      return { answers, unchanged: all() === before };
    }, damaged.map(([text]) => text));
    damaged.forEach(([, message], i) => {
      const answer = refused.answers[i];
      assert.equal(answer.ok, false, message);
      assert.ok(answer.error.includes(message), `${message}: ${answer.error}`);
    });
    assert.ok(refused.unchanged, 'a refused import changed the storage');

    // The good one: every key on the page as the native save had it, and back out unchanged.
    const { answer, back } = await page.evaluate((t) => {
      const answer = Module.sirenSaveFile.importText(t);
      return { answer, back: Module.sirenSaveFile.exportText() };
    }, nativeText);
    assert.equal(answer.ok, true, JSON.stringify(answer));
    assert.deepEqual(await pageSave(page), nativeKeys);
    const backFile = path.join(dir, 'back.json');
    writeFileSync(backFile, back);
    const again = path.join(dir, 'again.db');
    sirenRun(['save', 'import', backFile, '--save', again]);
    const againFile = path.join(dir, 'again.json');
    sirenRun(['save', 'export', againFile, '--save', again]);
    assert.deepEqual(fileKeys(readFileSync(againFile, 'utf8')), nativeKeys);

    // The game restarts on it.
    await page.reload();
    const state = await waitBooted(page);
    assert.equal(state.prestige, 2);
    assert.ok(state.money > 100000, `money ${state.money}`);

    // The page menu: export downloads the save, import takes a file and restarts the game.
    await page.click('#page-menu-toggle');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-export')]);
    const downloaded = readFileSync(await download.path(), 'utf8');
    assert.equal(JSON.parse(downloaded).format, 'Siren Station save');
    assert.match(download.suggestedFilename(), /^siren-save-\d{8}-\d{4}\.json$/);
    await ok(page, { cmd: 'pref.set', key: 'PrestigeLevel', type: 'int', value: 1 });
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#save-import')]);
    await Promise.all([page.waitForNavigation(), chooser.setFiles(file)]);
    assert.equal((await waitBooted(page)).prestige, 2);
    // And a refusal shows in the menu.
    await page.click('#page-menu-toggle');
    const badFile = path.join(dir, 'bad.json');
    writeFileSync(badFile, '');
    const [chooser2] = await Promise.all([page.waitForEvent('filechooser'), page.click('#save-import')]);
    await chooser2.setFiles(badFile);
    await page.waitForFunction(() => document.getElementById('save-file-status').textContent.includes('the file is empty'));
    assert.deepEqual(page.errors, []);
    await page.context().close();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('an import into a full storage makes room from the old save, and puts it back when even that is not enough', async () => {
  assert.ok(existsSync(sirenBinary), `no native binary at ${sirenBinary} (--siren)`);
  const dir = mkdtempSync(path.join(tmpdir(), 'siren-savefull-'));
  const fill = (page) => page.evaluate(() => {
    let n = 0;
    for (let chunk = 1 << 20; chunk >= 1; chunk >>= 1) {
      const text = 'x'.repeat(chunk);
      for (;;) {
        try { localStorage.setItem(`filler${n}`, text); n++; } catch { break; }
      }
    }
  });
  try {
    // A small save, and a large one (300 KB of figure records).
    const small = path.join(dir, 'small.db');
    sirenRun(['console', '--save', small, '--seed', '3', '--skip-tutorial'], '{"cmd":"quit"}\n');
    const smallFile = path.join(dir, 'small.json');
    sirenRun(['save', 'export', smallFile, '--save', small]);
    const records = { records: Array.from({ length: 5000 }, () => ({ type: 1, b_ID: 9, e_ID: 0, goBack: false, stallIndex: 0 })) };
    const large = path.join(dir, 'large.db');
    sirenRun(['console', '--save', large, '--seed', '3', '--skip-tutorial'],
             JSON.stringify({ cmd: 'pref.set', key: 'RecordNpc', type: 'string', value: JSON.stringify(records) }) + '\n{"cmd":"quit"}\n');
    const largeFile = path.join(dir, 'large.json');
    sirenRun(['save', 'export', largeFile, '--save', large]);

    // Too large even without the old save: refused, the old save back as it was.
    let page = await newPage();
    await page.goto(skipped);
    await waitBooted(page);
    await fill(page);
    // In one call: no frame of the running game writes in between.
    const refusal = await page.evaluate((t) => {
      const entries = () => JSON.stringify(Object.keys(localStorage).filter((k) => k.startsWith('siren')).sort()
        .map((k) => [k, localStorage.getItem(k)]));
      const before = entries();
      const answer = Module.sirenSaveFile.importText(t);
      return { answer, same: entries() === before };
    }, readFileSync(largeFile, 'utf8'));
    assert.equal(refusal.answer.ok, false, JSON.stringify(refusal.answer));
    assert.equal(refusal.answer.error, 'the browser\'s storage cannot hold the imported save');
    assert.ok(refusal.same, 'the old save is back exactly');
    await page.context().close();

    // Room only once the old save is gone: it goes, the new one comes in.
    page = await newPage();
    await page.goto(skipped);
    await waitBooted(page);
    await ok(page, { cmd: 'pref.set', key: 'test.big', type: 'string', value: 'b'.repeat(200000) });
    await fill(page);
    const done = await page.evaluate((t) => Module.sirenSaveFile.importText(t), readFileSync(smallFile, 'utf8'));
    assert.equal(done.ok, true, JSON.stringify(done));
    assert.deepEqual(await pageSave(page), fileKeys(readFileSync(smallFile, 'utf8')));
    assert.equal(await page.evaluate(() => Object.keys(localStorage).some((k) => k.endsWith('test.big'))), false);
    await page.context().close();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('the device clock is the browser\'s local wall clock', async () => {
  // Kiritimati is UTC+14: a clock read in UTC would be off by fourteen hours.
  const page = await newPage({ timezoneId: 'Pacific/Kiritimati' });
  await page.goto(skipped);
  await waitBooted(page);
  const { now, local } = await page.evaluate(() => {
    const d = new Date();
    const p = (n) => String(n).padStart(2, '0');
    const local = `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())}T${p(d.getHours())}:${p(d.getMinutes())}:${p(d.getSeconds())}`;
    return { now: JSON.parse(Module.sirenConsole('{"cmd":"state"}')).now, local };
  });
  const diff = Math.abs(Date.parse(now + 'Z') - Date.parse(local + 'Z'));
  assert.ok(diff <= 2000, `game clock ${now}, browser local time ${local}`);
  await page.context().close();
});

test('a new game on the page opens in the first tutorial chapter; ?skip-tutorial=1 skips it', async () => {
  const skipLine = '跳过新手引导: 新存档按已完成全部引导开始';
  const page = await newPage();
  await page.goto(base);
  await waitBooted(page);
  await page.waitForFunction(() => JSON.parse(Module.sirenConsole('{"cmd":"guide"}')).dialog !== null,
                             null, { timeout: 20000 });
  const guide = await ok(page, { cmd: 'guide' });
  assert.equal(guide.chapter, '新手引导');
  assert.equal(guide.mask, true);
  assert.equal(guide.dialog.key, '新手引导_1');
  assert.ok(!(await logLines(page)).some((l) => l.text === skipLine));
  assert.equal((await ok(page, { cmd: 'pref.get', key: 'BeginnerGuidance', type: 'bool' })).value, false);
  await page.context().close();

  const skip = await newPage();
  await skip.goto(skipped);
  await waitBooted(skip);
  assert.ok((await logLines(skip)).some((l) => l.text === skipLine));
  assert.equal((await ok(skip, { cmd: 'pref.get', key: 'BeginnerGuidance', type: 'bool' })).value, true);
  const none = await ok(skip, { cmd: 'guide' });
  assert.equal(none.running, false);
  assert.deepEqual(none.queue, []);
  await skip.context().close();
});

// ---- run ---------------------------------------------------------------------------------------

let failed = 0;
let ran = 0;
const only = process.env.SIREN_WEB_TEST_FILTER;
try {
  for (const t of tests) {
    if (only && !t.name.includes(only)) continue;
    ran++;
    const started = Date.now();
    try {
      await t.fn();
      console.log(`ok   ${t.name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failed++;
      console.log(`FAIL ${t.name}\n     ${String(e.stack || e).split('\n').join('\n     ')}`);
    }
  }
  for (const f of figures) console.log(`figure: ${f}`);
} finally {
  await browser.close();
  server.kill();
}
console.log(failed ? `${failed} of ${ran} browser tests failed` : `all ${ran} browser tests passed`);
process.exit(failed ? 1 : 0);
