import { expect, test, type Page } from '@playwright/test';
import { drawPixel, placeReference } from './editorThroughHook';
import { cellCentre, layerPixelAt } from './stageCanvas';
import { clipboardPictureReplies, hostCalls, startEditor, type TestWindow } from './startEditor';
import { cel, centre, drag, framesWithDrawing } from './timelineGestures';

/*
 * Keys and rows that act on what the timeline, the stage and the tabs hold, by real keys and
 * clicks: frame nudges, clearing and flipping a cel range, the menus' canvas resize, underlay and
 * selection rows, the canvas and tab menus, the palette's keys and layer drags in the timeline.
 */

const status = (page: Page) => page.locator('footer [role=status]');
const stage = (page: Page) => page.locator('[data-slot="stage"]');

async function menuRow(page: Page, menu: string, row: string | RegExp): Promise<void> {
  await page.locator('[data-slot="menubar"]').getByRole('button', { name: menu, exact: true }).click();
  await page.getByRole('menu', { name: menu }).getByRole('menuitem', { name: row }).click();
}

function documentOf(page: Page) {
  return page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    const doc = editor.editor.doc;
    return {
      frames: doc.frames.map((frame) => frame.id),
      layers: doc.layers.map((layer) => layer.name),
      activeFrame: editor.activeFrameId,
      /** The drawn pixels of each frame of the first layer, as "x,y". */
      drawn: doc.frames.map((frame) => {
        const pixels = doc.cels.get(`${doc.layers[0].id}:${frame.id}`)?.pixels;
        const at: string[] = [];
        pixels?.forEach((slot, index) => slot !== 0 && at.push(`${index % doc.width},${Math.floor(index / doc.width)}`));
        return at;
      }),
    };
  });
}

test.describe('keys over the timeline', () => {
  test('Alt+→ and Alt+← move the active frame; Shift+H flips the chosen cels; Delete clears them, then says they are empty', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 8, 'doc.newHeight': 8 } });
    const shape = await framesWithDrawing(page, 3, true);
    const first = await documentOf(page);
    expect(first.drawn).toEqual([['1,1'], ['1,1'], []]);

    await page.keyboard.press('Alt+ArrowRight');
    expect((await documentOf(page)).frames).toEqual([shape.frameIds[1], shape.frameIds[0], shape.frameIds[2]]);
    await page.keyboard.press('Alt+ArrowLeft');
    expect((await documentOf(page)).frames).toEqual(shape.frameIds);

    // A range over the first two frames: Shift+H flips both cels, not just the active one.
    await drag(page, cel(page, shape.layerId, shape.frameIds[0]), cel(page, shape.layerId, shape.frameIds[1]));
    await expect(cel(page, shape.layerId, shape.frameIds[1])).toHaveAttribute('data-in-range', 'true');
    await page.keyboard.press('Shift+H');
    expect((await documentOf(page)).drawn).toEqual([['6,1'], ['6,1'], []]);
    await page.keyboard.press('Delete');
    expect((await documentOf(page)).drawn).toEqual([[], [], []]);
    const nonce = Number(await stage(page).getAttribute('data-whiff-nonce'));
    await page.keyboard.press('Backspace');
    await expect(status(page)).toHaveText('Nothing to clear — the selected cels are empty (layer “Layer 1”)');
    expect(Number(await stage(page).getAttribute('data-whiff-nonce'))).toBeGreaterThan(nonce);
  });

  test('the name column reorders a layer by dragging it and copies it with Alt', async ({ page }) => {
    await startEditor(page);
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.addLayer());
    const layerNames = async () => (await documentOf(page)).layers;
    expect(await layerNames()).toEqual(['Layer 1', 'Layer 2']);
    const row = (name: string) => page.locator('[data-timeline] [data-layer-row]', { hasText: name });
    // Layer 1 (the lower row) dragged above Layer 2.
    const target = (await row('Layer 2').boundingBox())!;
    const from = await centre(row('Layer 1').locator('[data-layer-name]'));
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(from.x, target.y + 4, { steps: 6 });
    await page.mouse.up();
    await expect.poll(layerNames).toEqual(['Layer 2', 'Layer 1']);

    await page.waitForFunction(() => document.getAnimations().length === 0);
    const again = await centre(row('Layer 2').locator('[data-layer-name]'));
    const top = (await row('Layer 1').boundingBox())!;
    await page.mouse.move(again.x, again.y);
    await page.mouse.down();
    await page.mouse.move(again.x, top.y + 4, { steps: 6 });
    await page.keyboard.down('Alt');
    await page.mouse.up();
    await page.keyboard.up('Alt');
    await expect.poll(async () => (await layerNames()).length).toBe(3);
  });

  test("during a frame's layer-order session a press on a cel drags that layer within the frame's order", async ({ page }) => {
    await startEditor(page);
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.addLayer());
    const ids = await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      return { layers: editor.editor.doc.layers.map((layer) => layer.id), frameId: editor.activeFrameId };
    });
    await page.locator('[data-frame-head="0"]').click({ button: 'right' });
    await page.getByRole('menuitem', { name: /^Change Layer Order From Here/ }).click();
    // The lower layer's cel dragged onto the upper layer's row.
    await drag(page, cel(page, ids.layers[0], ids.frameId), cel(page, ids.layers[1], ids.frameId));
    await page.locator('[data-session-bar=frame-order]').getByRole('button', { name: 'Apply' }).click();
    const order = await page.evaluate(
      (frameId) => (window as unknown as TestWindow).__uloTest.editor.editor.doc.frames.find((frame) => frame.id === frameId)!.layerOrder,
      ids.frameId,
    );
    expect(order).toEqual([ids.layers[1], ids.layers[0]]);
  });
});

