// The visitor's choices, remembered in the browser between visits (where it keeps anything).
const prefix = 'fractals.';

export function remembered(name, otherwise) {
  try {
    const value = localStorage.getItem(prefix + name);
    return value === null ? otherwise : JSON.parse(value);
  } catch {
    return otherwise;
  }
}

export function remember(name, value) {
  try {
    localStorage.setItem(prefix + name, JSON.stringify(value));
  } catch {
    // A browser that keeps nothing: the choice holds for this page only.
  }
}

// Whether the page is on a phone-sized room (style.css folds the page so there too): there the
// screen takes the room, and the rest shows on request.
export function phoneSized() {
  return matchMedia('(orientation: landscape) and (max-height: 500px), ' +
                    '(orientation: portrait) and (max-width: 600px)').matches;
}
