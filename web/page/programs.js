// The programs, each in its executables (NAME and its second form): a line on what each does and
// its key guide in plain words, for a visitor who meets it for the first time, from the table of
// programs and each program's NAME.json, which the build writes into table.js.
import { table } from './table.js';

export const titleWait =
    'After its tune, the title screen waits for any key, or a tap on the screen.';
// What a visitor is told of the end, by how a run ends (a program that ends on a typed size says
// so in its own guide).
const endGuides = {
  bell: 'After the bell it ends and clears the screen, as it always did with this program; the ' +
      'page keeps the picture for you under its end panel.',
  bell_then_key: 'When its growth is over, a bell rings and it keeps the picture until one more ' +
      'key, which ends it.',
};

// The programs of the table, each with its one line, its executables, how it ends, what it
// counts, whether the analysis has its figures, its words in Dutch and its key guide: the title's
// wait (and what the program adds to it), its own lines and how it ends.
export const programs = table.programs.map((row) => ({
  ...row,
  guide: [row.after_title ? `${titleWait} ${row.after_title}` : titleWait, ...row.guide,
          ...(endGuides[row.end] ? [endGuides[row.end]] : [])],
}));

export const executables = programs.flatMap((program) => program.executables);

// The program of an executable (murvane's second form is murvane's).
export function programOf(executable) {
  return programs.find((program) => program.executables.includes(executable));
}

// Whether the executable reads typed numbers (a cell size that ends it at 0): only there do the
// on-screen keys show by themselves on a touch screen.
export function readsNumbers(executable) {
  return programOf(executable)?.end === 'size_zero';
}
