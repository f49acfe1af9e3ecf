// The web build played in a real browser: Debian's Chromium, headless, driven by playwright-core
// (which downloads no browser of its own). The page is served from tools/serve-web.sh; the test
// taps the start card, plays the menu and level 1 with real mouse and touch events (every tool
// dragged onto the trolley, then Next), and checks through the trace the page exposes that the
// game went through the same steps as the simulator's child does, with pictures on the screen.
//
// Run by ./test.sh and CI when Chromium is there: LP_SITE names the built page (build-web/site),
// LP_SIM the native simulator, LP_CHROMIUM the browser (else the first chromium on PATH), and
// LP_SHOTS the folder for the screenshots (else a temporary one).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import http from 'node:http';
import { mkdtempSync, mkdirSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { root, servedAndLaunched, nextFrame, waitUntil } from './support.mjs';

const site = process.env.LP_SITE || join(root, 'build-web/site');
const sim = process.env.LP_SIM || join(root, 'build/apps/lawnpatch-sim');
const shots = process.env.LP_SHOTS || mkdtempSync(join(tmpdir(), 'lp-web-'));
mkdirSync(shots, { recursive: true });

const run = servedAndLaunched(site);

// The events that say what the game did, without their times (real time in the browser, frames
// in the simulator): scenes, named steps, sounds and particles. Ads are left out: in real time an
// advert waits for its close control, in the simulator it closes by itself. So is the grown-ups'
// gate: the simulator's child presses Rate on the menu and fails the gate on its way, which
// changes nothing else in the run (tests/game/autoplay/ChildSafetyTest.cpp), and the player here
// does not.
function gateEvent(e) {
  return e.ev === 'gate' || (e.ev === 'step' && (e.object === 'ParentalGate' || e.step === 'clickRate')) ||
    (e.ev === 'sound' && (e.name === 'GateClick' || e.name === 'GateWrong'));
}

function signature(lines) {
  return lines.map((l) => JSON.parse(l)).filter((e) => ['scene', 'step', 'sound', 'particles'].includes(e.ev) && !gateEvent(e))
    .map((e) => [e.ev, e.name ?? e.object ?? '', e.step ?? e.do ?? e.clip ?? ''].join(' '));
}

// Up to the scene that follows level 1 (its loading screen).
function throughLevel1(sig) {
  const at = sig.indexOf('scene level1 ');
  assert.ok(at >= 0, 'level 1 never started');
  const next = sig.findIndex((s, i) => i > at && s.startsWith('scene '));
  return next < 0 ? sig : sig.slice(0, next + 1);
}

// A screenshot for people to look at, and the canvas's own pixels to tell it is a picture: many
// colours, none covering nearly all of it.
async function shotIsAPicture(page, name) {
  await page.screenshot({ path: join(shots, name + '.png') });
  const look = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    let n = 0;
    for (let y = 0; y < c.height; y += 16) {
      for (let x = 0; x < c.width; x += 16) {
        const i = (y * c.width + x) * 4;
        const key = (data[i] >> 3) << 10 | (data[i + 1] >> 3) << 5 | data[i + 2] >> 3;
        counts.set(key, (counts.get(key) || 0) + 1);
        n++;
      }
    }
    return { colours: counts.size, top: Math.max(...counts.values()) / n, width: c.width, height: c.height };
  });
  assert.ok(look.colours >= 20 && look.top < 0.6, `${name}: the canvas looks blank (${JSON.stringify(look)})`);
  return look;
}

const inspect = (page, name) => page.evaluate((n) => window.lawnpatch.inspect(n), name);

async function mouseDrag(page, from, to) {
  await page.mouse.move(from[0], from[1]);
  await page.mouse.down();
  for (let i = 1; i <= 12; i++) {
    await page.mouse.move(from[0] + (to[0] - from[0]) * i / 12, from[1] + (to[1] - from[1]) * i / 12);
    await nextFrame(page);
  }
  await page.mouse.up();
}

async function touchDrag(page, cdp, from, to) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: from[0], y: from[1], id: 1 }] });
  await nextFrame(page);
  for (let i = 1; i <= 12; i++) {
    const x = from[0] + (to[0] - from[0]) * i / 12, y = from[1] + (to[1] - from[1]) * i / 12;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y, id: 1 }] });
    await nextFrame(page);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

