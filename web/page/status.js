// What the page says of itself (where the keys go, what a control did), in one line that screen
// readers read out politely.
export function say(text) {
  document.getElementById('status').textContent = text;
}
