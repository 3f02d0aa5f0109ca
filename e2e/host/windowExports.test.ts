import Aseprite from 'ase-parser';
import { expect, test } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, realpathSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fromDocumentFile } from '../../ui/core/document/fromDocumentFile';
import { flattenFrameIndices } from '../../ui/core/raster/flattenFrameIndices';
import { gifsicleInfo, imageMagickRgba } from '../../ui/io/independentImageReaders';
import { psdToolsReading } from '../../ui/io/independentPsdReaders';
import { renderTiledMap } from '../../ui/io/tiledMapRasterizer';
import { mcpRoad } from './agentRoads';
import { exposeRootObjects, tabStates } from './rootObjects';
import { endpointOf } from './toolServerEndpoint';
import { runEditor, scratchFolder } from './uloeditor';
import { WebDriverSession } from './webDriverSession';
import {
  acceptFolderDialog,
  answerSaveDialog,
  chooseDialogOption,
  clickDialogButton,
  clickMenuRow,
  noticeWhen,
  typeIntoDialogField,
  windowOpen,
} from './windowInput';

/*
 * Every export from the window's menus and dialogs, by real clicks and the system's file dialogs,
 * checked against batch mode writing the same choices (byte for byte) and read by programs we did
 * not write: ImageMagick, gifsicle, psd-tools, an Aseprite parser and Tiled's renderer.
 */

const sample = resolve(import.meta.dirname, '../../samples/hero.ulo');
const sampleDocument = fromDocumentFile(JSON.parse(readFileSync(sample, 'utf8')))!;
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
const control = '\uE009';
const shift = '\uE008';

/** The sample in a fresh folder for the window, and another for batch mode. */
function sampleCopies(recipes?: unknown[]): { window: string; windowDoc: string; batch: string; batchDoc: string } {
  const window = realpathSync(scratchFolder());
  const batch = realpathSync(scratchFolder());
  const windowDoc = join(window, 'hero.ulo');
  const batchDoc = join(batch, 'hero.ulo');
  copyFileSync(sample, windowDoc);
  if (recipes) writeFileSync(batchDoc, JSON.stringify({ ...JSON.parse(readFileSync(sample, 'utf8')), exports: recipes }));
  else copyFileSync(sample, batchDoc);
  return { window, windowDoc, batch, batchDoc };
}

/** Starts the editor on the document and waits for its tab. */
async function openInWindow(doc: string): Promise<WebDriverSession> {
  const editor = await WebDriverSession.start([doc]);
  await exposeRootObjects(editor);
  for (let attempt = 0; attempt < 100 && (await tabStates(editor)).active !== 'hero.ulo'; attempt++) await sleep(100);
  return editor;
}

/** Runs batch mode, which must succeed, and answers the paths it printed. */
async function batch(args: string[]): Promise<string[]> {
  const run = await runEditor(['-b', ...args], { timeoutMs: 60_000 });
  expect(run.stderr).toBe('');
  expect(run.code).toBe(0);
  return run.stdout.trim().split('\n');
}

/** Waits for a file the window writes. */
async function written(path: string): Promise<Buffer> {
  for (let attempt = 0; attempt < 300 && !existsSync(path); attempt++) await sleep(100);
  return readFileSync(path);
}

function sameBytes(windowPath: string, batchPath: string): void {
  expect(readFileSync(windowPath).equals(readFileSync(batchPath)), `${windowPath} = ${batchPath}`).toBe(true);
}

/** The number of pixels ImageMagick finds different between a rectangle of the sheet and a frame's PNG. */
function cellDifference(sheet: string, x: number, y: number, w: number, h: number, frame: string): string {
  const cell = `${sheet}.cell.png`;
  execFileSync('convert', [sheet, '-crop', `${w}x${h}+${x}+${y}`, '+repage', cell]);
  try {
    execFileSync('compare', ['-metric', 'AE', cell, frame, 'null:'], { stdio: ['ignore', 'pipe', 'pipe'] });
    return '0';
  } catch (failure) {
    return String((failure as { stderr: Buffer }).stderr).trim();
  }
}

