import { expect, test } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { createServer, type Server } from 'node:https';
import type { ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import { join } from 'node:path';
import { imageMagickRgba } from '../../ui/io/independentImageReaders';
import { mcpRoad, type AgentRoad } from './agentRoads';
import { endpointOf } from './toolServerEndpoint';
import { scratchFolder, testEditorBinary } from './uloeditor';
import { WebDriverSession, editorWindowTitle } from './webDriverSession';
import { acceptFolderDialog, answerSaveDialog, clickMenuRow, clickOpenMenuRow } from './windowInput';

const enter = '\uE007';
const escape = '\uE00C';
const control = '\uE009';
const shift = '\uE008';

/** A certificate for 127.0.0.1 made for this run; the editor trusts it as the palette site's root. */
function testCertificate(): { key: string; cert: string; certPath: string } {
  const folder = scratchFolder();
  const [keyPath, certPath] = [join(folder, 'key.pem'), join(folder, 'cert.pem')];
  execFileSync('openssl', [
    'req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1', '-subj', '/CN=127.0.0.1',
    '-addext', 'subjectAltName=IP:127.0.0.1', '-keyout', keyPath, '-out', certPath,
  ], { stdio: 'ignore' });
  return { key: readFileSync(keyPath, 'utf8'), cert: readFileSync(certPath, 'utf8'), certPath };
}

/**
 * The palette site's stand-in: a palette, a missing one, a page that is no palette, and one that
 * sends its head and then never the rest.
 */
function paletteSite(key: string, cert: string, stalled: ServerResponse[]): Server {
  return createServer({ key, cert }, (request, response) => {
    const path = request.url ?? '';
    if (path === '/palette-list/duo-tone.json') {
      response.writeHead(200, { 'content-type': 'application/json' });
      response.end(JSON.stringify({ name: 'Duo Tone', colors: ['112233', 'DDEEFF'] }));
    } else if (path === '/palette-list/sign-in.json') {
      response.writeHead(200, { 'content-type': 'text/html' });
      response.end('<html><body>Sign in</body></html>');
    } else if (path === '/palette-list/stalled.json') {
      response.writeHead(200, { 'content-type': 'application/json', 'content-length': '1000' });
      response.write('{"colors": [');
      stalled.push(response);
    } else {
      response.writeHead(404);
      response.end();
    }
  });
}

async function until<T>(probe: () => Promise<T | null>, timeoutMs = 30_000): Promise<T> {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value !== null) return value;
    if (Date.now() > deadline) throw new Error('the window never showed what the test waits for');
    await new Promise((r) => setTimeout(r, 100));
  }
}

