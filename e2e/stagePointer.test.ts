import { expect, test, type Page } from '@playwright/test';
import { drawPixel, setPixelSize, shownPixel } from './editorThroughHook';
import { cellCentre, dragCells, scrollCellIntoMiddle } from './stageCanvas';
import { startEditor, type TestWindow } from './startEditor';

/*
 * Pointer dispatch on the mounted editor, by real mouse and keys: cells are found from the canvas's
 * content box, the tool is chosen through the test hook until the toolbox exists.
 */

function setTool(page: Page, tool: string): Promise<void> {
  return page.evaluate((id) => (window as unknown as TestWindow).__uloTest.editor.setCurrentTool(id), tool);
}

async function clickCell(page: Page, x: number, y: number, size: number, button: 'left' | 'right' = 'left') {
  const point = await cellCentre(page, x, y, size);
  await page.mouse.click(point.x, point.y, { button });
}

/** The selected pixels as sorted "x,y" keys. */
function selectedCells(page: Page): Promise<string[]> {
  return page.evaluate(() => [...((window as unknown as TestWindow).__uloTest.editor.selection ?? [])].sort());
}

function slicesOf(page: Page): Promise<{ x: number; y: number; w: number; h: number }[]> {
  return page.evaluate(() =>
    (window as unknown as TestWindow).__uloTest.editor.slices.map(({ x, y, w, h }) => ({ x, y, w, h })),
  );
}

const red = [255, 0, 0, 255];
const clear = [0, 0, 0, 0];

test.describe('drawing with the pointer', () => {
  test('a pen drag paints the cells it crosses and one undo takes the whole stroke back', async ({ page }) => {
    await startEditor(page);
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setCurrentColor('#ff0000'));
    await dragCells(page, [2, 2], [5, 2], 16);
    for (const x of [2, 3, 4, 5]) expect(await shownPixel(page, x, 2)).toEqual(red);
    expect(await shownPixel(page, 6, 2)).toEqual(clear);
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.undo());
    for (const x of [2, 3, 4, 5]) expect(await shownPixel(page, x, 2)).toEqual(clear);
  });

  test('leaving the canvas ends a stroke; in tile mode "x" it carries on at the left edge', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setCurrentColor('#ff0000'));
    await dragCells(page, [13, 4], [17, 4], 16);
    expect(await shownPixel(page, 15, 4)).toEqual(red);
    expect(await shownPixel(page, 0, 4)).toEqual(clear);
    expect(await shownPixel(page, 1, 4)).toEqual(clear);

    await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.undo();
      editor.runOp({ op: 'setTileMode', tile: 'x' });
    });
    await dragCells(page, [13, 4], [17, 4], 16);
    // Cells 16 and 17 wrap onto 0 and 1.
    expect(await shownPixel(page, 15, 4)).toEqual(red);
    expect(await shownPixel(page, 0, 4)).toEqual(red);
    expect(await shownPixel(page, 1, 4)).toEqual(red);
  });

  test('a right press during a rectangle drag cancels it and opens no menu; the next right click does', async ({
    page,
  }) => {
    await startEditor(page);
    await setTool(page, 'rect');
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setCurrentColor('#ff0000'));
    const from = await cellCentre(page, 2, 2, 16);
    const to = await cellCentre(page, 6, 5, 16);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 5 });
    await page.mouse.down({ button: 'right' });
    await page.mouse.up({ button: 'right' });
    await page.mouse.up();
    await expect(page.getByRole('menu')).toHaveCount(0);
    expect(await shownPixel(page, 2, 2)).toEqual(clear);
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.canUndo)).toBe(false);

    await clickCell(page, 4, 4, 16, 'right');
    await expect(page.getByRole('menu')).toBeVisible();
    await expect(page.getByRole('menuitem', { name: /Canvas Size/ })).toBeVisible();
  });

  test('Escape during a line drag cancels it and never reaches the window\'s shortcuts', async ({ page }) => {
    await startEditor(page);
    await setTool(page, 'line');
    await page.evaluate(() => {
      const seen: string[] = [];
      (window as unknown as { __keys: string[] }).__keys = seen;
      window.addEventListener('keydown', (event) => seen.push(event.key));
    });
    const from = await cellCentre(page, 2, 2, 16);
    const to = await cellCentre(page, 8, 2, 16);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 4 });
    await page.keyboard.press('Escape');
    await page.mouse.up();
    expect(await page.evaluate(() => (window as unknown as { __keys: string[] }).__keys)).toEqual([]);
    expect(await shownPixel(page, 2, 2)).toEqual(clear);
    await page.keyboard.press('Escape');
    expect(await page.evaluate(() => (window as unknown as { __keys: string[] }).__keys)).toEqual(['Escape']);
  });

  test('an iso solid: drag the base, release, move up 5 cells and click draws one 5 high', async ({ page }) => {
    await startEditor(page, { settings: { 'iso.enabled': true } });
    await setTool(page, 'isoShape');
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setCurrentColor('#ff0000'));
    const drawn: unknown[] = [];
    await page.exposeFunction('recordIsoShape', (request: unknown) => drawn.push(request));
    await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      const draw = editor.drawIsoShape.bind(editor);
      editor.drawIsoShape = (request) => {
        (window as unknown as { recordIsoShape(r: unknown): void }).recordIsoShape(request);
        draw(request);
      };
    });
    await dragCells(page, [10, 20], [14, 18], 16);
    const release = await cellCentre(page, 14, 18, 16);
    const up = await cellCentre(page, 14, 13, 16);
    await page.mouse.move(release.x, release.y);
    await page.mouse.move(up.x, up.y, { steps: 5 });
    await page.mouse.click(up.x, up.y);
    expect(drawn).toHaveLength(1);
    expect(drawn[0]).toMatchObject({ shape: 'cube', x: 10, y: 20, size: { h: 5 } });
    // The committing click started no new solid: another click stays a fresh base press.
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.canUndo)).toBe(true);
  });
});

