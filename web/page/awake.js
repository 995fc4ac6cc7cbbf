// The display stays awake while a program runs, where the browser allows it (the Screen Wake
// Lock API). The browser lets the lock go when the page is hidden; it is taken again when the
// page comes back to a run.
import { permitted } from './permitted.js';

export function keepAwake(runner) {
  if (!('wakeLock' in navigator) || !permitted('screen-wake-lock')) return;
  let lock = null;
  const take = () => {
    if (lock || runner.state !== 'running' || document.hidden) return;
    navigator.wakeLock.request('screen').then((taken) => {
      lock = taken;
      lock.addEventListener('release', () => { lock = null; });
      if (runner.state !== 'running') lock.release();
    }, () => {});  // refused (a battery saver, a frame without the permission): the run goes on
  };
  runner.addEventListener('state', ({ detail }) => {
    if (detail === 'running') take();
    else if (lock) lock.release();
  });
  document.addEventListener('visibilitychange', take);
}
