// The drawn "Add unit" button pressed as a player would: a save with the gold for a few units, and presses (a touch, a
// mouse click) at the button found on a screenshot, each of which must buy one unit.
import assert from 'node:assert/strict';

import { GamePage } from './GamePage.mjs';
import { findAddUnitButton } from './Pictures.mjs';

// A page in real time on `save` after ten idle minutes at full speed have earned the gold for two units.
export async function openWithGoldForUnits(browser, site, save) {
  const earning = await GamePage.open(browser, site, { seed: '1', frames: '36000', fast: '1', save });
  await earning.done(120);
  await earning.close();
  const game = await GamePage.open(browser, site, { seed: '1', save });
  await game.animationFrames(10);
  return game;
}

// Presses the button found on a screenshot of `game` (written to `shot`) by each of `presses`, {how: press(x, y)}
// at page coordinates, and checks that each bought exactly one unit for gold.
export async function pressAddUnit(game, shot, presses) {
  const button = await findAddUnitButton(await game.screenshot(shot));
  const box = await game.canvasBox();
  const at = { x: box.x + button.x, y: box.y + button.y };
  for (const [how, press] of Object.entries(presses)) {
    const was = await game.state();
    await press(at.x, at.y);
    const now = await game.until(5, `the ${how} at (${at.x}, ${at.y}) to add a unit`,
      (state) => state.item_count > was.item_count);
    assert.equal(now.item_count, was.item_count + 1, `one ${how} bought ${now.item_count - was.item_count} units`);
    assert.ok(now.gold < was.gold, `the ${how} bought a unit but gold went from ${was.gold} to ${now.gold}`);
  }
}
