// What the page says of itself (where the keys go, what a control did), in one line that screen
// readers read out politely; where the line is too short for it, the whole shows on hover.
export function say(text) {
  const line = document.getElementById('status');
  line.textContent = text;
  line.title = text;
}
