// A whole game of the simulated child on the page, in headless Chromium, with the page's clock run
// fast (playwright's clock: timers, animation frames and performance.now), from the start card
// to the child's return to the menu. The console carries no error all the way: the game's own
// notes are in the trace only, and the advert networks' refusals of a cold start are warnings.
//
// Run by CI beside browser.test.mjs when Chromium is there: LP_SITE names the built page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { root, servedAndLaunched, waitUntil } from './support.mjs';

const run = servedAndLaunched(process.env.LP_SITE || join(root, 'build-web/site'));

test('a whole autoplay game writes no error to the console', async () => {
  const context = await run.browser.newContext({ viewport: { width: 640, height: 360 } });
  const page = await context.newPage();
  const errors = [], warnings = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
    else if (m.type() === 'warning') warnings.push(m.text());
    else errors.push(`a ${m.type()} line: ${m.text()}`);
  });
  await page.clock.install();
  await page.goto(run.base + '?autoplay');
  await waitUntil(page, 'the start card', () => window.lawnpatch?.state === 'ready');
  await page.mouse.click(320, 200);
  // The simulator's child takes about 680 seconds of game time.
  for (let i = 0; i < 120; i++) {
    await page.clock.runFor(10000);
    if (await page.evaluate(() => window.lawnpatch.state !== 'playing')) break;
  }
  const trace = await page.evaluate(() => window.lawnpatch.trace.map((l) => JSON.parse(l)));
  assert.equal(await page.evaluate(() => window.lawnpatch.state), 'over');
  assert.equal(trace.filter((e) => e.ev === 'scene').at(-1).name, 'menu', 'the child came home to the menu');
  assert.ok(trace.some((e) => e.ev === 'scene' && e.name === 'final'), 'the game was played to its end');
  // The levels' own notes are in the trace, as the simulator writes them, and nowhere else.
  for (const note of ['in req', ' Collides with End Collider  =1', 'Bannix not Loaded'])
    assert.ok(trace.some((e) => e.ev === 'log' && e.level === 'info' && e.text === note), note);
  assert.deepEqual(errors, []);
  for (const w of warnings) assert.match(w, /^lawnpatch: warning: /);
  await context.close();
});
