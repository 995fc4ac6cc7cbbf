// After one visit the site works offline: a service worker keeps its files, and takes the new
// ones when a new build is served (service-worker.js, written with the build's files and their
// fingerprint).
export function workOffline() {
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
  }
}
