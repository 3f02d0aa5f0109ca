import { expect, test, type Locator, type Page } from '@playwright/test';
import { drawPixel } from './editorThroughHook';
import { settingsWrites, startEditor, type TestWindow } from './startEditor';

/** Presses the pointer in the middle of one element, moves to the middle of another in steps, and lets go. */
async function dragBetween(page: Page, from: Locator, to: Locator): Promise<void> {
  const start = await from.boundingBox();
  const end = await to.boundingBox();
  if (!start || !end) throw new Error('element not shown');
  await page.mouse.move(start.x + start.width / 2, start.y + start.height / 2);
  await page.mouse.down();
  await page.mouse.move(end.x + end.width / 2, end.y + end.height / 2, { steps: 8 });
  await page.mouse.up();
}

/** The palette slots of the active cel's pixels, the slot positions and whether undo is possible. */
function documentState(page: Page) {
  return page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    const document = editor.editor.doc;
    const cel = document.cels.get(`${editor.activeLayerId}:${editor.activeFrameId}`);
    return {
      pixels: Array.from(cel?.pixels.subarray(0, 4) ?? []),
      colors: editor.palette.slice(),
      positions: editor.palettePositions.slice(),
      canUndo: editor.canUndo,
      revision: editor.editor.revision,
    };
  });
}

const swatchOf = (page: Page, slot: number) => page.locator(`[data-palette-panel] [data-slot-index="${slot}"]`);
const cellAt = (page: Page, x: number, y: number) => page.locator(`[data-palette-cell="${x},${y}"]`);

