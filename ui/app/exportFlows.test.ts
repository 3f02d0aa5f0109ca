import { afterEach, describe, expect, it, vi } from 'vitest';
import { celKey } from '../core/document/cel';
import { cel, fixtureDocument, frame, layer, part, placing } from '../core/document/documentFixtures';
import type { Document } from '../core/document/document';
import type { ExportRecipe } from '../core/document/exportRecipe';
import { defaultAppView } from '../editor/appView';
import { DocumentTabs, type TabHost } from '../editor/documentTabs';
import { editorWith } from '../editor/editorFixtures';
import { createFileIO } from '../editor/fileIO';
import { createHostFileService } from '../editor/hostFileService';
import { encodeGif } from '../io/encodeGif';
import { decodePng } from '../io/decodePng';
import { encodePng } from '../io/encodePng';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import { createFakeShell } from '../shell/fakeShell';
import type { SpriteSheetChoice } from '../dialogs/spriteSheetForm';
import { ExportFlows, type ExportDialogState } from './exportFlows';
import { ExportProgress } from './exportProgress';

const en = uiTextCatalog.en;
const red = 0xff0000ff;

/** Two frames of a 2 × 3 picture (an autotile base of tile 1 is refused, of tile 2 would need 4 × 6). */
function sampleDocument(fields: Partial<Document> = {}): Document {
  const frames = [frame('f1'), frame('f2')];
  const cels = new Map(frames.map((f) => [celKey('l', f.id), cel('l', f.id, new Uint8Array(4 * 6).fill(1))]));
  return fixtureDocument({ width: 4, height: 6, palette: { colors: [0, red] }, layers: [layer('l')], frames, cels, ...fields });
}

/** Export flows over a real editor and tabs, writing through the file actions to a fake host. */
function flowsOver(document: Document, filePath: string | null = null) {
  const fake = createFakeShell();
  const { editor, history } = editorWith(document);
  const host: TabHost = {
    captureDocView: () => editor.captureDocView(),
    attachEditor: (attached, view) => editor.attachEditor(attached, view),
    captureAppView: () => defaultAppView,
    restoreAppView: () => undefined,
    flushPendingEdits: () => undefined,
    saveTab: async () => null,
  };
  const tabs = new DocumentTabs(history, host, () => history);
  if (filePath !== null) tabs.markSaved(tabs.activeTabId, filePath, history.revision);
  const fileIO = createFileIO(createHostFileService(fake), {
    exportPngPixels: () => editor.exportPngPixels(),
    canvasSize: () => editor.canvasSize,
    exportGifBytes: (bake) => editor.exportGifBytes(bake),
  });
  const notices: [string, string | undefined][] = [];
  let dialog: ExportDialogState = null;
  const flows = new ExportFlows({
    fileIO,
    tabs,
    editor,
    text: en,
    notice: (text, kind) => notices.push([text, kind]),
    progress: new ExportProgress(),
    showDialog: (state) => (dialog = state),
  });
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const calls = (cmd: string) => fake.calls.filter((call) => call.cmd === cmd).map((call) => call.args);
  return { fake, editor, history, tabs, flows, notices, calls, dialog: () => dialog };
}

afterEach(() => vi.restoreAllMocks());

