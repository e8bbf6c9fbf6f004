import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking','--disable-component-update', '--disable-sync', '--no-first-run','--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--no-sandbox'];
const server = spawn('python3', ['../../web/serve.py', '--dir', '../../build/web', '--port', '0', '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
const base = await new Promise((r) => server.stdout.on('data', (d) => { const m = /at (http:\/\/\S+)/.exec(String(d)); if (m) r(m[1]); }));
const b = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
for (const ratio of ['1', '2', '1', '2']) {
  const ctx = await b.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const p = await ctx.newPage();
  await p.addInitScript((r) => localStorage.setItem('siren-page/pixelRatio', r), ratio);
  await p.goto(base);
  await p.waitForFunction(() => window.Module && Module.sirenStatus && Module.sirenStatus.booted, null, { timeout: 120000 });
  const r = await p.evaluate(() => new Promise((res) => { const t=[]; const w0={...Module.sirenFrames}; const f=(x)=>{ t.push(x); if(t.length<121) requestAnimationFrame(f); else { const d=t.slice(1).map((v,i)=>v-t[i]).sort((a,b)=>a-b); const w=Module.sirenFrames; res([d[60], d[114], (w.totalMs-w0.totalMs)/(w.count-w0.count), document.getElementById('canvas').width]); } }; requestAnimationFrame(f); }));
  console.log('ratio', ratio, JSON.stringify(r.map((v) => +v.toFixed(1))));
  await ctx.close();
}
await b.close(); server.kill();
