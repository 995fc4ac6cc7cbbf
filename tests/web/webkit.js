// WebKitGTK's MiniBrowser, driven by Debian's WebKitWebDriver through selenium-webdriver, on an
// Xvfb of its own (it has no headless mode), with a home of its own in a temporary folder.
// WebKit's WebDriver has no BiDi: the page's errors are caught by a script put into each document
// before the test's first look at it, and scripts meant to run before the page's own run at that
// moment too; it keeps the files the page offers for download as well.
'use strict';
const { Builder, Key, Origin } = require('selenium-webdriver');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { AdaptedPage } = require('./adapted_page');
const { startGroup, endGroup, removeFolder } = require('./processes');

// The MiniBrowser that the WebKitGTK library's package ships, in its multiarch folder.
function miniBrowser() {
  const found = fs.readdirSync('/usr/lib')
      .map((dir) => `/usr/lib/${dir}/webkit2gtk-4.1/MiniBrowser`).find((file) => fs.existsSync(file));
  if (!found) throw new Error("no MiniBrowser in WebKitGTK's library folder");
  return found;
}

// Playwright's names of the keys, as WebDriver's codes.
const keyCodes = {
  Enter: Key.ENTER, Backspace: Key.BACK_SPACE, Shift: Key.SHIFT, Tab: Key.TAB,
  Escape: Key.ESCAPE, ArrowDown: Key.ARROW_DOWN, ArrowUp: Key.ARROW_UP,
  ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, PageDown: Key.PAGE_DOWN,
  PageUp: Key.PAGE_UP, Space: ' ',
};