test.describe('menu rows that reach sessions and panels', () => {
  test('Edit ▸ Resize Canvas by Drag opens the resize session; Select ▸ Save Selection… keeps the selection and names it in its panel', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
    await menuRow(page, 'Edit', 'Resize Canvas by Drag');
    await expect(page.locator('[data-session-bar=resize]')).toContainText('16 × 16');
    await page.keyboard.press('Escape');
    await expect(page.locator('[data-session-bar=resize]')).toHaveCount(0);

    await page.keyboard.press('Control+a');
    await menuRow(page, 'Select', /^Save Selection/);
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.selections.map((saved) => saved.name))).toEqual(['selection-1']);
    // The selections panel opened itself with the live selection; the new entry's name is ready to edit.
    await expect(page.getByRole('tab', { name: /^Selections/ })).toHaveAttribute('aria-selected', 'true');
    await expect(page.getByRole('textbox', { name: 'Selection name' })).toHaveValue('selection-1');
  });

  test('View ▸ Show Underlay hides and shows the placed reference picture', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
    await placeReference(page, '#0000ff', 4);
    const point = await cellCentre(page, 8, 8, 16);
    await expect.poll(() => layerPixelAt(page, 'base', point)).toEqual([0, 0, 255, 255]);
    await menuRow(page, 'View', /^Show Underlay/);
    await expect.poll(() => layerPixelAt(page, 'base', point)).toEqual([0, 0, 0, 0]);
    await menuRow(page, 'View', /^Show Underlay/);
    await expect.poll(() => layerPixelAt(page, 'base', point)).toEqual([0, 0, 255, 255]);
  });
});

