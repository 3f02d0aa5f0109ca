import { expect, test, type Page } from '@playwright/test';
import { readFileSync } from 'node:fs';
import { defaultKeymap, keymapCommandIds } from '../ui/editor/keymapTable';
import type { FakeShell } from '../ui/shell/fakeShell';
import { clipboardPictureReplies, startEditor, type TestWindow } from './startEditor';

type Hook = TestWindow['__uloTest'];
/** The page of the walk: the test hook with the window's view switches, and the fake host. */
type WalkWindow = Window & { __uloTest: Hook & { viewToggles: Record<string, unknown> }; __uloFakeShell: FakeShell };

/*
 * Every row of the window's menus and every command of the keymap, tried by real clicks and keys:
 * each one either changes something a user can see (the document, the tool, the view, a dialog or
 * a file picker asked for, a notice) or is disabled, and then the README's "not yet" paragraph
 * names what it waits for. A row or key that goes live later only needs its entry below changed.
 */

/** The README's paragraph of what the window does not have yet. */
const notYetParagraph = (() => {
  const readme = readFileSync(new URL('../README.md', import.meta.url), 'utf8');
  const start = readme.indexOf('Not yet in the window');
  return readme.slice(start, readme.indexOf('\n\n', start)).replace(/\s+/g, ' ');
})();

/**
 * What a row or key needs before it can act, run in the page in order. Each stands on its own
 * (it is sent to the page as text): `t` is the test hook, `shell` the fake host.
 */
const setups = {
  /** An 8 × 8 canvas whose active cel holds only three pixels in its upper left. */
  draw: (t: Hook) => {
    const e = t.editor;
    if (e.canvasSize.width !== 8 || e.canvasSize.height !== 8) e.resizeCanvas(8, 8);
    const layer = e.layers.find((row) => row.id === e.activeLayerId);
    if (layer?.locked) e.toggleLayerLocked(e.activeLayerId);
    e.runOp({ op: 'clearLayer', layerId: e.activeLayerId, frameId: e.activeFrameId });
    e.runOp({
      op: 'drawPixels',
      layerId: e.activeLayerId,
      frameId: e.activeFrameId,
      pixels: [{ x: 1, y: 1, color: '#ff0000' }, { x: 2, y: 1, color: '#ff0000' }, { x: 1, y: 2, color: '#0000ff' }],
    });
  },
  undo: (t: Hook) => t.editor.undo(),
  noSelection: (t: Hook) => {
    if (t.editor.floating) t.editor.cancelFloating();
    t.editor.clearSelection();
  },
  selectPixels: (t: Hook) => t.editor.setSelection(new Set(['1,1', '2,1', '1,2', '2,2'])),
  /** A selection that holds only part of the drawing. */
  selectCorner: (t: Hook) => t.editor.setSelection(new Set(['1,1'])),
  copied: (t: Hook) => {
    t.editor.setSelection(new Set(['1,1', '2,1']));
    t.editor.copySelection();
    t.editor.clearSelection();
  },
  colors: (t: Hook) => {
    t.editor.setCurrentColor('#00ff00');
    t.editor.setBackgroundColor('#ffff00');
  },
  secondTab: (t: Hook) => t.tabs.newTab(),
  /** A palette variant in the active tab (New Tab, earlier in the walk, leaves a document without one). */
  variant: (t: Hook) => {
    if (t.editor.variants.length === 0) t.editor.runOp({ op: 'addVariant', name: 'night' });
  },
  /** Three frames with the middle one active. */
  frames: (t: Hook) => {
    const e = t.editor;
    while (e.frames.length < 3) e.addFrame(100);
    e.setActiveFrame(e.frames[1].id);
  },
  twoLayers: (t: Hook) => {
    const e = t.editor;
    e.addLayer();
    e.runOp({ op: 'drawPixels', layerId: e.activeLayerId, frameId: e.activeFrameId, pixels: [{ x: 5, y: 5, color: '#ff0000' }] });
  },
  zoom3: (t: Hook) => t.view.setPixelSize(3),
  baseSize: (t: Hook) => t.editor.setDocMeta({ baseSize: 4 }),
  /** A recipe kept in the document, which Repeat Last Export runs. */
  recipe: (t: Hook) => {
    if (t.editor.exportRecipes.length === 0) t.editor.setExportRecipes([{ name: 'walk', kind: 'png' }]);
  },
  pen: (t: Hook) => t.editor.setCurrentTool('pen'),
  eraser: (t: Hook) => t.editor.setCurrentTool('eraser'),
  /** The pen with a round brush of three pixels, which can grow and shrink. */
  smallPen: (t: Hook) => {
    t.editor.setCurrentTool('pen');
    t.editor.setToolBrush('pen', { kind: 'round', size: 3 });
  },
  screenColor: (_t: Hook, shell: FakeShell) => shell.reply('sample_screen_color', { result: '#123456' }),
  underlay: async (t: Hook) => {
    const canvas = document.createElement('canvas');
    canvas.width = 2;
    canvas.height = 2;
    canvas.getContext('2d')!.fillRect(0, 0, 2, 2);
    await t.editor.bridgeContext().setReference({ png: canvas.toDataURL('image/png').split(',')[1], opacity: 1 });
  },
};

