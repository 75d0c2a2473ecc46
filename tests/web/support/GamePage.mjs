// The browsers and the game's page in them: launches headless Chromium with WebGL 2 on SwiftShader, or Firefox on the
// virtual display it needs for WebGL 2, opens the page with URL parameters at a fixed phone-sized viewport, and waits
// on the page's `window.ringmerge` promises with time limits that name what was awaited, the page's error and its
// last console lines.
import puppeteer from 'puppeteer-core';

export const WIDTH = 450;
export const HEIGHT = 800;
// A phone's viewport: 390 x 844 CSS pixels at pixel ratio 3, with touch.
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// `extraArgs` are more command-line switches.
export function launchChromium(extraArgs = []) {
  return puppeteer.launch({
    executablePath: process.env.RINGMERGE_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    env: { ...process.env, TZ: 'UTC' },
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      // Animation frames keep coming in a page that is not in front.
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows', ...extraArgs],
  });
}

// Firefox draws WebGL 2 only on a display (llvmpipe on a virtual one); headless it has none.
export function launchFirefox() {
  if (!process.env.DISPLAY)
    throw new Error('Firefox needs a display for WebGL 2: run the test under xvfb-run -a (as scripts/test-web does)');
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.RINGMERGE_FIREFOX ?? '/usr/bin/firefox-esr',
    headless: false,
    env: { ...process.env, TZ: 'UTC' },
  });
}

export class GamePage {
  static async open(context, site, query) {
    const game = await GamePage.create(context, site, query);
    await game.load(() => game.page.goto(game.url));
    return game;
  }

  // A tab with the page not yet loaded.
  static async create(context, site, query) {
    const page = await context.newPage();
    await page.setViewport({ width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, hasTouch: true });
    return new GamePage(page, `${site}?${new URLSearchParams({ size: `${WIDTH}x${HEIGHT}`, ...query })}`);
  }

  constructor(page, url) {
    this.page = page;
    this.url = url;
    this.console = [];
    page.on('console', (message) => this.console.push(message.text()));
    page.on('pageerror', (error) => this.console.push(`uncaught: ${error.message}`));
  }

  // Navigates (by `go`) and waits for the first drawn frame of the battle, or the page's error.
  async load(go, seconds = 60) {
    await go();
    await this.within(seconds, 'the page to set up window.ringmerge', () =>
      this.page.waitForFunction(() => window.ringmerge, { timeout: 0, polling: 50 }));
    await this.within(seconds, 'ringmerge.ready (the first drawn frame of the battle)', () => this.settle('ready'));
  }

  reload() {
    return this.load(() => this.page.reload());
  }

  // Loads the page expecting it to refuse to start: the message it shows.
  async refusal(seconds = 60) {
    await this.page.goto(this.url);
    await this.within(seconds, 'ringmerge.error (a refusal to start)', () =>
      this.page.waitForFunction(() => window.ringmerge?.error, { timeout: 0, polling: 50 }));
    return this.page.evaluate(() => ({ error: window.ringmerge.error, shown: document.body.innerText }));
  }

  state() {
    return this.page.evaluate(() => window.ringmerge.state());
  }

