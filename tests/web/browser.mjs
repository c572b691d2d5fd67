// Debian's Chromium, headless, as every web script starts it, and the page waited for.
import puppeteer from 'puppeteer-core';

export const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

export function launchBrowser() {
  const args = ['--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root has no sandbox
  return puppeteer.launch({ executablePath: chromium, headless: true, args });
}

// A new tab on the served page, once the program is running in it.
export async function openGame(browser, server) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 800 });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => window.zuvik && window.zuvik.ready, { timeout: 30000 });
  return page;
}
