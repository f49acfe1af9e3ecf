// Figures of the web build, for people (not a test; tools/web-measure runs it): the program's
// size raw, gzipped and in brotli; the requests the page makes before its start card shows; the
// start card's time against a bare page served the same way in the same run (loads taken in turn,
// the median of each); and the frame times of every scene of one whole autoplay game at the
// device scale LP_SCALE (2, a tablet's, unless told). Pass the served page's address and a bare
// page's: node measure.mjs http://127.0.0.1:8080/ http://127.0.0.1:8081/
import { readFileSync, existsSync } from 'node:fs';
import { gzipSync, brotliCompressSync, constants } from 'node:zlib';
import { join } from 'node:path';
import { root, launchChromium } from './support.mjs';

const base = process.argv[2] || 'http://127.0.0.1:8080/';
const bare = process.argv[3];
const site = process.env.LP_SITE || join(root, 'build-web/site');
const scale = Number(process.env.LP_SCALE || 2);
const loads = Number(process.env.LP_LOADS || 7);
const gameSeconds = Number(process.env.LP_GAME_SECONDS || 600);

for (const f of ['lawnpatch.wasm', 'lawnpatch.js', 'lawnpatch.data', 'assets/art.pack', 'index.html']) {
  const p = join(site, f);
  if (!existsSync(p)) continue;
  const raw = readFileSync(p);
  const gz = gzipSync(raw, { level: 9 }).length;
  const br = brotliCompressSync(raw, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  console.log(`${f}: ${raw.length} bytes, ${gz} gzipped, ${br} in brotli`);
}

const browser = await launchChromium();
const median = (v) => v.slice().sort((a, b) => a - b)[Math.floor(v.length / 2)];
const ms = (v) => v.map((t) => t.toFixed(0)).join(', ');

// One load of the game's page in a fresh context (no cache, no worker yet): when the start card
// showed after the load began, and every request made until then.
async function loadGame() {
  const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: scale });
  const page = await ctx.newPage();
  const requests = [];
  let ready = false;
  const sent = [];
  ctx.on('request', (r) => { if (!ready && /^https?:/.test(r.url())) requests.push(new URL(r.url()).pathname); });
  ctx.on('response', async (r) => {
    if (ready || !/^https?:/.test(r.url())) return;
    const h = await r.allHeaders().catch(() => ({}));
    sent.push({ bytes: Number(h['content-length'] || 0), encoding: h['content-encoding'] || 'none' });
  });
  const began = Date.now();
  await page.goto(base);
  await page.waitForFunction(() => window.lawnpatch?.state === 'ready', null, { timeout: 30000, polling: 'raf' });
  ready = true;
  const wall = Date.now() - began;
  const lp = await page.evaluate(() => {
    const l = window.lawnpatch;
    return { startCardAt: l.startCardAt, startedAt: l.startedAt, firstFrameAt: l.firstFrameAt, artLoadedAt: l.artLoadedAt, tAsk: l.tAsk, tPack: l.tPack, tList: l.tList, nFirst: l.nFirst, tFirstIn: l.tFirstIn, tDraw0: l.tDraw0 };
  });
  await ctx.close();
  return { at: lp.startCardAt ?? lp.firstFrameAt, wall, lp, requests, sent };
}

// The bare page's start card, seen the same way.
async function loadBare() {
  const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: scale });
  const page = await ctx.newPage();
  const began = Date.now();
  await page.goto(bare);
  await page.waitForFunction(() => window.lawnpatch?.state === 'ready', null, { timeout: 30000, polling: 'raf' });
  const wall = Date.now() - began;
  const at = await page.evaluate(() => window.lawnpatch.startCardAt);
  await ctx.close();
  return { at, wall };
}

const cards = [], bares = [];
let requests = [], sent = [];
const steps = [];
for (let i = 0; i < loads; i++) {
  if (bare) bares.push(await loadBare());
  const g = await loadGame();
  cards.push(g);
  requests = g.requests;
  sent = g.sent;
  steps.push(g.lp);
}
console.log(`requests before the start card: ${requests.length} (${requests.join(' ')})`);
const encodings = [...new Set(sent.map((s) => s.encoding))].join(', ');
console.log(`bytes sent before the start card: ${sent.reduce((a, s) => a + s.bytes, 0)} (encodings: ${encodings})`);
const step = (k) => median(steps.map((s) => s[k] ?? NaN)).toFixed(0);
console.log(`on the way (medians): the program ran at ${step('startedAt')} ms, its first frame was drawn at ${step('firstFrameAt')} ms`);
// Each as the page clocks it from the start of its load, and as the driver sees it from asking
// for the page to the card on the screen.
for (const [k, what] of [['at', 'after the load began'], ['wall', 'seen by the driver']]) {
  const c = cards.map((g) => g[k]), b = bares.map((g) => g[k]);
  console.log(`start card ${what}: median ${median(c).toFixed(0)} ms (${ms(c)})`);
  if (!bare) continue;
  console.log(`  bare page's: median ${median(b).toFixed(0)} ms (${ms(b)}); start card / bare page ${(median(c) / median(b)).toFixed(1)}x`);
}

// One whole game as the simulated child plays it, from the menu to its end (LP_GAME_SECONDS=0 skips it).
if (gameSeconds > 0) {
const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: scale });
const page = await ctx.newPage();
await page.goto(`${base}?autoplay`);
await page.waitForFunction(() => window.lawnpatch?.state === 'ready', null, { timeout: 30000 });
await page.mouse.click(640, 360);
// The game ends on its final scene, which waits for the child: ten seconds of it are enough.
await page.waitForFunction(() => window.lawnpatch.state === 'over' || window.lawnpatch.frameStats?.final?.frames > 600, null,
  { timeout: gameSeconds * 1000, polling: 1000 })
  .catch(() => console.log(`the game was not over after ${gameSeconds} s: frames so far`));
const stats = await page.evaluate(() => {
  const out = [];
  for (const [scene, st] of Object.entries(window.lawnpatch.frameStats || {})) {
    const v = st.samples.slice().sort((a, b) => a - b);
    const over = st.samples.filter((t) => t > 33).length;
    out.push({ scene, frames: st.frames, mean: st.total / st.frames, p95: v[Math.floor(v.length * 0.95)], max: st.max,
               first: st.samples.slice(0, 5).map((t) => t.toFixed(1)).join(' '), over });
  }
  return { out, rasters: window.lawnpatch.rasters };
});
let worst = 0;
for (const s of stats.out) {
  worst = Math.max(worst, s.max);
  console.log(`${s.scene}: ${s.frames} frames, mean ${s.mean.toFixed(2)} ms, 95% under ${s.p95.toFixed(2)} ms, ` +
              `longest ${s.max.toFixed(1)} ms, ${s.over} over 33 ms (first frames: ${s.first})`);
}
console.log(`longest frame of the game at device scale ${scale}: ${worst.toFixed(1)} ms; ${stats.rasters} rasters made`);
await ctx.close();
}
await browser.close();
