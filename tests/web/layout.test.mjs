// The page on screens of every shape, touch at device scale 2: level 1 fills the screen (no black
// band wider than 1% of it at any edge), the design view stays whole and centred, and the trolley
// and every tool keep their place in it. Upright, a card asks to turn the tablet and the game holds
// under it until it is turned. The screenshots go to LP_SHOTS for people to look at.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { root, servedAndLaunched, waitUntil } from './support.mjs';

const site = process.env.LP_SITE || join(root, 'build-web/site');
const shots = process.env.LP_SHOTS || mkdtempSync(join(tmpdir(), 'lp-web-'));
mkdirSync(shots, { recursive: true });

const run = servedAndLaunched(site);

const things = ['trolly', 'P1', 'P2', 'P3', 'P4', 'P5'];

async function openLevel1(viewport) {
  const context = await run.browser.newContext({ viewport, deviceScaleFactor: 2, hasTouch: true, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(run.base + '?start=level1&offline');
  await waitUntil(page, 'the start card', () => window.lawnpatch?.state === 'ready');
  return { context, page };
}

async function start(page, viewport) {
  await page.touchscreen.tap(viewport.width / 2, viewport.height / 2);
  await waitUntil(page, 'the game to play', () => window.lawnpatch.state === 'playing');
}

// The widest run of black rows or columns at each edge of the canvas, as a share of its size.
async function blackBands(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const black = (x, y) => { const i = (y * c.width + x) * 4; return d[i] < 8 && d[i + 1] < 8 && d[i + 2] < 8; };
    const rowBlack = (y) => { for (let x = 0; x < c.width; x += 4) if (!black(x, y)) return false; return true; };
    const colBlack = (x) => { for (let y = 0; y < c.height; y += 4) if (!black(x, y)) return false; return true; };
    let top = 0, bottom = 0, left = 0, right = 0;
    while (top < c.height && rowBlack(top)) top++;
    while (bottom < c.height && rowBlack(c.height - 1 - bottom)) bottom++;
    while (left < c.width && colBlack(left)) left++;
    while (right < c.width && colBlack(c.width - 1 - right)) right++;
    return { rows: Math.max(top, bottom) / c.height, cols: Math.max(left, right) / c.width };
  });
}

test('level 1 fills screens of every shape and keeps its things where the design view puts them', async () => {
  const places = {};
  for (const [w, h] of [[1024, 768], [1280, 800], [1920, 1080], [2340, 1080]]) {
    const viewport = { width: w / 2, height: h / 2 };  // device scale 2: w x h device pixels
    const { context, page } = await openLevel1(viewport);
    await start(page, viewport);
    // The trolley has come in and the first tool is offered: everything is at its place.
    await waitUntil(page, 'the first tool to be offered', () => window.lawnpatch.trace.some((l) => l.includes('"step":"AddDrag1"')));
    await page.screenshot({ path: join(shots, `level1-${w}x${h}.png`) });
    const bands = await blackBands(page);
    assert.ok(bands.rows <= 0.01 && bands.cols <= 0.01, `${w}x${h}: black bands ${JSON.stringify(bands)}`);
    // The design view: the largest 16:9 box in the page, centred.
    const k = Math.min(viewport.width / 1280, viewport.height / 720);
    const vw = 1280 * k, vh = 720 * k, vx = (viewport.width - vw) / 2, vy = (viewport.height - vh) / 2;
    const at = await page.evaluate((names) => names.map((n) => window.lawnpatch.inspect(n).page), things);
    places[`${w}x${h}`] = at.map(([x, y]) => [(x - vx) / vw, (y - vy) / vh]);
    await context.close();
  }
  const [first, ...rest] = Object.entries(places);
  for (const [size, at] of rest)
    at.forEach(([x, y], i) => {
      assert.ok(Math.abs(x - first[1][i][0]) < 0.004 && Math.abs(y - first[1][i][1]) < 0.004,
        `${things[i]} at ${size} is at (${x}, ${y}) of the view, at ${first[0]} at (${first[1][i]})`);
    });
});

test('upright, a card asks to turn the tablet and the game holds beneath it', async () => {
  const lying = { width: 512, height: 384 };
  const { context, page } = await openLevel1({ width: 384, height: 512 });
  const card = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  assert.ok(await card(), 'the card to turn the tablet shows while the game loads upright');
  await page.setViewportSize(lying);
  assert.ok(!(await card()), 'turned, the card goes');
  await start(page, lying);
  // Upright again before level 1 offers its first tool (a second after it starts).
  await page.setViewportSize({ width: 384, height: 512 });
  assert.ok(await card());
  const steps = () => page.evaluate(() => window.lawnpatch.trace.filter((l) => l.includes('"ev":"step"')).length);
  const before = await steps();
  await page.waitForTimeout(2500);
  await page.screenshot({ path: join(shots, 'level1-portrait.png') });
  assert.equal(await steps(), before, 'level 1 waits under the card');
  await page.setViewportSize(lying);
  await waitUntil(page, 'level 1 to go on once the tablet is turned',
    () => window.lawnpatch.trace.some((l) => l.includes('"step":"AddDrag1"')));
  await context.close();
});
