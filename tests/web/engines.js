// The browser engine the page's tests run in, as FRACTALS_ENGINE names it: chromium (by
// default, through Playwright), firefox or webkit (through an adapter that offers the part of
// Playwright's page the tests use). A test declares what only some engines can do with
// `test(name, { skip: lacks('cpu') }, ...)`: skipped, with the reason, where the engine lacks it.
'use strict';

const engine = process.env.FRACTALS_ENGINE || 'chromium';

// What each engine cannot do here, with the reason a test that needs it is skipped.
const lacking = {
  chromium: {},
  firefox: {
    cpu: "the page's share of a core is Chromium's own count of its tasks' time",
    devtools: "the page's live objects are counted by Chromium's DevTools protocol",
    console: "the page's console is read through Playwright's, which drives Chromium only",
    clock: "the page's clock is held by Playwright's fake timers, which drive Chromium only",
    emulation: "a phone's or tablet's screen is Chromium's device emulation",
    heldTouch: "Firefox's touch held until a run ends gives no click by its own limit (a tap " +
               "lasts 300 ms at most), and with longer taps allowed, as the tests' profile " +
               'allows them, it ends in varying ways here, not yet understood',
    fullscreen: "headless Firefox takes the driver's Escape without leaving full screen",
    resume: "Firefox's audio clock runs again up to half a second after it is resumed, past " +
            'the times that the hidden and paused runs are held to',
  },
  webkit: {
    cpu: "the page's share of a core is Chromium's own count of its tasks' time",
    devtools: "the page's live objects are counted by Chromium's DevTools protocol",
    console: "the page's console is read through Playwright's, which drives Chromium only",
    clock: "the page's clock is held by Playwright's fake timers, which drive Chromium only",
    emulation: "a phone's or tablet's screen is Chromium's device emulation",
    touch: "WebKitGTK's WebDriver sends no touches",
    heldTouch: "WebKitGTK's WebDriver sends no touches",
    splitClick: 'WebKit sends no click for a press and a release on two elements',
    processes: "MiniBrowser's windows share one web process, which runs their programs in turns",
    pixelRatio: "WebKitGTK's WebDriver cannot set the display's pixels per CSS pixel",
    offline: "WebKitGTK's WebDriver cannot take the network away (the server is stopped instead)",
    fullscreen: "MiniBrowser under its driver takes the driver's Escape without leaving full " +
                'screen',
    frames: 'MiniBrowser on Xvfb draws some frames 50 ms late, and the pace then wakes by ' +
            'timers for a while',
    locale: "MiniBrowser's languages are its process's, the same for every page of the session",
    early: "WebKitGTK's WebDriver runs the test's scripts in a page only after the page's own",
  },
};
if (!lacking[engine]) throw new Error(`FRACTALS_ENGINE: no engine ${engine}`);

// False where the engine has all of `needs`, else the reason it lacks the first it lacks.
function lacks(...needs) {
  const missing = needs.find((need) => lacking[engine][need]);
  return missing ? `${engine}: ${lacking[engine][missing]}` : false;
}

// Run in each document of a context with a `locale`: the languages the browser prefers.
function preferLanguage(locale) {
  const languages = [locale, locale.split('-')[0]];
  Object.defineProperty(Navigator.prototype, 'language', { get: () => locale });
  Object.defineProperty(Navigator.prototype, 'languages', { get: () => languages });
}

// Playwright's browser.newContext(device) over the adapter's pages, each in a context of its own:
// a context's pages take its device and its locale, and it closes them.
function withContexts(browser) {
  browser.newContext = async (device = {}) => {
    const pages = [], scripts = device.locale ? [[preferLanguage, device.locale]] : [];
    return {
      newPage: async () => {
        const page = await browser.newPage(device);
        for (const [script, arg] of scripts) await page.addInitScript(script, arg);
        pages.push(page);
        return page;
      },
      addInitScript: async (script, arg) => {
        scripts.push([script, arg]);
        for (const page of pages) await page.addInitScript(script, arg);
      },
      close: async () => {
        for (const page of pages.splice(0)) await page.close();
      },
      grantPermissions: async () => {},
      setOffline: async (offline) => {
        for (const page of pages) await page.context().setOffline(offline);
      },
    };
  };
  return browser;
}

// Starts the engine's browser: Playwright's, or the adapter's with newPage(device),
// newContext(device) and close().
async function launch(launchChromium) {
  if (engine === 'firefox') return withContexts(await require('./firefox').launchFirefox());
  if (engine === 'webkit') return withContexts(await require('./webkit').launchWebKit());
  return launchChromium();
}

// Whether `error` is the engine's driver giving up its session rather than a test's finding:
// WebKitGTK's WebDriver deletes the session when MiniBrowser's web process answers too late,
// which a machine busy enough (the whole suite at once) makes happen now and then.
function lostSession(error) {
  return engine === 'webkit' && /session deleted because of page crash or hang/.test(
      String(error && error.message));
}

module.exports = { engine, lacks, launch, lostSession };