test('the menu and level 1 play in Chromium with mouse and touch as in the simulator', async () => {
  const context = await run.browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 2, hasTouch: true });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
  });
  const cdp = await context.newCDPSession(page);

  await page.goto(run.base);
  await waitUntil(page, 'the start card', () => window.lawnpatch?.state === 'ready');
  const loaded = await page.evaluate(() => ({ first: window.lawnpatch.firstFrameAt, nav: performance.timing.navigationStart }));
  console.log(`# first frame drawn ${loaded.first.toFixed(0)} ms after the page began to load`);
  // The drawing buffer follows the pixel density: 1280 x 720 CSS pixels at 2x.
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(size, [2560, 1440]);

  // A finger on the start card starts the game and unlocks the sound.
  await page.touchscreen.tap(640, 400);
  await waitUntil(page, 'the game to play', () => window.lawnpatch.state === 'playing');

  await waitUntil(page, 'the menu', () => window.lawnpatch.trace.some((l) => l.includes('"name":"menu"')));
  // The tap unlocked the sound: the menu's music plays.
  await waitUntil(page, 'the music', () => window.lawnpatch.sounding().includes('music'));
  await waitUntil(page, 'the play button', () => window.lawnpatch.inspect('play')?.button?.enabled === true);
  await shotIsAPicture(page, 'web-menu');
  const play = (await inspect(page, 'play')).page;
  await page.mouse.click(play[0], play[1]);

  const parts = ['P1', 'P2', 'P3', 'P4', 'P5'];
  await waitUntil(page, 'the parts of level 1 to be ready', (names) =>
    names.every((n) => window.lawnpatch.inspect(n)?.components?.includes('Scene1Drag')), parts);
  // The middle of the trolley bed once the trolley stands, where the simulator's child puts them.
  const bed = await page.evaluate(() => window.lawnpatch.pageOf(-1.55, -1.82));
  for (const [i, part] of parts.entries()) {
    const from = (await inspect(page, part)).page;
    // Three with the mouse, two with a finger.
    if (i < 3) await mouseDrag(page, from, bed);
    else await touchDrag(page, cdp, from, bed);
    await waitUntil(page, `${part} to land on the trolley`, (n) => !window.lawnpatch.inspect(n)?.components?.includes('Scene1Drag'), part);
  }
  await waitUntil(page, 'the Next button', () => {
    const p = window.lawnpatch.inspect('Next')?.pos;
    return p && Math.abs(p[0] - 3.76) < 0.05 && Math.abs(p[1] + 2.18) < 0.05;
  });
  await shotIsAPicture(page, 'web-level1');
  const next = (await inspect(page, 'Next')).page;
  await page.touchscreen.tap(next[0], next[1]);
  await waitUntil(page, 'the loading screen after level 1', () => {
    const t = window.lawnpatch.trace;
    const at = t.findIndex((l) => l.includes('"name":"level1"'));
    return at >= 0 && t.slice(at + 1).some((l) => l.includes('"ev":"scene"'));
  });

  const played = throughLevel1(signature(await page.evaluate(() => window.lawnpatch.trace)));
  const simTrace = execFileSync(sim, ['--autoplay', '--seconds', '40'], { encoding: 'utf8' }).trim().split('\n');
  const expected = throughLevel1(signature(simTrace));
  assert.deepEqual(played, expected);
  assert.deepEqual(problems, []);
  const stats = await page.evaluate(() => window.lawnpatch.frameStats);
  for (const [scene, st] of Object.entries(stats))
    console.log(`# ${scene}: ${st.frames} frames, ${(st.total / st.frames).toFixed(2)} ms a frame on average, ${st.max.toFixed(1)} ms at most`);
  await context.close();
});