type SetupName = keyof typeof setups;

/** A row or key that acts once its setups ran, or one that waits for what the README names. */
type Entry = { setup?: SetupName[] } | { notYet: string };

/** Entries the menus and the keys share: what acts on a drawing, on selected pixels, on a changed zoom. */
const onDrawing: Entry = { setup: ['draw', 'noSelection'] };
const onSelectedPixels: Entry = { setup: ['draw', 'selectPixels'] };
const onColoredSelection: Entry = { setup: ['draw', 'selectPixels', 'colors'] };
const fromZoom3: Entry = { setup: ['zoom3'] };

const menuRows: Record<string, Entry> = {
  'file.newTab': {},
  'file.newAutotileTemplate': {},
  'file.open': {},
  'file.save': { setup: ['draw'] },
  'file.saveAs': {},
  'file.closeTab': { setup: ['secondTab'] },
  'file.importImage': {},
  'file.importPart': {},
  'file.exportPng': {},
  'file.exportVariants': { setup: ['variant'] },
  'file.exportGif': {},
  'file.exportSequence': {},
  'file.exportSpriteSheet': {},
  'file.exportRecipe': {},
  'file.repeatExport': { setup: ['recipe'] },
  'file.exportAutotile': {},
  'file.exportAse': {},
  'file.exportPsd': {},
  'file.timelapse': {},
  'file.settings': {},
  'file.checkUpdates': {},
  'file.about': {},
  'edit.undo': { setup: ['draw'] },
  'edit.redo': { setup: ['draw', 'undo'] },
  'edit.copy': onSelectedPixels,
  'edit.cut': onSelectedPixels,
  'edit.paste': { setup: ['draw', 'copied'] },
  'edit.pasteImage': {},
  'edit.fill': onColoredSelection,
  'edit.fillBg': onColoredSelection,
  'edit.freeTransform': onDrawing,
  'edit.layerViaCopy': onSelectedPixels,
  'edit.layerViaCut': onSelectedPixels,
  'edit.trimLayerToSelection': { setup: ['draw', 'selectCorner'] },
  'edit.createSlice': { setup: ['selectPixels'] },
  'edit.newBrush': onSelectedPixels,
  'edit.flipH': onDrawing,
  'edit.flipV': onDrawing,
  'edit.flip.layerFrames.h': onDrawing,
  'edit.flip.layerFrames.v': onDrawing,
  'edit.flip.document.h': onDrawing,
  'edit.flip.document.v': onDrawing,
  'edit.mirrorHalf.l2r': onDrawing,
  'edit.mirrorHalf.r2l': onDrawing,
  'edit.mirrorHalf.t2b': onDrawing,
  'edit.mirrorHalf.b2t': onDrawing,
  'edit.canvasSize': {},
  'edit.resizeByDrag': {},
  'edit.trimCanvas': { setup: ['draw'] },
  'edit.cropToSelection': onSelectedPixels,
  'edit.centerContent': { setup: ['draw'] },
  'edit.docSettings': {},
  'edit.clearCanvas': { setup: ['draw'] },
  'select.all': { setup: ['noSelection'] },
  'select.invert': { setup: ['selectPixels'] },
  'select.deselect': { setup: ['selectPixels'] },
  'select.save': { setup: ['selectPixels'] },
  'view.pixelGrid': {},
  'view.baseGrid': { setup: ['baseSize'] },
  'view.isoGuide': {},
  'view.isoSnap': {},
  'view.symmetry': {},
  'view.tileMode': {},
  'view.onionSkin': {},
  'view.underlay': { setup: ['underlay'] },
  'view.slices': {},
  'view.colorUsage': {},
  'view.focusMode': {},
  'view.stageClear': {},
  'view.zoomIn': fromZoom3,
  'view.zoomOut': fromZoom3,
  'view.fit': fromZoom3,
  'view.actualSize': fromZoom3,
  'view.previewWindow': {},
  'view.animPreview': { setup: ['frames'] },
  'view.terrainView': {},
};

