// The list of the programs: each with its picture (a link that runs it), a line and links to
// both forms. An address that names no executable says so here, naming the executables.
import { programs, executables } from './programs.js';
import { setPageState } from './state.js';

export function showChooser(unknownName) {
  if (unknownName !== null) {
    const unknown = document.getElementById('unknown');
    unknown.textContent = `There is no program called "${unknownName}" here. The address can ` +
        `name one of these: ${executables.join(', ')}.`;
    unknown.hidden = false;
  }
  const list = document.getElementById('programs');
  for (const { name, line } of programs) {
    const item = document.createElement('li');
    const picture = Object.assign(document.createElement('img'), {
      src: `pictures/${name}.png`, alt: `Run ${name}: its finished cluster`, width: 320,
      height: 240,
    });
    const pictureLink = Object.assign(document.createElement('a'), { href: `?run=${name}` });
    pictureLink.append(picture);
    const heading = Object.assign(document.createElement('h2'), { textContent: name });
    const text = Object.assign(document.createElement('p'), { textContent: line });
    item.append(pictureLink, heading, text);
    for (const exe of [name, `${name}-2`]) {
      item.append(Object.assign(document.createElement('a'), { href: `?run=${exe}`,
                                                                textContent: exe }), ' ');
    }
    list.append(item);
  }
  setPageState('choosing');
}