// The parents' corner's switches are kept in the page's localStorage: music switched off on one
// visit stays off on the next. A browser that refuses the storage gets one line, and the game
// plays on with what it holds in memory.
test('the page keeps the parents\' switches in localStorage, and plays on without it', async () => {
  const menuOf = async (page) => {
    // The grown-ups' gate off, so that the corner opens at the first tap.
    await page.goto(run.base + '?start=menu&setting=lawnpatch.parentalGate%3D0');
    await waitUntil(page, 'the start card', () => window.lawnpatch?.state === 'ready');
    await page.mouse.click(640, 400);
    await waitUntil(page, 'the menu to start', () => window.lawnpatch.inspect('play')?.button?.enabled === true);
  };
  const tap = async (page, name) => {
    const at = (await inspect(page, name)).page;
    await page.mouse.click(at[0], at[1]);
  };
  const context = await run.browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await menuOf(page);
  await waitUntil(page, 'the music', () => window.lawnpatch.sounding().includes('music'));
  await tap(page, 'parentsButton');
  await waitUntil(page, 'the corner', () => window.lawnpatch.trace.some((l) => l.includes('"ev":"parents","do":"open"')));
  await tap(page, 'musicToggle');
  await waitUntil(page, 'the switch', () => window.lawnpatch.trace.some((l) => l.includes('"setting":"lawnpatch.music","value":0')));
  assert.match(await page.evaluate(() => window.localStorage.getItem('lawnpatch.settings')), /\nlawnpatch\.music=0\n/);
  await menuOf(page);  // the next visit
  for (let i = 0; i < 30; i++) await nextFrame(page);
  assert.ok(!(await page.evaluate(() => window.lawnpatch.trace.some((l) => l.includes('"name":"bgS","do":"play"')))));
  await context.close();

  const refused = await run.browser.newContext({ viewport: { width: 1280, height: 720 } });
  await refused.addInitScript(() => {
    const no = () => { throw new DOMException('refused', 'SecurityError'); };
    Object.defineProperty(window, 'localStorage', { get: no });
  });
  const other = await refused.newPage();
  const problems = [];
  other.on('pageerror', (e) => problems.push(e.message));
  await menuOf(other);
  await waitUntil(other, 'the music', () => window.lawnpatch.sounding().includes('music'));
  const said = await other.evaluate(() => window.lawnpatch.trace.filter((l) => l.includes('keeps no local storage')).length);
  assert.equal(said, 1);
  await tap(other, 'parentsButton');
  await waitUntil(other, 'the corner', () => window.lawnpatch.trace.some((l) => l.includes('"ev":"parents","do":"open"')));
  await tap(other, 'musicToggle');
  await waitUntil(other, 'the music to stop', () => !window.lawnpatch.sounding().includes('music'));
  assert.deepEqual(problems, []);
  await refused.close();
});