test.describe('the palette panel in the real window', () => {
  let editor: WebDriverSession;
  let road: AgentRoad;
  let site: Server;
  const stalled: ServerResponse[] = [];

  test.beforeAll(async () => {
    const { key, cert, certPath } = testCertificate();
    site = paletteSite(key, cert, stalled);
    await new Promise<void>((listening) => site.listen(0, '127.0.0.1', listening));
    const { port } = site.address() as AddressInfo;
    editor = await WebDriverSession.start([], {
      binary: testEditorBinary,
      env: { ULO_TEST_PALETTE_ORIGIN: `https://127.0.0.1:${port}`, ULO_TEST_PALETTE_ROOTS: certPath },
    });
    // Room for the whole palette panel: no scroll bar lies over its buttons.
    await editor.resizeWindow(1200, 1000);
    road = await mcpRoad((await endpointOf(editor)).url);
  });
  test.afterAll(async () => {
    await road?.close();
    await editor?.close();
    for (const response of stalled) response.destroy();
    site?.closeAllConnections();
    site?.close();
  });

  const describe = async () => {
    const answer = await road.call('ulo_describe');
    const block = answer.content.find((entry) => entry.type === 'text');
    return JSON.parse(block && 'text' in block ? block.text : 'null') as {
      palette: string[];
      variants: { name: string }[];
    };
  };

  test('a variant duplicated in the panel is what an agent describes', async () => {
    await editor.click(`//*[@data-variant-picker]`);
    await clickOpenMenuRow(editor, 'Duplicate "Base"');
    await until(() => editor.run<true | null>(`return document.activeElement?.getAttribute('aria-label') === 'Variant name' || null;`));
    await editor.pressKeys(enter);
    await until(() => editor.run<true | null>(`return document.querySelector('[role=dialog][aria-label="Adjust colors"]') ? true : null;`));
    await editor.pressKeys(escape);
    await until(() => editor.run<string | null>(`return document.querySelector('[data-variant-picker]')?.textContent ?? null;`));
    expect((await describe()).variants.map((variant) => variant.name)).toEqual(['variant-1']);
  });

  test('File ▸ Export All Variants writes the frame once per variant, in colours ImageMagick reads exactly', async () => {
    const described = (await road.call('ulo_describe')).content.find((entry) => entry.type === 'text');
    const { layers, variants } = JSON.parse(described && 'text' in described ? described.text : 'null') as {
      layers: { id: string; kind?: string }[];
      variants: { id: string }[];
    };
    const layerId = layers.find((layer) => layer.kind !== 'group')!.id;
    const drawn = await road.call('ulo_apply_ops', {
      ops: [{ op: 'drawPixels', layerId, palette: 'add', pixels: [{ x: 0, y: 0, color: '#c02040' }, { x: 1, y: 0, color: '#3060a0' }] }],
    });
    expect(drawn.isError).toBeFalsy();
    const slot = (await describe()).palette.indexOf('#c02040');
    const recoloured = await road.call('ulo_apply_op', { op: { op: 'setVariantColor', variantId: variants[0].id, index: slot, color: '#20c040' } });
    expect(recoloured.isError).toBeFalsy();

    // Saved first: the folder dialog starts in the document's own folder, and the files take its name.
    const folder = scratchFolder();
    await editor.pressKeys(control, 's');
    answerSaveDialog(join(folder, 'hero.ulo'));
    await until(() => editor.run<true | null>(`return document.querySelector('[role=tab][aria-selected=true]')?.textContent.startsWith('hero') || null;`));
    await clickMenuRow(editor, 'File', 'Export All Variants');
    acceptFolderDialog();
    const names = ['hero.png', 'hero_variant-1.png'];
    await until(async () => (names.every((name) => existsSync(join(folder, name))) ? true : null));
    const notice = await until(() => editor.run<string | null>(`const text = document.querySelector('footer [role=status]')?.textContent ?? ''; return text.startsWith('Exported') ? text : null;`));
    expect(notice).toBe('Exported 2 variants');
    expect(readdirSync(folder).sort()).toEqual(['hero.png', 'hero.ulo', 'hero_variant-1.png']);

    const [base, variant] = names.map((name) => imageMagickRgba(readFileSync(join(folder, name))));
    const pixel = (image: { rgba: Uint8Array }, x: number) => [...image.rgba.subarray(x * 4, x * 4 + 4)];
    expect([pixel(base, 0), pixel(base, 1)]).toEqual([[0xc0, 0x20, 0x40, 255], [0x30, 0x60, 0xa0, 255]]);
    expect([pixel(variant, 0), pixel(variant, 1)]).toEqual([[0x20, 0xc0, 0x40, 255], [0x30, 0x60, 0xa0, 255]]);
    // Only the recoloured slot differs between the two files.
    expect(variant.rgba.subarray(8)).toEqual(base.rgba.subarray(8));
    expect([variant.width, variant.height]).toEqual([base.width, base.height]);
  });

  test('palettes come from the palette site; a missing, foreign or stalled answer adds nothing', async () => {
    const before = (await describe()).palette;
    await editor.click(`//*[@data-palette-panel]//button[@aria-label='Palette actions']`);
    await clickOpenMenuRow(editor, 'From Lospec…');
    await until(() => editor.run<true | null>(`return document.activeElement?.getAttribute('aria-label') === 'Import from Lospec' || null;`));

    const dialogError = () =>
      until(() => editor.run<string | null>(`return document.querySelector('[role=dialog] [role=alert]')?.textContent ?? null;`), 40_000);
    const importText = async (text: string) => {
      await editor.pressKeys(control, 'a');
      await editor.typeText(text);
      await editor.pressKeys(enter);
    };

    await importText('gone');
    expect(await dialogError()).toBe('Palette not found: gone');
    await importText('sign-in');
    expect(await dialogError()).toBe('Lospec response is not JSON');

    const started = Date.now();
    await importText('stalled');
    const cut = await until(
      () => editor.run<string | null>(`const alert = document.querySelector('[role=dialog] [role=alert]')?.textContent ?? ''; return alert.startsWith('Fetch failed') ? alert : null;`),
      40_000,
    );
    expect(cut).toMatch(/^Fetch failed: .*timed out/i);
    // The download's time limit is 10 s from the request on.
    expect(Date.now() - started).toBeGreaterThanOrEqual(9_000);
    expect((await describe()).palette).toEqual(before);

    await importText('https://lospec.com/palette-list/duo-tone');
    const shown = await until(() =>
      editor.run<string | null>(
        `return document.querySelector('[role=dialog]') ? null : document.querySelector('[data-palette-panel] > [role=status]')?.textContent ?? null;`,
      ),
    );
    expect(shown).toBe('Imported Duo Tone into the palette');
    expect((await describe()).palette).toEqual([...before, '#112233', '#ddeeff']);
  });

  test('Shift+I picks a colour from anywhere on the screen into the foreground', async () => {
    // A cover of one colour over the whole page takes the click, so nothing under it is drawn on.
    await editor.run(`const cover = document.createElement('div');
      cover.id = 'cover';
      cover.style.cssText = 'position: fixed; inset: 0; z-index: 2147483647; background: #12ab34';
      document.body.append(cover);
      await new Promise((painted) => requestAnimationFrame(() => requestAnimationFrame(painted)));`);
    const geometry = execFileSync('xwininfo', ['-name', editorWindowTitle], { encoding: 'utf8' });
    const x = Number(/Absolute upper-left X:\s+(\d+)/.exec(geometry)![1]) + 300;
    const y = Number(/Absolute upper-left Y:\s+(\d+)/.exec(geometry)![1]) + 300;
    await editor.pressKeys(shift, 'I');
    execFileSync('xdotool', ['mousemove', String(x), String(y)]);
    const foreground = () => editor.run<string>(`return document.querySelector('[data-palette-maker] input[aria-label="Hex color"]').value;`);
    // A click before the sampler holds the pointer lands on the cover and changes nothing; try again.
    const picked = await until(async () => {
      execFileSync('xdotool', ['click', '1']);
      return (await foreground()) === '12AB34' ? true : null;
    });
    expect(picked).toBe(true);
    await editor.run(`document.getElementById('cover').remove();`);
  });
});