test.describe('selecting with the pointer', () => {
  test('a wand drag of 20 pixels previews with tolerance 16, and releasing keeps it', async ({ page }) => {
    await startEditor(page);
    await setTool(page, 'select-wand');
    const calls: number[] = [];
    await page.exposeFunction('recordTolerance', (tolerance: number) => calls.push(tolerance));
    await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      const preview = editor.previewSimilar.bind(editor);
      editor.previewSimilar = (x, y, mode, tolerance) => {
        (window as unknown as { recordTolerance(t: number): void }).recordTolerance(tolerance);
        preview(x, y, mode, tolerance);
      };
    });
    const start = await cellCentre(page, 4, 4, 16);
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await page.mouse.move(start.x + 20, start.y, { steps: 5 });
    await page.mouse.up();
    expect(calls.at(-1)).toBe(16);
    expect((await selectedCells(page)).length).toBe(32 * 32);
  });

  test('a polygon lasso closed on its first vertex, by Enter or by a right press selects the same cells', async ({
    page,
  }) => {
    await startEditor(page, { localStorage: { 'uloeditor:lassoSelectMode': 'polygon' } });
    await setTool(page, 'select-lasso');
    const vertices: [number, number][] = [
      [3, 3],
      [12, 4],
      [10, 12],
      [4, 10],
    ];
    const placeVertices = async () => {
      for (const [x, y] of vertices) await clickCell(page, x, y, 16);
    };
    const results: string[][] = [];
    for (const close of ['first vertex', 'Enter', 'right press'] as const) {
      await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.clearSelection());
      await placeVertices();
      if (close === 'first vertex') await clickCell(page, 3, 3, 16);
      else if (close === 'Enter') await page.keyboard.press('Enter');
      else await clickCell(page, 8, 8, 16, 'right');
      await expect(page.getByRole('menu')).toHaveCount(0);
      results.push(await selectedCells(page));
    }
    expect(results[0].length).toBeGreaterThan(20);
    expect(results[1]).toEqual(results[0]);
    expect(results[2]).toEqual(results[0]);
  });

  test('right-clicking a selected cell offers Copy with its shortcut; at zoom 1 clicks hit the exact pixel', async ({
    page,
  }) => {
    await startEditor(page);
    await setTool(page, 'select-rect');
    await dragCells(page, [2, 2], [6, 6], 16);
    expect(await selectedCells(page)).toHaveLength(25);
    await clickCell(page, 4, 4, 16, 'right');
    const copy = page.getByRole('menuitem', { name: /^Copy/ });
    await expect(copy).toBeVisible();
    await expect(copy).toContainText(/Ctrl\+C|⌘C/);
    await page.keyboard.press('Escape');
    await clickCell(page, 20, 20, 16, 'right');
    await expect(page.getByRole('menuitem', { name: /^Copy/ })).toHaveCount(0);
    await expect(page.getByRole('menuitem', { name: /Canvas Size/ })).toBeVisible();
    await page.keyboard.press('Escape');

    await setPixelSize(page, 1);
    await scrollCellIntoMiddle(page, 16, 16, 1);
    await setTool(page, 'pen');
    await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.clearSelection();
      editor.setCurrentColor('#ff0000');
    });
    for (const [x, y] of [
      [0, 0],
      [31, 31],
      [7, 19],
    ]) {
      await clickCell(page, x, y, 1);
      expect(await shownPixel(page, x, y)).toEqual(red);
    }
    expect(await shownPixel(page, 1, 0)).toEqual(clear);
    expect(await shownPixel(page, 0, 1)).toEqual(clear);
    expect(await shownPixel(page, 30, 31)).toEqual(clear);
  });
});

