// Measures the page in Chromium for web_figures.sh and prints three numbers of milliseconds:
// an unpaced murvane run with seed 1, from the key that ends its title's wait to its bell, and
// the time from navigation to the first title frame on the canvas, the gate clicked as soon as
// it is ready, each the best of 3; then the same murvane run paced.
'use strict';
const { withSite, openProgram, startByClick, awaitTitleWait } = require('../tests/web/browser');

// Runs murvane with seed 1 from its title key to its bell; resolves to that time and to the
// time from navigation to its first title frame.
async function murvaneRun(browser, url, query) {
  const page = await openProgram(browser, url, `?run=murvane&seed=1${query}`);
  await startByClick(page);
  const firstFrame = await page.evaluate(
      () => performance.getEntriesByName('fractals-first-frame')[0].startTime);
  await awaitTitleWait(page);
  await page.keyboard.press('x');
  await page.waitForSelector('body[data-state="ended"]', { timeout: 60000 });
  const run = await page.evaluate(
      () => window.recordedSounds.find((s) => s.hz === 800).startedAt - window.lastKeyAt);
  await page.close();
  return { run, firstFrame };
}

(async () => {
  let run = Infinity, firstFrame = Infinity, paced;
  await withSite(async (browser, url) => {
    for (let i = 0; i < 3; i++) {
      const unpaced = await murvaneRun(browser, url, '&unpaced');
      run = Math.min(run, unpaced.run);
      firstFrame = Math.min(firstFrame, unpaced.firstFrame);
    }
    paced = (await murvaneRun(browser, url, '')).run;
  });
  console.log(Math.round(run), Math.round(firstFrame), Math.round(paced));
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