// The page asks its own promo/ for the promoted apps the scene names, and the site carries them:
// every tile shows its picture, and nothing is asked of the scene's own promotion host.
test('the menu\'s tiles show their pictures from the page\'s own promo/', async () => {
  const context = await run.browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const asked = [], problems = [];
  page.on('request', (r) => { if (/\/apps\//.test(r.url())) asked.push(r.url()); });
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') problems.push(m.text()); });
  await page.goto(run.base + '?start=menu');
  await waitUntil(page, 'the start card', () => window.lawnpatch?.state === 'ready');
  await page.mouse.click(640, 400);
  await waitUntil(page, 'the tiles with their pictures', () =>
    [1, 2, 3].every((i) => window.lawnpatch.inspect('cpTile' + i)?.picture?.[0] === 96));
  await shotIsAPicture(page, 'web-menu-own-tiles');
  for (const name of ['garden-friends', 'tractor-town', 'busy-bees'])
    for (const file of ['status.txt', 'link.txt', 'tile.png'])
      assert.ok(asked.includes(`${run.base}promo/apps/${name}/${file}`), `${name}/${file} asked of the page's own promo/`);
  assert.deepEqual(asked.filter((u) => !u.startsWith(run.base + 'promo/apps/')), []);
  assert.deepEqual(problems, []);
  await context.close();
});

// The promotion tiles of the menu fetch their records and pictures with the browser's own fetch.
// The page's promo/ is answered from the simulator's table of canned answers
// (tests/e2e/net/menu.json, by the path after the scene's promotion host): two tiles show their
// pictures (decoded by the browser), the third is left out (no status, and its picture is a web
// page); a tap on the first opens its store page in a new tab, and the second's hostile link is
// refused by the game's check before the browser sees it.
// The third's link redirects to another host (this machine under another name, whose server lets
// the page read it): the browser follows, and the game refuses the answer all the same.
test('the menu fetches its promotion tiles with the browser and opens only a checked address', async () => {
  // Requests the service worker makes would pass the routes by: these tests answer the page
  // themselves, so the worker is kept out.
  const context = await run.browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, serviceWorkers: 'block' });
  const table = JSON.parse(readFileSync(join(root, 'tests/e2e/net/menu.json'), 'utf8'));
  // A redirect the browser follows goes past the routes, to a real server.
  const other = http.createServer((req, res) => {
    res.writeHead(200, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/plain' });
    res.end('https://elsewhere.example/store');
  });
  await new Promise((ok) => other.listen(0, '127.0.0.1', ok));
  other.unref();  // a failed check does not keep the test running
  const elsewhere = 'http://localhost:' + other.address().port;
  await context.route(run.base + 'promo/**', async (route) => {
    const path = route.request().url().substring((run.base + 'promo/').length);
    if (path.endsWith('busy-bees/link.txt'))
      return route.fulfill({ status: 302, headers: { Location: elsewhere + '/bees-link.txt' } });
    const a = table.answers.find((x) => x.url === 'https://cp.lawnpatch.example/' + path);
    if (!a) return route.fulfill({ status: 404, body: 'no such answer' });
    if (a.delay) await new Promise((r) => setTimeout(r, a.delay * 1000));
    if (a.error) return route.abort('addressunreachable');
    const file = join(root, 'tests/e2e/net', a.picture || a.body);
    await route.fulfill({ status: a.status || 200, body: readFileSync(file) });
  });
  await context.route('https://play.google.com/**', (route) => route.fulfill({ status: 200, body: '<p>store</p>', contentType: 'text/html' }));
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  // The grown-ups' gate off, as the game's other cross-promotion tests have it.
  await page.goto(run.base + '?start=menu&setting=lawnpatch.parentalGate%3D0');
  await waitUntil(page, 'the start card', () => window.lawnpatch?.state === 'ready');
  await page.mouse.click(640, 400);
  await waitUntil(page, 'the tiles with their pictures', () => {
    const t = [1, 2].map((i) => window.lawnpatch.inspect('cpTile' + i));
    return t.every((d) => d?.picture?.[0] === 96 && d.button?.enabled === true);
  });
  const third = await inspect(page, 'cpTile3');
  assert.equal(third.button.enabled, false);
  const trace = () => page.evaluate(() => window.lawnpatch.trace.map((l) => JSON.parse(l)));
  assert.ok((await trace()).some((e) => e.ev === 'log' && /busy-bees\/tile.png failed \(bad picture\)/.test(e.text)),
            'the web page given as a picture is a bad picture');
  await shotIsAPicture(page, 'web-menu-tiles');

  const tile1 = (await inspect(page, 'cpTile1')).page;
  const popup = context.waitForEvent('page');
  await page.touchscreen.tap(tile1[0], tile1[1]);
  const store = await popup;
  await store.waitForLoadState();
  assert.equal(store.url(), 'https://play.google.com/store/apps/details?id=com.lawnpatch.garden');
  const tile2 = (await inspect(page, 'cpTile2')).page;
  await page.mouse.click(tile2[0], tile2[1]);
  await waitUntil(page, 'the refusal of the hostile link', () =>
    window.lawnpatch.trace.some((l) => l.includes('refused to open') && l.includes('javascript:alert(1)')));
  const opens = (await trace()).filter((e) => e.ev === 'open').map((e) => e.url);
  assert.deepEqual(opens, ['https://play.google.com/store/apps/details?id=com.lawnpatch.garden']);
  assert.ok((await trace()).some((e) => e.ev === 'log' && e.text.includes('busy-bees/link.txt failed (refused): redirected to another host') &&
                                        e.text.includes(elsewhere + '/bees-link.txt')), 'the answer from another host is refused');
  other.close();
  assert.equal(context.pages().length, 2, 'one new tab, for the checked address only');
  assert.deepEqual(problems, []);
  await context.close();
});

// A bad value in the page's address is refused as the programs refuse a bad argument, in the
// page's own words: the game does not start, and the card and the console say why.
test('a page asked for a run option it cannot take says so and does not start', async () => {
  const context = await run.browser.newContext({ viewport: { width: 800, height: 600 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  const cases = [
    ['?ads=maybe', '?ads: expected fill, nofill, error or throw, not "maybe"'],
    ['?start=nowhere', '?start=nowhere: there is no scene file scenes/nowhere.json in /assets; the scenes are boot, menu (0), '],
  ];
  for (const [query, said] of cases) {
    errors.length = 0;
    await page.goto(run.base + query);
    await waitUntil(page, 'the refusal', () => (window.lawnpatch?.state || '').startsWith('error'));
    assert.ok((await page.evaluate(() => window.lawnpatch.state)).startsWith('error: ' + said), query);
    assert.ok((await page.textContent('#why')).includes('The game cannot start: ' + said), query);
    assert.equal(await page.isVisible('#start'), false);
    assert.deepEqual(errors, ['lawnpatch: ' + (await page.evaluate(() => window.lawnpatch.state)).substring(7)], query);
  }
  await context.close();
});

// The page opens with a handful of requests: the program, its data, the list of pictures and the
// one file of them all; the sounds and the offline worker come after the start card. Without that
// file each picture comes from its own, and the game still starts with every picture drawn.
test('the pictures come in one file before the start card, and one by one when it cannot be read', async () => {
  for (const packGone of [false, true]) {
    const context = await run.browser.newContext({ viewport: { width: 1280, height: 720 }, serviceWorkers: 'allow' });
    if (packGone) await context.route('**/assets/art.pack', (route) => route.fulfill({ status: 404, body: 'gone' }));
    const asked = [];
    let ready = false;
    context.on('request', (r) => { if (!ready && /^https?:/.test(r.url())) asked.push(new URL(r.url()).pathname); });
    const page = await context.newPage();
    await page.goto(run.base);
    await waitUntil(page, 'the start card', () => window.lawnpatch?.state === 'ready');
    ready = true;
    const art = asked.filter((p) => p.startsWith('/assets/art/'));
    if (packGone) {
      assert.ok(art.includes('/assets/art/sky.svg'), `the first frame's pictures one by one: ${asked.join(' ')}`);
    } else {
      assert.ok(asked.length <= 8, `${asked.length} requests before the start card: ${asked.join(' ')}`);
      assert.deepEqual(art, []);
      assert.ok(asked.includes('/assets/art.pack'));
      assert.ok(!asked.some((p) => p.startsWith('/assets/sounds/') || p === '/sw.js'), asked.join(' '));
    }
    // Behind the start card the rest of the pictures arrive, and none of them failed.
    await waitUntil(page, 'every picture', () => window.lawnpatch.artLoadedAt > 0);
    await shotIsAPicture(page, packGone ? 'web-start-one-by-one' : 'web-start-from-pack');
    assert.deepEqual(await page.evaluate(() => window.lawnpatch.trace.filter((l) => l.includes('placeholder'))), []);
    await context.close();
  }
});

// The server answers with the build's compressed copy of a file when the browser takes its
// encoding, and with the file itself otherwise.
test('the page server sends the brotli or gzip copy to a browser that takes it', async () => {
  const { request } = await import('node:http');
  const { brotliDecompressSync, gunzipSync } = await import('node:zlib');
  const get = (path, encoding) => new Promise((ok, fail) => {
    request(run.base + path, { headers: encoding ? { 'Accept-Encoding': encoding } : {} }, (r) => {
      const parts = [];
      r.on('data', (d) => parts.push(d));
      r.on('end', () => ok({ headers: r.headers, body: Buffer.concat(parts) }));
    }).on('error', fail).end();
  });
  const wasm = readFileSync(join(site, 'lawnpatch.wasm'));
  for (const [encoding, sent, decode] of [['br', 'br', brotliDecompressSync], ['gzip, deflate, br', 'br', brotliDecompressSync],
    ['gzip', 'gzip', gunzipSync], ['', undefined, (b) => b], ['identity', undefined, (b) => b]]) {
    const r = await get('lawnpatch.wasm', encoding);
    assert.equal(r.headers['content-encoding'], sent, `Accept-Encoding: ${encoding}`);
    assert.equal(r.headers['content-type'], 'application/wasm');
    assert.ok(decode(r.body).equals(wasm), `Accept-Encoding: ${encoding}: the program itself`);
  }
  // The page's own address is its index.html, compressed too; a picture has no copy.
  const index = await get('', 'br');
  assert.equal(index.headers['content-encoding'], 'br');
  assert.equal(brotliDecompressSync(index.body).toString(), readFileSync(join(site, 'index.html'), 'utf8'));
  const sun = await get('assets/art/sun.svg', 'br');
  assert.equal(sun.headers['content-encoding'], undefined);
  assert.ok(sun.body.equals(readFileSync(join(site, 'assets/art/sun.svg'))));
});

// Without its list of pictures the page cannot draw the game: it says so instead of a blank screen.
test('a page whose list of pictures cannot be read says that the game cannot start', async () => {
  const context = await run.browser.newContext({ viewport: { width: 800, height: 600 }, serviceWorkers: 'block' });
  await context.route('**/assets.json', (route) => route.fulfill({ status: 404, body: 'gone' }));
  const page = await context.newPage();
  await page.goto(run.base);
  await waitUntil(page, 'the error', () => (window.lawnpatch?.state || '').startsWith('error'));
  assert.match(await page.textContent('#why'), /cannot start: the list of the game's pictures could not be read/);
  assert.equal(await page.isVisible('#start'), false);
  await context.close();
});