describe('recipes', () => {
  const walk: ExportRecipe = { name: 'walk', kind: 'gif' };

  it('puts a saved recipe first, replacing one of its name, and writes its files beside the saved document', async () => {
    const { flows, fake, history, calls, notices } = flowsOver(
      sampleDocument({ exports: [{ name: 'sheet', kind: 'spritesheet' }, { name: 'walk', kind: 'png' }] }),
      '/art/hero.ulo',
    );
    fake.reply('agent_write_file', (args) => `/art/${String(args.rel)}`);
    await flows.runRecipe(walk, true);
    expect(history.doc.exports).toEqual([walk, { name: 'sheet', kind: 'spritesheet' }]);
    expect(calls('agent_write_file').map((args) => args.rel)).toEqual(['hero.gif']);
    expect(calls('agent_write_file')[0].bytes).toEqual(encodeGif(history.doc, {}));
    expect(notices).toEqual([[en['notice.recipeExported']('walk', 1), 'info']]);
  });

  it('writes a recipe\'s files beside a document whose name ends in capitals, as open-with takes it', async () => {
    const { flows, fake, calls } = flowsOver(sampleDocument(), '/art/HERO.ULO');
    fake.reply('agent_write_file', (args) => `/art/${String(args.rel)}`);
    await flows.runRecipe(walk, false);
    expect(calls('agent_write_file').map((args) => [args.docPath, args.rel])).toEqual([['/art/HERO.ULO', 'HERO.gif']]);
  });

  it('repeats the tab\'s last recipe without a dialog, else the first saved one, else says there is none', async () => {
    const none = flowsOver(sampleDocument());
    expect(none.flows.canRepeat).toBe(false);
    await none.flows.repeatExport();
    expect(none.notices).toEqual([[en['notice.recipeNone'], 'info']]);

    const { flows, fake, calls } = flowsOver(sampleDocument({ exports: [{ name: 'png', kind: 'png' }] }), '/art/hero.ulo');
    fake.reply('agent_write_file', (args) => `/art/${String(args.rel)}`);
    expect(flows.canRepeat).toBe(true);
    await flows.repeatExport();
    await flows.runRecipe(walk, false);
    await flows.repeatExport();
    expect(calls('agent_write_file').map((args) => args.rel)).toEqual(['hero.png', 'hero.gif', 'hero.gif']);
    expect(calls('plugin:dialog|open')).toEqual([]);
  });

  it('writes nothing for a collision or an empty plan, each with its notice', async () => {
    const twins = sampleDocument({ layers: [layer('l', { name: 'arm' }), layer('m', { name: 'arm' })] });
    const { flows, fake, notices } = flowsOver(twins);
    await flows.runRecipe({ name: 'parts', kind: 'png', split: 'layers' }, false);
    const hidden = flowsOver(sampleDocument({ layers: [layer('l', { visible: false })] }));
    await hidden.flows.runRecipe({ name: 'parts', kind: 'png', split: 'layers' }, false);
    notices.push(...hidden.notices);
    expect(notices).toEqual([
      [en['notice.recipeCollision']('untitled-1_arm.png'), 'error'],
      [en['notice.recipeNothing'], 'error'],
    ]);
    expect([...fake.calls, ...hidden.fake.calls]).toEqual([]);
  });

  it('tells a folder dialog that fails as it stands', async () => {
    const { flows, notices } = flowsOver(sampleDocument());
    await flows.runRecipe({ name: 'one', kind: 'png' }, false);
    expect(notices).toEqual([['Command plugin:dialog|open not found', 'error']]);
  });

  it('asks for a folder for a document never saved, and names the file a failed write stopped at with those kept', async () => {
    const { flows, fake, notices } = flowsOver(sampleDocument());
    fake.reply('plugin:dialog|open', { result: '/out' });
    fake.reply('plugin:fs|write_file', (args) => {
      if (String(args.path).endsWith('002.png')) throw 'Read-only file system (os error 30)';
      return null;
    });
    await flows.runRecipe({ name: 'frames', kind: 'sequence' }, false);
    const reason = 'Read-only file system (os error 30)';
    expect(notices).toEqual([[en['notice.exportWriteFailedKept']('untitled-1_002.png', reason, 'untitled-1_001.png'), 'error']]);
  });

  it('forgets a deleted recipe as the last one and drops the list when none is left', async () => {
    const { flows, fake, history } = flowsOver(sampleDocument({ exports: [walk] }), '/art/hero.ulo');
    fake.reply('agent_write_file', (args) => `/art/${String(args.rel)}`);
    await flows.runRecipe(walk, false);
    flows.deleteRecipe('walk');
    expect('exports' in history.doc).toBe(false);
    expect(flows.canRepeat).toBe(false);
  });
});

