import { expect, test, type Page } from '@playwright/test';
import { encodePng } from '../ui/io/encodePng';
import { drawPixel } from './editorThroughHook';
import { hostCalls, startEditor, type TestWindow } from './startEditor';

const notice = (page: Page) => page.locator('[data-palette-panel] > [role="status"]');

function palette(page: Page): Promise<string[]> {
  return page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.palette.slice());
}

async function chooseImport(page: Page, row: string | RegExp): Promise<void> {
  await page.getByRole('button', { name: 'Palette actions' }).click();
  await page.getByRole('menuitem', { name: row }).click();
}

/** A picture of `colors` distinct opaque colours, one pixel each, as PNG bytes in base64. */
function pictureOfColors(colors: number): string {
  const rgba = new Uint8Array(colors * 4);
  for (let i = 0; i < colors; i++) rgba.set([i * 12, 255 - i * 12, (i * 40) % 256, 255], i * 4);
  return Buffer.from(encodePng(rgba, colors, 1)).toString('base64');
}

test.describe('palette imports', () => {
  test('a .gpl file adds its new colours under its own title; a file of 10,000 colours is refused whole', async ({ page }) => {
    const many = Array.from({ length: 10_000 }, (_, i) => `#${i.toString(16).padStart(6, '0')}`).join('\n');
    await startEditor(page, {
      replies: { 'plugin:dialog|open': { result: '/pal/dawn.gpl' } },
      files: { '/pal/dawn.gpl': 'GIMP Palette\nName: Dawn\n255 0 0 Red\n0 0 255 Blue\n', '/pal/many.hex': many },
    });
    await chooseImport(page, 'From File… .hex .gpl');
    await expect(notice(page)).toHaveText('Imported Dawn into the palette');
    expect(await palette(page)).toEqual(['transparent', '#ff0000', '#0000ff']);
    const dialogCall = (await hostCalls(page)).find((call) => call.cmd === 'plugin:dialog|open');
    expect(dialogCall?.args.filters).toEqual([{ name: 'Palette (.hex / .gpl)', extensions: ['hex', 'gpl'] }]);

    await page.evaluate(() => (window as unknown as TestWindow).__uloFakeShell.reply('plugin:dialog|open', { result: '/pal/many.hex' }));
    await chooseImport(page, /^From File…/);
    await expect(notice(page)).toHaveText('importPalette exceeds the palette limit: 2 + 9999 new > 255 opaque colors');
    await expect(notice(page)).toHaveAttribute('data-error', 'true');
    expect(await palette(page)).toEqual(['transparent', '#ff0000', '#0000ff']);
  });

  test('the palette site: a blank text does nothing, a second Import waits for the first, failures stay in the dialog', async ({ page }) => {
    await startEditor(page);
    await page.evaluate(() => {
      const shell = (window as unknown as TestWindow).__uloFakeShell;
      const pending: Record<string, (text: string) => void> = {};
      (window as unknown as { answerFetch: typeof pending }).answerFetch = pending;
      shell.reply('fetch_lospec_palette', (args) => {
        const slug = String(args.slug);
        if (slug === 'gone') throw 'not_found';
        if (slug === 'html') return '<html>Sign in</html>';
        return new Promise<string>((resolve) => (pending[slug] = resolve));
      });
    });
    const fetches = async () => (await hostCalls(page)).filter((call) => call.cmd === 'fetch_lospec_palette').map((call) => call.args.slug);

    await chooseImport(page, 'From Lospec…');
    const dialog = page.getByRole('dialog', { name: 'Import from Lospec' });
    const field = dialog.getByRole('textbox', { name: 'Import from Lospec' });
    await expect(field).toHaveAttribute('placeholder', 'https://lospec.com/palette-list/…');
    await field.fill('   ');
    await dialog.getByRole('button', { name: 'Import' }).click();
    expect(await fetches()).toEqual([]);

    await field.fill('https://example.com/palette-list/duo');
    await field.press('Enter');
    await expect(dialog.getByRole('alert')).toHaveText('Not a Lospec palette URL');
    await field.fill('gone');
    await field.press('Enter');
    await expect(dialog.getByRole('alert')).toHaveText('Palette not found: gone');
    await field.fill('html');
    await field.press('Enter');
    await expect(dialog.getByRole('alert')).toHaveText('Lospec response is not JSON');
    expect(await palette(page)).toEqual(['transparent']);

    // Cancel while the download runs: its palette never lands.
    await field.fill('slow');
    await field.press('Enter');
    await expect(dialog.getByRole('button', { name: 'Fetching…' })).toBeVisible();
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    await expect(dialog).toBeHidden();
    await page.evaluate(() =>
      (window as unknown as { answerFetch: Record<string, (text: string) => void> }).answerFetch.slow('{"colors":["010203"]}'),
    );
    await expect.poll(() => palette(page)).toEqual(['transparent']);

    await chooseImport(page, 'From Lospec…');
    await field.fill('Duo-Tone');
    await field.press('Enter');
    await expect(dialog.getByRole('button', { name: 'Fetching…' })).toBeVisible();
    await dialog.getByRole('button', { name: 'Fetching…' }).click();
    await field.press('Enter');
    expect(await fetches()).toEqual(['gone', 'html', 'slow', 'duo-tone']);
    await page.evaluate(() =>
      (window as unknown as { answerFetch: Record<string, (text: string) => void> }).answerFetch['duo-tone'](
        '{"name":"Duo Tone","colors":["112233","ddeeff"]}',
      ),
    );
    await expect(dialog).toBeHidden();
    await expect(notice(page)).toHaveText('Imported Duo Tone into the palette');
    expect(await palette(page)).toEqual(['transparent', '#112233', '#ddeeff']);
  });

  test('a picture of 20 colours imports all of them; one without opaque pixels or of noise says why not', async ({ page }) => {
    const empty = Buffer.from(encodePng(new Uint8Array(16), 2, 2)).toString('base64');
    // 300,000 distinct colours: more than a palette is ever taken from.
    const noise = new Uint8Array(600 * 500 * 4);
    for (let i = 0; i < 600 * 500; i++) noise.set([i >> 16, (i >> 8) & 255, i & 255, 255], i * 4);
    await startEditor(page, {
      replies: { 'plugin:dialog|open': { result: '/art/sprite.png' } },
      files: {
        '/art/sprite.png': { base64: pictureOfColors(20) },
        '/art/empty.png': { base64: empty },
        '/art/noise.png': { base64: Buffer.from(encodePng(noise, 600, 500)).toString('base64') },
      },
    });
    await chooseImport(page, 'From Image…');
    const dialog = page.getByRole('dialog', { name: 'Import from Image' });
    await expect(dialog.locator('[data-extract-summary]')).toHaveText('sprite.png — 20 colors (importing all)');
    // Fewer colours than the picture has: a reduced preview.
    for (let count = 32; count > 16; count--) await dialog.getByRole('button', { name: 'Decrease' }).click();
    await expect(dialog.locator('[data-extract-summary]')).toHaveText(/^sprite\.png — 20 colors → reduced to \d+$/);
    await expect(dialog.locator('[data-extract-preview] span')).toHaveCount(16);
    for (let count = 16; count < 32; count++) await dialog.getByRole('button', { name: 'Increase' }).click();
    await dialog.getByRole('button', { name: 'Import' }).click();
    await expect(notice(page)).toHaveText('Imported sprite.png into the palette');
    expect(await palette(page)).toHaveLength(21);

    await page.evaluate(() => (window as unknown as TestWindow).__uloFakeShell.reply('plugin:dialog|open', { result: '/art/empty.png' }));
    await chooseImport(page, 'From Image…');
    await expect(notice(page)).toHaveText('The image has no opaque pixels');
    await expect(dialog).toHaveCount(0);

    await page.evaluate(() => (window as unknown as TestWindow).__uloFakeShell.reply('plugin:dialog|open', { result: '/art/noise.png' }));
    await chooseImport(page, 'From Image…');
    await expect(notice(page)).toHaveText('The image has more than 262,144 colors — too many to take a palette from');
    await expect(dialog).toHaveCount(0);
    expect(await palette(page)).toHaveLength(21);
  });

  test('a preset whose colours are all in the palette is reported imported and adds nothing', async ({ page }) => {
    await startEditor(page);
    for (const [x, color] of ['#081820', '#346856', '#88c070', '#e0f8d0'].entries()) await drawPixel(page, x, 0, color);
    await chooseImport(page, 'From Preset…');
    await page.getByRole('dialog', { name: 'Palette presets' }).getByRole('button', { name: /^Game Boy/ }).click();
    await page.getByRole('dialog', { name: 'Palette presets' }).getByRole('button', { name: 'Import' }).click();
    await expect(notice(page)).toHaveText('Imported Game Boy into the palette');
    expect(await palette(page)).toHaveLength(5);
  });
});
