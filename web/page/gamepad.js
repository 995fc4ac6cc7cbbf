// A gamepad's buttons as keys, in the standard layout: A, X and Y are Space (a key every program
// takes, and growth's question skips), B is Backspace, Start is Enter and the pad's arrows are
// the arrow keys. The pads are read at the display's frames only while a run goes on and a pad
// is connected.
const keyOfButton = new Map([
  [0, ' '], [1, 'Backspace'], [2, ' '], [3, ' '], [9, 'Enter'],
  [12, 'ArrowUp'], [13, 'ArrowDown'], [14, 'ArrowLeft'], [15, 'ArrowRight'],
]);

export function playWithGamepads(runner) {
  if (typeof navigator.getGamepads !== 'function') return;
  const held = new Map();  // by pad index: the buttons down at the last reading
  let reading = 0;
  const read = () => {
    reading = 0;
    const pads = [...navigator.getGamepads()].filter(Boolean);
    if (runner.state !== 'running' || !pads.length) return;
    for (const pad of pads) {
      const before = held.get(pad.index) ?? [];
      const now = pad.buttons.map((button) => button.pressed);
      now.forEach((down, button) => {
        if (down && !before[button] && keyOfButton.has(button)) {
          runner.pressKey(keyOfButton.get(button));
        }
      });
      held.set(pad.index, now);
    }
    reading = requestAnimationFrame(read);
  };
  const start = () => { if (!reading) reading = requestAnimationFrame(read); };
  addEventListener('gamepadconnected', start);
  runner.addEventListener('state', start);
}