  // The CPU time the page's frames take over the next `count` animation frames, from Chromium's trace: {frames,
  // meanCpuMs, p95CpuMs, meanWallMs}. A frame is one call of the game's main loop (the world's step, the gather, the
  // WebGL calls and the audio pump), timed in the main thread's own CPU time, so that the time the thread waits for a
  // core on a shared machine does not count (it does in the wall time).
  async frameCpu(count) {
    await this.page.tracing.start({ categories: ['devtools.timeline'] });
    let trace;
    try {
      // A phone's screen on SwiftShader under a loaded machine's other work may come at a few frames a second.
      await this.animationFrames(count, 30 + count / 3);
    } finally {
      trace = JSON.parse(Buffer.from(await this.page.tracing.stop()).toString());
    }
    const frames = trace.traceEvents.filter((event) => event.name === 'FunctionCall' && event.ph === 'X' &&
      event.tdur !== undefined && event.args?.data?.functionName === 'Browser_mainLoop_runner');
    if (frames.length < count / 2)
      throw new Error(`the trace of ${count} animation frames holds ${frames.length} calls of the game's main loop${this.tail()}`);
    const cpu = frames.map((event) => event.tdur / 1000).sort((a, b) => a - b);
    const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
    return { frames: frames.length, meanCpuMs: mean(cpu), p95CpuMs: cpu[Math.min(cpu.length - 1, Math.floor(cpu.length * 0.95))],
      meanWallMs: mean(frames.map((event) => event.dur / 1000)) };
  }

  firstFrameMs() {
    return this.page.evaluate(() => window.ringmerge.firstFrameMs);
  }

  // The report of a `minutes`/`frames` run once it has ended and its save is committed.
  done(seconds) {
    return this.within(seconds, 'ringmerge.done (the end of the run)', () => this.settle('done'));
  }

  // The value of the page's promise `ringmerge[name]`, or the page's error as soon as it shows one.
  async settle(name) {
    const outcome = await this.page.evaluate((key) => {
      const promise = window.ringmerge[key];
      if (typeof promise?.then !== 'function')
        return { error: window.ringmerge.error ?? `window.ringmerge.${key} is ${promise}, not a Promise` };
      let poll;
      const failed = new Promise((resolve) => {
        poll = setInterval(() => window.ringmerge.error && resolve({ error: window.ringmerge.error }), 50);
      });
      const settled = promise.then((value) => ({ value }), (error) => ({ error: String(error) }));
      return Promise.race([settled, failed]).finally(() => clearInterval(poll));
    }, name);
    if (outcome.error) throw new Error(`${this.url} shows an error: ${outcome.error}${this.tail()}`);
    return outcome.value;
  }

  // Waits until `holds(state)` is true of the page's state, polling it.
  async until(seconds, what, holds) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const state = await this.state();
      if (holds(state)) return state;
      if (Date.now() > deadline) throw new Error(`waited ${seconds} s for ${what}; the state is ${JSON.stringify(state)}${this.tail()}`);
      await new Promise((resume) => setTimeout(resume, 100));
    }
  }

  // Brings the tab to the front (only the front tab gets animation frames) and waits for `count` of them, at least
  // 10 a second unless `seconds` allows longer.
  async animationFrames(count, seconds = 10 + count / 10) {
    await this.page.bringToFront();
    await this.within(seconds, `${count} animation frames`, () => this.page.evaluate((frames) =>
      new Promise((resolve) => {
        const step = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
        step(frames);
      }), count));
  }

  // Where the canvas is on the page, in CSS pixels.
  async canvasBox() {
    const box = await this.page.$eval('#game', (canvas) => {
      const rect = canvas.getBoundingClientRect();
      return { x: rect.x, y: rect.y, width: rect.width, height: rect.height };
    });
    if (Math.round(box.width) !== WIDTH || Math.round(box.height) !== HEIGHT)
      throw new Error(`the canvas #game is ${box.width} x ${box.height} CSS pixels, not the ${WIDTH} x ${HEIGHT} asked for by size=`);
    return box;
  }

  async screenshot(path) {
    await this.page.screenshot({ path, clip: await this.canvasBox() });
    return path;
  }

  async within(seconds, what, work) {
    let timer;
    const limit = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`waited ${seconds} s for ${what} of ${this.url}${this.tail()}`)), seconds * 1000);
    });
    try {
      return await Promise.race([work(), limit]);
    } finally {
      clearTimeout(timer);
    }
  }

  tail() {
    return this.console.length ? `\n  its last console lines:\n    ${this.console.slice(-12).join('\n    ')}` : '';
  }

  close() {
    return this.page.close();
  }
}
