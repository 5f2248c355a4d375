// The browser build as a player meets it, in headless Chromium, followed through the game's own
// log lines and its page hooks (app/WebHooks.cpp), with canvas screenshots on the way:
//
// - the first run's privacy panel, the first frame and the frame rate against their goals;
// - saved data: a change followed at once by a reload or by closing the tab, two tabs at once,
//   damaged records set aside and a reload at once after it;
// - links and quitting: the grown-up gate, a new tab, no exit choice;
// - four tour legs (the scripts the desktop tour plays), two with the mouse and two with a
//   finger, each expected to end in its last scene; the longest frame while each scene opens
//   against its goal;
// - the phone's back gesture inside an activity; an upright phone; a change of pixel density;
// - a start with the network off, from what the service worker keeps.
//
// Every console error or warning the test does not expect, every page error and every failed
// request fails it. Prints the figures; stops the server and the browser it started.
//
// usage: node road.cjs SITE_DIR DRIVER_DIR OUT_DIR
'use strict';
const { findChromium, startServer, sleep, check } = require('./browser.cjs');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [site, driver, out] = process.argv.slice(2);
if (!site || !driver || !out) {
  console.error('usage: node road.cjs SITE_DIR DRIVER_DIR OUT_DIR');
  process.exit(2);
}
const puppeteer = require(path.join(path.resolve(driver), 'node_modules', 'puppeteer-core'));
const assets = path.join(__dirname, '..', '..', 'assets');

const kWait = 15000;  // the longest any single step may take before the test fails
// Goals on this machine's software WebGL, with room for a machine busy with other work (an idle
// one shows the first frame in about 1 s and runs 50-60 frames a second): the first frame after
// navigation, and the frame rate in the main menu and in a scene of the tour.
const kFirstFrameGoalMs = 2500;
const kFpsGoal = 30;
// No frame while a scene opens may hold the page up longer than 50 ms (an idle machine shows
// about 35 ms at most); a machine busy with builds on every core now and then schedules the
// page a frame late, so the check allows one such frame on top.
const kSceneOpenGoalMs = 50;
const kBusyMarginMs = 17;
const kDesktop = { width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: true };
const started = [];  // processes and folders to clean up, whatever happens
let lastPage = null;  // screenshot at a failure

// Runs in the page before its own scripts: counts the animation frames (the game steps once in
// each), when the first came (ms since navigation), and keeps every frame longer than 20 ms.
function countFrames() {
  const stats = { first: 0, frames: 0, last: 0, long: [], opens: [] };
  window.__frames = stats;
  // When each scene opened, on the same clock.
  const log = console.log;
  console.log = function (text) {
    if (String(text).includes('Scene open: ')) stats.opens.push([performance.now(), String(text)]);
    return log.apply(console, arguments);
  };
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => request((t) => {
    const now = performance.now();
    if (!stats.first) stats.first = now;
    if (stats.last && now - stats.last > 20) {
      stats.long.push([now, now - stats.last]);
      if (stats.long.length > 500) stats.long.shift();
    }
    stats.last = now;
    stats.frames++;
    cb(t);
  });
}

// What goes wrong anywhere in any page of the browser, unless a step said it expects it.
class Trouble {
  constructor() {
    this.seen = [];
    this.expected = [];  // {pattern, count}: lines a step is about
  }

