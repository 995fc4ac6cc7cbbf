// Measures the page in Chromium for web_figures.sh and prints, on one line: the screen's share of
// the view (in %) on a phone held sideways at 844 x 390 and at 640 x 360; the cumulative layout
// shift while murvane's page gets ready, on a desktop (1366 x 768) and a phone (390 x 844); the
// bytes a first visit fetched and the bytes of the files it fetched, for the list and for
// murvane's page (the service worker keeping the site included); and the module instances alive
// after a collection after one run of murvane and after twenty.
'use strict';
const { phone, withSite, launchChromium, openProgram, waitForGate, afterFrame } =
    require('../tests/web/browser');
const { serveCounting } = require('../tests/web/counting_server');
const { watchInstances, instancesAlive, runOnce } = require('../tests/web/instances');
const fs = require('node:fs');
const path = require('node:path');

const site = process.env.FRACTALS_SITE;

async function screenShare(browser, url, width, height) {
  const page = await openProgram(browser, url, '?run=growth', { ...phone,
                                                                viewport: { width, height } });
  await page.tap('#gate');
  await page.waitForSelector('body[data-state="running"]', { timeout: 5000 });
  await afterFrame(page);
  const share = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return (100 * r.width * r.height) / (innerWidth * innerHeight);
  });
  await page.context().close();
  return share;
}

async function layoutShift(browser, url, device) {
  const context = await browser.newContext(device);
  await context.addInitScript(() => {
    window.shifts = 0;
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) if (!e.hadRecentInput) window.shifts += e.value;
    }).observe({ type: 'layout-shift', buffered: true });
  });
  const page = await context.newPage();
  await page.goto(`${url}?run=murvane`);
  await waitForGate(page);
  await afterFrame(page);
  const shifts = await page.evaluate(() => window.shifts);
  await context.close();
  return shifts;
}

async function firstVisit(browser, served, address) {
  served.sent.clear();
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(served.url + address);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                             { timeout: 20000 });
  await context.close();
  let fetched = 0, needed = 0;
  for (const [file, bytes] of served.sent) {
    fetched += bytes;
    needed += fs.statSync(path.join(site, file)).size;
  }
  return [fetched, needed];
}

async function instancesAfterRuns(browser, url) {
  const page = await openProgram(browser, url, '?run=murvane&seed=6&unpaced');
  await page.addInitScript(watchInstances);
  await page.reload();
  await waitForGate(page);
  await page.selectOption('#speed', '16');
  const counts = [];
  for (let run = 1; run <= 20; run++) {
    await runOnce(page, run === 1);
    if (run === 1 || run === 20) counts.push((await instancesAlive(page)).alive);
  }
  await page.context().close();
  return counts;
}

(async () => {
  const figures = [];
  await withSite(async (browser, url) => {
    figures.push(await screenShare(browser, url, 844, 390),
                 await screenShare(browser, url, 640, 360));
    figures.push(await layoutShift(browser, url, { viewport: { width: 1366, height: 768 } }),
                 await layoutShift(browser, url, phone));
    figures.push(...await instancesAfterRuns(browser, url));
  });
  const served = await serveCounting(site);
  const browser = await launchChromium();
  try {
    figures.push(...await firstVisit(browser, served, ''),
                 ...await firstVisit(browser, served, '?run=murvane'));
  } finally {
    await browser.close();
    await served.stop();
  }
  const [wide, narrow, clsDesktop, clsPhone, aliveOne, aliveTwenty, ...bytes] = figures;
  console.log(wide.toFixed(1), narrow.toFixed(1), clsDesktop.toFixed(4), clsPhone.toFixed(4),
              ...bytes, aliveOne, aliveTwenty);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
