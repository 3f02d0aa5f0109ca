import { describe, expect, it, vi } from 'vitest';
import { History } from '../core/document/history';
import { toDocumentFile } from '../core/document/toDocumentFile';
import { encodeGif } from '../io/encodeGif';
import { encodePng } from '../io/encodePng';
import { encodePsd } from '../io/encodePsd';
import { appVersion } from '../io/appVersion';
import { buildAutotileSetFiles } from '../io/autotileSetFiles';
import { autotileBaseDocument, framesDocument } from '../io/exportFixtures';
import { renderFrameImage } from '../io/renderFrameImage';
import type { RecordedCall } from '../shell/fakeShell';
import { agentWindow, openInBackground } from './agentToolFixtures';

const red = '#c81e28';
const draw = { op: 'drawPixels', layerId: 'paint', pixels: [{ x: 1, y: 1, color: red }] };

/** A window whose first tab was opened from /art/hero.ulo; its agent_write_file calls are kept by path. */
async function savedWindow() {
  const window = agentWindow(framesDocument(3));
  const document = framesDocument(3);
  document.tags.push({ id: 't1', name: 'walk', fromFrameId: 'f2', toFrameId: 'f3', direction: 'forward', color: '#6E7074' });
  window.shell.reply('agent_read_ulo', () => JSON.stringify(toDocumentFile(document)));
  const written = new Map<string, Uint8Array>();
  window.shell.reply('agent_write_file', (args) => {
    const path = `/art/${String(args.rel)}`;
    written.set(path, args.bytes as Uint8Array);
    return path;
  });
  const { documentId } = await window.host.openDocument('/art/hero.ulo');
  const heroHistory = window.tabs.activeTab.editor;
  // The file's frames get ids of their own when it is read.
  const [f1, f2, f3] = heroHistory.doc.frames.map((frame) => frame.id);
  return { ...window, documentId, written, heroHistory, f1, f2, f3 };
}

const writes = (calls: RecordedCall[]) => calls.filter((call) => call.cmd === 'plugin:fs|write_file');

describe('opening for agents', () => {
  it('opens only .ulo paths (in any case), as a new visible tab, and focuses a tab that has the file', async () => {
    const window = await savedWindow();
    expect(window.tabs.tabs.map((tab) => tab.filePath)).toEqual([null, '/art/hero.ulo']);
    expect(window.tabs.activeTabId).toBe(window.documentId);
    window.tabs.activateTab('tab-1');
    expect(await window.host.openDocument('/art/hero.ulo')).toEqual({ documentId: window.documentId, path: '/art/hero.ulo', alreadyOpen: true });
    expect(window.tabs.activeTabId).toBe(window.documentId);
    expect(await window.host.openDocument('/art/B.ULO')).toMatchObject({ path: '/art/B.ULO', alreadyOpen: false });
    expect(window.tabs.activeTab.filePath).toBe('/art/B.ULO');
    for (const path of ['/art/.ulo', '/art/old.belum', 7]) {
      await expect(window.host.openDocument(path)).rejects.toThrow(
        'openDocument takes an absolute path to a .ulo file (psd/ase need the GUI import flow)',
      );
    }
    window.shell.reply('agent_read_ulo', { error: 'path must be an absolute path to a .ulo file' });
    await expect(window.host.openDocument('art/x.ulo')).rejects.toBe('path must be an absolute path to a .ulo file');
    window.shell.reply('agent_read_ulo', { error: 'No such file or directory (os error 2)' });
    await expect(window.host.openDocument('/art/gone.ulo')).rejects.toThrow(
      'cannot read /art/gone.ulo: No such file or directory (os error 2)',
    );
  });

  it('says what the reader found wrong in a damaged file', async () => {
    const window = await savedWindow();
    const hero = toDocumentFile(window.heroHistory.doc);
    const damaged: [string, string][] = [
      ['{"version": 6}', 'unreadable document: the canvas size is missing or out of range'],
      ['[1, 2]', 'unreadable document: the file is not a JSON object'],
      [JSON.stringify({ ...hero, layers: 'none' }), 'unreadable document: layers is missing or not a list'],
      [JSON.stringify({ ...hero, version: 99 }), 'unreadable document: version 99 is newer than this editor reads (6)'],
    ];
    for (const [text, reason] of damaged) {
      window.shell.reply('agent_read_ulo', { result: text });
      await expect(window.host.openDocument('/art/broken.ulo')).rejects.toThrow(`failed to parse .ulo file: /art/broken.ulo: ${reason}`);
    }
    window.shell.reply('agent_read_ulo', { result: '{"version": 6,' });
    await expect(window.host.openDocument('/art/broken.ulo')).rejects.toThrow(/^failed to parse \.ulo file: \/art\/broken\.ulo: the file is not JSON \(.+\)$/);
    expect(window.tabs.tabs).toHaveLength(2);
  });
});