  // The browser's own remarks that say nothing about the game: SDL's sound output in this
  // version of the library is a ScriptProcessorNode, and the software GL driver advises on
  // reading pixels back.
  static known(text) {
    return /console warn: The ScriptProcessorNode is deprecated/.test(text) ||
           /console warn: \[\.WebGL-\w+\]GL Driver Message \(OpenGL, Performance,/.test(text);
  }

  expect(pattern, count = 1) {
    const e = { pattern, count };
    this.expected.push(e);
    return e;
  }

  add(what) {
    if (Trouble.known(what)) return;
    const e = this.expected.find((x) => x.count > 0 && x.pattern.test(what));
    if (e) e.count--;
    else this.seen.push(what);
  }

  checkNone(when) {
    check(this.seen.length === 0, 'nothing went wrong ' + when +
          (this.seen.length ? ':\n    ' + this.seen.join('\n    ') : ''));
  }
}

class Road {
  constructor(page, trouble, name) {
    this.page = page;
    this.name = name;
    this.log = [];
    this.trouble = trouble;
    page.on('console', (m) => {
      const text = m.text();
      this.log.push(text);
      const type = m.type();
      if (type === 'error' || type === 'warn' || type === 'warning')
        trouble.add(`${name}: console ${type}: ${text}`);
    });
    page.on('pageerror', (e) => trouble.add(`${name}: page error: ${e.message}`));
    // Where the log of the page's latest document begins.
    this.documentStart = 0;
    page.on('framenavigated', (f) => {
      if (f === page.mainFrame()) this.documentStart = this.log.length;
    });
    page.on('requestfailed', (r) => {
      // A reload or a closed tab cuts off what was still coming: not a failure of the site.
      const why = r.failure() ? r.failure().errorText : '';
      if (why !== 'net::ERR_ABORTED') trouble.add(`${name}: request failed: ${r.url()} ${why}`);
    });
    page.on('response', (r) => {
      if (r.status() >= 400) trouble.add(`${name}: ${r.status()} for ${r.url()}`);
    });
  }

  // Waits until a log line from `from` on contains `part`; returns the index after it.
  async waitLog(part, from = 0, wait = kWait) {
    const end = Date.now() + wait;
    while (Date.now() < end) {
      const i = this.log.findIndex((l, k) => k >= from && l.includes(part));
      if (i >= 0) return i + 1;
      await sleep(20);
    }
    throw new Error(`${this.name}: no log line "${part}" within ${wait / 1000} s; the log:\n` +
                    this.log.slice(from).join('\n'));
  }

  count(part, from = 0) {
    return this.log.slice(from).filter((l) => l.includes(part)).length;
  }

  call(name, ...args) {
    return this.page.evaluate((n, a) => Module.ccall(n, 'string',
                                                     a.map((x) => typeof x), a), name, args);
  }

  async locate(name) {
    return JSON.parse(await this.call('pellowin_locate', name));
  }

  async designPoint(x, y) {
    return JSON.parse(await this.page.evaluate((px, py) => Module.ccall(
      'pellowin_design_point', 'string', ['number', 'number'], [px, py]), x, y));
  }

  scene() {
    return this.page.evaluate(() => Module.ccall('pellowin_scene', 'number', [], []));
  }

  text(name) {
    return this.call('pellowin_text', name);
  }

  async waitFor(name) {
    lastPage = this.page;
    const end = Date.now() + kWait;
    for (;;) {
      const at = await this.locate(name);
      if (at) return at;
      if (Date.now() > end) throw new Error(`${this.name}: "${name}" did not appear`);
      await sleep(50);
    }
  }

  async waitScene(n) {
    const end = Date.now() + kWait;
    while ((await this.scene()) !== n) {
      if (Date.now() > end) throw new Error(`${this.name}: scene ${n} did not open; ` +
                                            `the open scene is ${await this.scene()}`);
      await sleep(50);
    }
  }

