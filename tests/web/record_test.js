// A recorded run: ostrel recorded from its title to its end at the programs' own pace is a WebM
// with one video and one audio track, as Debian's ffprobe reads it, at twice the screen's size
// and a steady 60 frames a second, with a duration within 5 % of the time it recorded; its first
// frame, at 0 s, is the title screen and its last the finished cluster, the runner's pictures
// for the seed, block by block of 2 × 2 pixels. A recording paused with the run leaves the pause
// out.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const {
  withSite, openProgram, startByClick, awaitTitleWait, awaitGrowthOver, headlessPicture,
  awaitScreen, loadPicture,
} = require('./browser');

const ffprobe = (file, ...args) => JSON.parse(execFileSync('ffprobe', [
  '-v', 'error', '-of', 'json', ...args, file]).toString());
const seed = '1234';
const stillMs = 3000;

// Records ostrel from its title's wait to its end, pausing the run for `pauseMs` as it grows
// when asked, the finished cluster left on the screen for a still stretch of 3 s before the key
// that ends it; resolves to the file and the time recorded (the pause left out).
async function recordOstrel(browser, url, dir, pauseMs = 0) {
  const page = await openProgram(browser, url, `?run=ostrel&seed=${seed}`);
  await startByClick(page);
  await awaitTitleWait(page);
  await page.click('#record');
  const started = await page.evaluate(() => performance.now());
  assert.strictEqual(await page.textContent('#record'), 'Stop recording');
  await page.focus('#screen');
  if (pauseMs) await page.selectOption('#speed', '0.25');
  await page.focus('#screen');
  await page.keyboard.press('x');
  let paused = 0;
  if (pauseMs) {
    await page.waitForSelector('#run-time:text("Time grown 0:00")', { timeout: 5000 });
    await page.click('#pause');
    const from = Date.now();
    await page.waitForTimeout(pauseMs);
    await page.click('#pause');
    paused = Date.now() - from;
    await page.selectOption('#speed', '1');
    await page.focus('#screen');
  }
  await awaitGrowthOver(page);
  const cluster = headlessPicture(['ostrel', '--seed', seed, '--keys', 'x']);
  await awaitScreen(page, cluster, "ostrel's finished cluster", 2000);
  await page.waitForTimeout(stillMs);
  await page.keyboard.press('y');
  await page.waitForSelector('#ended:visible', { timeout: 5000 });
  const runMs = await page.evaluate((from) => window.endedAt - from, started) - paused;

  // Offered once the run ended.
  await page.waitForSelector('#recording:visible', { timeout: 10000 });
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.click('#recording')]);
  assert.strictEqual(download.suggestedFilename(), `ostrel-seed-${seed}.webm`);
  const file = path.join(dir, `run-${pauseMs}.webm`);
  await download.saveAs(file);
  assert.deepStrictEqual(page.errors, []);
  return { page, file, runMs, cluster };
}

// How many of the screen's pixels a frame shows in another colour (by more than the encoder's
// rounding), each pixel the average of its block of 2 × 2 in the frame.
function offPixels(page) {
  return page.evaluate(() => {
    const want = window.expectedPicture, got = window.frame;
    let off = 0;
    for (let y = 0; y < 480; y++) {
      for (let x = 0; x < 640; x++) {
        const w = 4 * (y * 640 + x);
        for (let c = 0; c < 3; c++) {
          let sum = 0;
          for (const [dx, dy] of [[0, 0], [1, 0], [0, 1], [1, 1]]) {
            sum += got[4 * ((2 * y + dy) * 1280 + 2 * x + dx) + c];
          }
          if (Math.abs(sum / 4 - want[w + c]) > 40) {
            off++;
            break;
          }
        }
      }
    }
    return off;
  });
}

// The frame of the recording at `which` ("first" or "last") as a PNG in base64.
function frameOf(file, dir, which) {
  const out = path.join(dir, `${which}.png`);
  const args = which === 'first' ? ['-frames:v', '1'] : ['-update', '1'];
  execFileSync('ffmpeg', ['-v', 'error', '-y', '-i', file, ...args, '-f', 'image2', out]);
  return fs.readFileSync(out).toString('base64');
}

test('a recorded ostrel shows the whole run, its pixels whole, at a steady rate', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fractals-record-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  await withSite(async (browser, url) => {
    const { page, file, runMs, cluster } = await recordOstrel(browser, url, dir);
    const { format, streams } = ffprobe(file, '-show_format', '-show_streams');
    assert.match(format.format_name, /webm/);
    assert.deepStrictEqual(streams.map((s) => s.codec_type).sort(), ['audio', 'video']);
    const video = streams.find((s) => s.codec_type === 'video');
    assert.deepStrictEqual([video.width, video.height], [1280, 960]);
    const seconds = Number(format.duration);
    t.diagnostic(`the run recorded for ${Math.round(runMs)} ms, the file lasts ${seconds} s`);
    assert.ok(Math.abs(seconds * 1000 - runMs) < 0.05 * runMs,
              `the recording lasts ${seconds} s, the run ${runMs} ms`);

    // A frame every 1/60 s from 0 s on, still screens included.
    const { frames } = ffprobe(file, '-select_streams', 'v', '-show_entries',
                               'frame=pts_time');
    const times = frames.map((f) => Number(f.pts_time));
    assert.strictEqual(times[0], 0);
    const gaps = times.slice(1).map((time, i) => time - times[i]);
    assert.ok(gaps.every((gap) => Math.abs(gap - 1 / 60) < 0.002),
              `frames not 1/60 s apart: ${gaps.filter((g) => Math.abs(g - 1 / 60) >= 0.002)}`);
    assert.ok(Math.abs(times.length / 60 - seconds) < 0.1, `${times.length} frames in ${seconds} s`);

    // The first frame the title screen, the last the finished cluster, pixel by pixel.
    for (const [which, picture] of [['first', headlessPicture(['ostrel'])], ['last', cluster]]) {
      await loadPicture(page, picture);
      await loadPicture(page, frameOf(file, dir, which), 'frame');
      const off = await offPixels(page);
      t.diagnostic(`the ${which} frame shows ${off} pixels in another colour`);
      assert.ok(off < 0.001 * 640 * 480, `the ${which} frame: ${off} pixels in another colour`);
    }
  });
});

test('a recording paused with the run leaves the pause out', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fractals-record-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  await withSite(async (browser, url) => {
    const { file, runMs } = await recordOstrel(browser, url, dir, 3000);
    const seconds = Number(ffprobe(file, '-show_format').format.duration);
    t.diagnostic(`recorded for ${Math.round(runMs)} ms besides a 3 s pause; the file lasts ` +
                 `${seconds} s`);
    assert.ok(Math.abs(seconds * 1000 - runMs) < 0.05 * runMs,
              `the recording lasts ${seconds} s, the run without its pause ${runMs} ms`);
  });
});
