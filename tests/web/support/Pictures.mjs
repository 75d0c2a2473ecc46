// The picture readings of pictures.py (Debian's python3 with Pillow), as objects.
import { execFile } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const run = promisify(execFile);
const script = fileURLToPath(new URL('../pictures.py', import.meta.url));
const python = process.env.RINGMERGE_PYTHON ?? '/usr/bin/python3';

async function read(...args) {
  const { stdout } = await run(python, [script, ...args]);
  return JSON.parse(stdout);
}

// The centre of the drawn "add unit" button on a screenshot, in its pixels.
export async function findAddUnitButton(shot) {
  const found = await read('button', shot);
  if (!found.found) throw new Error(`no pixel of the buttons' orange in the lower-left quarter of ${shot}`);
  return found;
}

// Where the wheel's button and the wheel's free spin are on a screenshot: {button, free}, each {x, y} in its pixels or
// null.
export function findWheel(shot) {
  return read('wheel', shot);
}

// A reading of pictures.py about one picture: `what` is hud ({gold_top, buttons_bottom}) or blank ({blank_rows,
// blank_columns}).
export function readPicture(what, path) {
  return read(what, path);
}

// How far two pictures are apart: {mean_abs, off_share, off_by, diff}.
export async function comparePictures(first, second, diff) {
  const compared = await read('compare', first, second, diff);
  if (compared.error) throw new Error(compared.error);
  return compared;
}