const keyCommands: Record<string, Entry> = {
  'app.settings': {},
  'file.newTab': {},
  'file.open': {},
  'file.save': { setup: ['draw'] },
  'file.saveAs': {},
  'file.closeTab': { setup: ['secondTab'] },
  'file.exportSpriteSheet': {},
  'file.exportRecipe': {},
  'file.repeatExport': { setup: ['recipe'] },
  'edit.undo': { setup: ['draw'] },
  'edit.redo': { setup: ['draw', 'undo'] },
  'edit.copy': onSelectedPixels,
  'edit.cut': onSelectedPixels,
  'edit.paste': { setup: ['draw', 'copied'] },
  'edit.pasteImage': {},
  'edit.deleteSelection': onSelectedPixels,
  'edit.fillSelection': onColoredSelection,
  'edit.fillSelectionBg': onColoredSelection,
  'edit.selectAll': { setup: ['noSelection'] },
  'edit.deselect': { setup: ['selectPixels'] },
  'edit.invertSelection': { setup: ['selectPixels'] },
  'edit.layerViaCopy': onSelectedPixels,
  'edit.layerViaCut': onSelectedPixels,
  'edit.newBrush': onSelectedPixels,
  'edit.flipH': onDrawing,
  'edit.flipV': onDrawing,
  'view.zoomIn': fromZoom3,
  'view.zoomOut': fromZoom3,
  'view.fit': fromZoom3,
  'view.actualSize': fromZoom3,
  'view.zoomLevel1': fromZoom3,
  'view.zoomLevel2': fromZoom3,
  'view.zoomLevel3': fromZoom3,
  'view.zoomLevel4': fromZoom3,
  'view.zoomLevel5': fromZoom3,
  'view.zoomLevel6': fromZoom3,
  'view.focusMode': {},
  'view.baseGrid': { setup: ['baseSize'] },
  'view.pixelGrid': {},
  'tool.pen': { setup: ['eraser'] },
  'tool.eraser': { setup: ['pen'] },
  'tool.fill': { setup: ['pen'] },
  'tool.eyedropper': { setup: ['pen'] },
  'tool.screenEyedropper': { setup: ['screenColor', 'colors'] },
  'tool.selectRect': { setup: ['pen'] },
  'tool.selectLasso': { setup: ['pen'] },
  'tool.selectWand': { setup: ['pen'] },
  'tool.move': { setup: ['pen'] },
  'tool.slice': { setup: ['pen'] },
  'tool.text': { setup: ['pen'] },
  'tool.line': { setup: ['pen'] },
  'tool.isoShape': { setup: ['pen'] },
  'tool.shapeRect': { setup: ['pen'] },
  'tool.shapeEllipse': { setup: ['pen'] },
  'tool.transform': { setup: ['draw', 'noSelection', 'pen'] },
  'tool.puppet': { setup: ['draw', 'noSelection', 'pen'] },
  'tool.mesh': { setup: ['draw', 'noSelection', 'pen'] },
  'tool.zoom': { setup: ['pen'] },
  'tool.hand': { setup: ['pen'] },
  'symmetry.toggle': {},
  'color.swap': { setup: ['colors'] },
  'brush.sizeUp': { setup: ['smallPen'] },
  'brush.sizeDown': { setup: ['smallPen'] },
  'layer.alphaLock': {},
  'layer.new': {},
  'layer.merge': { setup: ['draw', 'twoLayers'] },
  'layer.clip': { setup: ['draw', 'twoLayers'] },
  'timeline.prevFrame': { setup: ['frames', 'noSelection', 'pen'] },
  'timeline.nextFrame': { setup: ['frames', 'noSelection', 'pen'] },
  'timeline.firstFrame': { setup: ['frames'] },
  'timeline.lastFrame': { setup: ['frames'] },
  'timeline.moveFrameLeft': { setup: ['frames'] },
  'timeline.moveFrameRight': { setup: ['frames'] },
  'timeline.togglePlay': { setup: ['frames'] },
};

