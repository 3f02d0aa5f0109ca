import { expect, test, type Page } from '@playwright/test';
import { setActiveLayerVisible, startStroke } from './editorThroughHook';
import { startEditor, type TestWindow } from './startEditor';

const message = (page: Page) => page.locator('footer [role=status]');

test('a second notice 3 s after the first replaces it and stays until 8 s; the same text counts as new', async ({ page }) => {
  await startEditor(page, { clock: true });
  const stage = page.locator('[data-slot=stage]');
  await expect(message(page)).toHaveCount(0);

  await setActiveLayerVisible(page, false);
  // With no notice the status bar says why the active layer cannot be drawn on.
  await expect(message(page)).toHaveText('This layer is hidden — click the eye to show it');

  await startStroke(page);
  await expect(message(page)).toHaveText('Cannot edit a hidden layer — click the eye to show it');
  await expect(stage).toHaveAttribute('data-whiff-nonce', '1');
  await page.clock.runFor(3_000);
  await startStroke(page);
  await expect(stage).toHaveAttribute('data-whiff-nonce', '2');

  await page.clock.runFor(4_900);
  await expect(message(page)).toHaveText('Cannot edit a hidden layer — click the eye to show it');
  await page.clock.runFor(200);
  await expect(message(page)).toHaveText('This layer is hidden — click the eye to show it');

  await setActiveLayerVisible(page, true);
  await expect(message(page)).toHaveCount(0);
});

test.describe('edits that change nothing say so', () => {
  interface Case {
    name: string;
    /** Brings the document to where the edit changes nothing; run in the page, so it stands on its own. */
    setup: (editor: TestWindow['__uloTest']['editor']) => void;
    /** The keys pressed, or the menu and row chosen. */
    act: string | { menu: string; row: RegExp };
    notice: string;
    /** A refusal flashes the stage; a report of a wide edit only informs. */
    whiff: boolean;
  }

  const emptyAll = (editor: TestWindow['__uloTest']['editor']) => {
    editor.clearSelection();
    editor.runOp({ op: 'clearLayer', layerId: editor.activeLayerId, frameId: editor.activeFrameId });
    editor.selectAll();
  };
  const cases: Case[] = [
    { name: 'trim on an empty canvas', setup: emptyAll, act: { menu: 'Edit', row: /^Trim to Content/ }, notice: 'The canvas has no content', whiff: false },
    { name: 'copy of transparent pixels', setup: emptyAll, act: 'Control+c', notice: 'Nothing to copy in the selection — the active layer is “Layer 1”', whiff: true },
    { name: 'delete of transparent pixels', setup: emptyAll, act: 'Delete', notice: 'Nothing to erase in the selection — the active layer is “Layer 1”', whiff: true },
    { name: 'flip of transparent pixels', setup: emptyAll, act: 'Shift+H', notice: 'Nothing to flip — the target cels are empty, the selection holds no pixels, or the layer is alpha-locked', whiff: true },
    {
      name: 'a fill in the colour already there',
      setup: (editor) => {
        editor.clearSelection();
        editor.runOp({ op: 'clearLayer', layerId: editor.activeLayerId, frameId: editor.activeFrameId });
        editor.selectAll();
        editor.fillSelection();
      },
      act: 'Alt+Backspace',
      notice: 'Fill changed nothing — the active layer is “Layer 1” (same color, or alpha lock)',
      whiff: true,
    },
    { name: 'a brush without a selection', setup: (editor) => editor.clearSelection(), act: 'Control+b', notice: 'Select an area first — Ctrl+B turns it into a brush', whiff: false },
    { name: 'a brush of transparent pixels', setup: emptyAll, act: 'Control+b', notice: 'No opaque pixels in the selection', whiff: true },
    {
      name: 'a flip of every frame of the layer',
      setup: (editor) => {
        editor.clearSelection();
        editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, pixels: [{ x: 1, y: 1, color: '#ff0000' }] });
      },
      act: { menu: 'Edit', row: /^Flip All Frames of This Layer: Horizontal/ },
      notice: 'Flipped all 1 frames of layer “Layer 1” horizontally',
      whiff: false,
    },
    {
      name: 'a flip of the whole document',
      setup: (editor) => editor.clearSelection(),
      act: { menu: 'Edit', row: /^Flip Entire Document: Vertical/ },
      notice: 'Flipped the entire document vertically — 1 layers × 1 frames (hidden layers included)',
      whiff: false,
    },
    {
      name: 'a trim of a locked layer',
      setup: (editor) => {
        editor.selectAll();
        editor.toggleLayerLocked(editor.activeLayerId);
      },
      act: { menu: 'Edit', row: /^Trim Layer to Selection/ },
      notice: 'This layer is locked — click the padlock to unlock it',
      whiff: true,
    },
    {
      name: 'a fill with a new colour into a full palette',
      setup: (editor) => {
        editor.toggleLayerLocked(editor.activeLayerId);
        // Colours are added until the palette refuses the next one.
        for (let i = 1; i < 400 && editor.addPaletteColor(`#${i.toString(16).padStart(4, '0')}00`) === null; i++);
        editor.setCurrentColor('#00ff00');
        editor.selectAll();
      },
      act: 'Alt+Backspace',
      notice: 'Could not fill — the palette has no free slots',
      whiff: true,
    },
  ];

  test('each with its notice, and a refusal with the stage flash', async ({ page }) => {
    // The clock stands still, so a notice stays until the next one.
    await startEditor(page, { clock: true, settings: { 'doc.newWidth': 8, 'doc.newHeight': 8 } });
    const stage = page.locator('[data-slot=stage]');
    for (const { name, setup, act, notice, whiff } of cases) {
      await page.evaluate(`(${setup.toString()})(window.__uloTest.editor)`);
      const nonce = Number(await stage.getAttribute('data-whiff-nonce'));
      if (typeof act === 'string') await page.keyboard.press(act);
      else {
        await page.locator('[data-slot="menubar"]').getByRole('button', { name: act.menu, exact: true }).click();
        await page.getByRole('menu', { name: act.menu }).getByRole('menuitem', { name: act.row }).click();
      }
      await expect(message(page), name).toHaveText(notice);
      expect(Number(await stage.getAttribute('data-whiff-nonce')), name).toBe(whiff ? nonce + 1 : nonce);
    }
  });
});