test.describe('exports from the window', () => {
  test.setTimeout(300_000);

  test('sprite sheets, PNG sequences and GIFs through the dialogs are the batch files, and ImageMagick and gifsicle read them', async () => {
    const { window, windowDoc, batch: batchFolder, batchDoc } = sampleCopies();
    const editor = await openInWindow(windowDoc);
    try {
      // Sprite sheets: every frame at 1x; the walk tag at 2x.
      mkdirSync(join(window, 'sheet1'));
      mkdirSync(join(window, 'sheet2'));
      await clickMenuRow(editor, 'File', 'Export Sprite Sheet');
      await clickDialogButton(editor, 'Export Sprite Sheet', 'Export…');
      answerSaveDialog(join(window, 'sheet1', 'hero.png'));
      await written(join(window, 'sheet1', 'hero.json'));
      await clickMenuRow(editor, 'File', 'Export Sprite Sheet');
      await chooseDialogOption(editor, 'Export Sprite Sheet', 'Range', 'walk');
      await clickDialogButton(editor, 'Export Sprite Sheet', '2x');
      await clickDialogButton(editor, 'Export Sprite Sheet', 'Export…');
      answerSaveDialog(join(window, 'sheet2', 'hero_walk.png'));
      await written(join(window, 'sheet2', 'hero_walk.json'));

      // PNG sequences into the document's folder: every frame at 1x; the walk tag at 2x.
      await clickMenuRow(editor, 'File', 'Export PNG Sequence');
      await clickDialogButton(editor, 'Export PNG Sequence / Tag GIF', 'Export…');
      acceptFolderDialog();
      expect(await noticeWhen(editor, (notice) => notice.startsWith('Exported 4'))).toBe('Exported 4 PNGs');
      await clickMenuRow(editor, 'File', 'Export PNG Sequence');
      await chooseDialogOption(editor, 'Export PNG Sequence / Tag GIF', 'Range', 'walk');
      await clickDialogButton(editor, 'Export PNG Sequence / Tag GIF', '2x');
      await clickDialogButton(editor, 'Export PNG Sequence / Tag GIF', 'Export…');
      acceptFolderDialog();
      expect(await noticeWhen(editor, (notice) => notice.startsWith('Exported 2'))).toBe('Exported 2 PNGs');

      // GIFs: every frame at 1x; the walk tag at 4x.
      mkdirSync(join(window, 'gif'));
      await clickMenuRow(editor, 'File', 'Export PNG Sequence');
      await clickDialogButton(editor, 'Export PNG Sequence / Tag GIF', 'GIF');
      await clickDialogButton(editor, 'Export PNG Sequence / Tag GIF', 'Export…');
      answerSaveDialog(join(window, 'gif', 'hero.gif'));
      await written(join(window, 'gif', 'hero.gif'));
      await clickMenuRow(editor, 'File', 'Export PNG Sequence');
      await clickDialogButton(editor, 'Export PNG Sequence / Tag GIF', 'GIF');
      await chooseDialogOption(editor, 'Export PNG Sequence / Tag GIF', 'Range', 'walk');
      await clickDialogButton(editor, 'Export PNG Sequence / Tag GIF', '4x');
      await clickDialogButton(editor, 'Export PNG Sequence / Tag GIF', 'Export…');
      answerSaveDialog(join(window, 'gif', 'hero_walk.gif'));
      await written(join(window, 'gif', 'hero_walk.gif'));
    } finally {
      await editor.close();
    }

    const out = (name: string) => join(batchFolder, name);
    await batch([batchDoc, '--kind', 'spritesheet', '--out', out('sheet1')]);
    await batch([batchDoc, '--kind', 'spritesheet', '--tag', 'walk', '--scale', '2', '--out', out('sheet2')]);
    await batch([batchDoc, '--kind', 'sequence', '--out', out('seq1')]);
    await batch([batchDoc, '--kind', 'sequence', '--tag', 'walk', '--scale', '2', '--out', out('seq2')]);
    await batch([batchDoc, '--kind', 'gif', '--out', out('gif')]);
    await batch([batchDoc, '--kind', 'gif', '--tag', 'walk', '--scale', '4', '--out', out('gif')]);

    for (const name of ['hero.png', 'hero.json']) sameBytes(join(window, 'sheet1', name), join(out('sheet1'), name));
    for (const name of ['hero_walk.png', 'hero_walk.json']) sameBytes(join(window, 'sheet2', name), join(out('sheet2'), name));
    const frames = ['hero_001.png', 'hero_002.png', 'hero_003.png', 'hero_004.png'];
    expect(readdirSync(out('seq1')).sort()).toEqual(frames);
    for (const name of frames) sameBytes(join(window, name), join(out('seq1'), name));
    for (const name of ['hero_walk_001.png', 'hero_walk_002.png']) sameBytes(join(window, name), join(out('seq2'), name));
    for (const name of ['hero.gif', 'hero_walk.gif']) sameBytes(join(window, 'gif', name), join(out('gif'), name));

    // Each cell of the sheet is its frame's own PNG, as ImageMagick sees them.
    const sheet = JSON.parse(readFileSync(join(window, 'sheet1', 'hero.json'), 'utf8')) as {
      frames: Record<string, { frame: { x: number; y: number; w: number; h: number } }>;
    };
    const cells = Object.values(sheet.frames).map((entry) => entry.frame);
    expect(cells).toHaveLength(4);
    cells.forEach(({ x, y, w, h }, n) => {
      expect(cellDifference(join(window, 'sheet1', 'hero.png'), x, y, w, h, join(window, frames[n])), frames[n]).toBe('0');
    });
    expect(imageMagickRgba(new Uint8Array(readFileSync(join(window, 'hero_walk_001.png'))))).toMatchObject({ width: 32, height: 32 });
    const info = gifsicleInfo(new Uint8Array(readFileSync(join(window, 'gif', 'hero_walk.gif'))));
    expect(info).toContain('2 images');
    expect(info).toContain('loop forever');
    expect(info).toMatch(/logical screen 64x64/);
  });

  test('PSD files through the frames confirmation are the batch files and psd-tools reads their layers; Aseprite files read back whole', async () => {
    const groups = { name: 'groups', kind: 'psd', psdFrames: 'groups' };
    const { window, windowDoc, batch: batchFolder, batchDoc } = sampleCopies([groups]);
    const editor = await openInWindow(windowDoc);
    try {
      await clickMenuRow(editor, 'File', 'Export PSD');
      await clickDialogButton(editor, 'Export PSD', 'Timeline (animation)');
      answerSaveDialog(join(window, 'hero-animation.psd'));
      await written(join(window, 'hero-animation.psd'));
      await clickMenuRow(editor, 'File', 'Export PSD');
      await clickDialogButton(editor, 'Export PSD', 'All frames as groups');
      answerSaveDialog(join(window, 'hero-groups.psd'));
      await written(join(window, 'hero-groups.psd'));
      await clickMenuRow(editor, 'File', 'Export Aseprite');
      answerSaveDialog(join(window, 'hero.aseprite'));
      await written(join(window, 'hero.aseprite'));
    } finally {
      await editor.close();
    }
    await batch([batchDoc, '--kind', 'psd', '--out', join(batchFolder, 'animation')]);
    await batch([batchDoc, '--recipe', 'groups', '--out', join(batchFolder, 'groups')]);
    sameBytes(join(window, 'hero-animation.psd'), join(batchFolder, 'animation', 'hero.psd'));
    sameBytes(join(window, 'hero-groups.psd'), join(batchFolder, 'groups', 'hero.psd'));

    const layerNames = sampleDocument.layers.map((layer) => layer.name);
    const animation = psdToolsReading(new Uint8Array(readFileSync(join(window, 'hero-animation.psd'))));
    expect([animation.width, animation.height]).toEqual([16, 16]);
    expect(animation.layers.map((layer) => layer.name)).toEqual(layerNames);
    const byFrame = psdToolsReading(new Uint8Array(readFileSync(join(window, 'hero-groups.psd'))));
    expect(byFrame.layers).toHaveLength(4);
    expect(byFrame.layers.every((group) => group.group && group.children?.map((layer) => layer.name).join() === layerNames.join())).toBe(true);

    const ase = new Aseprite(readFileSync(join(window, 'hero.aseprite')), 'hero.aseprite');
    ase.parse();
    expect([ase.width, ase.height, ase.numFrames, ase.colorDepth]).toEqual([16, 16, 4, 8]);
    expect(ase.frames.map((frame) => frame.frameDuration)).toEqual(sampleDocument.frames.map((frame) => frame.durationMs));
    expect(ase.layers.map((layer) => layer.name)).toEqual(layerNames);
    expect(ase.tags.map((tag) => [tag.name, tag.from, tag.to])).toEqual([
      ['idle', 0, 1],
      ['walk', 2, 3],
    ]);
    // Every frame's cels, put together by palette slot over the canvas, are the document's frame.
    ase.frames.forEach((frame, n) => {
      const canvas = new Uint8Array(16 * 16);
      for (const cel of frame.cels) {
        const source = cel.link === undefined ? cel : ase.frames[cel.link].cels.find((other) => other.layerIndex === cel.layerIndex)!;
        for (let y = 0; y < source.h; y++) {
          for (let x = 0; x < source.w; x++) {
            const slot = source.rawCelData[y * source.w + x];
            if (slot !== 0) canvas[(cel.ypos + y) * 16 + cel.xpos + x] = slot;
          }
        }
      }
      expect([...canvas], `frame ${n}`).toEqual([...flattenFrameIndices(sampleDocument, sampleDocument.frames[n].id)]);
    });
  });

  test('a recipe run with "save in document" is saved in the .ulo and listed by batch mode; Repeat Last Export writes the same files again without a dialog', async () => {
    const { window, windowDoc, batch: batchFolder, batchDoc } = sampleCopies();
    const dialog = 'Export Recipes';
    const editor = await openInWindow(windowDoc);
    const frames = ['hero_walk_001.png', 'hero_walk_002.png'];
    try {
      await clickMenuRow(editor, 'File', 'Export Recipes');
      await chooseDialogOption(editor, dialog, 'Recipe', 'New recipe');
      await typeIntoDialogField(editor, dialog, 'Name', 'frames');
      await clickDialogButton(editor, dialog, 'PNG sequence');
      await chooseDialogOption(editor, dialog, 'Range', 'walk');
      await clickDialogButton(editor, dialog, '2x');
      await typeIntoDialogField(editor, dialog, 'Folder', 'seq');
      await clickDialogButton(editor, dialog, 'Export');
      expect(await noticeWhen(editor, (notice) => notice.startsWith('frames:'))).toBe('frames: exported 2 file(s)');
      await batch([batchDoc, '--kind', 'sequence', '--tag', 'walk', '--scale', '2', '--dir', 'seq']);
      for (const name of frames) sameBytes(join(window, 'seq', name), join(batchFolder, 'seq', name));

      await editor.pressKeys(control, 's');
      const saved = () => (JSON.parse(readFileSync(windowDoc, 'utf8')) as { exports?: { name: string }[] }).exports?.map((recipe) => recipe.name);
      for (let attempt = 0; attempt < 100 && saved()?.[0] !== 'frames'; attempt++) await sleep(100);
      expect(saved()).toEqual(['frames', 'walk', 'sheet']);
      const listing = JSON.parse((await runEditor(['-b', windowDoc, '--list'], { timeoutMs: 60_000 })).stdout) as { recipes: { name: string }[] };
      expect(listing.recipes[0]).toEqual({ name: 'frames', kind: 'sequence', tag: 'walk', scale: 2, dir: 'seq' });

      rmSync(join(window, 'seq'), { recursive: true });
      await editor.pressKeys(control, shift, 'x');
      for (const name of frames) await written(join(window, 'seq', name));
      expect(windowOpen('Choose a Folder')).toBe(false);
      for (const name of frames) sameBytes(join(window, 'seq', name), join(batchFolder, 'seq', name));
    } finally {
      await editor.close();
    }
  });

  test('an autotile template drawn in and expanded with the Tiled output renders in Tiled as the sheet itself', async () => {
    const folder = realpathSync(scratchFolder());
    const editor = await WebDriverSession.start();
    try {
      await exposeRootObjects(editor);
      await clickMenuRow(editor, 'File', 'Autotile Template');
      await clickDialogButton(editor, 'Autotile Template', 'Create');
      for (let attempt = 0; attempt < 100 && (await tabStates(editor)).titles.length < 2; attempt++) await sleep(100);
      // A different colour in each 8-pixel quadrant of the 32 × 48 base block.
      const drawn = await editor.run<boolean>(`const { editor } = window.__root;
        const colors = ['#c81e28', '#1e8c3c', '#283cdc', '#e6b414'];
        const pixels = [];
        for (let y = 0; y < 48; y++) for (let x = 0; x < 32; x++) {
          if ((x + y) % 3 !== 0) pixels.push({ x, y, color: colors[(Math.floor(x / 8) + Math.floor(y / 8)) % 4] });
        }
        return editor.canvasSize.width === 32 && editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, pixels }).ok;`);
      expect(drawn).toBe(true);
      await clickMenuRow(editor, 'File', 'Expand Autotile');
      await clickDialogButton(editor, 'Expand Autotile', 'Tiled');
      await clickDialogButton(editor, 'Expand Autotile', 'Export…');
      answerSaveDialog(join(folder, 'ground.png'));
      expect(await noticeWhen(editor, (notice) => notice.startsWith('Exported'))).toMatch(/^Exported ground\.png and ground\.tsx/);
    } finally {
      await editor.close();
    }
    const png = new Uint8Array(readFileSync(join(folder, 'ground.png')));
    const tsx = readFileSync(join(folder, 'ground.tsx'), 'utf8');
    expect(readdirSync(folder).sort()).toEqual(['ground.png', 'ground.tsx']);
    const sheet = imageMagickRgba(png);
    expect([sheet.width, sheet.height]).toEqual([128, 96]);
    const tileIds = Array.from({ length: 48 }, (_, id) => id);
    const rendered = imageMagickRgba(
      renderTiledMap({ columns: 8, rows: 6, tileW: 16, tileH: 16, tileIds }, 'ground.tsx', new Map<string, Uint8Array | string>([
        ['ground.png', png],
        ['ground.tsx', tsx],
      ])),
    );
    expect(Buffer.from(rendered.rgba).equals(Buffer.from(sheet.rgba))).toBe(true);
  });

  test('an export that fails midway names the file, keeps the files written before it and leaves no partial file', async () => {
    const { window, windowDoc } = sampleCopies();
    // A folder where the third frame's file should go: writing it must fail.
    mkdirSync(join(window, 'hero_003.png'));
    const editor = await openInWindow(windowDoc);
    try {
      await clickMenuRow(editor, 'File', 'Export PNG Sequence');
      await clickDialogButton(editor, 'Export PNG Sequence / Tag GIF', 'Export…');
      acceptFolderDialog();
      const notice = await noticeWhen(editor, (text) => text.startsWith('Could not write'));
      expect(notice).toMatch(/^Could not write hero_003\.png: .+ — the files written before it stay: hero_001\.png, hero_002\.png$/);
    } finally {
      await editor.close();
    }
    expect(readdirSync(window).sort()).toEqual(['hero.ulo', 'hero_001.png', 'hero_002.png', 'hero_003.png']);
    expect(readdirSync(join(window, 'hero_003.png'))).toEqual([]);
  });

  test('Canvas Size and Document Settings through their dialogs reach an agent; the resize is one undo step', async () => {
    const editor = await WebDriverSession.start();
    try {
      await exposeRootObjects(editor);
      const road = await mcpRoad((await endpointOf(editor)).url);
      try {
        const describe = async () => {
          const answer = await road.call('ulo_describe');
          const block = answer.content[0];
          return JSON.parse(block.type === 'text' ? block.text : '{}') as { width: number; height: number; meta: unknown };
        };
        const before = await describe();
        await clickMenuRow(editor, 'Edit', 'Canvas Size');
        await editor.click(`//*[@role='alertdialog']//input[@aria-label='Width']`);
        await editor.pressKeys(control, 'a');
        await typeIntoDialogField(editor, 'Canvas Size', 'Width', String(before.width + 8));
        await clickDialogButton(editor, 'Canvas Size', 'Center');
        await clickDialogButton(editor, 'Canvas Size', 'Apply');
        for (let attempt = 0; attempt < 100 && (await describe()).width === before.width; attempt++) await sleep(100);
        expect(await describe()).toMatchObject({ width: before.width + 8, height: before.height });

        await clickMenuRow(editor, 'Edit', 'Document Settings');
        await clickDialogButton(editor, 'Document Settings', 'Top-down');
        await typeIntoDialogField(editor, 'Document Settings', 'Base size', '8');
        await clickDialogButton(editor, 'Document Settings', 'Tile');
        await clickDialogButton(editor, 'Document Settings', 'Apply');
        for (let attempt = 0; attempt < 100 && JSON.stringify((await describe()).meta) === '{}'; attempt++) await sleep(100);
        expect((await describe()).meta).toEqual({ perspective: 'top', baseSize: 8, role: 'tile' });

        // One undo takes the resize back; the declaration is not an undo step.
        await editor.pressKeys(control, 'z');
        for (let attempt = 0; attempt < 100 && (await describe()).width !== before.width; attempt++) await sleep(100);
        expect(await describe()).toMatchObject({ width: before.width, height: before.height, meta: { perspective: 'top', baseSize: 8, role: 'tile' } });
      } finally {
        await road.close();
      }
    } finally {
      await editor.close();
    }
  });
});
