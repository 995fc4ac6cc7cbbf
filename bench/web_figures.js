// Measures the page in Chromium for web_figures.sh and prints three numbers of milliseconds:
// an unpaced murvane run with seed 1, from the key that ends its title's wait to its bell, and
// the time from navigation to the first title frame on the canvas, the gate clicked as soon as
// it is ready, each the best of 3; then the same murvane run paced; then the share of a core
// (in %) that the page's main thread took over that paced run, by Chromium's own count of its
// tasks' time, with the figures panel shown (as the page opens) and once more with it hidden.
'use strict';
const { withSite, openProgram, startByClick, awaitTitleWait } = require('../tests/web/browser');

// Runs murvane with seed 1 from its title key to its bell; resolves to that time, to the time
// from navigation to its first title frame and to the page's share of a core over the run.
async function murvaneRun(browser, url, query, figures = true) {
  const page = await openProgram(browser, url, `?run=murvane&seed=1${query}`);
  if (!figures) await page.uncheck('#show-figures');
  await startByClick(page);
  const firstFrame = await page.evaluate(
      () => performance.getEntriesByName('fractals-first-frame')[0].startTime);
  await awaitTitleWait(page);
  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable');
  const taskTime = async () => (await session.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'TaskDuration').value;
  const tasksBefore = await taskTime();
  const started = Date.now();
  await page.keyboard.press('x');
  await page.waitForSelector('body[data-state="ended"]', { timeout: 60000 });
  const cpu = (100 * (await taskTime() - tasksBefore)) / ((Date.now() - started) / 1000);
  const run = await page.evaluate(
      () => window.recordedSounds.find((s) => s.hz === 800).startedAt - window.lastKeyAt);
  await page.close();
  return { run, firstFrame, cpu };
}

(async () => {
  let run = Infinity, firstFrame = Infinity, paced, withoutFigures;
  await withSite(async (browser, url) => {
    for (let i = 0; i < 3; i++) {
      const unpaced = await murvaneRun(browser, url, '&unpaced');
      run = Math.min(run, unpaced.run);
      firstFrame = Math.min(firstFrame, unpaced.firstFrame);
    }
    paced = await murvaneRun(browser, url, '');
    withoutFigures = await murvaneRun(browser, url, '', false);
  });
  console.log(Math.round(run), Math.round(firstFrame), Math.round(paced.run),
              paced.cpu.toFixed(2), withoutFigures.cpu.toFixed(2));
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
