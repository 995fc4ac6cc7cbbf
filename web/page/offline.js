// After one visit the site works offline: a service worker keeps its files, and takes the new
// ones when a new build is served (service-worker.js, written with the build's files and their
// fingerprint). It is registered once the page has what it needs (`ready`), so that it finds
// them in the browser's cache rather than fetching them a second time. When a new build takes
// over a page that an older one showed, the new worker tells it, and the page says so, with a
// way to take it. The worker's message is held for the page until its document has loaded, so
// a build that takes over while this script is still loading is not missed.
export function workOffline(ready = Promise.resolve()) {
  if (!('serviceWorker' in navigator)) return;
  const loaded = document.readyState === 'complete' ? Promise.resolve()
      : new Promise((resolve) => addEventListener('load', resolve, { once: true }));
  Promise.all([loaded, ready.catch(() => {})]).then(() => {
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
  });
  if (!navigator.serviceWorker.controller) return;  // a first visit: nothing older to replace
  navigator.serviceWorker.addEventListener('message', (event) => {
    if (event.data !== 'new build') return;
    const notice = document.getElementById('update');
    notice.hidden = false;
    document.getElementById('take-update').addEventListener('click', () => location.reload(),
                                                            { once: true });
  });
}
