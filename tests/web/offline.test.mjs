// The page as an installed app: Chromium finds it installable (its manifest and icons), the first
// visit installs the service worker, a reload with the network cut still reaches the start card
// and plays into level 1, and after a rebuild with a changed file the next launch plays the new
// build, every file of it, while the launch that found it still played the old one whole. And
// tools/serve-web.sh --lan names an address a tablet can reach, with a QR code.
//
// The built page (LP_SITE, else build-web/site) is copied to a temporary folder first, so that
// the test can rebuild it there: it changes two files and lists the site again with the same
// step the build runs (apps/lawnpatch-web/offline.cmake).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { root, serveSite, launchChromium, waitUntil } from './support.mjs';

const built = process.env.LP_SITE || join(root, 'build-web/site');
let site, server, base, browser, lanOutput = '';

before(async () => {
  assert.ok(existsSync(join(built, 'sw.js')), `${built}/sw.js is missing: build it with tools/build-web.sh`);
  site = join(mkdtempSync(join(tmpdir(), 'lp-offline-')), 'site');
  cpSync(built, site, { recursive: true });
  ({ server, base } = await serveSite(site, ['--lan'], (text) => { lanOutput += text; }));
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
});

const cacheNames = (page) => page.evaluate(() => caches.keys());
const buildMark = (page) => page.evaluate(() => document.querySelector('meta[name="lawnpatch-build"]')?.content ?? 'first');
// What the page reads of one picture, through the worker as the game does.
const artMark = (page) => page.evaluate(() => fetch('assets/art/sun.svg').then((r) => r.text()).then((t) => (t.includes('build two') ? 'second' : 'first')));

async function launch(context, query = '') {
  const page = await context.newPage();
  await page.goto(base + query);
  await waitUntil(page, 'the start card', () => window.lawnpatch?.state === 'ready');
  return page;
}

async function playIntoLevel1(page) {
  await page.mouse.click(640, 400);
  await waitUntil(page, 'the play button', () => window.lawnpatch.inspect('play')?.button?.enabled === true);
  const play = (await page.evaluate(() => window.lawnpatch.inspect('play'))).page;
  await page.mouse.click(play[0], play[1]);
  await waitUntil(page, 'level 1', () => window.lawnpatch.trace.some((l) => l.includes('"ev":"scene"') && l.includes('"name":"level1"')));
}

test('the page installs, plays offline, and takes a new build whole at the next launch', async () => {
  // A profile of its own on disk: Chromium does not offer to install from a private window.
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const first = await launch(context, '?setting=lawnpatch.parentalGate%3D0');
  await first.evaluate(() => navigator.serviceWorker.ready);
  await waitUntil(first, 'the worker to control the page', () => navigator.serviceWorker.controller !== null);
  const cdp = await context.newCDPSession(first);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, [], 'the manifest reads cleanly');
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), [], 'Chromium would install the page');
  const before = await cacheNames(first);
  assert.equal(before.length, 1, `one cache for the build: ${before}`);
  // The cache holds every file of the site, the data file and the pictures among them.
  const cached = await first.evaluate((name) => caches.open(name).then((c) => c.keys()).then((k) => k.map((r) => new URL(r.url).pathname)), before[0]);
  for (const file of ['/', '/index.html', '/lawnpatch.js', '/lawnpatch.wasm', '/lawnpatch.data', '/assets.json',
                      '/manifest.webmanifest', '/icons/icon-512.png', '/assets/art/sun.svg'])
    assert.ok(cached.includes(file), `${file} is cached`);
  assert.ok(cached.some((p) => p.startsWith('/assets/sounds/')), 'the sounds are cached');

  // No network at all: the reload still reaches the start card and the game plays into level 1.
  await context.setOffline(true);
  await first.reload();
  await waitUntil(first, 'the start card offline', () => window.lawnpatch?.state === 'ready');
  await playIntoLevel1(first);
  await first.close();
  await context.setOffline(false);

  // A rebuild that changes the page and a picture.
  const index = join(site, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<title>', '<meta name="lawnpatch-build" content="second">\n<title>'));
  const sun = join(site, 'assets/art/sun.svg');
  writeFileSync(sun, readFileSync(sun, 'utf8') + '<!-- build two -->\n');
  execFileSync('cmake', [`-DSOURCE=${root}`, `-DSITE=${site}`, '-P', join(root, 'apps/lawnpatch-web/offline.cmake')]);

  // The launch that finds the new build plays the old one, all of it, while the new one installs.
  const second = await launch(context);
  assert.equal(await buildMark(second), 'first');
  assert.equal(await artMark(second), 'first');
  for (let i = 0; !(await second.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => !!r?.waiting))); i++) {
    assert.ok(i < 600, 'the new build was never installed');
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.equal(await artMark(second), 'first', 'the running game is not handed new files');
  // The browser's own record of the workers, read from a blank tab that no worker controls, says
  // when the new one has taken over: once the game's window is closed, before it opens again.
  const watcher = await context.newPage();
  const workers = await context.newCDPSession(watcher);
  const versions = new Map();
  workers.on('ServiceWorker.workerVersionUpdated', ({ versions: list }) => {
    for (const v of list) versions.set(Number(v.versionId), v.status);
  });
  await workers.send('ServiceWorker.enable');
  await second.close();
  for (let i = 0; versions.get(Math.max(...versions.keys())) !== 'activated'; i++) {
    assert.ok(i < 600, `the new build never took over: ${JSON.stringify([...versions])}`);
    await new Promise((r) => setTimeout(r, 100));
  }

  // The next launch plays the new build, every file of it, and the old cache is gone.
  const third = await launch(context);
  assert.equal(await buildMark(third), 'second');
  assert.equal(await artMark(third), 'second');
  const after = await cacheNames(third);
  assert.equal(after.length, 1, `only the new build's cache is left: ${after}`);
  assert.notEqual(after[0], before[0]);
  await third.close();
  await context.close();
});

test('serve-web.sh --lan names an address a tablet can reach, with a QR code for its camera', async () => {
  const address = lanOutput.match(/open (http:\/\/[0-9.]+:[0-9]+\/)/);
  if (!address && /no network address/.test(lanOutput)) return; // a machine with loopback only
  assert.ok(address, `no address printed:\n${lanOutput}`);
  assert.ok(!address[1].startsWith('http://127.'), `${address[1]} is loopback`);
  // qrencode draws the code with block characters, many lines of them.
  const blocks = lanOutput.split('\n').filter((l) => (l.match(/[█▀▄]/g) || []).length >= 15);
  assert.ok(blocks.length >= 10, `no QR code printed:\n${lanOutput}`);
});

