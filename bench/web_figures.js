// Measures the page in Chromium for web_figures.sh and prints three numbers of milliseconds:
// an unpaced murvane run with seed 1, from the key that ends its title's wait to its bell, and
// the time from navigation to the first title frame on the canvas, the gate clicked as soon as
// it is ready, each the best of 3; then the same murvane run paced; then the share of a core
// (in %) that the page's main thread took over that paced run, by Chromium's own count of its
// tasks' time, with the figures panel shown (as the page opens) and with it hidden, each the
// median of 3 paced runs (the run above is that median's);
// then the frames of a recording of murvane as it grows, against the display's frames over it.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const {
  withSite, openProgram, startByClick, awaitTitleWait, coreShare,
} = require('../tests/web/browser');

// Runs murvane with seed 1 from its title key to its bell; resolves to that time, to the time
// from navigation to its first title frame and to the page's share of a core over the run.
async function murvaneRun(browser, url, query, figures = true) {
  const page = await openProgram(browser, url, `?run=murvane&seed=1${query}`);
  if (!figures) await page.uncheck('#show-figures');
  await startByClick(page);
  const firstFrame = await page.evaluate(
      () => performance.getEntriesByName('fractals-first-frame')[0].startTime);
  await awaitTitleWait(page);
  const cpu = 100 * await coreShare(page, async () => {
    await page.keyboard.press('x');
    await page.waitForSelector('body[data-state="ended"]', { timeout: 60000 });
  });
  const run = await page.evaluate(
      () => window.recordedSounds.find((s) => s.hz === 800).startedAt - window.lastKeyAt);
  await page.close();
  return { run, firstFrame, cpu };
}

// Records 3 s of murvane's growth (seed 1, paced); resolves to the frames of the WebM and the
// display's frames that showed a change (a frame with none adds nothing to a recording: the one
// before lasts longer), both from half a second after the recording's first frame (the recorder
// takes a moment to start).
async function recordingFrames(browser, url) {
  const page = await openProgram(browser, url, '?run=murvane&seed=1');
  await page.evaluate(() => {
    window.displayFrames = 0;
    let first = null;
    const request = CanvasCaptureMediaStreamTrack.prototype.requestFrame;
    CanvasCaptureMediaStreamTrack.prototype.requestFrame = function () {
      first ??= performance.now();
      return request.apply(this, arguments);
    };
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function () {
      if (first !== null && performance.now() - first >= 500) window.displayFrames++;
      return put.apply(this, arguments);
    };
  });
  await startByClick(page);
  await awaitTitleWait(page);
  await page.focus('#screen');
  await page.keyboard.press('x');
  await page.click('#record');
  await page.waitForTimeout(3000);
  await page.click('#record');
  await page.waitForSelector('#recording:visible', { timeout: 10000 });
  const displayFrames = await page.evaluate(() => window.displayFrames);
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.click('#recording')]);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fractals-bench-'));
  const file = path.join(dir, 'murvane.webm');
  await download.saveAs(file);
  const times = execFileSync('ffprobe', [
    '-v', 'error', '-select_streams', 'v', '-show_entries', 'frame=pts_time', '-of', 'csv=p=0',
    file]).toString().trim().split('\n').map(Number);
  const frames = times.filter((t) => t - times[0] >= 0.5).length;
  fs.rmSync(dir, { recursive: true });
  await page.close();
  return { frames, displayFrames };
}

(async () => {
  let run = Infinity, firstFrame = Infinity, paced, withoutFigures, recorded;
  await withSite(async (browser, url) => {
    for (let i = 0; i < 3; i++) {
      const unpaced = await murvaneRun(browser, url, '&unpaced');
      run = Math.min(run, unpaced.run);
      firstFrame = Math.min(firstFrame, unpaced.firstFrame);
    }
    // The CPU of a run varies by a tenth from run to run: the median of 3.
    const median = async (figures) => {
      const runs = [];
      for (let i = 0; i < 3; i++) runs.push(await murvaneRun(browser, url, '', figures));
      return runs.sort((a, b) => a.cpu - b.cpu)[1];
    };
    paced = await median(true);
    withoutFigures = await median(false);
    recorded = await recordingFrames(browser, url);
  });
  console.log(Math.round(run), Math.round(firstFrame), Math.round(paced.run),
              paced.cpu.toFixed(2), withoutFigures.cpu.toFixed(2), recorded.frames,
              recorded.displayFrames);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