test.describe('the canvas and tab menus', () => {
  test("the canvas menu's New Layer via Copy and via Cut make layers of the selection; Paste Image opens the import", async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 8, 'doc.newHeight': 8 }, replies: clipboardPictureReplies(2, 1) });
    await page.evaluate(() =>
      (window as unknown as TestWindow).__uloFakeShell.reply('plugin:image|rgba', { result: new Uint8Array([255, 0, 0, 255, 0, 255, 0, 255]) }),
    );
    expect(await drawPixel(page, 2, 2, '#ff0000')).toBe(true);
    await page.keyboard.press('Control+a');
    const selected = await cellCentre(page, 2, 2, 16);
    await page.mouse.click(selected.x, selected.y, { button: 'right' });
    await page.getByRole('menuitem', { name: /^New Layer via Copy/ }).click();
    expect((await documentOf(page)).layers).toHaveLength(2);

    await page.keyboard.press('Control+a');
    await page.mouse.click(selected.x, selected.y, { button: 'right' });
    await page.getByRole('menuitem', { name: /^New Layer via Cut/ }).click();
    expect((await documentOf(page)).layers).toHaveLength(3);

    await page.keyboard.press('Escape');
    const empty = await cellCentre(page, 6, 6, 16);
    await page.mouse.click(empty.x, empty.y, { button: 'right' });
    await page.getByRole('menuitem', { name: /^Paste Image/ }).click();
    await expect(page.getByRole('dialog', { name: 'Import Image' })).toBeVisible();
  });

  test("a tab's menu saves that tab, even when it is not the active one", async ({ page }) => {
    await startEditor(page, { replies: { 'plugin:dialog|save': { result: '/art/first.ulo' }, 'plugin:fs|write_file': { result: null } } });
    expect(await drawPixel(page, 1, 1, '#ff0000')).toBe(true);
    await page.keyboard.press('Control+t');
    const tabs = page.getByRole('tablist', { name: 'Document tabs' });
    await expect(tabs.getByRole('tab')).toHaveCount(2);
    await tabs.getByRole('tab', { name: /^untitled-1/ }).click({ button: 'right' });
    await page.getByRole('menuitem', { name: /^Save/ }).click();
    await expect(tabs.getByRole('tab', { name: /^first\.ulo/ })).toBeVisible();
    const writes = (await hostCalls(page)).filter((call) => call.cmd === 'plugin:fs|write_file');
    expect(writes.map((call) => call.args.path)).toEqual(['/art/first.ulo']);
    // The tab shown stays the new one.
    await expect(tabs.getByRole('tab', { selected: true })).toHaveText(/^untitled-2/);
  });
});

test('the palette copies and pastes slots by the keys of the keymap, rebound ones included', async ({ page }) => {
  await startEditor(page, { settings: { 'keymap.edit.copy': ['Mod+K'] } });
  expect(await drawPixel(page, 0, 0, '#ff0000')).toBe(true);
  const panel = page.locator('[data-palette-panel]');
  await panel.locator('[data-slot-index="1"]').click();
  await page.keyboard.press('Control+c');
  await expect(panel).not.toContainText('Copied 1 colors');
  await page.keyboard.press('Control+k');
  await expect(panel).toContainText('Copied 1 colors');
  await page.keyboard.press('Control+v');
  await expect(panel).toContainText('All copied colors are already in the palette');
});

test('Ctrl+B makes a brush of the selected area and goes back to the pen to paint with it', async ({ page }) => {
  await startEditor(page, { settings: { 'doc.newWidth': 8, 'doc.newHeight': 8 } });
  expect(await drawPixel(page, 1, 1, '#ff0000')).toBe(true);
  expect(await drawPixel(page, 2, 1, '#0000ff')).toBe(true);
  await page.locator('[data-slot="toolbox"]').getByRole('button', { name: /^Eraser/ }).click();
  await page.keyboard.press('Control+a');
  await page.keyboard.press('Control+b');
  const brush = await page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    return { tool: editor.currentTool, pen: editor.brushes.pen.kind, library: editor.customBrushes.map(({ name, w, h }) => ({ name, w, h })) };
  });
  expect(brush).toEqual({ tool: 'pen', pen: 'custom', library: [{ name: 'Brush 1', w: 8, h: 8 }] });
});