// Starts an Xvfb on a free display; resolves to its number.
function startDisplay() {
  const xvfb = startGroup('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1280x24',
                                   '-nolisten', 'tcp'],
                          { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('Xvfb gave no display within 10 s')), 10000);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with status ${code}`)));
    xvfb.stdio[3].on('data', (text) => {
      clearTimeout(timer);
      resolve({ display: `:${text.toString().trim()}`, xvfb });
    });
  });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    }).on('error', reject);
  });
}

// Starts WebKitWebDriver on the display; resolves once it answers.
async function startDriver(env) {
  const port = await freePort();
  const driver = startGroup('WebKitWebDriver', [`--port=${port}`], { env, stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}`;
  for (const until = Date.now() + 10000; ;) {
    try {
      if ((await fetch(`${url}/status`)).ok) return { url, driver };
    } catch {
      // not listening yet
    }
    if (Date.now() > until || driver.exitCode !== null) {
      throw new Error('WebKitWebDriver did not answer within 10 s');
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Put into each document: its errors kept for the test, and the test's scripts run.
function prepareDocument(initSources) {
  if (window.testPrepared) return;
  window.testPrepared = true;
  window.testErrors = [];
  addEventListener('error', (event) => window.testErrors.push(event.message));
  addEventListener('unhandledrejection', (event) => window.testErrors.push(
      String(event.reason && event.reason.message || event.reason)));
  // MiniBrowser under its driver saves no downloads: a click on a link that downloads keeps the
  // file it names in the page instead, for the test to take.
  window.testDownloads = [];
  addEventListener('click', (event) => {
    const link = event.target.closest && event.target.closest('a[download]');
    if (!link) return;
    event.preventDefault();
    fetch(link.href).then((answer) => answer.blob()).then((blob) => {
      const reader = new FileReader();
      reader.onload = () => window.testDownloads.push(
          { name: link.download, data: reader.result.split(',')[1] });
      reader.readAsDataURL(blob);
    });
  }, true);
  for (const source of initSources) eval(`(${source})`)();
}

function runInPage(prepare, initSources, source, arg, done) {
  eval(`(${prepare})`)(initSources);
  Promise.resolve().then(() => eval(`(${source})`)(arg)).then(
      (value) => done({ value: value === undefined ? null : value,
                        errors: window.testErrors.splice(0) }),
      (error) => done({ error: String(error && error.stack || error),
                        errors: window.testErrors.splice(0) }));
}

// The driver of one window of the session, for the adapted page. The session takes one command
// at a time: each of the window's is made with the window current, none between.
function windowDriver(session, handle, browser, downloads) {
  const initSources = [];
  const errors = [];
  const inWindow = (command) => browser.exclusive(async () => {
    if (browser.current !== handle) {
      await session.switchTo().window(handle);
      browser.current = handle;
    }
    return command();
  });
  const run = async (source, arg) => {
    const result = await session.executeAsyncScript(
        `(${runInPage})(...arguments)`, prepareDocument.toString(), initSources, source, arg)
        .catch((error) => {
          throw new Error(`${error.message}, running ${source.slice(0, 120)}`);
        });
    errors.push(...result.errors);
    if (result.error) throw new Error(result.error);
    return result.value;
  };
  const perform = (chain) => inWindow(() => chain(session.actions()).perform());
  return {
    downloads,
    run: (source, arg) => inWindow(() => run(source, arg)),
    goto: (url) => inWindow(async () => {
      await session.get(url);
      await run('() => null');
    }),
    reload: () => inWindow(async () => {
      await session.navigate().refresh();
      await run('() => null');
    }),
    title: () => inWindow(() => session.getTitle()),
    close: () => browser.exclusive(() => browser.closeWindow(handle)),
    screenshot: () => inWindow(async () => Buffer.from(await session.takeScreenshot(), 'base64')),
    setViewport: ({ width, height }) => inWindow(async () => {
      const [dx, dy] = await run('() => [outerWidth - innerWidth, outerHeight - innerHeight]');
      await session.manage().window().setRect({ x: 0, y: 0, width: width + dx,
                                                height: height + dy });
    }),
    key: (kind, key) => perform(
        (chain) => chain[kind === 'down' ? 'keyDown' : 'keyUp'](keyCodes[key] || key)),
    click: (x, y) => perform((chain) => chain.move({ x, y, origin: Origin.VIEWPORT }).click()),
    mouse: (kind, x, y) => perform((chain) => (
      kind === 'move' ? chain.move({ x, y, origin: Origin.VIEWPORT })
                      : kind === 'down' ? chain.press() : chain.release())),
    addInitScript: async (source) => { initSources.push(source); },
    nextDownload: () => inWindow(() => run('() => window.testDownloads.shift() || null')),
    errorsSince: async () => errors.splice(0),
  };
}

// Starts the display, the driver and one MiniBrowser session; resolves to a browser with
// newPage(device) and close(). Pages are windows of the one session.
async function launchWebKit() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fractals-webkit-'));
  const started = [];
  const end = async () => {
    await Promise.all(started.map(endGroup));
    removeFolder(dir);
  };
  try {
    const { display, xvfb } = await startDisplay();
    started.push(xvfb);
    const env = { ...process.env, DISPLAY: display, HOME: dir,
                  XDG_CACHE_HOME: path.join(dir, 'cache'), XDG_DATA_HOME: path.join(dir, 'data'),
                  XDG_CONFIG_HOME: path.join(dir, 'config'),
                  XDG_RUNTIME_DIR: path.join(dir, 'runtime') };
    fs.mkdirSync(env.XDG_RUNTIME_DIR, { mode: 0o700 });
    const downloads = path.join(dir, 'downloads');
    fs.mkdirSync(downloads);
    const { url, driver } = await startDriver(env);
    started.push(driver);
    const session = await new Builder().usingServer(url).withCapabilities({
      browserName: 'MiniBrowser',
      // The page may read the clipboard, as a visitor's paste lets it.
      'webkitgtk:browserOptions': {
        binary: miniBrowser(), args: ['--automation', '--javascript-can-access-clipboard=true'],
      },
    }).build();
    await session.manage().setTimeouts({ script: 120000, pageLoad: 60000 });
    let queue = Promise.resolve();
    const browser = {
      current: await session.getWindowHandle(),
      free: [],
      // Runs `command` once the session's commands before it are done.
      exclusive(command) {
        const done = queue.then(command);
        queue = done.catch(() => {});
        return done;
      },
      async closeWindow(handle) {
        // The session's last window stays, blank, for the next page.
        await session.switchTo().window(handle);
        this.current = handle;
        await session.get('about:blank');
        this.free.push(handle);
      },
    };
    browser.free.push(browser.current);
    return {
      newPage: async (device = {}) => {
        const handle = browser.free.pop() || await browser.exclusive(async () => {
          await session.switchTo().newWindow('window');
          return (browser.current = await session.getWindowHandle());
        });
        const page = new AdaptedPage(windowDriver(session, handle, browser, downloads), 'WebKit');
        await page.setViewportSize(device.viewport || { width: 1280, height: 720 });
        return page;
      },
      close: async () => {
        try {
          await session.quit();
        } finally {
          await end();
        }
      },
    };
  } catch (error) {
    await end();
    throw error;
  }
}

module.exports = { launchWebKit };
