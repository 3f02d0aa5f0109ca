import { expect, test, type Locator, type Page } from '@playwright/test';
import { hostCalls, startEditor, type TestWindow } from './startEditor';

/*
 * Terrains in the window, driven by real pointer and keys: the terrain dialog from View ▸ Terrain
 * View… on a document made by File ▸ Autotile Template…, and the terrain window's tools painting
 * cells of the grid, each gesture one undo step.
 */

async function menuRow(page: Page, menu: string, row: RegExp) {
  await page.locator('[data-slot="menubar"]').getByRole('button', { name: menu, exact: true }).click();
  await page.getByRole('menu', { name: menu }).getByRole('menuitem', { name: row }).click();
}

/** A 16-pixel template whose whole base block is painted, so every painted cell shows pixels. */
async function paintedTemplate(page: Page) {
  await menuRow(page, 'File', /^Autotile Template/);
  await page.getByRole('alertdialog', { name: 'Autotile Template' }).getByRole('button', { name: 'Create' }).click();
  await page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    const pixels = [];
    for (let y = 0; y < 48; y++) for (let x = 0; x < 32; x++) pixels.push({ x, y, color: '#ff0000' });
    editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, pixels });
  });
}

/** The filled cells of the active document's first terrain, as "x,y". */
function filledCells(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const terrain = (window as unknown as TestWindow).__uloTest.editor.editor.doc.terrains[0];
    if (!terrain) return [];
    return [...terrain.cells.keys()].filter((index) => (terrain.cells[index] & 1) === 1).map((index) => `${index % terrain.cols},${Math.floor(index / terrain.cols)}`);
  });
}

/** Presses at the middle of one cell of the window's canvas and moves through the others before letting go. */
async function dragOverCells(page: Page, canvas: Locator, cellSide: number, cells: [number, number][]) {
  const box = (await canvas.boundingBox())!;
  const at = ([x, y]: [number, number]) => ({ x: box.x + (x + 0.5) * cellSide, y: box.y + (y + 0.5) * cellSide });
  await page.mouse.move(at(cells[0]).x, at(cells[0]).y);
  await page.mouse.down();
  for (const cell of cells.slice(1)) await page.mouse.move(at(cell).x, at(cell).y, { steps: 3 });
  await page.mouse.up();
}

async function createTerrain(page: Page, cols: string, rows: string) {
  await menuRow(page, 'View', /^Terrain View/);
  const dialog = page.getByRole('dialog', { name: 'Terrain View' });
  await dialog.getByLabel('Columns').fill(cols);
  await dialog.getByLabel('Rows').fill(rows);
  await dialog.getByRole('button', { name: 'Create' }).click();
}

test('the terrain dialog starts from the template block, warns off the canvas and keeps digits only', async ({ page }) => {
  await startEditor(page);
  await paintedTemplate(page);
  await menuRow(page, 'View', /^Terrain View/);
  const dialog = page.getByRole('dialog', { name: 'Terrain View' });
  await expect(dialog.getByLabel('Name')).toHaveValue('Terrain 1');
  await expect(dialog.locator('[data-result-line]')).toHaveText('Base block 32×48 px (16px tiles, 2 × 3 cells) — painted cells are assembled from it');
  await expect(dialog.getByRole('alert')).toHaveCount(0);

  const baseX = dialog.getByLabel('Base position X');
  await baseX.fill('');
  await baseX.pressSequentially('-a1');
  await expect(baseX).toHaveValue('-1');
  await expect(dialog.getByRole('alert')).toHaveText(/^The base block does not fit the canvas/);
  await baseX.fill('');
  await expect(dialog.getByRole('alert')).toHaveCount(0);

  const columns = dialog.getByLabel('Columns');
  await columns.fill('');
  await columns.pressSequentially('x7y');
  await expect(columns).toHaveValue('7');
  await columns.fill('');
  await dialog.getByLabel('Rows').fill('3');
  await dialog.getByRole('button', { name: 'Create' }).click();

  await expect(page.getByRole('dialog', { name: 'Terrain view for Terrain 1' })).toBeVisible();
  const terrain = await page.evaluate(() => {
    const { cols, rows, tile, baseX, baseY, name } = (window as unknown as TestWindow).__uloTest.editor.editor.doc.terrains[0];
    return { cols, rows, tile, baseX, baseY, name };
  });
  expect(terrain).toEqual({ cols: 16, rows: 3, tile: 16, baseX: 0, baseY: 0, name: 'Terrain 1' });
});

