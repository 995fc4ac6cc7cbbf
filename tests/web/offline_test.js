// After one visit the site works with the network off: the service worker keeps every file, so
// a reload offline runs ostrel to its finished cluster. When a new build is served (a changed
// file, so a new worker), the next visit keeps it and says it is ready; taken, offline, the new
// build is what shows.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {
  lacks,
  serveSite, launchBrowser, openProgram, waitForGate, startByClick, awaitTitleWait,
  headlessPicture,
  awaitScreen,
} = require('./browser');

const site = process.env.FRACTALS_SITE;
const workerScript = process.env.FRACTALS_WORKER_SCRIPT;

// The files that the site's service worker keeps, as its build wrote them.
function keptFiles(dir) {
  const worker = fs.readFileSync(path.join(dir, 'service-worker.js'), 'utf8');
  const list = /const files = \[(.*)\];/.exec(worker)[1];
  return [...list.matchAll(/'([^']*)'/g)].map((file) => file[1]).filter((file) => file !== './');
}

test('a reload offline runs a program; a new build replaces the kept one', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fractals-site-'));
  fs.cpSync(site, dir, { recursive: true });
  let served = await serveSite(dir);
  const browser = await launchBrowser();
  try {
    const page = await openProgram(browser, served.url, '');
    // The network taken away as the engine takes it, or, where it cannot, the server stopped
    // and started again on its port.
    const port = new URL(served.url).port;
    const context = lacks('offline') ? {
      setOffline: async (offline) => {
        if (offline) await served.stop();
        else served = await serveSite(dir, port);
      },
    } : page.context();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                               { timeout: 10000 });
    // The worker has kept the files once it controls the page.
    await context.setOffline(true);
    await page.goto(`${served.url}?run=ostrel&seed=1234&unpaced`);
    await waitForGate(page);
    await startByClick(page);
    await awaitTitleWait(page);
    await page.keyboard.press('x');
    await awaitScreen(page, headlessPicture(['ostrel', '--seed', '1234', '--keys', 'x']),
                      "ostrel's finished cluster, offline", 30000);

    // A new build: a changed page, its worker written anew by the build's own step.
    await context.setOffline(false);
    const index = path.join(dir, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8')
        .replace('<title>', '<meta name="build" content="second">\n  <title>'));
    execFileSync('cmake', [`-DSITE=${dir}`, `-DFILES=${keptFiles(dir).join(';')}`,
                           `-DTEMPLATE=${workerScript}.in`,
                           `-DOUTPUT=${path.join(dir, 'service-worker.js')}`,
                           '-P', path.join(path.dirname(workerScript), 'service_worker.cmake')]);
    await page.goto(served.url);
    const fingerprint = /fractals-[0-9a-f]+/.exec(
        fs.readFileSync(path.join(dir, 'service-worker.js'), 'utf8'))[0];
    const kept = () => page.evaluate(() => caches.keys());
    for (const until = Date.now() + 10000; (await kept()).join() !== fingerprint;) {
      assert.ok(Date.now() < until, `the new build was not kept: ${await kept()}`);
      await page.waitForTimeout(100);
    }
    // The old build's page says that the new one is ready, and takes it on a click.
    await page.waitForSelector('#update:visible', { timeout: 10000 });
    assert.strictEqual(await page.evaluate(() => document.querySelector('meta[name="build"]')),
                       null, 'the new build shows before it is taken');
    await context.setOffline(true);
    await Promise.all([page.waitForEvent('load', { timeout: 10000 }), page.click('#take-update')]);
    assert.strictEqual(await page.getAttribute('meta[name="build"]', 'content'), 'second',
                       'offline, the page is not the new build');
    assert.ok(!(await page.isVisible('#update')), 'the new build says it is new');
    assert.deepStrictEqual(page.errors, []);
  } finally {
    try {
      await browser.close();
    } finally {
      served.stop();
      fs.rmSync(dir, { recursive: true });
    }
  }
});