describe('a part\'s sprite sheet', () => {
  const blue = 0x0000ffff;
  /**
   * The document's two 4 × 6 frames on layer "l" and a placing layer; the part is 2 × 2 with three
   * frames on its own layer, slot 1 drawn at (0, 0) of its first frame only.
   */
  function partDocument(name: string) {
    const frames = [frame('pf1'), frame('pf2'), frame('pf3')];
    const drawn = new Uint8Array(4);
    drawn[0] = 1;
    const clip = {
      ...part('clip-A', [layer('pl')]),
      name,
      frames,
      cels: new Map(frames.map((f, at) => [celKey('pl', f.id), cel('pl', f.id, at === 0 ? drawn : new Uint8Array(4))])),
    };
    // The active variant turns slot 1 blue: the sheet shows what the window shows.
    const palette = { colors: [0, red], variants: [{ id: 'variant-1', name: 'night', colors: [null, blue] }], activeVariantId: 'variant-1' };
    return sampleDocument({ palette, layers: [layer('l'), placing('use', 'clip-A')], clips: [clip] });
  }
  /** What the dialog over the part answers for its frames in a horizontal strip. */
  const choice = (frameIds: string[]): SpriteSheetChoice => ({
    frameIds,
    layout: 'hstrip',
    spacing: 0,
    mergeDuplicates: false,
    scale: 1,
    imageFileName: '',
    writeJson: true,
    listType: 'hash',
  });

  it('holds the part\'s own frames and layers alone, named after the part, in the active colours', async () => {
    const { flows, fake, calls, notices, dialog } = flowsOver(partDocument('hero/run'));
    fake.reply('plugin:dialog|save', (args) => `/out/${String(args.defaultPath)}`);
    fake.reply('plugin:fs|write_file', { result: null });
    fake.reply('write_beside', { result: null });
    flows.openPartSpriteSheet('clip-A');
    expect(dialog()).toEqual({ kind: 'partSpriteSheet', clipId: 'clip-A' });
    await flows.exportSpriteSheet(choice(['pf1', 'pf2', 'pf3']), 'clip-A');

    // A slash in the part's name cannot reach the file name.
    expect(calls('plugin:dialog|save')[0].defaultPath).toBe('hero_run.png');
    const written = calls('plugin:fs|write_file');
    expect(written.map((args) => args.path)).toEqual(['/out/hero_run.png']);
    const sheet = await decodePng(written[0].data as Uint8Array);
    if (!sheet.ok) throw new Error(sheet.error);
    // Three 2 × 2 cells side by side: the part's frames at the part's size, not the document's two 4 × 6 frames.
    expect([sheet.width, sheet.height]).toEqual([6, 2]);
    const pixel = (x: number, y: number) => [...sheet.rgba.slice((y * 6 + x) * 4, (y * 6 + x) * 4 + 4)];
    expect(pixel(0, 0)).toEqual([0, 0, 255, 255]);
    // The document's own layer, red over every pixel of its frames, shows nowhere.
    for (const [x, y] of [[1, 0], [2, 0], [5, 1]]) expect(pixel(x, y)).toEqual([0, 0, 0, 0]);
    const json = JSON.parse(String(calls('write_beside')[0].text)) as { frames: Record<string, unknown>; meta: { image: string } };
    expect([Object.keys(json.frames), json.meta.image]).toEqual([['0', '1', '2'], 'hero_run.png']);
    expect(notices).toEqual([[en['notice.spriteSheetExported']('hero_run.png'), 'info']]);
  });

  it('opens nothing for a part that is gone, and writes nothing when the part goes before the export', async () => {
    const { flows, fake, editor, history, dialog } = flowsOver(sampleDocument());
    flows.openPartSpriteSheet('clip-gone');
    expect(dialog()).toBeNull();
    expect(editor.runOp({ op: 'makeClip', layerIds: ['l'], fromFrameId: 'f1', toFrameId: 'f2', name: 'hero' }).ok).toBe(true);
    const clipId = history.doc.clips[0].id;
    flows.openPartSpriteSheet(clipId);
    expect(dialog()).toEqual({ kind: 'partSpriteSheet', clipId });
    // Undoing the making takes the part away while its dialog is open.
    editor.undo();
    await flows.exportSpriteSheet(choice(history.doc.frames.map((f) => f.id)), clipId);
    expect(dialog()).toBeNull();
    expect(fake.calls).toEqual([]);
  });
});

describe('autotiles', () => {
  it('reports the engine file beside the sheet, its ending replaced whatever its case', async () => {
    const base = sampleDocument({ width: 4, height: 6 });
    const { flows, fake, calls, notices } = flowsOver(base);
    fake.reply('plugin:dialog|save', { result: '/out/ground.PNG' });
    fake.reply('plugin:fs|write_file', { result: null });
    fake.reply('write_beside', { result: null });
    await flows.exportAutotile({ source: { kind: 'document' }, spacing: 0, scale: 1, dest: 'godot' });
    expect(calls('write_beside').map((args) => args.name)).toEqual(['ground.tres']);
    expect(notices).toEqual([[en['notice.autotileExportedGodot']('ground.PNG', 'ground.tres'), 'info']]);
  });

  it('opens the sheet of a small base as a new tab over the same palette', async () => {
    const { flows, tabs } = flowsOver(sampleDocument());
    await flows.exportAutotile({ source: { kind: 'document' }, spacing: 0, scale: 1, dest: 'tab' });
    expect(tabs.tabs).toHaveLength(2);
    const sheet = tabs.activeTab.editor.doc;
    expect([sheet.width, sheet.height, sheet.palette.colors]).toEqual([16, 12, [0, red]]);
  });

  it('makes a template of 2 × 3 tiles with its base size and a slice that is not exported', () => {
    const { flows, tabs } = flowsOver(sampleDocument());
    flows.createAutotileTemplate(16);
    const template = tabs.activeTab.editor.doc;
    expect([template.width, template.height, template.meta]).toEqual([32, 48, { baseSize: 16 }]);
    expect(template.slices).toEqual([expect.objectContaining({ name: 'autotile', x: 0, y: 0, w: 32, h: 48, export: false })]);
    expect(tabs.activeTab.filePath).toBeNull();
  });
});

