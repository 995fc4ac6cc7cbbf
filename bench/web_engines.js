// Measures the page in the engine that FRACTALS_ENGINE names (firefox or webkit) for
// web_figures.sh and prints two numbers of milliseconds: murvane with seed 1 from the key that
// ends its title's wait to its bell, unpaced (the best of 3) and paced (one run).
'use strict';
const { withSite, openProgram, startByClick, awaitTitleWait } = require('../tests/web/browser');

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
  let unpaced = Infinity, paced;
  await withSite(async (browser, url) => {
    for (let i = 0; i < 3; i++) {
      unpaced = Math.min(unpaced, await keyToBell(browser, url, '&unpaced'));
    }
    paced = await keyToBell(browser, url, '');
  });
  console.log(Math.round(unpaced), Math.round(paced));
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
