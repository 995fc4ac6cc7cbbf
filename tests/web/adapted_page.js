// The part of Playwright's page that the browser tests use, for the engines Playwright cannot
// drive: built on what every driver offers (a script run in the page, keys, a pointer at a point
// of the viewport, a screenshot). Selectors are Playwright's as the tests write them: CSS, with
// :text("..."), :text-is("...") and :visible at their end.
'use strict';
const fs = require('node:fs');

// Runs in the page: the first element that `selector` names, and whether it is visible.
function findInPage(selector) {
  const conditions = [];
  let css = selector.trim();
  for (;;) {
    const m = /:(text|text-is)\((?:"((?:[^"\\]|\\.)*)"|'((?:[^'\\]|\\.)*)')\)$|:visible$/.exec(css);
    if (!m) break;
    const text = (m[2] !== undefined ? m[2] : m[3] || '').replace(/\\(.)/g, '$1');
    conditions.push(m[1] ? { kind: m[1], text } : { kind: 'visible' });
    css = css.slice(0, m.index);
  }
  const normal = (text) => text.replace(/\s+/g, ' ').trim();
  const visible = (el) => {
    const box = el.getBoundingClientRect();
    return box.width > 0 && box.height > 0 && getComputedStyle(el).visibility !== 'hidden';
  };
  const element = [...document.querySelectorAll(css)].find((el) => conditions.every((c) => {
    if (c.kind === 'visible') return visible(el);
    const text = normal(el.textContent);
    return c.kind === 'text-is' ? text === c.text
                                : text.toLowerCase().includes(c.text.toLowerCase());
  }));
  return { element, visible: Boolean(element) && visible(element) };
}

// Runs in the page: what the page API does with the element that `selector` names (a promise
// for its point).
function actInPage([finder, selector, action, value]) {
  const { element, visible } = eval(`(${finder})`)(selector);
  if (action === 'count') {
    return document.querySelectorAll(selector).length;
  }
  if (action === 'all') {  // `value`: the source of a function of the elements
    return eval(`(${value})`)([...document.querySelectorAll(selector)]);
  }
  if (!element) return { missing: true };
  switch (action) {
    case 'visible': return visible;
    case 'disabled': return element.disabled === true;
    case 'box': {
      const box = element.getBoundingClientRect();
      return visible ? { x: box.x, y: box.y, width: box.width, height: box.height } : null;
    }
    case 'text': return element.textContent;
    case 'attribute': return element.getAttribute(value);
    case 'checked': return element.checked;
    case 'value': return element.value;
    case 'focus': element.focus(); return true;
    case 'select':
      element.value = value;
      element.dispatchEvent(new Event('input', { bubbles: true }));
      element.dispatchEvent(new Event('change', { bubbles: true }));
      return true;
    case 'point': {
      if (!visible) return { hidden: true };
      let box = element.getBoundingClientRect();
      if (box.top < 0 || box.left < 0 || box.bottom > innerHeight || box.right > innerWidth) {
        element.scrollIntoView({ block: 'center', inline: 'center' });
        box = element.getBoundingClientRect();
      }
      // Where it stays over a frame: a page that lays itself out anew moves it.
      return new Promise((resolve) => requestAnimationFrame(() => {
        const now = element.getBoundingClientRect();
        resolve(now.left !== box.left || now.top !== box.top ? { moving: true }
            : { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) });
      }));
    }
    default: throw new Error(`no action ${action}`);
  }
}