describe('PSD, GIF and variants', () => {
  it('asks about parts when the document places some, about frames when it has several, else writes at once', async () => {
    const parts = flowsOver(sampleDocument({ layers: [layer('l'), placing('use', 'clip-A')], clips: [part('clip-A')] }));
    await parts.flows.exportPsd();
    expect(parts.dialog()).toMatchObject({ kind: 'psdParts', frameCount: 2, frameNumber: 1, initial: new Map([['clip-A', 'explode']]) });

    const frames = flowsOver(sampleDocument());
    await frames.flows.exportPsd();
    expect(frames.dialog()).toEqual({ kind: 'psdFrames', frameCount: 2, frameNumber: 1 });

    const single = flowsOver(sampleDocument({ frames: [frame('f1')] }));
    single.fake.reply('plugin:dialog|save', { result: null });
    await single.flows.exportPsd();
    expect(single.dialog()).toBeNull();
    expect(single.calls('plugin:dialog|save')).toEqual([{ filters: [{ name: 'Photoshop', extensions: ['psd'] }], defaultPath: 'untitled.psd' }]);
  });

  it('keeps the parts dialog\'s choices in the document, touching it only for a change', async () => {
    const { flows, fake, history } = flowsOver(sampleDocument({ layers: [layer('l'), placing('use', 'clip-A')], clips: [part('clip-A')] }));
    fake.reply('plugin:dialog|save', { result: null });
    const revision = history.revision;
    await flows.exportPsdWithParts({ frames: 'animation', choices: new Map([['clip-A', 'explode']]) });
    expect(history.revision).toBe(revision);
    await flows.exportPsdWithParts({ frames: 'animation', choices: new Map([['clip-A', 'bake']]) });
    expect(history.doc.clips[0].exportMode).toBe('bake');
    expect(history.revision).toBe(revision + 1);
  });

  it('offers only the current colours when a colour cycle bake would pass the frame limit', async () => {
    // Five slots stepping every 23 ms against a 997 ms frame come round only after some 5,000 changes.
    const cycling = sampleDocument({
      palette: { colors: [0, red, 0x00ff00ff, 0x0000ffff, 0x112233ff, 0x445566ff] },
      ramps: [{ id: 'ramp-1', name: 'r', indices: [1, 2, 3, 4, 5], cycle: { stepMs: 23, direction: 'forward', enabled: true } }],
      frames: [{ id: 'f1', durationMs: 997 }],
    });
    const { flows, dialog } = flowsOver(cycling);
    await flows.exportGif();
    expect(dialog()).toMatchObject({ kind: 'gifCycles', capped: true });
  });

  it('writes no variant picture when two variant names make one file name', async () => {
    const variants = [
      { id: 'variant-1', name: 'a/b', colors: [] },
      { id: 'variant-2', name: 'a:b', colors: [] },
    ];
    const { flows, fake, notices } = flowsOver(sampleDocument({ palette: { colors: [0, red], variants } }));
    await flows.exportVariants();
    expect(notices).toEqual([[en['notice.variantExportCollision']('untitled-1_a_b.png'), 'error']]);
    expect(fake.calls).toEqual([]);
  });

  it('writes the frame in the base colours and in each variant into a folder picked from beside the document, and counts them', async () => {
    const blue = 0x0000ffff;
    // The active variant changes what the window shows; the base file keeps the base colours.
    const palette = { colors: [0, red], variants: [{ id: 'variant-1', name: 'night', colors: [null, blue] }], activeVariantId: 'variant-1' };
    const { flows, fake, calls, notices } = flowsOver(sampleDocument({ palette }), '/art/hero.ulo');
    fake.reply('plugin:dialog|open', { result: '/out' });
    fake.reply('plugin:fs|write_file', { result: null });
    await flows.exportVariants();
    const filled = (color: number) => encodePng(new Uint8Array(4 * 6 * 4).map((_, at) => (color >>> (24 - 8 * (at % 4))) & 255), 4, 6);
    expect(calls('plugin:dialog|open')).toEqual([{ directory: true, multiple: false, recursive: true, defaultPath: '/art' }]);
    expect(calls('plugin:fs|write_file')).toEqual([
      { path: '/out/hero.png', data: filled(red) },
      { path: '/out/hero_night.png', data: filled(blue) },
    ]);
    expect(notices).toEqual([[en['notice.variantExported'](2), 'info']]);
  });
});
