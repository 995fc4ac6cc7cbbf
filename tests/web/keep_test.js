// What a visitor keeps of a growth, each against the headless runner's picture for the same
// seed and keys: the picture that stays when the run ends (the last one before the end sequence
// cleared it, or before the key that ended it was taken), the link to the same growth that the
// page copies, and the picture saved as a PNG.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const {
  withSite, openProgram, startByClick, awaitTitleWait, awaitGrowthOver, headlessPicture,
  loadPicture, differingPixels, awaitScreen,
} = require('./browser');

// The downloaded file of a click on `selector`: its name and its bytes in base64.
async function downloadOf(page, selector) {
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 10000 }),
                                        page.click(selector)]);
  const file = await download.path();
  return { name: download.suggestedFilename(), data: fs.readFileSync(file).toString('base64') };
}

// Each run: the keys typed, the keys of the picture it keeps (as the headless runner is given
// them; it then waits for the last keys) and the last keys, typed once the screen shows that
// picture, so that the program waits for them. murvane ends by itself, its last wait its bell;
// ostrel's last key clears the screen after its last wait; growth's last wait is a key wait
// after its last sound, with the 0 typed ahead echoed since.
const ends = [
  { name: 'murvane', seed: 4, keys: ['x'], keptKeys: 'x', lastKeys: [] },
  { name: 'ostrel', seed: 1234, keys: ['x'], keptKeys: 'x', lastKeys: ['y'] },
  { name: 'growth', seed: 8, keys: ['5', 'Enter', '0'], keptKeys: '5{enter}0',
    lastKeys: ['Enter'] },
];

test('the picture stays after the end', async () => {
  await withSite(async (browser, url) => {
    for (const { name, seed, keys, keptKeys, lastKeys } of ends) {
      const page = await openProgram(browser, url, `?run=${name}&seed=${seed}&unpaced`);
      await startByClick(page);
      await awaitTitleWait(page);
      for (const key of keys) await page.keyboard.press(key);
      const kept = headlessPicture([name, '--seed', String(seed), '--keys', keptKeys]);
      if (lastKeys.length) {
        await awaitScreen(page, kept, `${name}'s last wait`);
        for (const key of lastKeys) await page.keyboard.press(key);
      }
      await page.waitForSelector('#ended:visible', { timeout: 30000 });
      assert.ok(await page.isVisible('#screen'), `${name}: the screen is hidden at the end`);
      await awaitScreen(page, kept, `${name}'s kept picture`, 2000);
      // What the page keeps is that picture itself, not only what the canvas last showed.
      await loadPicture(page, (await downloadOf(page, '#save-picture')).data, 'savedPicture');
      assert.strictEqual(await differingPixels(page, 'savedPicture'), 0,
                         `${name}: the picture saved after the end is not the kept one`);
      assert.deepStrictEqual(page.errors, []);
      await page.close();
    }
  });
});

test('the copied link grows the same cluster, and the saved picture is the runner\'s PNG',
     async () => {
  await withSite(async (browser, url) => {
    // A run on the clock's seed, which the page shows once the program took it.
    const first = await openProgram(browser, url, '?run=ostrel&unpaced');
    await first.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    assert.match(await first.textContent('#seed'), /the clock's/);
    await startByClick(first);
    await awaitTitleWait(first);
    await first.keyboard.press('x');
    await awaitGrowthOver(first);
    const seed = /^Seed (\d+)$/.exec(await first.textContent('#seed'))[1];
    await first.click('#copy-link');
    const copied = await first.evaluate(() => navigator.clipboard.readText());
    // The seed and the title's key, which ended a wait.
    assert.strictEqual(copied, `${url}?run=ostrel&seed=${seed}&keys=-x`);
    assert.strictEqual(await first.getAttribute('#link', 'href'), copied);
    const cluster = headlessPicture(['ostrel', '--seed', seed, '--keys', 'x']);
    await awaitScreen(first, cluster, 'the run on the clock\'s seed', 2000);

    // The link, opened, replays the same growth, at the programs' own pace.
    const again = await openProgram(browser, copied, '');
    await again.waitForSelector('#gate-text:text("click or press a key to start")');
    await startByClick(again);
    await awaitGrowthOver(again);
    await awaitScreen(again, cluster, 'the run of the copied link', 2000);

    // Saved while it waits, and again after its last key cleared the screen: the kept picture.
    const saves = [await downloadOf(again, '#save-picture')];
    await again.focus('#screen');
    await again.keyboard.press('y');
    await again.waitForSelector('#ended:visible', { timeout: 5000 });
    saves.push(await downloadOf(again, '#save-picture'));
    await loadPicture(again, cluster);
    for (const [i, { name, data }] of saves.entries()) {
      assert.strictEqual(name, `ostrel-seed-${seed}.png`);
      await loadPicture(again, data, 'savedPicture');
      assert.strictEqual(await differingPixels(again, 'savedPicture'), 0,
                         `save ${i + 1}: the PNG differs from the runner's`);
    }
    assert.deepStrictEqual([...first.errors, ...again.errors], []);
  });
});
