// A tap, click or key belongs to the page as it was when it began. A control that appears at a
// change of state does not take the click of a gesture that was under way at the change: the
// end's "Run it again" under the finger whose tap ended the run, or focused at the end while
// the key that ended it is still down (a button takes Space when it comes up).
//
// Gestures are followed by their own events (their time stamps, which no page clock changes):
// the presses held now, and whether one was held when the state last changed.
const longestGestureMs = 5000;  // a press held longer than this is not one tap or key

export function guardGestures(runner) {
  const held = new Map();  // what is pressed (a pointer, a key's code): since when
  let staleSince = null;   // when the gesture under way at the last change began
  const press = (id, event) => {
    if (event.repeat) return;
    if (!held.size) staleSince = null;  // a new gesture
    held.set(id, event.timeStamp);
  };
  addEventListener('pointerdown', (e) => press(`pointer ${e.pointerId}`, e), true);
  addEventListener('keydown', (e) => press(`key ${e.code || e.key}`, e), true);
  for (const type of ['pointerup', 'pointercancel']) {
    addEventListener(type, (e) => held.delete(`pointer ${e.pointerId}`), true);
  }
  addEventListener('keyup', (e) => held.delete(`key ${e.code || e.key}`), true);
  addEventListener('blur', () => held.clear());  // the keys' ups go to another window
  runner.addEventListener('state', () => {
    if (held.size) staleSince = Math.min(...held.values());
  });
  // The click, and the mouse's press that a touch screen sends before it (which would move the
  // focus to where the finger was).
  const stale = (event) => {
    if (!event.isTrusted || staleSince === null) return;
    if (event.timeStamp - staleSince > longestGestureMs) return;
    event.preventDefault();
    event.stopImmediatePropagation();
  };
  addEventListener('mousedown', stale, true);
  addEventListener('click', stale, true);
}
