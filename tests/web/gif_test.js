// Save GIF: the run that ended, as the page's GIF, is byte for byte the headless runner's
// --link LINK --gif FILE --gif-speed SPEED for the run's link, at every speed the page offers (to
// the end as the runner's fastest, 10000): murvane stopped by a key, and growth with two sizes.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { withSite, openProgram, startByClick, awaitTitleWait, headlessPicture, awaitScreen } =
    require('./browser');

function runnerGif(dir, link, speed) {
  const file = path.join(dir, `runner-${speed}.gif`);
  const run = spawnSync(process.env.FRACTALS_HEADLESS,
                        ['--link', link, '--gif', file, '--gif-speed', speed]);
  assert.ok(run.status === 0 || run.status === 3, `headless: ${run.stderr}`);
  return fs.readFileSync(file);
}

const runs = {
  async murvane(page) {
    await page.selectOption('#speed', '4');
    await page.focus('#screen');
    await page.keyboard.press('x');
    await page.waitForSelector('#run-time:text("Time grown 0:01")', { timeout: 10000 });
    await page.keyboard.press('y');
  },
  async growth(page) {
    await page.keyboard.press('x');
    await page.keyboard.type('9');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => /^Seed \d+$/.test(document.getElementById('seed').textContent),
                               null, { timeout: 5000 });
    const seed = /^Seed (\d+)$/.exec(await page.textContent('#seed'))[1];
    await awaitScreen(page, headlessPicture(['growth', '--seed', seed, '--keys', 'x9{enter}']),
                      'the first growth over');
    await page.keyboard.type('14');
    await page.keyboard.press('Enter');
    await page.keyboard.type('0');
    await page.keyboard.press('Enter');
  },
};

for (const [program, visit] of Object.entries(runs)) {
  test(`${program}: the page's GIF of the run is the runner's at every speed`, async (t) => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fractals-gif-'));
    t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
    await withSite(async (browser, url) => {
      const page = await openProgram(browser, url, `?run=${program}`);
      assert.ok(await page.isDisabled('#save-gif'), 'a GIF offered before the run');
      await startByClick(page);
      await awaitTitleWait(page);
      assert.ok(await page.isDisabled('#save-gif'), 'a GIF offered while it runs');
      await visit(page);
      await page.waitForSelector('#ended:visible', { timeout: 10000 });
      const link = await page.getAttribute('#link', 'href');
      const seed = /^Seed (\d+)$/.exec(await page.textContent('#seed'))[1];
      const speeds = await page.$$eval('#speed option', (all) => all.map((o) => o.value));
      for (const speed of speeds) {
        await page.selectOption('#speed', speed);
        const [download] = await Promise.all([page.waitForEvent('download', { timeout: 30000 }),
                                              page.click('#save-gif')]);
        assert.strictEqual(download.suggestedFilename(), `${program}-seed-${seed}.gif`);
        const file = path.join(dir, `page-${speed}.gif`);
        await download.saveAs(file);
        const mine = fs.readFileSync(file);
        const runners = runnerGif(dir, link, speed === 'end' ? '10000' : speed);
        t.diagnostic(`${speed} ×: ${mine.length} bytes`);
        assert.ok(mine.equals(runners), `at ${speed}: the page's GIF (${mine.length} bytes) ` +
                                        `is not the runner's (${runners.length} bytes)`);
        await page.waitForSelector('#save-gif:enabled', { timeout: 30000 });
      }
      const ms = await page.evaluate(
          () => performance.getEntriesByName('fractals-gif').map((m) => Math.round(m.duration)));
      t.diagnostic(`the page made them in ${ms} ms`);
      assert.deepStrictEqual(page.errors, []);
    });
  });
}