  // Resolves after n more animation frames (or a while, for a page in the background, which
  // draws none).
  frame(n = 1) {
    return this.page.evaluate((k) => new Promise((resolve) => {
      setTimeout(resolve, 200 + 50 * k);
      const step = () => (--k <= 0 ? resolve() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }), n);
  }

  // A tap as a finger makes it: down, held over a few frames, up.
  async tap(name) {
    const at = await this.waitFor(name);
    await this.page.mouse.move(at.x, at.y);
    await this.page.mouse.down();
    await this.frame(4);
    await this.page.mouse.up();
    await this.frame(4);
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

  // Navigates (or reloads) and waits for the main menu; the first frame's time after it.
  async open(url) {
    if (url) await this.page.goto(url, { waitUntil: 'load' });
    else await this.page.reload({ waitUntil: 'load' });
    const from = this.documentStart;
    await this.waitLog('Scene open: 0 ', from);
    return from;
  }

  // The game's data folder as the page holds it, and as the browser's storage holds it.
  memoryFile(name) {
    return this.page.evaluate((n) => {
      const p = '/data/' + n;
      return Module.FS.analyzePath(p).exists ? Module.FS.readFile(p, { encoding: 'utf8' }) : null;
    }, name);
  }

  stored() {
    return this.page.evaluate(() => Module.storedFiles());
  }

  // Polls the page's own copy until `test` holds for the file; returns what it held.
  async waitMemoryFile(name, test, what) {
    const end = Date.now() + kWait;
    for (;;) {
      const text = await this.memoryFile(name);
      if (text !== null && test(text)) return text;
      if (Date.now() > end) throw new Error(`${this.name}: ${name} never ${what}: ${text}`);
      await sleep(5);
    }
  }

  waiting() {
    return this.page.evaluate(() => document.body.classList.contains('waiting'));
  }
}

// A pointer the legs press with: the mouse, or a finger on the touch screen.
function pointer(road, touch) {
  const page = road.page;
  let at = { x: 0, y: 0 };
  return touch ? {
    down: async (p) => { at = p; await page.touchscreen.touchStart(p.x, p.y); },
    move: async (p) => { at = p; await page.touchscreen.touchMove(p.x, p.y); },
    up: async () => { await page.touchscreen.touchEnd(); return at; },
  } : {
    down: async (p) => { at = p; await page.mouse.move(p.x, p.y); await page.mouse.down(); },
    move: async (p) => { at = p; await page.mouse.move(p.x, p.y); },
    up: async () => { await page.mouse.up(); return at; },
  };
}

// The words of a script line: names with blanks in double quotes.
function words(line) {
  const found = [];
  const re = /"([^"]*)"|(\S+)/g;
  let m;
  while ((m = re.exec(line))) found.push(m[1] !== undefined ? m[1] : m[2]);
  return found;
}

// Plays a tour leg (engine/platform/headless/Script.h) at the page's own pace, one input event a
// frame as the desktop tour sends them; `shot` lines become screenshots. Returns the longest
// frame seen around each scene that opened on the way.
async function playLeg(road, script, touch, tag) {
  const p = pointer(road, touch);
  const lines = fs.readFileSync(path.join(assets, script), 'utf8').split('\n');
  let shots = 0;
  const point = async (args, at) => {
    if (args.length >= at + 2 && !isNaN(+args[at]) && !isNaN(+args[at + 1]))
      return { p: await road.designPoint(+args[at], +args[at + 1]), used: 2 };
    const found = await road.locate(args[at]);
    if (!found) throw new Error(`${script}: no "${args[at]}" on the screen`);
    return { p: found, used: 1 };
  };
  const stroke = async (from, to, steps) => {
    await p.down(from);
    await road.frame();
    for (let i = 1; i <= steps; ++i) {
      await p.move({ x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps });
      await road.frame();
    }
    await p.up();
    await road.frame();
  };
  for (const [n, raw] of lines.entries()) {
    const line = raw.trim();
    if (!line || line.startsWith('#')) continue;
    const verb = line.split(/\s+/)[0];
    const rest = line.slice(verb.length).trim();
    const args = words(rest);
    try {
      if (verb === 'wait') {
        await sleep(+args[0] * 1000);
      } else if (verb === 'wait-for') {
        await road.waitFor(rest.replace(/^"|"$/g, ''));
      } else if (verb === 'press' || verb === 'move') {
        const { p: at } = await point(args, 0);
        await (verb === 'press' ? p.down(at) : p.move(at));
        await road.frame();
      } else if (verb === 'release') {
        await p.up();
        await road.frame();
      } else if (verb === 'click' || verb === 'click-if') {
        const name = args.length === 1 ? args[0] : rest;
        const at = await road.locate(name);
        if (!at && verb === 'click-if') continue;
        if (!at) throw new Error(`no "${name}" on the screen`);
        await p.down(at);
        await road.frame();
        await p.up();
        await road.frame();
      } else if (verb === 'drag') {
        const from = await road.locate(args[0]);
        if (!from) throw new Error(`no "${args[0]}" on the screen`);
        const { p: to } = await point(args, 1);
        await stroke(from, to, 12);
      } else if (verb === 'swipe') {
        await stroke(await road.designPoint(+args[0], +args[1]),
                     await road.designPoint(+args[2], +args[3]), 12);
      } else if (verb === 'rub') {
        const a = await point(args, 0);
        const b = await point(args, a.used);
        const strokes = args.length > a.used + b.used ? +args[a.used + b.used] : 4;
        await p.down(a.p);
        await road.frame();
        for (let k = 0; k < strokes; ++k)
          for (const end of [b.p, a.p]) {
            await p.move(end);
            await road.frame(7);
          }
        await p.up();
        await road.frame();
      } else if (verb === 'key') {
        await road.page.keyboard.press('Escape');
        await road.frame();
      } else if (verb === 'expect-scene') {
        await road.waitScene(+args[0]);
      } else if (verb === 'shot') {
        await road.shot(`${tag}-${String(++shots).padStart(2, '0')}`);
      }
    } catch (e) {
      throw new Error(`${script}:${n + 1} (${line}): ${e.message}`);
    }
  }
}

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const url = await startServer(site, started);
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
    defaultViewport: kDesktop,
  });
  started.unshift(() => browser.process() && browser.process().kill('SIGKILL'));
  started.unshift(() => browser.close());

  const trouble = new Trouble();
  const figures = { sceneOpen: {} };
  let tabs = 0;
  const newRoad = async (name) => {
    const page = await browser.newPage();
    lastPage = page;
    await page.evaluateOnNewDocument(countFrames);
    return new Road(page, trouble, name);
  };
  // Bytes the page took from the network for each load.
  const network = async (road) => {
    const session = await road.page.createCDPSession();
    await session.send('Network.enable');
    const counted = { bytes: 0 };
    session.on('Network.loadingFinished', (e) => { counted.bytes += e.encodedDataLength; });
    return counted;
  };
  let road = await newRoad('tab 1');
  const bytes = await network(road);

  console.log('first run (a fresh profile):');
  let at = await road.open(url);
  let first = await road.frames();
  figures.firstFrameMs = Math.round(first.first);
  check(first.first > 0 && first.first < kFirstFrameGoalMs,
        `first frame ${figures.firstFrameMs} ms after navigation (goal under ${kFirstFrameGoalMs})`);
  await road.waitFor('Accept Button');
  await sleep(1000);
  await road.shot('01-privacy');
  figures.coldBytes = bytes.bytes;

  console.log('saved data:');
  const table = [];
  // 1. The privacy answer, reloaded the moment the game has written it.
  await road.tap('Accept Button');
  await road.waitMemoryFile('settings.json', (t) => /"ConsentSet"/.test(t), 'held the answer');
  bytes.bytes = 0;
  at = await road.open();
  figures.warmBytes = bytes.bytes;
  first = await road.frames();
  figures.reloadFirstFrameMs = Math.round(first.first);
  check(first.first < kFirstFrameGoalMs, `first frame ${figures.reloadFirstFrameMs} ms after a ` +
        `reload (goal under ${kFirstFrameGoalMs})`);
  await road.waitFor('Play Button');
  let kept = !(await road.locate('Accept Button')) &&
             /"ConsentSet"/.test((await road.stored())['/data/settings.json'] || '');
  table.push(['privacy answer, then a reload at once', kept]);
  check(kept, 'the privacy answer is kept by a reload the moment after it');
  figures.menuFps = await road.fps(3);
  check(figures.menuFps >= kFpsGoal,
        `${figures.menuFps.toFixed(1)} fps in the main menu (goal ${kFpsGoal})`);
  await road.shot('02-main-menu');

  // 2. A log line, then the tab closed at once.
  const before = (await road.memoryFile('analytics.jsonl')) || '';
  await road.tap('Play Button');
  const written = await road.waitMemoryFile('analytics.jsonl', (t) => t.length > before.length,
                                            'grew');
  await road.page.close();
  road = await newRoad('tab 2');
  at = await road.open(url);
  kept = ((await road.stored())['/data/analytics.jsonl'] || '').startsWith(written);
  table.push(['a log line, then the tab closed at once', kept]);
  check(kept, 'what the game wrote just before its tab closed is kept');

  // 3. Two tabs: the second waits while the first plays, takes over on a tap, and reads what
  // the first stored.
  const other = await newRoad('tab 3');
  const otherFrom = other.log.length;
  await other.page.goto(url, { waitUntil: 'load' });
  await sleep(1500);
  const waited = (await other.waiting()) && other.count('Scene open', otherFrom) === 0;
  await other.page.screenshot({ path: path.join(out, '03-other-tab.png') });
  check(waited, 'a second tab shows that the game is open elsewhere and does not start');
  // A tab in the background draws no frames: each is brought to the front to be played.
  await road.page.bringToFront();
  const first1 = road.log.length;
  await road.tap('Play Button');
  await road.waitLog('Scene open: 2 ', first1);
  const firstTabLog = await road.waitMemoryFile('analytics.jsonl',
                                                (t) => t.length > written.length, 'grew');
  await other.page.bringToFront();
  await other.page.click('#other img');
  await other.waitLog('Scene open: 0 ', otherFrom);
  await sleep(500);
  const handed = (await road.waiting()) &&
    ((await other.memoryFile('analytics.jsonl')) || '').startsWith(firstTabLog);
  check(handed, 'a tap on it plays the game there with the first tab\'s progress, and the ' +
        'first tab waits');
  const back = road.log.length;
  await other.page.close();
  await road.page.bringToFront();
  await road.waitLog('Scene open: 0 ', back);
  await sleep(300);
  const resumed = !(await road.waiting()) &&
    ((await road.memoryFile('analytics.jsonl')) || '').startsWith(firstTabLog);
  table.push(['two tabs: one plays, the other waits for its turn', waited && handed && resumed]);
  check(resumed, 'the first tab plays again once the second is closed, nothing lost');

  // 4. Damaged records: set aside in storage before the game goes on, so a reload at once does
  // not meet them again.
  await road.page.evaluate(() => Module.FS.writeFile('/data/ratepopup.json', JSON.stringify({
    firstRun: 1, countingSince: 1, launches: 1, customEvents: 0, rated: 'yes', declined: false })));
  await road.frame(2);
  const damagedLine = trouble.expect(/cannot be read.*type must be boolean/);
  at = road.log.length;
  await road.page.reload({ waitUntil: 'load' });
  const damaged = road.log[(await road.waitLog('cannot be read', at)) - 1];
  at = await road.open();
  await road.waitFor('Play Button');
  await sleep(500);
  const stored = await road.stored();
  const setAside = damaged.includes('type must be boolean') && damagedLine.count === 0 &&
    road.count('cannot be read', at) === 0 && /"rated":"yes"/.test(stored['/data/ratepopup.json.broken'] || '') &&
    !/"rated":"yes"/.test(stored['/data/ratepopup.json'] || '');
  table.push(['damaged records, then a reload at once', setAside]);
  check(setAside, 'the damaged records are set aside in the browser\'s storage before the game ' +
        'goes on: a reload at once does not meet them again (' + damaged + ')');
  trouble.checkNone('on the way through saved data');

  console.log('links and quitting:');
  await sleep(1500);  // the menu's buttons come in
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
  await road.page.bringToFront();
  check(await road.locate('Play Button'), 'the game page is still there');
  await road.page.keyboard.press('Escape');
  await sleep(700);
  check(!(await road.locate('Exit Panel')), 'the back key offers no exit question');

  console.log('tour legs:');
  // In the tour's order: the wake-up room unlocks dress-up, whose last button opens the
  // tomato game.
  const legs = [
    { name: 'selection', script: 'scenes/tour/selection.script', start: 0, touch: false, last: 2 },
    { name: 'wake-up room', script: 'activities/wake_up/tour.script', start: 2, touch: true,
      last: 2 },
    { name: 'dress-up', script: 'activities/dress_up/tour.script', start: 2, touch: false, last: 13 },
    // Opened directly by dress-up's last button, as the leg before leaves it.
    { name: 'tomato slicing', script: 'activities/tomato_slicing/tour.script', start: 13,
      touch: true, last: 6, follows: true },
  ];
  let legNumber = 3;
  for (const leg of legs) {
    if (!leg.follows) {
      const from = road.log.length;
      await road.page.evaluate((n) => Module.ccall('pellowin_open', null, ['number', 'number'],
                                                   [n, 0]), leg.start);
      await road.waitLog(`Scene open: ${leg.start} `, from);
      await sleep(1000);
    }
    // An interstitial left from the leg before (its close button comes after 3 s), as the
    // desktop tour closes one before each leg.
    for (let waited = 0; waited < 4000; waited += 250) {
      if (await road.locate('Close')) {
        await road.tap('Close');
        await sleep(500);
        break;
      }
      await sleep(250);
    }
    const since = (await road.frames()).now;
    const tag = String(++legNumber).padStart(2, '0') + '-' + leg.name.replace(/\W+/g, '-');
    await playLeg(road, leg.script, leg.touch, tag);
    await road.waitScene(leg.last);
    console.log(`  ok: the ${leg.name} leg (${leg.touch ? 'touch' : 'mouse'}) ends in scene ` +
                leg.last);
    await sleep(2000);  // the frames after the last scene opened
    await recordOpenings(road, since, figures.sceneOpen);
  }
  for (const [scene, ms] of Object.entries(figures.sceneOpen))
    check(ms <= kSceneOpenGoalMs + kBusyMarginMs, `the longest frame while ${scene} opens is ` +
          `${Math.round(ms)} ms (goal ${kSceneOpenGoalMs}, ${kBusyMarginMs} more on a busy machine)`);
  figures.activityFps = await road.fps(3);
  check(figures.activityFps >= kFpsGoal,
        `${figures.activityFps.toFixed(1)} fps in the selection (goal ${kFpsGoal})`);

  console.log('the back gesture:');
  const docMark = await road.page.evaluate(() => (window.__mark = Math.random()));
  at = road.log.length;
  await road.page.evaluate(() => Module.ccall('pellowin_open', null, ['number', 'number'],
                                              [11, 1]));
  await road.waitLog('Scene open: 11 ', at);
  await sleep(3500);
  if (await road.locate('Close')) await road.tap('Close');
  await sleep(500);
  await road.tap('Settings Button');
  await sleep(400);
  check(await road.locate('Privacy Button'), 'the activity\'s settings panel is open');
  check(!(await road.locate('Exit Button')), 'it has no exit button in the browser');
  await road.shot('08-settings');
  await road.page.evaluate(() => history.back());
  await sleep(600);
  check(!(await road.locate('Privacy Button')), 'the back gesture closes the panel');
  await road.page.evaluate(() => history.back());
  await sleep(600);
  await road.page.evaluate(() => history.back());
  await sleep(600);
  check((await road.page.evaluate(() => window.__mark)) === docMark &&
        (await road.scene()) === 11, 'more back gestures inside the activity never leave the page');

  console.log('an upright phone (390 x 844 at three pixels a page unit):');
  await road.page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                                hasTouch: true });
  await sleep(500);
  const gameFrames = () => road.page.evaluate(() => Module.ccall('pellowin_frames', 'number', [], []));
  const pausedA = await gameFrames();
  await sleep(500);
  const pausedB = await gameFrames();
  const prompt = await road.page.evaluate(() => getComputedStyle(document.getElementById('turn'))
    .display);
  await road.page.screenshot({ path: path.join(out, '09-upright.png') });
  check(prompt === 'flex', 'a picture asks to turn the phone');
  check(pausedB === pausedA, `the game waits behind it (${pausedB - pausedA} frames in half a second)`);
  await road.page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true,
                                hasTouch: true });
  await sleep(1500);
  const turned = await gameFrames();
  const size = await road.page.evaluate(() => [canvas.width, canvas.height,
    getComputedStyle(document.getElementById('turn')).display]);
  check(size[2] === 'none' && turned > pausedB,
        'turned on its side, the picture goes and the game goes on');
  check(size[0] === 844 * 3 && size[1] === 390 * 3, 'the canvas draws the screen\'s pixels: ' + size);
  await road.shot('10-turned');

  console.log('a change of pixel density alone:');
  await road.page.setViewport(kDesktop);
  await sleep(500);
  await road.page.setViewport({ ...kDesktop, deviceScaleFactor: 2 });
  await sleep(800);
  const dense = await road.page.evaluate(() => [canvas.width, canvas.height]);
  check(dense[0] === 2560 && dense[1] === 1440, 'the canvas follows to 2560 x 1440: ' + dense);
  at = road.log.length;
  await road.page.evaluate(() => Module.ccall('pellowin_open', null, ['number', 'number'],
                                              [0, 0]));
  await road.waitLog('Scene open: 0 ', at);
  await sleep(1500);  // the menu's buttons come in
  at = road.log.length;
  await road.tap('Play Button');
  await road.waitLog('Scene open: 2 ', at);
  console.log('  ok: a tap at page units reaches the button');
  await road.page.setViewport(kDesktop);

  console.log('with the network off:');
  await road.page.evaluate(() => navigator.serviceWorker.ready);
  await road.page.setOfflineMode(true);
  at = await road.open();
  await road.waitFor('Play Button');
  figures.offlineFirstFrameMs = Math.round((await road.frames()).first);
  await sleep(1500);  // the menu's buttons come in
  await road.tap('Play Button');
  await road.waitLog('Scene open: 2 ', at);
  await road.waitFor('Next Button');
  console.log('  ok: the game starts and plays with no network (first frame ' +
              `${figures.offlineFirstFrameMs} ms)`);
  await road.page.setOfflineMode(false);

  trouble.checkNone('in the whole run');
  const openings = Object.entries(figures.sceneOpen).map(([k, v]) => `${k} ${Math.round(v)} ms`);
  console.log('figures:');
  console.log(`  first frame ${figures.firstFrameMs} ms after navigation (fresh profile), ` +
              `${figures.reloadFirstFrameMs} ms after a reload, ${figures.offlineFirstFrameMs} ms ` +
              'offline');
  console.log(`  transferred: ${figures.coldBytes} bytes cold, ${figures.warmBytes} bytes warm`);
  console.log(`  ${figures.menuFps.toFixed(1)} fps in the main menu, ` +
              `${figures.activityFps.toFixed(1)} fps in the selection`);
  console.log('  longest frame while a scene opens: ' + openings.join(', '));
  console.log('  saved data:');
  for (const [what, ok] of table) console.log(`    ${ok ? 'kept' : 'LOST'}  ${what}`);
  fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify({ ...figures, table }, null, 2));
  fs.writeFileSync(path.join(out, 'log.txt'), road.log.join('\n') + '\n');
}

// Adds to `into` the longest frame around each scene that opened since `since` (the page's
// clock), by scene name: from the frame that opened it to two seconds later.
async function recordOpenings(road, since, into) {
  const stats = await road.frames();
  for (const [when, line] of stats.opens.filter(([t]) => t >= since)) {
    const name = /Scene open: \d+ (\S+)/.exec(line)[1];
    const longest = stats.long.filter(([t]) => t > when && t < when + 2000)
      .reduce((most, [, gap]) => Math.max(most, gap), 0);
    into[name] = Math.max(into[name] || 0, longest);
  }
}

main().then(() => 0, async (e) => {
  console.error('browser test: ' + (e && e.stack || e));
  try {
    if (lastPage) await lastPage.screenshot({ path: path.join(out, 'failure.png') });
    console.error('the page at the failure: ' + path.join(out, 'failure.png'));
  } catch (e2) { /* no page left */ }
  return 1;
}).then(async (status) => {
  for (const stop of started) {
    try {
      await stop();
    } catch (e) { /* already stopped */ }
  }
  process.exit(status);
});
