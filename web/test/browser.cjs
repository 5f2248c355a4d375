// What the browser tests share: finding Chromium, serving the site on a free port, and the
// small helpers every check uses.
'use strict';
const { spawn, execFileSync } = require('child_process');
const path = require('path');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch (e) { /* not on PATH */ }
  }
  throw new Error('no Chromium found: install it (make web does) or set CHROMIUM');
}

// Serves `site` on a free port of this machine; resolves to its address. The server is stopped
// by the cleanup pushed onto `started`.
function startServer(site, started) {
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

function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

function check(ok, what) {
  if (!ok) throw new Error('failed: ' + what);
  console.log('  ok: ' + what);
}

module.exports = { findChromium, startServer, sleep, check };
