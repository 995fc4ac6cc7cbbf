// A recorded run: ostrel recorded from its start to its end at the programs' own pace is a WebM
// (an MP4 in an engine that records no WebM) with one video and one audio track, as Debian's
// ffprobe reads it, as long as the run within 10 %, and its last frame is the finished cluster, the runner's picture for the seed (within
// what the lossy video keeps of it).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const {
  lacks, withSite, openProgram, startByClick, awaitTitleWait, awaitGrowthOver, headlessPicture,
  awaitScreen, loadPicture,
} = require('./browser');

const ffprobe = (file, ...args) => JSON.parse(execFileSync('ffprobe', [
  '-v', 'error', '-of', 'json', ...args, file]).toString());

test('a recorded ostrel is a video of the whole run that ends on its cluster',
     { skip: lacks('recording') }, async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fractals-record-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const seed = '1234';
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, `?run=ostrel&seed=${seed}`);
    await startByClick(page);
    await page.click('#record');
    const started = await page.evaluate(() => performance.now());
    assert.strictEqual(await page.textContent('#record'), 'Stop recording');
    await awaitTitleWait(page);
    await page.focus('#screen');
    await page.keyboard.press('x');
    await awaitGrowthOver(page);
    const cluster = headlessPicture(['ostrel', '--seed', seed, '--keys', 'x']);
    await awaitScreen(page, cluster, "ostrel's finished cluster", 2000);
    await page.keyboard.press('y');
    await page.waitForSelector('#ended:visible', { timeout: 5000 });
    const runMs = await page.evaluate((from) => window.endedAt - from, started);

    // Offered once the run ended.
    await page.waitForSelector('#recording:visible', { timeout: 5000 });
    const [download] = await Promise.all([page.waitForEvent('download'),
                                          page.click('#recording')]);
    const webm = await page.evaluate(() => MediaRecorder.isTypeSupported('video/webm'));
    const [extension, formatName] = webm ? ['webm', /webm/] : ['mp4', /mp4/];
    assert.strictEqual(download.suggestedFilename(), `ostrel-seed-${seed}.${extension}`);
    const file = path.join(dir, `run.${extension}`);
    await download.saveAs(file);

    t.diagnostic(`the recording has ${fs.statSync(file).size} bytes`);
    const { format, streams } = ffprobe(file, '-show_format', '-show_streams');
    assert.match(format.format_name, formatName);
    assert.deepStrictEqual(streams.map((s) => s.codec_type).sort(), ['audio', 'video']);
    const video = streams.find((s) => s.codec_type === 'video');
    assert.deepStrictEqual([video.width, video.height], [640, 480]);
    // The recorder writes no duration: the last packet's end is the recording's length.
    const { packets } = ffprobe(file, '-show_entries', 'packet=pts_time,duration_time');
    const lengthMs = 1000 * Math.max(...packets.map(
        (p) => Number(p.pts_time) + (Number(p.duration_time) || 0)));
    t.diagnostic(`the run took ${Math.round(runMs)} ms, the recording is ${lengthMs} ms`);
    assert.ok(Math.abs(lengthMs - runMs) < 0.1 * runMs,
              `the recording is ${lengthMs} ms long, the run ${runMs} ms`);

    // The last frame against the cluster, block by block of 8 × 8 pixels (the video keeps the
    // shapes and the light, not each pixel's colour): far closer than a blank frame.
    const last = path.join(dir, 'last.png');
    execFileSync('ffmpeg', ['-v', 'error', '-i', file, '-update', '1', '-f', 'image2', last]);
    await loadPicture(page, cluster);
    await loadPicture(page, fs.readFileSync(last).toString('base64'), 'lastFrame');
    const { off, offBlank } = await page.evaluate(() => {
      const want = window.expectedPicture, got = window.lastFrame;
      const light = (pixels, x, y) => {
        let sum = 0;
        for (let dy = 0; dy < 8; dy++) {
          for (let dx = 0; dx < 8; dx++) {
            const i = 4 * ((y + dy) * 640 + x + dx);
            sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
          }
        }
        return sum / (64 * 3);
      };
      let off = 0, offBlank = 0;
      for (let y = 0; y < 480; y += 8) {
        for (let x = 0; x < 640; x += 8) {
          off += Math.abs(light(got, x, y) - light(want, x, y));
          offBlank += light(want, x, y);
        }
      }
      return { off, offBlank };
    });
    t.diagnostic(`the last frame's blocks are off the cluster's by ${Math.round(off)} in all, ` +
                 `a blank frame's by ${Math.round(offBlank)}`);
    assert.ok(off < offBlank / 5, 'the last frame is not the finished cluster');
    assert.deepStrictEqual(page.errors, []);
  });
});

// A recorder that writes nothing, as WebKitGTK's does here (made so in every engine by handing
// the page empty chunks): no empty file is offered, the page says so and Record goes.
test('a recording that comes out empty is not offered, and Record goes', async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '?run=ostrel&seed=1234');
    await page.evaluate(() => {
      const handler = Object.getOwnPropertyDescriptor(MediaRecorder.prototype, 'ondataavailable');
      Object.defineProperty(MediaRecorder.prototype, 'ondataavailable', {
        set(f) { handler.set.call(this, () => f({ data: new Blob([]) })); },
      });
    });
    await startByClick(page);
    await page.click('#record');
    await awaitTitleWait(page);
    await page.click('#record');
    await page.waitForFunction(() => document.getElementById('record').hidden, null,
                               { timeout: 5000 });
    assert.match(await page.textContent('#status'), /recorded nothing/);
    assert.ok(!(await page.isVisible('#recording')), 'an empty recording is offered');
    assert.deepStrictEqual(page.errors, []);
  });
});