test.describe('moving with the pointer', () => {
  test('at zoom 40 a 3-pixel drag across a cell border lifts nothing, 4 pixels lift; the badge shows the move', async ({
    page,
  }) => {
    await startEditor(page);
    await setPixelSize(page, 40);
    await scrollCellIntoMiddle(page, 6, 6, 40);
    expect(await drawPixel(page, 6, 6, '#ff0000')).toBe(true);
    await setTool(page, 'move');
    const centre = await cellCentre(page, 6, 6, 40);
    // One pixel left of the border between columns 5 and 6.
    const nearBorder = { x: centre.x - 19, y: centre.y };
    await page.mouse.move(nearBorder.x, nearBorder.y);
    await page.mouse.down();
    await page.mouse.move(nearBorder.x - 3, nearBorder.y);
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.floating)).toBeNull();
    await page.mouse.move(nearBorder.x - 4, nearBorder.y);
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.floating !== null)).toBe(true);
    const threeLeft = await cellCentre(page, 3, 6, 40);
    await page.mouse.move(threeLeft.x, threeLeft.y, { steps: 4 });
    await expect(page.locator('[data-badge-offset]')).toHaveText('-3,+0');
    await page.mouse.up();
  });

  test('a slice drag under 4 pixels makes none; Escape puts a moved slice back', async ({ page }) => {
    await startEditor(page);
    await setTool(page, 'slice');
    const start = await cellCentre(page, 4, 4, 16);
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await page.mouse.move(start.x + 3, start.y + 3);
    await page.mouse.up();
    expect(await slicesOf(page)).toEqual([]);

    await dragCells(page, [4, 4], [9, 7], 16);
    expect(await slicesOf(page)).toEqual([{ x: 4, y: 4, w: 6, h: 4 }]);

    const inside = await cellCentre(page, 6, 5, 16);
    const moved = await cellCentre(page, 10, 9, 16);
    await page.mouse.move(inside.x, inside.y);
    await page.mouse.down();
    await page.mouse.move(moved.x, moved.y, { steps: 4 });
    expect(await slicesOf(page)).toEqual([{ x: 8, y: 8, w: 6, h: 4 }]);
    await page.keyboard.press('Escape');
    await page.mouse.up();
    expect(await slicesOf(page)).toEqual([{ x: 4, y: 4, w: 6, h: 4 }]);
  });
});

test.describe('the text box and the cursor', () => {
  test('the text tool opens a focused box at the clicked cell; Enter stamps the text there', async ({ page }) => {
    await startEditor(page);
    await setTool(page, 'text');
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setCurrentColor('#ff0000'));
    await clickCell(page, 2, 3, 16);
    const box = page.locator('[data-stage-text-box]');
    await expect(box).toBeFocused();
    await page.keyboard.type('I');
    await page.keyboard.press('Enter');
    await expect(box).toHaveCount(0);
    const painted = await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      const { width, height } = editor.canvasSize;
      const cells: string[] = [];
      for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) if (editor.compositePixels[(y * width + x) * 4 + 3] > 0) cells.push(`${x},${y}`);
      }
      return cells;
    });
    expect(painted.length).toBeGreaterThan(0);
    const xs = painted.map((key) => Number(key.split(',')[0]));
    const ys = painted.map((key) => Number(key.split(',')[1]));
    expect(Math.min(...xs)).toBeGreaterThanOrEqual(2);
    expect(Math.min(...ys)).toBeGreaterThanOrEqual(3);
  });

  test('the canvas shows what a press would do: a crosshair, the eraser dot, a move over the selection', async ({
    page,
  }) => {
    await startEditor(page);
    const canvas = page.locator('[data-stage-canvas]');
    const point = await cellCentre(page, 4, 4, 16);
    await page.mouse.move(point.x, point.y);
    await expect(canvas).toHaveCSS('cursor', 'crosshair');
    await setTool(page, 'eraser');
    await page.mouse.move(point.x + 1, point.y);
    await expect(canvas).toHaveCSS('cursor', /^url\(.+\) 12 12, crosshair$/);
    await setTool(page, 'select-rect');
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.selectAll());
    await page.mouse.move(point.x + 2, point.y);
    await expect(canvas).toHaveCSS('cursor', 'move');
  });
});
