// What the browser tests share: finding Debian's Chromium, serving a built page on loopback with
// tools/serve-web.sh, launching the browser as the machine's closed network needs, and waiting on
// the page's own state.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join, resolve, dirname, delimiter } from 'node:path';
import { fileURLToPath } from 'node:url';
import net from 'node:net';
import { before, after } from 'node:test';
import { chromium } from 'playwright-core';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

export function findChromium() {
  if (process.env.LP_CHROMIUM) return process.env.LP_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = join(dir, name);
      if (existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH (tools/setup.sh installs it), nor LP_CHROMIUM');
}

export function freePort() {
  return new Promise((ok, fail) => {
    const s = net.createServer();
    s.on('error', fail);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => ok(port));
    });
  });
}

async function waitForServer(port) {
  for (let i = 0; i < 200; i++) {
    const up = await new Promise((ok) => {
      const c = net.connect(port, '127.0.0.1', () => { c.end(); ok(true); });
      c.on('error', () => ok(false));
    });
    if (up) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error('the page server did not start');
}

// Serves `site` with tools/serve-web.sh on a free loopback port; gives the server and the page's
// address. Extra arguments (--lan) go before the site; the server binds loopback whatever they are.
export async function serveSite(site, extra = [], onOutput = null) {
  const port = await freePort();
  const server = spawn(join(root, 'tools/serve-web.sh'), [...extra, site, String(port)], {
    stdio: ['ignore', onOutput ? 'pipe' : 'ignore', onOutput ? 'pipe' : 'ignore'],
    env: { ...process.env, LP_SERVE_BIND: '127.0.0.1' },
  });
  if (onOutput) {
    server.stdout.on('data', (d) => onOutput(d.toString()));
    server.stderr.on('data', (d) => onOutput(d.toString()));
  }
  await waitForServer(port);
  return { server, base: `http://127.0.0.1:${port}/` };
}

// Background fetches of the browser's own would only be refused on a closed network.
export const chromiumArgs = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'];

export function launchChromium() {
  return chromium.launch({ executablePath: findChromium(), args: chromiumArgs });
}

export async function nextFrame(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
}

export async function waitUntil(page, what, fn, arg) {
  try {
    await page.waitForFunction(fn, arg, { timeout: 60000, polling: 'raf' });
  } catch (e) {
    const tail = await page.evaluate(() => (window.lawnpatch?.trace || []).slice(-15).join('\n')).catch(() => '');
    throw new Error(`waiting for ${what}: ${e.message}\nlast trace lines:\n${tail}`);
  }
}

// For a test file: the built page served and the browser launched before its tests, both stopped
// after them; `run.base` and `run.browser` are there once the tests start.
export function servedAndLaunched(site) {
  const run = {};
  before(async () => {
    if (!existsSync(join(site, 'index.html'))) throw new Error(`${site}/index.html is missing: build it with tools/build-web.sh`);
    ({ server: run.server, base: run.base } = await serveSite(site));
    run.browser = await launchChromium();
  });
  after(async () => {
    if (run.browser) await run.browser.close();
    if (run.server) run.server.kill();
  });
  return run;
}
