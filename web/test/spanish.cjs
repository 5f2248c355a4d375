// The browser build in a Spanish browser, in headless Chromium: the page's languages choose the
// game's catalogue, so the privacy panel and the grown-up check are in Spanish, and a grown-up
// who reads the check's Spanish number words taps them and the store page opens in a new tab.
//
// usage: node spanish.cjs SITE_DIR DRIVER_DIR OUT_DIR
'use strict';
const { findChromium, startServer, sleep, check } = require('./browser.cjs');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [site, driver, out] = process.argv.slice(2);
if (!site || !driver || !out) {
  console.error('usage: node spanish.cjs SITE_DIR DRIVER_DIR OUT_DIR');
  process.exit(2);
}
const puppeteer = require(path.join(path.resolve(driver), 'node_modules', 'puppeteer-core'));

const kWait = 15000;
// The test's own reading of the words, not the game's catalogue.
const kSpanish = ['cero', 'uno', 'dos', 'tres', 'cuatro', 'cinco', 'seis', 'siete', 'ocho', 'nueve'];
const started = [];

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const url = await startServer(site, started);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pellowin-chromium-'));
  started.push(() => fs.rmSync(profile, { recursive: true, force: true }));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--user-data-dir=' + profile, '--enable-unsafe-swiftshader', '--window-size=1280,720',
    '--lang=es-ES', '--accept-lang=es-ES,es',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), ignoreDefaultArgs: true, args, pipe: true,
    env: { ...process.env, LANGUAGE: 'es_ES', LANG: 'es_ES.UTF-8' },
    defaultViewport: { width: 1280, height: 720, deviceScaleFactor: 1 },
  });
  started.unshift(() => browser.process() && browser.process().kill('SIGKILL'));
  started.unshift(() => browser.close());

  const page = await browser.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  const call = (fn, name) => page.evaluate((f, n) => Module.ccall(f, 'string', ['string'], [n]),
                                           fn, name);
  const locate = async (name) => JSON.parse(await call('pellowin_locate', name));
  const text = (name) => call('pellowin_text', name);
  const waitFor = async (name) => {
    const end = Date.now() + kWait;
    for (;;) {
      const at = await locate(name);
      if (at) return at;
      if (Date.now() > end) throw new Error(`"${name}" did not appear; the log:\n` + log.join('\n'));
      await sleep(50);
    }
  };
  const tap = async (name) => {
    const at = await waitFor(name);
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
    await sleep(80);
    await page.mouse.up();
    await sleep(80);
  };
  const shot = async (name) => {
    const file = path.join(out, name + '.png');
    await (await page.$('#canvas')).screenshot({ path: file });
    console.log('  screenshot ' + file);
  };

  console.log('a Spanish browser:');
  await page.goto(url, { waitUntil: 'load' });
  for (const end = Date.now() + kWait; !log.some((l) => l.includes('Scene open: 0 '));) {
    if (Date.now() > end) throw new Error('the main menu did not open; the log:\n' + log.join('\n'));
    await sleep(50);
  }
  const languages = await page.evaluate(() => navigator.languages.join(','));
  check(/^es/.test(languages), 'the page asks for Spanish: ' + languages);
  await waitFor('Accept Button');
  await sleep(1000);
  check((await text('Privacy Title')) === 'Privacidad', 'the privacy panel is in Spanish');
  await shot('es-1-privacy');
  await tap('Accept Button');
  await sleep(1500);

  const opened = new Promise((resolve) => browser.once('targetcreated', resolve));
  await tap('Rate Button');
  await waitFor('Gate Words');
  await sleep(500);
  check((await text('Gate Title')) === 'Para los mayores', 'the grown-up check is in Spanish');
  await shot('es-2-gate');
  const words = await text('Gate Words');
  for (const word of words.split(', ')) {
    const n = kSpanish.indexOf(word);
    check(n > 0, `"${word}" of "${words}" is a Spanish number`);
    await tap('Gate Number ' + n);
  }
  const target = await Promise.race([opened, sleep(kWait).then(() => null)]);
  check(target && /^https:\/\/pellowin\.example\/store\//.test(target.url()),
        'reading the Spanish words opens the store page: ' + (target && target.url()));
  check(log.some((l) => l.includes('Grown-up gate shown for')), 'the log stays in English');
  fs.writeFileSync(path.join(out, 'log-es.txt'), log.join('\n') + '\n');
}

main().then(() => 0, (e) => {
  console.error('browser test (Spanish): ' + (e && e.stack || e));
  return 1;
}).then(async (status) => {
  for (const stop of started) {
    try {
      await stop();
    } catch (e) { /* already stopped */ }
  }
  process.exit(status);
});
