// The programs, each in two forms (NAME and NAME-2): a line on what each does (from the table of
// programs, which the build writes into table.js), and its key guide in plain words, for a
// visitor who meets it for the first time.
import { table } from './table.js';

const titleWait = 'After its tune, the title screen waits for any key, or a tap on the screen.';
const clearedAtEnd = 'After the bell it ends and clears the screen, as it always did with this ' +
    'program; the page keeps the picture for you under its end panel.';
const keptAtEnd = 'When its growth is over, a bell rings and it keeps the picture until one more ' +
    'key, which ends it.';

const guides = {
  murvane: [
    titleWait,
    'Any key or a tap stops the growth, at the next walker\'s start: during a long walk ' +
    'that can take a moment.',
    clearedAtEnd
  ],
  ostrel: [
    titleWait,
    'Its growth is over in a moment; a key stops it sooner, after the ring it is on.',
    keptAtEnd
  ],
  daskir: [
    titleWait,
    'Any key or a tap stops the growth once the particle in flight has stuck.',
    clearedAtEnd
  ],
  telvask: [
    titleWait,
    'Its growth can take minutes; any key or a tap stops it at its next sweep.',
    keptAtEnd
  ],
  growth: [
    titleWait + ' That key is also the first key of your first answer: a digit ' +
    'counts, and Enter there ends the program at once (a tap types a harmless space).',
    'It asks for a cell size: type a number (digits, a point, a minus sign, E for ten ' +
    'to the power) and Enter; Backspace takes back. Anything that is not one number ' +
    'gets "Redo from start". On a touch screen, the on-screen keys answer.',
    'The rows grow, and it asks again. Keys typed while it grows wait for the next ' +
    'question. A size of 0 ends it, without a bell.'
  ],
};

// The programs of the table (programs.tsv), each with its one line, and its key guide.
export const programs = table.map((row) => ({ ...row, guide: guides[row.name] ?? [titleWait] }));

export const executables = programs.flatMap(({ name }) => [name, `${name}-2`]);

// The program of an executable ("murvane-2" is murvane's second form).
export function programOf(executable) {
  return programs.find(({ name }) => executable.replace(/-2$/, '') === name);
}

// Whether the executable reads typed numbers (growth's cell size): only there do the on-screen
// keys show by themselves on a touch screen.
export function readsNumbers(executable) {
  return programOf(executable)?.name === 'growth';
}
