// What the page says of itself (where the keys go, what a control did), in one line that screen
// readers read out politely; where the line is too short for it, the whole shows on hover.
let said = '';

export function say(text) {
  said = text;
  const line = document.getElementById('status');
  line.textContent = text;
  line.title = text;
}

// What the page said last, in its own words (the line may show them in the visitor's language).
export function saidLast() {
  return said;
}
