// The keys of a run. While the screen has the focus, the keyboard's keys go to the program, as
// the window's do; Tab and Escape, which no program here needs, are the page's: they give the
// focus back to the page's controls, and the page says so. A tap or click on the screen is a
// Space for the program, a key that every program takes as a key (growth's question skips
// spaces). The on-screen keys type the keys that growth's question takes; they are shown on
// touch screens and on request. Every key goes through the program's one type-ahead buffer.
import { remembered, remember } from './settings.js';
import { say } from './status.js';

const pageKeys = ['Tab', 'Escape'];

// The on-screen keys: their labels and the key each types.
const screenKeys = [
  ...'1234567890'.split('').map((digit) => [digit, digit]),
  ['.', '.'], ['-', '-'], ['E', 'E'], ['Backspace', 'Backspace'], ['Enter', 'Enter'],
  ['Space', ' '],
];

export function routeKeys(runner, { canvas, row, showKeys, firstControl }) {
  const name = runner.name;
  const running = () => runner.state === 'running';

  canvas.addEventListener('keydown', (event) => {
    if (!running()) return;
    if (pageKeys.includes(event.key)) {
      event.preventDefault();
      // Full screen leaves the controls out of reach: it goes first.
      const out = document.fullscreenElement ? document.exitFullscreen() : Promise.resolve();
      out.then(() => firstControl.focus(), () => firstControl.focus());
      say(`${event.key} gave the keys to the page's controls; ${name} has none of them. ` +
          `Click or tap the screen to give them back.`);
      return;
    }
    event.preventDefault();  // Backspace, arrows, Space, F-keys: the program's keys
    runner.pressKey(event.key, event.ctrlKey);
  });
  canvas.addEventListener('focus', () => {
    if (running()) say(`The keys go to ${name}.`);
  });

  canvas.addEventListener('pointerdown', (event) => {
    if (!running() || !event.isPrimary || event.button !== 0) return;
    if (document.activeElement === canvas) {
      runner.pressKey(' ');
    } else {
      event.preventDefault();
      canvas.focus();  // the first tap after the page's controls only gives the keys back
    }
  });

  for (const [label, key] of screenKeys) {
    const button = Object.assign(document.createElement('button'), {
      type: 'button', textContent: label,
    });
    button.dataset.key = key;
    row.append(button);
  }
  // The on-screen keys leave the focus where it is: on the screen, for the keyboard too.
  row.addEventListener('mousedown', (event) => event.preventDefault());
  row.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (button && running()) runner.pressKey(button.dataset.key);
  });

  const touch = matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
  showKeys.checked = remembered('screenKeys', touch);
  const apply = () => { document.body.dataset.screenKeys = showKeys.checked ? 'shown' : ''; };
  showKeys.addEventListener('change', () => {
    remember('screenKeys', showKeys.checked);
    apply();
  });
  // A screen that says it has no touch may still send touches (Firefox's): the first one shows
  // the keys, unless the visitor chose.
  addEventListener('pointerdown', (event) => {
    const chosen = remembered('screenKeys', null) !== null;
    if (event.pointerType !== 'touch' || showKeys.checked || chosen) return;
    showKeys.checked = true;
    apply();
  }, true);
  apply();

  runner.addEventListener('state', ({ detail }) => {
    if (detail === 'running') canvas.focus();
  });
}
