// Measures the page in Chromium for web_figures.sh and prints three numbers of milliseconds:
// an unpaced murvane run with seed 1, from the key that ends its title's wait to its bell, and
// the time from navigation to the first title frame on the canvas, the gate clicked as soon as
// it is ready, each the best of 3; then the same murvane run paced; then the share of a core
// (in %) that the page's main thread took over that paced run, by Chromium's own count of its
// tasks' time, with the figures panel shown (as the page opens) and with it hidden, each the
// median of 3 paced runs (the run above is that median's);
// then the frames of a recording of murvane over its still title screen and as it grows, against
// the display's frames over it; then the milliseconds the page took to make the GIF of murvane's
// run with seed 1 at 1 ×; then, for each program's standard run (PROGRAMS_TABLE names the table),
// its name and the length of the link's query that the page writes for it.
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

// Records 1.5 s of murvane's still title screen and 1.5 s of its growth (seed 1, paced);
// resolves to the frames of the WebM and the display's frames over the recording, still ones
// included, both from half a second after the recording started.
async function recordingFrames(browser, url) {
  const page = await openProgram(browser, url, '?run=murvane&seed=1');
  await startByClick(page);
  await awaitTitleWait(page);
  await page.click('#record');
  await page.evaluate(() => {
    window.displayFrames = 0;
    const from = performance.now() + 500;
    const count = (at) => {
      if (at >= from) window.displayFrames++;
      if (!window.recordingStopped) requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  });
  await page.waitForTimeout(1500);
  await page.focus('#screen');
  await page.keyboard.press('x');
  await page.waitForTimeout(1500);
  await page.evaluate(() => { window.recordingStopped = true; });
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
  const frames = times.filter((t) => t >= 0.5).length;
  fs.rmSync(dir, { recursive: true });
  await page.close();
  return { frames, displayFrames };
}

// The milliseconds the page takes to make the GIF of murvane's run with seed 1 at 1 ×, the best
// of 3.
async function gifTime(browser, url) {
  const page = await openProgram(browser, url, '?run=murvane&seed=1&keys=-x&unpaced');
  await startByClick(page);
  await page.waitForSelector('#ended:visible', { timeout: 60000 });
  for (let i = 0; i < 3; i++) {
    await Promise.all([page.waitForEvent('download'), page.click('#save-gif')]);
    await page.waitForSelector('#save-gif:enabled');
  }
  const ms = await page.evaluate(
      () => Math.min(...performance.getEntriesByName('fractals-gif').map((m) => m.duration)));
  await page.close();
  return ms;
}

// The length of the link's query that the page writes for each program's standard run: its
// seed and its keys, each given to a wait, replayed from a link and written again.
async function linkLengths(browser, url) {
  const lengths = [];
  for (const line of fs.readFileSync(process.env.PROGRAMS_TABLE, 'utf8').split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const [name, , seed, keys] = line.split('\t');
    const strokes = keys.match(/\{[a-z0-9]+\}|./g).map((k) => `-${k}`).join('');
    const page = await openProgram(browser, url, `?run=${name}&seed=${seed}&keys=${strokes}&unpaced`);
    await startByClick(page);
    await page.waitForSelector('#ended:visible, #hint:text("to end")', { timeout: 120000 });
    const query = new URL(await page.getAttribute('#link', 'href')).search.slice(1);
    lengths.push(`${name} ${query.length}`);
    await page.close();
  }
  return lengths;
}

(async () => {
  let run = Infinity, firstFrame = Infinity, paced, withoutFigures, recorded, gifMs, links;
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
    gifMs = await gifTime(browser, url);
    links = await linkLengths(browser, url);
  });
  console.log(Math.round(run), Math.round(firstFrame), Math.round(paced.run),
              paced.cpu.toFixed(2), withoutFigures.cpu.toFixed(2), recorded.frames,
              recorded.displayFrames, Math.round(gifMs), ...links);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
