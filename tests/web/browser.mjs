// Debian's Chromium or Firefox ESR, headless, as every web script starts them, and the
// page waited for. ZUVIK_BROWSER=firefox picks Firefox (driven over WebDriver BiDi).
import puppeteer from 'puppeteer-core';

export const browserName = process.env.ZUVIK_BROWSER === 'firefox' ? 'firefox' : 'chromium';
export const isChromium = browserName === 'chromium';
export const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
export const firefox = process.env.FIREFOX || '/usr/bin/firefox-esr';

export function launchBrowser() {
  if (!isChromium) {
    return puppeteer.launch({
      browser: 'firefox', executablePath: firefox, headless: true,
      extraPrefsFirefox: {
        'media.volume_scale': '0.0',  // as Chromium's --mute-audio
        'media.autoplay.default': 0,
        'browser.shell.checkDefaultBrowser': false,
      },
    });
  }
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
