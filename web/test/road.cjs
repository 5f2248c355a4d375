// The browser build as a player meets it, in headless Chromium: the first run's privacy panel,
// Play, the wake-up card, the loading screen and the activity, followed through the game's own
// log lines, with canvas screenshots on the way. Then a reload (the consent must have been kept)
// and a look at what the browser changes: no exit choice, links in a new tab, sharp high-DPI
// drawing. Prints the page's timings; stops the server and the browser it started.
//
// usage: node road.cjs SITE_DIR DRIVER_DIR OUT_DIR
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [site, driver, out] = process.argv.slice(2);
if (!site || !driver || !out) {
  console.error('usage: node road.cjs SITE_DIR DRIVER_DIR OUT_DIR');
  process.exit(2);
}
const puppeteer = require(path.join(path.resolve(driver), 'node_modules', 'puppeteer-core'));

const kWait = 15000;  // the longest any single step may take before the test fails
const started = [];   // processes and folders to clean up, whatever happens

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch (e) { /* not on PATH */ }
  }
  throw new Error('no Chromium found: install it (make web does) or set CHROMIUM');
}

function startServer() {
  const server = spawn('python3', [path.join(__dirname, '..', 'serve.py'), site, '--port', '0'],
                       { env: { ...process.env, PELLOWIN_SERVE_QUIET: '1' },
                         stdio: ['ignore', 'pipe', 'inherit'] });
  started.push(() => server.kill());
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(text);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error('the server stopped with status ' + code)));
  });
}

// Counts the animation frames the page runs (the game steps once in each) and when the first
// one came, in ms since navigation.
function countFrames() {
  const stats = { first: 0, frames: 0 };
  window.__frames = stats;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => request((t) => {
    if (!stats.first) stats.first = performance.now();
    stats.frames++;
    cb(t);
  });
}