// The source of a function of no arguments that calls `fn` with `arg`, as a script put into
// each document runs.
function initSource(fn, arg) {
  return arg === undefined ? fn.toString() : `() => (${fn})(${JSON.stringify(arg)})`;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A file the browser downloaded into `dir`, as Playwright's Download offers it.
function downloaded(file) {
  return {
    path: async () => file,
    suggestedFilename: () => require('node:path').basename(file),
    saveAs: async (to) => fs.copyFileSync(file, to),
  };
}

// `driver` gives: run(source, arg) (the result of the function whose source it is, awaited),
// goto(url), reload(), title(), close(), screenshot() (a PNG's bytes), setViewport(size),
// key(kind, name) ('down' or 'up', a Playwright key name), click(x, y), mouse(kind, x, y)
// ('move' to the point, 'down' or 'up'), tap(x, y) (or none),
// addInitScript(source), errorsSince() (the page's errors since last asked), downloads (the
// folder downloads go to) or nextDownload() (the next file the page offered, as { name, data }
// in base64, or null), setOffline(offline) (or none).
class AdaptedPage {
  constructor(driver, engine) {
    this.driver = driver;
    this.engine = engine;
    this.listeners = [];
    this.keyboard = {
      down: (key) => this.input(() => driver.key('down', key)),
      up: (key) => this.input(() => driver.key('up', key)),
      // A key, or keys held together as Playwright writes them ("Shift+Tab").
      press: async (keys) => {
        const held = keys.length > 1 ? keys.split('+') : [keys];
        for (const key of held) await this.keyboard.down(key);
        for (const key of held.reverse()) await this.keyboard.up(key);
      },
      type: async (text) => {
        for (const key of text) await this.keyboard.press(key);
      },
    };
    this.mouse = {
      move: (x, y) => this.input(() => driver.mouse('move', x, y)),
      down: () => this.input(() => driver.mouse('down')),
      up: () => this.input(() => driver.mouse('up')),
    };
    const lacking = (what) => () => {
      throw new Error(`${engine} has no ${what} here: the test declares what it needs`);
    };
    this.clock = { install: lacking('page clock'), pauseAt: lacking('page clock'),
                   resume: lacking('page clock') };
  }

  // Takes in the page's errors since the last call, for 'pageerror': their messages, as
  // Playwright's errors have them (the engines say "Error: message").
  async collectErrors() {
    for (const said of await this.driver.errorsSince()) {
      const message = said.replace(/^(Uncaught )?([A-Z]\w*)?Error: /, '');
      for (const f of this.listeners) f(new Error(message));
    }
  }

  async input(action) {
    await action();
    await this.collectErrors();
  }

  on(event, listener) {
    if (event !== 'pageerror') throw new Error(`no event ${event} in ${this.engine}`);
    this.listeners.push(listener);
  }

  async evaluate(fn, arg) {
    const value = await this.driver.run(fn.toString(), arg === undefined ? null : arg);
    await this.collectErrors();
    return value;
  }

  async addInitScript(fn, arg) { await this.driver.addInitScript(initSource(fn, arg)); }

  async addScriptTag({ path }) {
    await this.evaluate((source) => {
      const script = document.createElement('script');
      script.textContent = source;
      document.head.append(script);
    }, fs.readFileSync(path, 'utf8'));
  }

  async goto(url) { await this.driver.goto(url); await this.collectErrors(); }
  async reload() { await this.driver.reload(); await this.collectErrors(); }
  title() { return this.driver.title(); }
  async close() { await this.driver.close(); }
  context() {
    return {
      close: () => this.close(),
      setOffline: (offline) => {
        if (!this.driver.setOffline) throw new Error(`${this.engine} cannot go offline here`);
        return this.driver.setOffline(offline);
      },
      grantPermissions: async () => {},  // the engine's own profile grants what the tests use
    };
  }

  waitForTimeout(ms) { return sleep(ms); }

  // Calls `f` every `polling` ms until it resolves to something true; past `timeout`, throws.
  async poll(f, what, { timeout = 30000, polling = 20 } = {}) {
    const until = Date.now() + timeout;
    for (;;) {
      const value = await f();
      if (value) return value;
      if (Date.now() > until) throw new Error(`${what}: not so within ${timeout} ms`);
      await sleep(typeof polling === 'number' ? polling : 16);
    }
  }

  waitForFunction(fn, arg, options) {
    return this.poll(() => this.evaluate(fn, arg), `waitForFunction ${fn.toString().slice(0, 80)}`,
                     options || {});
  }

  act(selector, action, value = null) {
    return this.evaluate(actInPage, [findInPage.toString(), selector, action, value]);
  }

  // Waits for the element to be visible, or with `state: 'hidden'` to be hidden or gone.
  async waitForSelector(selector, { state = 'visible', ...options } = {}) {
    const want = state !== 'hidden';
    await this.poll(async () => (await this.act(selector, 'visible')) === want,
                    `the selector ${selector} ${state}`, options);
  }

  // Waits for the element to be visible, then resolves to the point at its centre.
  async pointAt(selector, timeout = 30000) {
    return this.poll(async () => {
      const point = await this.act(selector, 'point');
      return point.missing || point.hidden || point.moving ? null : point;
    }, `${selector} to act on`, { timeout });
  }

  async click(selector) {
    const { x, y } = await this.pointAt(selector);
    await this.input(() => this.driver.click(x, y));
  }

  async tap(selector) {
    if (!this.driver.tap) throw new Error(`${this.engine} has no touch here`);
    const { x, y } = await this.pointAt(selector);
    await this.input(() => this.driver.tap(x, y));
  }

  async isVisible(selector) { return (await this.act(selector, 'visible')) === true; }
  async isHidden(selector) { return !(await this.isVisible(selector)); }
  isDisabled(selector) { return this.present(selector, 'disabled'); }
  // `fn` of the elements that `selector` names, in the page.
  $$eval(selector, fn) { return this.act(selector, 'all', fn.toString()); }

  async present(selector, action, value) {
    const result = await this.act(selector, action, value);
    if (result && result.missing) throw new Error(`no element ${selector}`);
    return result;
  }

  textContent(selector) { return this.present(selector, 'text'); }
  getAttribute(selector, name) { return this.present(selector, 'attribute', name); }
  isChecked(selector) { return this.present(selector, 'checked'); }
  inputValue(selector) { return this.present(selector, 'value'); }
  async focus(selector) { await this.present(selector, 'focus'); }
  async selectOption(selector, value) { await this.present(selector, 'select', value); }
  async setChecked(selector, checked) {
    if ((await this.isChecked(selector)) !== checked) await this.click(selector);
    if ((await this.isChecked(selector)) !== checked) throw new Error(`${selector} did not change`);
  }
  check(selector) { return this.setChecked(selector, true); }
  uncheck(selector) { return this.setChecked(selector, false); }
  locator(selector) {
    return {
      count: () => this.act(selector, 'count'),
      boundingBox: () => this.act(selector, 'box'),
      textContent: () => this.textContent(selector),
    };
  }

  async setViewportSize(size) { await this.driver.setViewport(size); }

  // What is on the screen once the page has drawn two more frames (a screenshot can lag one).
  async screenshot({ path }) {
    await this.evaluate(() => new Promise((resolve) => {
      requestAnimationFrame(() => requestAnimationFrame(resolve));
    }));
    fs.writeFileSync(path, await this.driver.screenshot());
  }

  // A 'load': the next document loaded whole; a 'download': the next whole file in the engine's
  // folder of downloads.
  async waitForEvent(event, { timeout = 30000 } = {}) {
    if (event === 'load') {
      const mark = () => this.evaluate(() => {
        window.testDocument = window.testDocument || Math.random();
        return document.readyState === 'complete' && window.testDocument;
      });
      const before = await mark();
      await this.poll(async () => {
        const now = await mark().catch(() => null);  // between documents
        return now && now !== before;
      }, 'a document loaded', { timeout, polling: 50 });
      return;
    }
    if (event !== 'download') throw new Error(`no event ${event} in ${this.engine}`);
    if (this.driver.nextDownload) {
      const { name, data } = await this.poll(() => this.driver.nextDownload(), 'a download',
                                             { timeout, polling: 50 });
      const file = `${fs.mkdtempSync(`${this.driver.downloads}/../download-`)}/${name}`;
      fs.writeFileSync(file, Buffer.from(data, 'base64'));
      return downloaded(file);
    }
    const dir = this.driver.downloads;
    const before = new Set(fs.readdirSync(dir));
    // Whole once no partial file is left beside it (the browser may still rename it).
    const size = (file) => {
      try {
        return fs.statSync(file).size;
      } catch {
        return 0;
      }
    };
    const name = await this.poll(() => {
      const now = fs.readdirSync(dir);
      const found = now.find((f) => !before.has(f) && !f.endsWith('.part'));
      return found && !now.some((f) => f.endsWith('.part')) && size(`${dir}/${found}`) > 0 &&
             found;
    }, 'a download', { timeout, polling: 50 });
    // Moved to a folder of its own, so that the next file of the same name keeps that name.
    const kept = fs.mkdtempSync(`${dir}/../download-`);
    const file = `${kept}/${name}`;
    fs.renameSync(`${dir}/${name}`, file);
    return downloaded(file);
  }
}

module.exports = { AdaptedPage, initSource };