/** Keys for the commands that ship unbound, so that pressing them can be tried. */
const extraBindings: Record<string, string> = {
  'file.exportSpriteSheet': 'Alt+1',
  'file.exportRecipe': 'Alt+2',
  'layer.clip': 'Alt+K',
};

/** The key Playwright presses for a keymap binding ("Mod" is Control here). */
function playwrightKey(binding: string): string {
  // The plus key is written "+" alone, or doubled after modifiers ("Mod++").
  const plus = binding.endsWith('+');
  const rest = plus ? binding.slice(0, -1).replace(/\+$/, '') : binding;
  const parts = rest === '' ? [] : rest.split('+');
  const key = plus ? '+' : parts.pop()!;
  const modifiers = parts.map((part) => (part === 'Mod' ? 'Control' : part));
  const plain = key.length === 1 && /[A-Z]/.test(key) && !modifiers.includes('Shift') ? key.toLowerCase() : key;
  return [...modifiers, plain].join('+');
}

/** Everything a row or key can change that a user sees, as one text. */
async function fingerprint(page: Page): Promise<string> {
  return page.evaluate(() => {
    const t = (window as unknown as WalkWindow).__uloTest;
    const shell = (window as unknown as WalkWindow).__uloFakeShell;
    const e = t.editor;
    const view = t.viewToggles;
    return JSON.stringify({
      document: JSON.stringify(e.serialize()),
      undo: [e.canUndo, e.canRedo],
      tool: e.currentTool,
      colors: [e.currentColor, e.backgroundColor],
      selection: e.selection ? [...e.selection].sort() : null,
      floating: e.floating && [e.floating.x, e.floating.y, e.floating.width, e.floating.height],
      canPaste: e.canPaste,
      brushes: e.brushes,
      brushLibrary: e.customBrushes.length,
      colorUsage: e.colorUsageOn,
      place: [e.activeLayerId, e.activeFrameId],
      sessions: [e.transformKind, !!e.pathSession, !!e.waveSession, [...document.querySelectorAll<HTMLElement>('[data-session-bar]')].map((bar) => bar.dataset.sessionBar)],
      tabs: [t.tabs.tabs.map((tab) => tab.id), t.tabs.activeTabId],
      playing: t.playback.playing,
      view,
      settings: t.settings.getSnapshot()?.values,
      focus: document.querySelector('[data-editor-root]')?.getAttribute('data-focus'),
      dialogs: document.querySelectorAll('[role=dialog], [role=alertdialog]').length,
      asked: shell.calls.filter((call) => call.cmd.startsWith('plugin:dialog|') || call.cmd === 'sample_screen_color').length,
      notice: document.querySelector('footer [role=status]')?.textContent ?? null,
    });
  });
}

async function runSetups(page: Page, names: readonly SetupName[] = []): Promise<void> {
  for (const name of names) await page.evaluate(`(${setups[name].toString()})(window.__uloTest, window.__uloFakeShell)`);
  await page.clock.runFor(50);
}

/** Puts back what the last row or key opened: a dialog, a session, playback, floating pixels. */
async function settle(page: Page): Promise<void> {
  for (let i = 0; i < 3; i++) {
    const open = await page.evaluate(() => {
      const t = (window as unknown as WalkWindow).__uloTest;
      if (t.playback.playing) t.playback.toggle();
      document.querySelector<HTMLElement>(':focus')?.blur();
      const e = t.editor;
      return (
        document.querySelectorAll('[role=dialog], [role=alertdialog], [role=menu]').length > 0 ||
        document.querySelectorAll('[data-session-bar]').length > 0 ||
        e.transformKind !== null ||
        e.floating !== null
      );
    });
    if (!open) return;
    await page.keyboard.press('Escape');
    await page.clock.runFor(50);
  }
}