class Road {
  constructor(page) {
    this.page = page;
    this.log = [];
    this.errors = [];
    page.on('console', (m) => this.log.push(m.text()));
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  // Waits until a log line from `from` on contains `part`; returns the index after it.
  async waitLog(part, from = 0) {
    const end = Date.now() + kWait;
    while (Date.now() < end) {
      const i = this.log.findIndex((l, k) => k >= from && l.includes(part));
      if (i >= 0) return i + 1;
      if (this.errors.length) throw new Error('page error: ' + this.errors.join('; '));
      await sleep(50);
    }
    throw new Error(`no log line "${part}" within ${kWait / 1000} s; the log:\n` +
                    this.log.slice(from).join('\n'));
  }

  locate(name) {
    return this.page.evaluate((n) => JSON.parse(Module.ccall('pellowin_locate', 'string',
                                                             ['string'], [n])), name);
  }

  text(name) {
    return this.page.evaluate((n) => Module.ccall('pellowin_text', 'string', ['string'], [n]),
                              name);
  }

  async waitFor(name) {
    const end = Date.now() + kWait;
    for (;;) {
      const at = await this.locate(name);
      if (at) return at;
      if (Date.now() > end) throw new Error(`"${name}" did not appear`);
      await sleep(50);
    }
  }

  // A tap as a finger makes it: down, held over a few frames, up.
  async tap(name) {
    const at = await this.waitFor(name);
    await this.page.mouse.move(at.x, at.y);
    await this.page.mouse.down();
    await sleep(80);
    await this.page.mouse.up();
    await sleep(80);
    return at;
  }

  async shot(name) {
    const file = path.join(out, name + '.png');
    await (await this.page.$('#canvas')).screenshot({ path: file });
    console.log('  screenshot ' + file);
  }

  frames() {
    return this.page.evaluate(() => ({ ...window.__frames, now: performance.now() }));
  }

  async fps(seconds) {
    const a = await this.frames();
    await sleep(seconds * 1000);
    const b = await this.frames();
    return (b.frames - a.frames) / ((b.now - a.now) / 1000);
  }

  async open(url) {
    const from = this.log.length;
    await this.page.goto(url, { waitUntil: 'load' });
    const next = await this.waitLog('Scene open: 0 ', from);
    return next;
  }
}

function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

function check(ok, what) {
  if (!ok) throw new Error('failed: ' + what);
  console.log('  ok: ' + what);
}

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const url = await startServer();
  console.log('site at ' + url);

  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pellowin-chromium-'));
  started.push(() => fs.rmSync(profile, { recursive: true, force: true }));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--user-data-dir=' + profile,
    // WebGL on the CPU, since there is no GPU to draw with.
    '--enable-unsafe-swiftshader',
    '--window-size=1280,720',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), ignoreDefaultArgs: true, args, pipe: true,
    defaultViewport: { width: 1280, height: 720, deviceScaleFactor: 1 },
  });
  started.unshift(() => browser.process() && browser.process().kill('SIGKILL'));
  started.unshift(() => browser.close());

  const page = await browser.newPage();
  await page.evaluateOnNewDocument(countFrames);
  const road = new Road(page);
  const figures = {};

  console.log('first run:');
  let at = await road.open(url);
  const first = await road.frames();
  figures.firstFrameMs = Math.round(first.first);
  check(first.first > 0, `first frame ${figures.firstFrameMs} ms after navigation`);
  await road.waitFor('Accept Button');
  await sleep(1000);
  await road.shot('1-privacy');
  const stores = await page.evaluate(() => Module.dataStores || 0);
  await road.tap('Accept Button');
  await sleep(500);
  check(!(await road.locate('Accept Button')), 'the privacy panel closes on OK');
  const stored = await page.evaluate(() => Module.dataStores || 0);
  const seen = await page.evaluate(() => JSON.stringify({
    changes: Module.dataChanges || 0, files: Module.FS.readdir('/data') }));
  check(stored > stores, 'the consent is stored in the browser within half a second ' + seen);
  figures.menuFps = await road.fps(3);
  await road.shot('2-main-menu');

  console.log('reload a second after the change:');
  at = await road.open(url);
  await road.waitFor('Play Button');
  await sleep(1000);
  check(!(await road.locate('Accept Button')), 'the privacy panel stays closed after a reload');
  const settings = await page.evaluate(() => Module.FS.readFile('/data/settings.json',
                                                                { encoding: 'utf8' }));
  check(settings.length > 2, 'settings.json is back from the browser\'s storage');

  console.log('links and quitting:');
  let tabs = 0;
  const counted = () => ++tabs;
  browser.on('targetcreated', counted);
  await road.tap('Rate Button');
  await road.waitFor('Gate Words');
  await sleep(500);
  check(tabs === 0, 'the rate button first shows the grown-up gate, nothing opened');
  await road.tap('Gate Close');
  await sleep(300);
  check(!(await road.locate('Gate Words')) && tabs === 0, 'the gate\'s cross opens nothing');
  browser.off('targetcreated', counted);

  // A grown-up reads the three number words and taps them in order.
  const opened = new Promise((resolve) => browser.once('targetcreated', resolve));
  await road.tap('Rate Button');
  await road.waitFor('Gate Words');
  const kNumbers = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
  for (const word of (await road.text('Gate Words')).split(', '))
    await road.tap('Gate Number ' + kNumbers.indexOf(word));
  const target = await Promise.race([opened, sleep(kWait).then(() => null)]);
  check(target && /^https:\/\/pellowin\.example\/store\//.test(target.url()),
        'the rate button opens the store page in a new tab: ' + (target && target.url()));
  const tab = await target.page();
  if (tab) {
    check(await tab.evaluate(() => window.opener === null), 'the new tab has no hold on the game');
    await tab.close();
  }
  await page.bringToFront();
  check(await road.locate('Play Button'), 'the game page is still there');
  await page.keyboard.press('Escape');
  await sleep(700);
  check(!(await road.locate('Exit Panel')), 'the back key offers no exit question');

  console.log('the road:');
  at = road.log.length;
  await road.tap('Play Button');
  at = await road.waitLog('Scene open: 2 ', at);
  await road.waitFor('Wake Up Button');
  await sleep(1500);
  await road.shot('3-selection');
  await road.tap('Wake Up Button');
  at = await road.waitLog('Scene open: 1 ', at);
  await sleep(1000);
  await road.shot('4-loading');
  at = await road.waitLog(' Opening 11', at);
  at = await road.waitLog('Scene open: 11 ', at);
  // An interstitial shown on the way (the ad service's frequency rule allows none in the first
  // minute of a run) can be closed after 3 s.
  await sleep(3500);
  if (await road.locate('Close')) await road.tap('Close');
  await sleep(1000);
  await road.shot('5-activity');
  figures.activityFps = await road.fps(3);

  await road.tap('Settings Button');
  await sleep(500);
  check(await road.locate('Privacy Button'), 'the activity\'s settings panel is open');
  check(!(await road.locate('Exit Button')), 'it has no exit button in the browser');
  await road.shot('6-settings');
  await road.tap('Close Button');

  // The game meets damaged records by catching what the reading throws (here from deep inside
  // the JSON library): in the browser, too, the page must go on to the menu, not stop.
  console.log('a damaged record (an error thrown and caught):');
  await page.evaluate(() => new Promise((resolve, reject) => {
    Module.FS.writeFile('/data/ratepopup.json', JSON.stringify({
      firstRun: 1, countingSince: 1, launches: 1, customEvents: 0, rated: 'yes', declined: false }));
    Module.FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }));
  at = road.log.length;
  await road.open(url);
  const damaged = road.log[(await road.waitLog('cannot be read', at)) - 1];
  await road.waitFor('Play Button');
  check(damaged && damaged.includes('type must be boolean'),
        'the records\' error is caught and reported: ' + damaged);
  check(await page.evaluate(() => Module.FS.analyzePath('/data/ratepopup.json.broken').exists),
        'the damaged records are set aside and the game goes on to the menu');

  console.log('high-DPI (two pixels a page unit):');
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 2 });
  await road.open(url);
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  check(size[0] === 2560 && size[1] === 1440, 'the canvas draws 2560 x 1440 pixels: ' + size);
  await sleep(1500);
  at = road.log.length;
  await road.tap('Play Button');
  await road.waitLog('Scene open: 2 ', at);
  check(true, 'a tap at page units reaches the button');
  await road.waitFor('Wake Up Button');
  await sleep(1500);
  await road.shot('7-selection-hidpi');

  const errors = road.log.filter((l) => l.startsWith('[error]') && l !== damaged);
  check(errors.length === 0 && road.errors.length === 0,
        'no error in the game\'s log or the page' + (errors.length ? ': ' + errors : ''));
  console.log(`figures: first frame ${figures.firstFrameMs} ms after navigation; ` +
              `${figures.menuFps.toFixed(1)} fps in the main menu, ` +
              `${figures.activityFps.toFixed(1)} fps in the wake-up room`);
  fs.writeFileSync(path.join(out, 'log.txt'), road.log.join('\n') + '\n');
}

main().then(() => 0, (e) => {
  console.error('browser test: ' + (e && e.stack || e));
  return 1;
}).then(async (status) => {
  for (const stop of started) {
    try {
      await stop();
    } catch (e) { /* already stopped */ }
  }
  process.exit(status);
});
