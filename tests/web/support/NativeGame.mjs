// The native build of the same game, run headless from a fresh save: the reference for what the page must reach and
// how it must look, and the maker of saves a page would take hours to play to.
import { execFile } from 'node:child_process';
import { mkdtemp } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);

// 2026-01-01 00:00 UTC, so that the page and the native build play on the same date.
export const CLOCK = 1767225600;

export class NativeGame {
  constructor(binary) {
    this.binary = binary;
  }

  // The JSON report of a headless run with these command-line arguments, on a save of its own.
  async report(...args) {
    return (await this.play(...args)).report;
  }

  // A headless run with these command-line arguments on a save of its own: {report, save}, the save's path.
  async play(...args) {
    const save = join(await mkdtemp(join(tmpdir(), 'ringmerge-native-')), 'prefs.sqlite3');
    const command = [this.binary, '--headless', '--report', 'json', '--save', save, ...args];
    let stdout;
    try {
      ({ stdout } = await run(command[0], command.slice(1), { env: { ...process.env, TZ: 'UTC' }, maxBuffer: 1 << 24 }));
    } catch (error) {
      throw new Error(`${command.join(' ')} failed (${error.code}): ${String(error.stderr).slice(-2000)}`);
    }
    return { report: JSON.parse(stdout.trim().split('\n').pop()), save };
  }
}

// The rows of a native save (its SQLite file's prefs table) as [key, kind, value], read with Debian's python3.
export async function saveRows(save) {
  const read = 'import json, sqlite3, sys; print(json.dumps(sqlite3.connect(sys.argv[1]).execute(' +
    '"SELECT key, kind, value FROM prefs ORDER BY key").fetchall()))';
  const { stdout } = await run(process.env.RINGMERGE_PYTHON ?? '/usr/bin/python3', ['-c', read, save]);
  return JSON.parse(stdout);
}
