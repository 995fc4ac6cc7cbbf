// Every run gives back its memory: after twenty runs of murvane, one after another by "Run it
// again", no more of the module's instances are alive after a collection than after one run
// (the one that ran last and the one made ready for the next), sound and all.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { lacks, withSite, openProgram } = require('./browser');
const { watchInstances, instancesAlive, runOnce } = require('./instances');

test('twenty runs leave no more instances alive than one', { skip: lacks('devtools') },
     async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '?run=murvane&seed=6&unpaced');
    await page.addInitScript(watchInstances);
    await page.reload();
    await page.waitForSelector('#gate-text:text("click or press a key to start")');
    await page.selectOption('#speed', '16');  // its tones still played, quickly
    await runOnce(page, true);
    const afterOne = await instancesAlive(page);
    for (let run = 2; run <= 20; run++) await runOnce(page, false);
    const afterTwenty = await instancesAlive(page);
    assert.strictEqual(afterTwenty.made, 21, 'not one instance a run and one ready');
    assert.ok(afterTwenty.alive <= Math.max(afterOne.alive, 2),
              `after one run ${afterOne.alive} alive, after twenty ${afterTwenty.alive}`);
    assert.ok(await page.evaluate(() => window.recordedSounds.some((s) => s.kind === 'oscillator')),
              'no tone was played');
    assert.deepStrictEqual(page.errors, []);
  });
});
