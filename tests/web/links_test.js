// The site served below / (at /sub/, as some hosts serve it): the manifest's start, scope and
// shortcuts and every link the page hands out (its link to the growth, Copy link, Share, the
// HTML to embed) open the page itself, each in a fresh browser; a first visit fetches each file
// once (the service worker takes what the page fetched as not modified); an unknown address is
// not found, online and offline; and the page is calm while it gets ready: no control of a
// program's page shows on the list, and a program's page shifts less than 0.1 (its cumulative
// layout shift) on a desktop and a phone.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { phone, launchChromium, waitForGate, afterFrame } = require('./browser');
const { serveCounting } = require('./counting_server');

const site = process.env.FRACTALS_SITE;

async function withCountingSite(body) {
  const served = await serveCounting(site);
  const browser = await launchChromium();
  try {
    await body(browser, served);
  } finally {
    await browser.close();
    await served.stop();
  }
}

// Opens `address` in a fresh browser context and resolves to the executable its page runs (its
// title, once its gate is ready) and whether it is embedded.
async function opened(browser, address) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(address);
  await waitForGate(page);
  const found = { title: await page.title(), url: page.url(),
                  embedded: await page.evaluate(() => document.body.dataset.embed === 'true') };
  await context.close();
  return found;
}

test("the manifest's shortcuts and the page's links open the page itself", async () => {
  await withCountingSite(async (browser, served) => {
    const page = await browser.newPage();
    await page.goto(served.url);
    await page.waitForSelector('body[data-state="choosing"]');
    const manifestUrl = await page.evaluate(
        () => document.querySelector('link[rel="manifest"]').href);
    const manifest = await (await fetch(manifestUrl)).json();
    assert.strictEqual(new URL(manifest.start_url, manifestUrl).href, served.url);
    assert.strictEqual(new URL(manifest.scope, manifestUrl).href, served.url);
    assert.strictEqual(manifest.shortcuts.length, 5);
    for (const { name, url } of manifest.shortcuts) {
      const address = new URL(url, manifestUrl).href;
      assert.strictEqual(address, `${served.url}?run=${name}`, `${name}'s shortcut`);
      assert.strictEqual((await opened(browser, address)).title, name, `${name}'s shortcut`);
    }

    const context = await browser.newContext();
    await context.grantPermissions(['clipboard-read', 'clipboard-write'],
                                   { origin: new URL(served.url).origin });
    await context.addInitScript(() => {
      navigator.share = (data) => {
        window.shared = data;
        return Promise.resolve();
      };
    });
    const growth = await context.newPage();
    await growth.goto(`${served.url}index.html?run=ostrel&seed=77`);  // by another address
    await waitForGate(growth);
    await growth.click('#gate');
    await growth.waitForSelector('#link:visible', { timeout: 5000 });
    // What the clipboard holds once it holds what `pattern` matches (within 5 s).
    const clipboard = async (pattern) => {
      for (const until = Date.now() + 5000; ;) {
        const text = await growth.evaluate(() => navigator.clipboard.readText());
        if (pattern.test(text)) return text;
        assert.ok(Date.now() < until, `the clipboard holds ${JSON.stringify(text)}`);
        await growth.waitForTimeout(50);
      }
    };
    const want = `${served.url}?run=ostrel&seed=77`;
    const links = { 'Link to this growth': await growth.getAttribute('#link', 'href') };
    await growth.click('#copy-link');
    links['Copy link'] = await clipboard(/run=/);
    await growth.click('#share-link');
    links.Share = await growth.evaluate(() => window.shared.url);
    for (const [what, link] of Object.entries(links)) {
      const address = new URL(link, growth.url()).href;
      assert.strictEqual(address, want, what);
      const found = await opened(browser, address);
      assert.deepStrictEqual([found.title, found.embedded], ['ostrel', false], what);
    }
    await growth.click('#copy-embed');
    const html = await clipboard(/<iframe/);
    const src = /<iframe src="([^"]*)"/.exec(html)[1].replaceAll('&amp;', '&');
    assert.strictEqual(src, `${want}&embed`, html);
    const found = await opened(browser, src);
    assert.deepStrictEqual([found.title, found.embedded], ['ostrel', true], 'the HTML to embed');
    await context.close();
  });
});

// The bytes the server sent, against the sizes of the files it sent.
function fetchedAgainstNeeded(sent) {
  let fetched = 0, needed = 0;
  for (const [file, bytes] of sent) {
    fetched += bytes;
    needed += fs.statSync(path.join(site, file)).size;
  }
  return { fetched, needed, ratio: fetched / needed };
}

test('a first visit fetches each file once; an unknown address is not found', async () => {
  await withCountingSite(async (browser, served) => {
    for (const address of ['', '?run=murvane']) {
      served.sent.clear();
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.goto(served.url + address);
      if (address) await waitForGate(page);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                                 { timeout: 15000 });
      const { fetched, needed, ratio } = fetchedAgainstNeeded(served.sent);
      const twice = [...served.sent].filter(([file, bytes]) =>
        bytes > fs.statSync(path.join(site, file)).size);
      // The page itself comes twice: as the visitor's navigation, which the browser keeps
      // apart, and as the ./ that the worker keeps.
      assert.deepStrictEqual(twice.map(([file]) => file), ['index.html'],
                             `fetched more than once: ${JSON.stringify(twice)}`);
      assert.ok(ratio <= 1.1, `${address || 'the list'}: ${fetched} bytes for ${needed}`);
      for (const offline of [false, true]) {
        await context.setOffline(offline);
        const response = await page.goto(`${served.url}no-such-page`);
        assert.strictEqual(response.status(), 404, `offline ${offline}`);
        assert.ok(!(await page.isVisible('#programs')), `offline ${offline}: the list`);
      }
      const response = await page.goto(`${served.url}?run=daskir`);  // offline still
      assert.strictEqual(response.status(), 200);
      await waitForGate(page);
      await context.close();
    }
  });
});

// From the page's first script: its layout shifts and, at each frame until it has chosen, which
// of its two parts showed.
function watchFirstPaint() {
  window.shifts = 0;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) if (!entry.hadRecentInput) window.shifts += entry.value;
  }).observe({ type: 'layout-shift', buffered: true });
  window.shown = new Set();
  const look = () => {
    for (const id of ['chooser', 'runner']) {
      const part = document.getElementById(id);
      if (part && getComputedStyle(part).display !== 'none') window.shown.add(id);
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

test('a calm first paint: the list alone, a program page that hardly shifts', async () => {
  await withCountingSite(async (browser, served) => {
    for (const [what, device] of [['desktop', { viewport: { width: 1366, height: 768 } }],
                                  ['phone', phone]]) {
      const context = await browser.newContext(device);
      await context.addInitScript(watchFirstPaint);
      const page = await context.newPage();
      await page.goto(served.url);
      await page.waitForSelector('body[data-state="choosing"]');
      await afterFrame(page);
      assert.deepStrictEqual(await page.evaluate(() => [...window.shown]), ['chooser'],
                             `${what}: the list's first paint`);
      for (const exe of ['murvane', 'growth']) {
        await page.goto(`${served.url}?run=${exe}`);
        await waitForGate(page);
        await afterFrame(page);
        const shifts = await page.evaluate(() => window.shifts);
        assert.ok(shifts < 0.1, `${what}, ${exe}: a layout shift of ${shifts}`);
        assert.deepStrictEqual(await page.evaluate(() => [...window.shown]), ['runner'], exe);
      }
      await context.close();
    }
  });
});