test.describe('the palette panel', () => {
  test('dragging a slot onto another grid cell moves it in the grid only, and onto the tray unplaces it', async ({ page }) => {
    await startEditor(page);
    for (const [x, color] of [[0, '#ff0000'], [1, '#00ff00'], [2, '#0000ff']] as const) {
      expect(await drawPixel(page, x, 0, color)).toBe(true);
    }
    const before = await documentState(page);
    expect(before.colors.slice(1)).toEqual(['#ff0000', '#00ff00', '#0000ff']);
    expect(before.pixels).toEqual([1, 2, 3, 0]);
    await expect(page.locator('[data-palette-tray] [data-slot-index]')).toHaveCount(3);

    await dragBetween(page, swatchOf(page, 2), cellAt(page, 3, 1));
    await expect(cellAt(page, 3, 1).locator('[data-slot-index="2"]')).toBeVisible();
    const placed = await documentState(page);
    expect(placed.positions[2]).toEqual({ x: 3, y: 1 });
    expect(placed.pixels).toEqual([1, 2, 3, 0]);
    expect(placed.colors).toEqual(before.colors);

    // Onto a cell held by another slot: the two swap cells.
    await dragBetween(page, swatchOf(page, 1), cellAt(page, 0, 0));
    await dragBetween(page, swatchOf(page, 2), cellAt(page, 0, 0));
    const swapped = await documentState(page);
    expect(swapped.positions[2]).toEqual({ x: 0, y: 0 });
    expect(swapped.positions[1]).toEqual({ x: 3, y: 1 });

    await dragBetween(page, swatchOf(page, 2), page.locator('[data-palette-tray]'));
    const unplaced = await documentState(page);
    expect(unplaced.positions[2]).toBeNull();
    expect(unplaced.pixels).toEqual([1, 2, 3, 0]);
  });

  test('a click makes a slot the current colour and a shift-click selects a range of tray slots', async ({ page }) => {
    await startEditor(page);
    for (const [x, color] of [[0, '#ff0000'], [1, '#00ff00'], [2, '#0000ff']] as const) await drawPixel(page, x, 0, color);
    await swatchOf(page, 2).click();
    await expect(page.locator('[data-palette-index-line]')).toHaveText('idx 2');
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.currentColor)).toBe('#00ff00');
    await swatchOf(page, 1).click();
    await swatchOf(page, 3).click({ modifiers: ['Shift'] });
    for (const slot of [1, 2, 3]) await expect(swatchOf(page, slot)).toHaveAttribute('data-selected', 'true');
  });

  test('the slot editor shows edits live; Escape puts the slot back without an undo step, Apply records one', async ({ page }) => {
    await startEditor(page);
    await drawPixel(page, 0, 0, '#ff0000');
    const before = await documentState(page);

    await swatchOf(page, 1).dblclick();
    const editorDialog = page.getByRole('dialog', { name: 'Edit color' });
    await expect(editorDialog).toBeVisible();
    await expect(editorDialog).toContainText('Used by 1 pixels');
    const square = editorDialog.locator('[data-picker-square]');
    const box = (await square.boundingBox())!;
    await page.mouse.move(box.x + box.width * 0.2, box.y + box.height * 0.2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width * 0.5, box.y + box.height * 0.6, { steps: 4 });
    await page.mouse.up();
    await expect.poll(async () => (await documentState(page)).colors[1]).not.toBe('#ff0000');
    await page.keyboard.press('Escape');
    await expect(editorDialog).toBeHidden();
    const cancelled = await documentState(page);
    expect(cancelled.colors).toEqual(before.colors);
    expect(cancelled.canUndo).toBe(before.canUndo);
    expect(cancelled.revision).toBeGreaterThan(before.revision);

    await swatchOf(page, 1).dblclick();
    const box2 = (await editorDialog.locator('[data-picker-square]').boundingBox())!;
    await page.mouse.click(box2.x + box2.width * 0.5, box2.y + box2.height * 0.5);
    await editorDialog.getByRole('button', { name: 'Apply' }).click();
    await expect(editorDialog).toBeHidden();
    const applied = await documentState(page);
    expect(applied.colors[1]).not.toBe('#ff0000');
    // The current colour showed the slot, so it follows it.
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.currentColor)).toBe(applied.colors[1]);
    const undone = await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.undo();
      return editor.palette[1];
    });
    expect(undone).toBe('#ff0000');
  });

  test('the picker shows the same colour in every model, and the model is a setting', async ({ page }) => {
    await startEditor(page);
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setCurrentColor('#e298ac'));
    const maker = page.locator('[data-palette-maker]');
    const hex = maker.getByRole('textbox', { name: 'Hex color' });
    await expect(hex).toHaveValue('E298AC');
    await maker.getByRole('tab', { name: 'RGB' }).click();
    await expect(maker.getByRole('spinbutton', { name: 'R value' })).toHaveValue('226');
    await expect(maker.getByRole('spinbutton', { name: 'G value' })).toHaveValue('152');
    await expect(maker.getByRole('spinbutton', { name: 'B value' })).toHaveValue('172');
    await expect.poll(async () => (await settingsWrites(page)).some((text) => JSON.parse(text)['picker.mode'] === 'rgb')).toBe(true);

    // A press on the HSV square picks a colour; going to OKHSL and back keeps it.
    await maker.getByRole('tab', { name: 'HSV' }).click();
    const box = (await maker.locator('[data-picker-square]').boundingBox())!;
    await page.mouse.click(box.x + box.width * 0.75, box.y + box.height * 0.25);
    const picked = await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.currentColor);
    await expect(hex).toHaveValue(picked.slice(1).toUpperCase());
    await maker.getByRole('tab', { name: 'OKHSL' }).click();
    await maker.getByRole('tab', { name: 'RGB' }).click();
    await expect(hex).toHaveValue(picked.slice(1).toUpperCase());
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.currentColor)).toBe(picked);
  });

  test('deleting a used slot asks first and can merge its pixels into the current colour', async ({ page }) => {
    await startEditor(page);
    for (const [x, color] of [[0, '#ff0000'], [1, '#00ff00'], [2, '#0000ff']] as const) await drawPixel(page, x, 0, color);
    await swatchOf(page, 3).click();
    await swatchOf(page, 1).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Delete', exact: true }).click();
    const confirm = page.getByRole('alertdialog', { name: 'Delete a color in use' });
    await expect(confirm).toContainText('#FF0000 is used in 1 pixels');
    await confirm.getByRole('button', { name: 'Merge into current #0000FF' }).click();
    await expect(confirm).toBeHidden();
    const after = await documentState(page);
    expect(after.colors).toEqual(['transparent', '#00ff00', '#0000ff']);
    expect(after.pixels).toEqual([2, 1, 2, 0]);
  });

  test('copy and paste of slots by key on the grid go through the in-app palette clipboard', async ({ page }) => {
    await startEditor(page);
    for (const [x, color] of [[0, '#ff0000'], [1, '#00ff00']] as const) await drawPixel(page, x, 0, color);
    await swatchOf(page, 1).click();
    await page.keyboard.press('ControlOrMeta+c');
    await expect(page.locator('[data-palette-panel] [role="status"]')).toHaveText('Copied 1 colors');
    await page.keyboard.press('ControlOrMeta+v');
    await expect(page.locator('[data-palette-panel] [role="status"]')).toHaveText('All copied colors are already in the palette');
  });

  test('selected placed slots move together, refuse a drop outside the grid and go to the tray together', async ({ page }) => {
    await startEditor(page);
    for (const [x, color] of [[0, '#ff0000'], [1, '#00ff00'], [2, '#0000ff']] as const) await drawPixel(page, x, 0, color);
    await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      [1, 2, 3].forEach((slot) => editor.placePaletteColor(slot, { x: slot - 1, y: 0 }));
    });
    await swatchOf(page, 1).click();
    await swatchOf(page, 3).click({ modifiers: ['Shift'] });
    await dragBetween(page, swatchOf(page, 1), cellAt(page, 14, 2));
    await expect(page.locator('[data-palette-panel] [role="status"]')).toHaveText(
      "Can't drop the selection here — targets overlap other colors or fall outside the grid",
    );
    expect((await documentState(page)).positions.slice(1)).toEqual([{ x: 0, y: 0 }, { x: 1, y: 0 }, { x: 2, y: 0 }]);

    await dragBetween(page, swatchOf(page, 2), cellAt(page, 5, 3));
    expect((await documentState(page)).positions.slice(1)).toEqual([{ x: 4, y: 3 }, { x: 5, y: 3 }, { x: 6, y: 3 }]);

    await dragBetween(page, swatchOf(page, 3), page.locator('[data-palette-tray]'));
    const after = await documentState(page);
    expect(after.positions.slice(1)).toEqual([null, null, null]);
    expect(after.pixels).toEqual([1, 2, 3, 0]);
  });
});