describe('the save guard', () => {
  it('refuses a document never saved, and one the user changed before the agent', async () => {
    const window = await savedWindow();
    window.shell.reply('plugin:fs|write_file', { result: null });
    await expect(window.run('saveDocument', { documentId: 'tab-1' })).rejects.toThrow(
      'document has never been saved — it has no path. Ask the user to save it first (File > Save)',
    );
    // The user draws, then an agent draws on top: the user's work is not the agent's to commit.
    window.editor.runOp({ ...draw, palette: 'add' });
    window.run('applyOp', { op: draw });
    await expect(window.run('saveDocument')).rejects.toThrow(
      /^document has unsaved changes the user made before this session touched it — ask the user to save \(or discard\) them first/,
    );
    expect(writes(window.shell.calls)).toHaveLength(0);
    // Once the user has saved, the agent's later work may be saved.
    window.tabs.markSaved(window.documentId, '/art/hero.ulo', window.heroHistory.revision);
    window.run('applyOp', { op: { ...draw, pixels: [{ x: 2, y: 2, color: red }] } });
    expect(await window.run('saveDocument')).toEqual({ path: '/art/hero.ulo' });
    expect(window.tabs.activeTab.savedRevision).toBe(window.heroHistory.revision);
  });

  it('saves a clean document and one only the agent changed, with the file the core writes', async () => {
    const window = await savedWindow();
    window.shell.reply('plugin:fs|write_file', { result: null });
    expect(await window.host.saveDocument(undefined, undefined)).toEqual({ path: '/art/hero.ulo' });
    window.run('applyOp', { op: draw });
    expect(await window.run('saveDocument', { documentId: window.documentId })).toEqual({ path: '/art/hero.ulo' });
    const [, last] = writes(window.shell.calls);
    expect(last.args.path).toBe('/art/hero.ulo');
    expect(new TextDecoder().decode(last.args.data as Uint8Array)).toBe(JSON.stringify(toDocumentFile(window.heroHistory.doc), null, 2));
    expect(window.tabs.activeTab.savedRevision).toBe(window.heroHistory.revision);
  });

  it("keeps the reference windows the file had when an agent saves it", async () => {
    const window = agentWindow(framesDocument(1));
    const reference = { kind: 'image', x: 4, y: 5, zoom: 2, png: 'iVBORw0K', name: 'rough', placed: { x: 0, y: 0, scale: 1 } };
    window.shell.reply('agent_read_ulo', () => JSON.stringify({ ...toDocumentFile(framesDocument(1)), floats: [reference] }));
    window.shell.reply('plugin:fs|write_file', { result: null });
    await window.host.openDocument('/art/ref.ulo');
    await window.run('saveDocument');
    const saved = JSON.parse(new TextDecoder().decode(writes(window.shell.calls)[0].args.data as Uint8Array)) as { floats: unknown[] };
    expect(saved.floats).toEqual([
      { kind: 'image', x: 4, y: 5, zoom: 2, pinned: false, rot: 0, flipH: false, flipV: false, tabOnly: true, name: 'rough', smooth: true, png: 'iVBORw0K', placed: { x: 0, y: 0, scale: 1, opacity: 0.5, above: false, desaturate: false, visible: true } },
    ]);
  });

  it("keeps the tab dirty and tells the agent the system's reason when the write fails", async () => {
    const window = await savedWindow();
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    window.run('applyOp', { op: draw });
    for (const reason of ['No space left on device (os error 28)', 'File too large (os error 27)']) {
      window.shell.reply('plugin:fs|write_file', { error: reason });
      await expect(window.run('saveDocument')).rejects.toThrow(`save failed: ${reason}`);
      expect(window.tabs.activeTab.savedRevision).not.toBe(window.heroHistory.revision);
    }
  });

  it('names the open documents when the id is unknown', async () => {
    const window = await savedWindow();
    await expect(window.host.saveDocument('tab-9', undefined)).rejects.toThrow(
      'unknown documentId: tab-9 (open documents: tab-1, tab-2 — see ulo_describe.tabs)',
    );
  });
});