test('a stroke, a rectangle and the bucket paint cells of the terrain window, each one undo step', async ({ page }) => {
  await startEditor(page);
  await paintedTemplate(page);
  await createTerrain(page, '6', '6');
  const view = page.getByRole('dialog', { name: 'Terrain view for Terrain 1' });
  const canvas = view.locator('[data-terrain-canvas]');
  const cellSide = (await canvas.boundingBox())!.width / 6;

  const shownAt = (x: number, y: number) =>
    canvas.evaluate(
      (element: HTMLCanvasElement, [cx, cy]) => {
        const cell = element.width / 6;
        return [...element.getContext('2d')!.getImageData(Math.floor((cx + 0.5) * cell), Math.floor((cy + 0.5) * cell), 1, 1).data];
      },
      [x, y] as const,
    );
  // While the pointer is down the window shows the stroke's cells before the document has them.
  const box = (await canvas.boundingBox())!;
  await page.mouse.move(box.x + cellSide / 2, box.y + cellSide / 2);
  await page.mouse.down();
  await page.mouse.move(box.x + 2.5 * cellSide, box.y + cellSide / 2, { steps: 3 });
  await expect.poll(() => shownAt(1, 0)).toEqual([255, 0, 0, 255]);
  expect(await shownAt(4, 4)).toEqual([0, 0, 0, 0]);
  expect(await filledCells(page)).toEqual([]);
  // Back over the same cells: each cell is painted once, the whole stroke one step.
  await page.mouse.move(box.x + cellSide / 2, box.y + cellSide / 2, { steps: 3 });
  await page.mouse.move(box.x + cellSide / 2, box.y + 1.5 * cellSide, { steps: 3 });
  await page.mouse.up();
  await expect.poll(() => filledCells(page)).toEqual(['0,0', '1,0', '2,0', '0,1']);
  expect(await shownAt(0, 1)).toEqual([255, 0, 0, 255]);
  await page.keyboard.press('Control+z');
  await expect.poll(() => filledCells(page)).toEqual([]);

  await view.getByRole('button', { name: 'Rectangle — place a range' }).click();
  await dragOverCells(page, canvas, cellSide, [[3, 5], [1, 2]]);
  await expect.poll(() => filledCells(page)).toEqual(['1,2', '2,2', '3,2', '1,3', '2,3', '3,3', '1,4', '2,4', '3,4', '1,5', '2,5', '3,5']);

  await view.getByRole('button', { name: 'Eraser — clear cells' }).click();
  await dragOverCells(page, canvas, cellSide, [[1, 2], [3, 2]]);
  await expect.poll(() => filledCells(page)).toHaveLength(9);

  await view.getByRole('button', { name: 'Bucket — place connected cells' }).click();
  await dragOverCells(page, canvas, cellSide, [[0, 0]]);
  await expect.poll(() => filledCells(page)).toHaveLength(36);
  await page.keyboard.press('Control+z');
  await expect.poll(() => filledCells(page)).toHaveLength(9);
});

test('the joining mode carries to the next window; Bake, PNG and Delete act on the terrain', async ({ page }) => {
  await startEditor(page, { replies: { 'plugin:dialog|save': { result: '/art/Terrain 1.png' }, 'plugin:fs|write_file': { result: null } } });
  await paintedTemplate(page);
  await createTerrain(page, '4', '4');
  const view = page.getByRole('dialog', { name: 'Terrain view for Terrain 1' });
  const joining = view.getByRole('group', { name: 'Joining' });
  await expect(joining.getByRole('button', { name: 'Connect' })).toHaveAttribute('aria-pressed', 'true');
  await joining.getByRole('button', { name: 'Path' }).click();
  await view.getByRole('button', { name: 'Close float' }).click();
  await expect(view).toHaveCount(0);

  await menuRow(page, 'View', /^Terrain View/);
  const list = page.getByRole('dialog', { name: 'Terrain View' });
  await expect(list.getByRole('list', { name: 'Terrains' })).toContainText('4×4 cells · 16px');
  await list.getByRole('button', { name: 'Open Terrain 1' }).click();
  await expect(joining.getByRole('button', { name: 'Path' })).toHaveAttribute('aria-pressed', 'true');

  await dragOverCells(page, view.locator('[data-terrain-canvas]'), (await view.locator('[data-terrain-canvas]').boundingBox())!.width / 4, [[0, 0]]);
  await view.getByRole('button', { name: 'Bake' }).click();
  await expect(page.getByText('Baked Terrain 1')).toBeVisible();
  const layers = () => page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.editor.doc.layers.length);
  expect(await layers()).toBe(2);
  await view.getByRole('button', { name: 'PNG' }).click();
  await expect.poll(async () => (await hostCalls(page)).filter((call) => call.cmd === 'plugin:fs|write_file').length).toBe(1);

  await view.locator('[data-terrain-canvas]').click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'Delete Terrain' }).click();
  const confirm = page.getByRole('alertdialog', { name: 'Delete Terrain' });
  await expect(confirm).toContainText('Delete terrain "Terrain 1"? Its painted cells go with it (undoable).');
  await confirm.getByRole('button', { name: 'Delete Terrain' }).click();
  await expect(view).toHaveCount(0);
  await page.keyboard.press('Control+z');
  expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.editor.doc.terrains.length)).toBe(1);
});

test('a stroke let go before the busy window draws again keeps every cell it crossed', async ({ page }) => {
  await startEditor(page);
  await paintedTemplate(page);
  await createTerrain(page, '6', '6');
  const canvas = page.getByRole('dialog', { name: 'Terrain view for Terrain 1' }).locator('[data-terrain-canvas]');
  const box = (await canvas.boundingBox())!;
  const cellSide = box.width / 6;
  const y = box.y + 3.5 * cellSide;
  await page.mouse.move(box.x + cellSide / 2, y);
  await page.mouse.down();
  // The page is kept busy while the move and the release arrive, so both reach it before it draws.
  await page.evaluate(() => {
    setTimeout(() => {
      const end = performance.now() + 500;
      while (performance.now() < end);
    }, 0);
  });
  await Promise.all([page.mouse.move(box.x + 5.5 * cellSide, y), page.mouse.up()]);
  await expect.poll(() => filledCells(page)).toEqual(['0,3', '1,3', '2,3', '3,3', '4,3', '5,3']);
});
