// The keys of a run. While the screen has the focus, the keyboard's keys go to the program, as
// the window's do; Tab and Escape, which no program here needs, are the page's: Tab goes on to
// the next control after the screen (Shift+Tab to the one before), Escape to the first of the
// page's controls, and the page says so. A control used with a pointer gives the keys back to
// the screen once it has done its work; used from the keyboard, the focus stays with it. The
// line under the header says where the keys go whenever that changes. A tap or click on the
// screen is a Space for the program, a key that every program takes as a key (growth's question
// skips spaces). The on-screen keys type the keys that growth's question takes; they are shown
// on touch screens for growth, and on request (the choice is remembered for each program).
// Every key goes through the program's one type-ahead buffer.
import { remembered, remember } from './settings.js';
import { say, saidLast } from './status.js';
import { programOf, readsNumbers } from './programs.js';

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

  let leaving = null;  // what the page says when a page key takes the focus off the screen
  canvas.addEventListener('keydown', (event) => {
    if (!running()) return;
    if (pageKeys.includes(event.key)) {
      leaving = `${event.key} gave the keys to the page's controls; ${name} has none of them. ` +
          `Click or tap the screen to give them back.`;
      if (event.key === 'Tab') return;  // the browser's own move to the next control
      event.preventDefault();
      // Full screen leaves the controls out of reach: it goes first (by the page's asking or
      // the browser's own Escape, whichever leaves it).
      if (document.fullscreenElement) {
        document.addEventListener('fullscreenchange', () => firstControl.focus(), { once: true });
        document.exitFullscreen().catch(() => firstControl.focus());
      } else {
        firstControl.focus();
      }
      return;
    }
    event.preventDefault();  // Backspace, arrows, Space, F-keys: the program's keys
    runner.pressKey(event.key, event.ctrlKey);
  });
  let left = null;     // what the page said as the focus left the screen
  let handing = false;  // the focus comes back after a control worked with a pointer
  canvas.addEventListener('focus', () => {
    if (!running()) return;
    // What the control said of its work stays, before where the keys go now.
    const said = saidLast();
    say(handing && said && said !== left ? `${said} The keys go to ${name}.`
                                         : `The keys go to ${name}.`);
    handing = false;
  });
  canvas.addEventListener('blur', () => {
    if (running()) {
      left = leaving ?? `The keys go to the page's controls, not to ${name}: click or tap the ` +
          `screen to give them back.`;
      say(left);
    }
    leaving = null;
  });

  // A control worked with a pointer hands the keys back to the program once it has done its
  // work (after its own click or change handlers); one worked from the keyboard keeps them.
  let byPointer = false;
  addEventListener('pointerdown', () => { byPointer = true; }, true);
  addEventListener('keydown', () => { byPointer = false; }, true);
  const giveBack = (event) => {
    const control = event.target.closest && event.target.closest('button, input, select');
    if (!control || !byPointer || control === canvas || row.contains(control)) return;
    if (event.type === 'click' && control.tagName === 'SELECT') return;  // it opens its list
    setTimeout(() => {
      if (!running() || document.fullscreenElement) return;
      // Not when the focus has gone on meanwhile (a key, full screen's own move).
      const now = document.activeElement;
      if (now !== control && now !== document.body && !control.contains(now)) return;
      handing = true;
      canvas.focus({ preventScroll: true });
    });
  };
  document.addEventListener('click', giveBack);
  document.addEventListener('change', giveBack);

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
  const choice = `screenKeys.${programOf(name).name}`;
  showKeys.checked = remembered(choice, touch && readsNumbers(name));
  const apply = () => { document.body.dataset.screenKeys = showKeys.checked ? 'shown' : ''; };
  showKeys.addEventListener('change', () => {
    remember(choice, showKeys.checked);
    apply();
  });
  // A screen that says it has no touch may still send touches (Firefox's): the first one shows
  // the keys of a program that reads numbers, unless the visitor chose.
  addEventListener('pointerdown', (event) => {
    const chosen = remembered(choice, null) !== null;
    if (event.pointerType !== 'touch' || showKeys.checked || chosen || !readsNumbers(name)) return;
    showKeys.checked = true;
    apply();
  }, true);
  apply();

  runner.addEventListener('state', ({ detail }) => {
    if (detail === 'running') canvas.focus();
  });
}