describe('exports for agents', () => {
  it('writes a png of one frame beside the document, as the exports render it', async () => {
    const window = await savedWindow();
    const result = await window.host.exportFile(undefined, { kind: 'png', frameId: window.f2, scale: 2, to: 'out/a.png' });
    expect(result).toEqual({ written: ['/art/out/a.png'] });
    const image = renderFrameImage(window.heroHistory.doc, window.f2, 2);
    expect(window.written.get('/art/out/a.png')).toEqual(encodePng(image.rgba, image.width, image.height));
    expect(await window.host.exportFile(undefined, { kind: 'png' })).toEqual({ written: ['/art/hero.png'] });
  });

  it('never lets an image land on a document', async () => {
    const window = await savedWindow();
    openInBackground(window, new History(framesDocument(1)), '/art/other.png');
    for (const to of ['hero.ulo', 'copy.ULO', 'other.png']) {
      await expect(window.host.exportFile(undefined, { kind: to.endsWith('ULO') ? 'gif' : 'png', to })).rejects.toThrow(
        `export target ${to} would overwrite a document with image bytes — pick a .png or .gif name`,
      );
    }
    expect(window.written.size).toBe(0);
  });

  it('refuses targets that could leave the folder, unknown kinds, scales and frames', async () => {
    const window = await savedWindow();
    const refusals: [Record<string, unknown>, string][] = [
      [{ kind: 'png', to: '../x.png' }, "target path must be plain relative segments (no '', '.', or '..')"],
      [{ kind: 'png', to: '/tmp/x.png' }, 'absolute paths are not allowed — exports land next to the document (/art); pass a path relative to it'],
      [{ kind: 'webp' }, 'unknown kind: webp (expected png | gif | sequence | spritesheet | autotile | psd)'],
      [{ kind: 'png', scale: 3 }, 'scale must be one of 1, 2, 4, 8'],
      [{ kind: 'gif', frameIds: [window.f1, 'f9'] }, 'unknown frame: f9'],
      [{ kind: 'png', frameId: 'f9' }, 'unknown frame: f9'],
      [{ kind: 'autotile' }, 'the autotile base must be 2:3 (got 4x3)'],
      [{ kind: 'autotile', to: 'tiles.gif' }, "autotile 'to' must end in .png (the JSON lands beside it)"],
      [{ kind: 'autotile', spacing: 3 }, 'spacing must be one of 0, 1, 2'],
      [{ kind: 'autotile', source: 'nowhere' }, 'unknown slice: nowhere'],
      [{ kind: 'spritesheet', to: 'sheet.gif' }, "spritesheet 'to' must end in .png (the JSON lands beside it)"],
      [{ kind: 'png', split: 'tags', to: 'x.png' }, "split/template/psd exports take 'dir' (a folder) + 'template' (a file-name pattern), not 'to'"],
      [{ recipe: 'walk' }, 'unknown recipe: walk (saved recipes: none — see ulo_describe.exports)'],
      [{ kind: 'psd', psdFrames: 'all' }, 'psdFrames'],
      [{ kind: 'autotile', split: 'tags' }, 'autotile has no split/template form — call it without those parameters'],
    ];
    for (const [args, message] of refusals) await expect(window.host.exportFile(undefined, args), message).rejects.toThrow(message);
    expect(window.written.size).toBe(0);
    await expect(window.host.exportFile('tab-1', { kind: 'png' })).rejects.toThrow(
      'exports land next to the .ulo — save the document first (File > Save), then export',
    );
  });

  it('writes gifs, sequences and sprite sheets with their names', async () => {
    const window = await savedWindow();
    const walk = [window.f2, window.f3];
    const gif = await window.host.exportFile(undefined, { kind: 'gif', frameIds: walk, tagName: 'walk' });
    expect(gif).toEqual({ written: ['/art/hero_walk.gif'], frames: 2 });
    expect(window.written.get('/art/hero_walk.gif')).toEqual(encodeGif(window.heroHistory.doc, { frameIds: walk }));
    expect(await window.host.exportFile(undefined, { kind: 'sequence', to: 'seq', tagName: 'walk', frameIds: walk })).toEqual({
      written: ['/art/seq/hero_walk_001.png', '/art/seq/hero_walk_002.png'],
    });
    expect(await window.host.exportFile(undefined, { kind: 'spritesheet', to: 's/Sheet.PNG', sheet: { layout: 'vstrip' } })).toEqual({
      written: ['/art/s/Sheet.PNG', '/art/s/Sheet.json'],
      width: 4,
      height: 9,
      frames: 3,
    });
    const json = JSON.parse(new TextDecoder().decode(window.written.get('/art/s/Sheet.json'))) as { meta: { image: string } };
    expect(json.meta.image).toBe('Sheet.PNG');
    window.written.clear();
    await window.host.exportFile(undefined, { kind: 'spritesheet', writeJson: false });
    expect([...window.written.keys()]).toEqual(['/art/hero.png']);
  });

  it('writes an autotile set with the engine tile sets beside it, from the document or a slice by name', async () => {
    const window = agentWindow(framesDocument(1));
    const base = autotileBaseDocument(4);
    base.slices.push({ id: 'slice-7', name: 'grass', x: 0, y: 0, w: 8, h: 12, export: false });
    window.shell.reply('agent_read_ulo', () => JSON.stringify(toDocumentFile(base)));
    const written = new Map<string, Uint8Array>();
    window.shell.reply('agent_write_file', (args) => {
      written.set(`/art/${String(args.rel)}`, args.bytes as Uint8Array);
      return `/art/${String(args.rel)}`;
    });
    await window.host.openDocument('/art/tiles.ulo');
    const result = await window.host.exportFile(undefined, { kind: 'autotile', source: 'grass', spacing: 2, godot: true, tiled: true });
    expect(result).toEqual({
      written: ['/art/tiles-autotile.png', '/art/tiles-autotile.json', '/art/tiles-autotile.tres', '/art/tiles-autotile.tsx'],
      width: 2 + 8 * 6,
      height: 2 + 6 * 6,
      tile: 4,
      tiles: 47,
    });
    const opened = window.tabs.activeTab.editor.doc;
    const expected = buildAutotileSetFiles(opened, {
      source: { kind: 'slice', sliceId: opened.slices[0].id },
      spacing: 2,
      imagePath: 'tiles-autotile.png',
      terrainName: 'tiles',
      appVersion,
      godot: true,
      tiled: true,
    });
    if (!expected.ok) throw new Error(expected.error);
    expect([...written.values()]).toEqual(expected.files.map((file) => file.bytes));

    written.clear();
    await window.host.exportFile(undefined, { kind: 'autotile', to: 'set/Grass.PNG', writeJson: false, godot: true, terrainName: 'meadow' });
    expect([...written.keys()]).toEqual(['/art/set/Grass.PNG', '/art/set/Grass.tres']);
    expect(new TextDecoder().decode(written.get('/art/set/Grass.tres'))).toContain('"meadow"');
  });

  it('runs the split form through the recipe planner and refuses colliding outputs', async () => {
    const window = await savedWindow();
    expect(await window.host.exportFile(undefined, { kind: 'png', split: 'tags', dir: 'tags' })).toEqual({
      written: ['/art/tags/hero_walk.png'],
      units: 1,
    });
    await expect(window.host.exportFile(undefined, { kind: 'png', template: 'same', split: 'layers', dir: 'x' })).resolves.toMatchObject({
      units: 1,
    });
    expect(await window.host.exportFile(undefined, { kind: 'psd', psdFrames: 'groups' })).toEqual({ written: ['/art/hero.psd'], units: 1 });
    expect(window.written.get('/art/hero.psd')).toEqual(encodePsd(window.heroHistory.doc, { frames: 'groups' }));
    // A second layer of the same name would write the same file.
    window.heroHistory.doc.layers.push({ id: 'two', name: 'paint', visible: true, opacity: 1 });
    await expect(window.host.exportFile(undefined, { kind: 'png', template: 'same', split: 'layers' })).rejects.toThrow(
      'refused: two outputs would land on the same path: same_paint.png',
    );
  });
});
