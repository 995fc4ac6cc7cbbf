// Measures the page in the engine that FRACTALS_ENGINE names (firefox or webkit) for
// web_figures.sh and prints, in milliseconds, murvane with seed 1 from the key that ends its
// title's wait to its bell: unpaced in 3 turns with the native headless run of the same seed
// ($FRACTALS_HEADLESS), as the engine's median, the native median and the lowest and highest
// ratio of a turn; then paced (one run); then the median ratio of a turn.
'use strict';
const { withSite, openProgram, startByClick, awaitTitleWait } = require('../tests/web/browser');
const { spread, nativeRun } = require('./web_measures');

async function keyToBell(browser, url, query) {
  const page = await openProgram(browser, url, `?run=murvane&seed=1${query}`);
  await startByClick(page);
  await awaitTitleWait(page);
  await page.keyboard.press('x');
  await page.waitForSelector('body[data-state="ended"]', { timeout: 120000 });
  const ms = await page.evaluate(
      () => window.recordedSounds.find((s) => s.hz === 800).startedAt - window.lastKeyAt);
  await page.close();
  return ms;
}

(async () => {
  const unpaced = [], native = [];
  let paced;
  await withSite(async (browser, url) => {
    for (let i = 0; i < 3; i++) {
      native.push(nativeRun());
      unpaced.push(await keyToBell(browser, url, '&unpaced'));
    }
    paced = await keyToBell(browser, url, '');
  });
  const ratios = spread(unpaced.map((t, i) => t / native[i]));
  console.log(Math.round(spread(unpaced).median), Math.round(spread(native).median),
              ratios.low.toFixed(3), ratios.high.toFixed(3), Math.round(paced),
              ratios.median.toFixed(3));
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