/** A window to try everything in: the fake host answers file pickers, the clipboard holds a picture. */
async function startWalk(page: Page): Promise<void> {
  const keymapOverrides = Object.fromEntries(Object.entries(extraBindings).map(([command, key]) => [`keymap.${command}`, [key]]));
  await startEditor(page, {
    clock: true,
    settings: { 'doc.newWidth': 8, 'doc.newHeight': 8, 'iso.enabled': true, ...keymapOverrides },
    replies: { 'plugin:dialog|open': { result: null }, 'plugin:dialog|save': { result: null }, ...clipboardPictureReplies(1, 1) },
  });
  await page.evaluate(() => {
    const walk = window as unknown as WalkWindow;
    walk.__uloFakeShell.reply('plugin:image|rgba', { result: new Uint8Array([255, 0, 0, 255]) });
    // A palette variant, so that File shows Export All Variants too.
    walk.__uloTest.editor.runOp({ op: 'addVariant', name: 'night' });
  });
}

function checkNotYet(what: string, reason: string): void {
  expect(notYetParagraph, `${what} waits for "${reason}", which the README's "not yet" paragraph must name`).toContain(reason);
}

test.describe('everything the window advertises', () => {
  test.setTimeout(900_000);

  test('every menu row acts, or is disabled for a reason the README names', async ({ page }) => {
    await startWalk(page);
    const menubar = page.locator('[data-slot="menubar"]');
    const titles = await menubar.getByRole('button').allTextContents();
    expect(titles).toEqual(['File', 'Edit', 'Select', 'View']);

    for (const title of titles) {
      const open = async () => {
        await menubar.getByRole('button', { name: title, exact: true }).click();
        return page.getByRole('menu', { name: title });
      };
      const rowIds = await (await open()).locator('[data-menu-row]').evaluateAll((rows) => rows.map((row) => row.getAttribute('data-menu-row')!));
      await page.keyboard.press('Escape');
      expect(rowIds.filter((id) => !(id in menuRows)), `rows of ${title} without an entry`).toEqual([]);

      for (const id of rowIds) {
        const entry = menuRows[id];
        await runSetups(page, 'setup' in entry ? entry.setup : []);
        const before = await fingerprint(page);
        const row = (await open()).locator(`[data-menu-row="${id}"]`);
        if ('notYet' in entry) {
          await expect(row, `${id} waits for ${entry.notYet}`).toBeDisabled();
          checkNotYet(id, entry.notYet);
          await page.keyboard.press('Escape');
          expect(await fingerprint(page), `${id} is disabled and changes nothing`).toBe(before);
          continue;
        }
        await expect(row, `${id} is live`).toBeEnabled();
        await row.click();
        await page.clock.runFor(50);
        expect(await fingerprint(page), `${id} changes something a user sees`).not.toBe(before);
        await settle(page);
      }
    }

    // Without a base size Base Grid opens the document settings, where one is set.
    await page.evaluate(() => (window as unknown as WalkWindow).__uloTest.tabs.newTab());
    await menubar.getByRole('button', { name: 'View', exact: true }).click();
    await page.locator('[data-menu-row="view.baseGrid"]').click();
    await expect(page.getByRole('dialog', { name: 'Document Settings' })).toBeVisible();
  });

  test('every keymap command acts, or does nothing for a reason the README names', async ({ page }) => {
    await startWalk(page);
    expect(keymapCommandIds.filter((id) => !(id in keyCommands)), 'commands without an entry').toEqual([]);

    for (const command of keymapCommandIds) {
      const entry = keyCommands[command];
      const binding = extraBindings[command] ?? defaultKeymap.get(command)?.[0];
      expect(binding, `${command} has a key to press`).toBeDefined();
      await runSetups(page, 'setup' in entry ? entry.setup : []);
      const before = await fingerprint(page);
      await page.keyboard.press(playwrightKey(binding!));
      await page.clock.runFor(50);
      const after = await fingerprint(page);
      if ('notYet' in entry) {
        checkNotYet(command, entry.notYet);
        expect(after, `${command} does nothing yet`).toBe(before);
      } else {
        expect(after, `${command} (${binding}) changes something a user sees`).not.toBe(before);
      }
      await settle(page);
    }
  });
});
