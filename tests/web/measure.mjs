// Figures of the web build, for people (not a test): the program's size gzipped, the time from
// the start of a page load to the first frame drawn in headless Chromium (the median of several
// loads), and the frame times of every scene while the simulated child plays it. Serve the page
// first (tools/serve-web.sh) and pass its address: node measure.mjs http://127.0.0.1:8080/
import { readFileSync, existsSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const base = process.argv[2] || 'http://127.0.0.1:8080/';
const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.LP_SITE || join(root, 'build-web/site');
const scale = Number(process.env.LP_SCALE || 1);

let total = 0;
for (const f of ['lawnpatch.wasm', 'lawnpatch.js', 'lawnpatch.data', 'index.html']) {
  const p = join(site, f);
  if (!existsSync(p)) continue;
  const raw = readFileSync(p);
  const gz = gzipSync(raw, { level: 9 }).length;
  if (f === 'lawnpatch.wasm' || f === 'lawnpatch.js') total += gz;
  console.log(`${f}: ${raw.length} bytes, ${gz} gzipped`);
}
console.log(`wasm + js gzipped: ${total} bytes (${(total / 1048576).toFixed(2)} MiB)`);

const browser = await chromium.launch({
  executablePath: process.env.LP_CHROMIUM || '/usr/bin/chromium',
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});

const firsts = [];
for (let i = 0; i < 7; i++) {
  const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: scale });
  const page = await ctx.newPage();
  await page.goto(base);
  await page.waitForFunction(() => window.lawnpatch?.state === 'ready', null, { timeout: 30000 });
  firsts.push(await page.evaluate(() => window.lawnpatch.firstFrameAt));
  await ctx.close();
}
firsts.sort((a, b) => a - b);
console.log(`first frame after the load began: median ${firsts[3].toFixed(0)} ms (${firsts.map((t) => t.toFixed(0)).join(', ')})`);

const seconds = Number(process.env.LP_SECONDS || 12);
const scenes = (process.env.LP_SCENES || 'menu,level1,level2,level3,level4,level5,level6,final').split(',');
for (const scene of scenes) {
  const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: scale });
  const page = await ctx.newPage();
  await page.goto(`${base}?start=${scene}&autoplay`);
  await page.waitForFunction(() => window.lawnpatch?.state === 'ready', null, { timeout: 30000 });
  await page.mouse.click(640, 360);
  await page.waitForTimeout(seconds * 1000);
  const st = await page.evaluate((s) => {
    const all = window.lawnpatch.frameStats || {};
    const v = (all[s] || { samples: [] }).samples.slice().sort((a, b) => a - b);
    if (!v.length) return null;
    return { frames: v.length, mean: v.reduce((a, b) => a + b, 0) / v.length, p95: v[Math.floor(v.length * 0.95)],
             max: v[v.length - 1], rasters: window.lawnpatch.rasters };
  }, scene);
  if (st) console.log(`${scene}: ${st.frames} frames, mean ${st.mean.toFixed(2)} ms, 95% under ${st.p95.toFixed(2)} ms, max ${st.max.toFixed(1)} ms`);
  else console.log(`${scene}: no frames`);
  await ctx.close();
}
await browser.close();
