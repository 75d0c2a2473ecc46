// The README's seeded half hour played in a page and by the native build: the page must end with the native report,
// every figure of it but those of the machine (the wall time, the bytes written to disk, which a page does not count).
import { GamePage } from './GamePage.mjs';
import { CLOCK } from './NativeGame.mjs';

// Both reports, the figures that differ ({key: {native, page}}) and the page's wall time; `browser` is a browser or a
// browser context, `save` a fresh save name.
export async function playHalfHour(browser, site, native, save) {
  const expected = await native.report('--autoplay', '--minutes', '30', '--seed', '1', '--clock', String(CLOCK));
  const game = await GamePage.open(browser, site,
    { seed: '1', autoplay: '1', minutes: '30', clock: String(CLOCK), fast: '1', save });
  const started = Date.now();
  const report = await game.done(600);
  const seconds = (Date.now() - started) / 1000;
  await game.close();
  const machineBound = ['wall_seconds', 'disk_bytes_written'];
  const differences = Object.fromEntries(Object.keys(expected).filter((key) => !machineBound.includes(key) &&
    report[key] !== expected[key]).map((key) => [key, { native: expected[key], page: report[key] }]));
  console.log(`half hour: native ${JSON.stringify(expected)}\nhalf hour: page   ${JSON.stringify(report)}\n` +
    `half hour: differences ${JSON.stringify(differences)} (the page took ${seconds.toFixed(1)} s)`);
  return { native: expected, page: report, differences, page_seconds: seconds };
}
