// Where the room is small (a phone), the page's settings fold into a menu that the visitor
// opens, so that the screen keeps the room; elsewhere they show in the header and the menu's
// button does not.
export function foldSettings({ button, body = document.body }) {
  const set = (open) => {
    body.dataset.menu = open ? 'open' : 'closed';
    button.setAttribute('aria-expanded', String(open));
  };
  button.addEventListener('click', () => set(body.dataset.menu !== 'open'));
  set(false);
}
