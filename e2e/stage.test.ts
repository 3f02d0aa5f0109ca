import { expect, test, type Page } from '@playwright/test';
import { drawPixel, setPixelSize } from './editorThroughHook';
import { cellCentre, layerPixel, layerPixelAt, layerSize, scrollCellIntoMiddle, stageScroll } from './stageCanvas';
import { hostCalls, startEditor, type TestWindow } from './startEditor';

const zoomText = (page: Page) => page.locator('footer').getByText(/^\d+%$/);
const positionText = (page: Page) => page.locator('footer').getByText(/^pos /);

function setTool(page: Page, tool: string): Promise<void> {
  return page.evaluate((id) => (window as unknown as TestWindow).__uloTest.editor.setCurrentTool(id), tool);
}

function setSetting(page: Page, key: string, value: unknown): Promise<void> {
  return page.evaluate(
    ([name, v]) => {
      const { settings } = (window as unknown as TestWindow).__uloTest;
      (settings.setSetting as (key: string, value: unknown) => void)(name, v);
    },
    [key, value] as const,
  );
}

test.describe('the canvas', () => {
  test('a 32 × 32 document at zoom 16 is a 512 × 512 canvas showing each pixel on its cell', async ({ page }) => {
    await startEditor(page);
    await expect(zoomText(page)).toHaveText('1600%');
    expect(await layerSize(page, 'base')).toEqual({ width: 512, height: 512 });
    expect(await drawPixel(page, 3, 4, '#ff0000')).toBe(true);
    await expect.poll(async () => layerPixelAt(page, 'base', await cellCentre(page, 3, 4, 16))).toEqual([255, 0, 0, 255]);
    expect(await layerPixelAt(page, 'base', await cellCentre(page, 4, 4, 16))).toEqual([0, 0, 0, 0]);
    expect(await layerPixelAt(page, 'base', await cellCentre(page, 31, 31, 16))).toEqual([0, 0, 0, 0]);
  });

  for (const size of [1, 2]) {
    test(`at zoom ${size} the pointer finds the exact cell, the canvas border not counted`, async ({ page }) => {
      await startEditor(page);
      await setPixelSize(page, size);
      await scrollCellIntoMiddle(page, 16, 16, size);
      for (const [x, y] of [
        [0, 0],
        [1, 0],
        [0, 1],
        [31, 31],
      ]) {
        const point = await cellCentre(page, x, y, size);
        await page.mouse.move(point.x, point.y);
        await expect(positionText(page)).toHaveText(`pos ${x}, ${y}`);
      }
      const corner = await cellCentre(page, 0, 0, size);
      await page.mouse.move(corner.x - size, corner.y);
      await expect(positionText(page)).toHaveText('pos —, —');
    });
  }

  test('a pen drag shows on the canvas exactly the picture drawn so far, while the button is down and after', async ({ page }) => {
    await startEditor(page);
    await setTool(page, 'pen');
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setCurrentColor('#ff0000'));
    /** Cells whose centre on the base layer differs from the editor's picture. */
    const differing = () =>
      page.evaluate(() => {
        const canvas = document.querySelector<HTMLCanvasElement>('[data-stage-layer=base]')!;
        const shown = canvas.getContext('2d')!.getImageData(0, 0, canvas.width, canvas.height).data;
        const picture = (window as unknown as TestWindow).__uloTest.editor.compositePixels;
        const cells: string[] = [];
        for (let y = 0; y < 32; y++) {
          for (let x = 0; x < 32; x++) {
            const at = ((y * 16 + 8) * canvas.width + x * 16 + 8) * 4;
            const wanted = picture.subarray((y * 32 + x) * 4, (y * 32 + x) * 4 + 4);
            if ([0, 1, 2, 3].some((c) => shown[at + c] !== wanted[c])) cells.push(`${x},${y}`);
          }
        }
        return cells;
      });
    const path: [number, number][] = [
      [2, 2],
      [9, 2],
      [9, 9],
      [20, 14],
    ];
    const start = await cellCentre(page, 2, 2, 16);
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    for (const [x, y] of path.slice(1)) {
      const point = await cellCentre(page, x, y, 16);
      await page.mouse.move(point.x, point.y, { steps: 4 });
      await expect.poll(async () => layerPixelAt(page, 'base', point)).toEqual([255, 0, 0, 255]);
      await expect.poll(differing).toEqual([]);
    }
    await page.mouse.up();
    await expect.poll(differing).toEqual([]);
    expect(await layerPixelAt(page, 'base', await cellCentre(page, 20, 14, 16))).toEqual([255, 0, 0, 255]);
  });
});

test.describe('grids', () => {
  const gridPixel = [21, 21, 28, 36];

  test('the pixel grid tints the cell borders, and only from its minimum zoom up', async ({ page }) => {
    await startEditor(page, { settings: { 'grid.minZoom': 20 } });
    // At 16, below the minimum: no line on the border between columns 0 and 1.
    expect(await layerPixel(page, 'base', 16, 8)).toEqual([0, 0, 0, 0]);
    await setPixelSize(page, 32);
    // The grid colour #14141a24, as the canvas keeps it.
    await expect.poll(() => layerPixel(page, 'base', 32, 16)).toEqual(gridPixel);
    // Only the border column: its neighbours inside the cells stay clear.
    expect(await layerPixel(page, 'base', 31, 16)).toEqual([0, 0, 0, 0]);
    expect(await layerPixel(page, 'base', 33, 16)).toEqual([0, 0, 0, 0]);
    await setSetting(page, 'grid.minZoom', 1);
    await setPixelSize(page, 16);
    await expect.poll(() => layerPixel(page, 'base', 16, 8)).toEqual(gridPixel);
  });
});

test.describe('tile neighbours', () => {
  test('two rings on "x" at zoom 40 around a 200-pixel-wide canvas show, from a view-sized canvas', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 200, 'doc.newHeight': 200, 'tile.rings': 2, 'tile.seam': true } });
    await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, pixels: [{ x: 0, y: 10, color: '#00ff00' }] });
      editor.runOp({ op: 'setTileMode', tile: 'x' });
    });
    await setPixelSize(page, 40);
    // The first copy to the right starts at document column 200, the second at 400.
    for (const column of [200, 400]) {
      await scrollCellIntoMiddle(page, column, 10, 40);
      await expect
        .poll(async () => layerPixelAt(page, 'tile', await cellCentre(page, column, 10, 40)))
        .toEqual([0, 255, 0, 255]);
      expect(await layerPixelAt(page, 'tile', await cellCentre(page, column + 1, 10, 40))).toEqual([0, 0, 0, 0]);
      // The seam between two copies: the first screen column of the copy, #14141a4d over its green.
      const centre = await cellCentre(page, column, 10, 40);
      const seam = await layerPixelAt(page, 'tile', { x: centre.x - 19.5, y: centre.y });
      expect(seam[1]).toBeLessThan(200);
      expect(seam[3]).toBe(255);
      expect(await layerPixelAt(page, 'tile', { x: centre.x - 18.5, y: centre.y })).toEqual([0, 255, 0, 255]);
    }
    // Five copies of an 8,000-pixel-wide canvas would be a canvas of 40,000 × 8,000 pixels.
    const tile = (await layerSize(page, 'tile'))!;
    const view = await page.evaluate(() => {
      const area = document.querySelector<HTMLElement>('[data-stage-scroll]')!;
      return { width: area.clientWidth, height: area.clientHeight };
    });
    expect(tile.width).toBeLessThanOrEqual(view.width + 2 * 256 + 2 * 40);
    expect(tile.height).toBeLessThanOrEqual(view.height + 2 * 256 + 2 * 40);
    const base = (await layerSize(page, 'base'))!;
    expect(base.width).toBeLessThan(8000);
  });
});

test.describe('navigation', () => {
  test('the zoom tool steps in at a click and out at an Alt-click, keeping the cell under the pointer', async ({ page }) => {
    await startEditor(page);
    await setTool(page, 'zoom');
    const point = await cellCentre(page, 10, 6, 16);
    await page.mouse.click(point.x, point.y);
    await expect(zoomText(page)).toHaveText('3200%');
    const after = await cellCentre(page, 10, 6, 32);
    expect(Math.abs(after.x - point.x)).toBeLessThanOrEqual(1);
    expect(Math.abs(after.y - point.y)).toBeLessThanOrEqual(1);
    await page.keyboard.down('Alt');
    await page.mouse.click(point.x, point.y);
    await expect(zoomText(page)).toHaveText('1600%');
    await page.mouse.click(point.x, point.y);
    await page.keyboard.up('Alt');
    await expect(zoomText(page)).toHaveText('800%');
  });

  test('the zoom tool zooms to a dragged marquee; a right press or Escape cancels the drag', async ({ page }) => {
    await startEditor(page);
    await setTool(page, 'zoom');
    const from = await cellCentre(page, 4, 4, 16);
    const to = await cellCentre(page, 8, 6, 16);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 4 });
    await expect(page.locator('[data-nav-mode=zoom] > div')).toHaveCount(1);
    await page.keyboard.press('Escape');
    await expect(page.locator('[data-nav-mode=zoom] > div')).toHaveCount(0);
    await page.mouse.up();
    await expect(zoomText(page)).toHaveText('1600%');

    // The right button pressed while the left one drags.
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 4 });
    await page.mouse.down({ button: 'right' });
    await expect(page.locator('[data-nav-mode=zoom] > div')).toHaveCount(0);
    await page.mouse.up({ button: 'right' });
    await page.mouse.up();
    await expect(zoomText(page)).toHaveText('1600%');

    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 4 });
    await page.mouse.up();
    // A 4 × 2 cell rectangle filling a view about 980 × 476 pixels: the width decides.
    const view = await page.evaluate(() => document.querySelector<HTMLElement>('[data-stage-scroll]')!.clientWidth);
    await expect(zoomText(page)).toHaveText(`${Math.min(40, Math.floor(view / 4)) * 100}%`);
  });

  test('Space drags the view, asking the host for the open hand once per press', async ({ page }) => {
    await startEditor(page);
    await setPixelSize(page, 40);
    const start = await stageScroll(page);
    await page.mouse.move(500, 300);
    await page.keyboard.down('Space');
    await expect(page.locator('[data-nav-mode=pan]')).toHaveCount(1);
    // Held down, the key repeats; the host is still asked once.
    await page.keyboard.down('Space');
    await page.mouse.down();
    await page.mouse.move(420, 250, { steps: 5 });
    await page.mouse.up();
    await page.keyboard.up('Space');
    await expect(page.locator('[data-nav-mode]')).toHaveCount(0);
    expect(await stageScroll(page)).toEqual({ left: start.left + 80, top: start.top + 50 });
    await page.keyboard.down('Space');
    await page.keyboard.up('Space');
    const handCalls = (await hostCalls(page)).filter((call) => call.cmd === 'set_hand_cursor');
    expect(handCalls).toHaveLength(2);
  });

  test('in a plain browser Space pans all the same, with no host to ask', async ({ page }) => {
    const { errors } = await startEditor(page, { shell: 'browser' });
    await setPixelSize(page, 40);
    const start = await stageScroll(page);
    await page.mouse.move(500, 300);
    await page.keyboard.down('Space');
    await page.mouse.down();
    await page.mouse.move(540, 320, { steps: 3 });
    await page.mouse.up();
    await page.keyboard.up('Space');
    expect(await stageScroll(page)).toEqual({ left: start.left - 40, top: start.top - 20 });
    expect(errors).toEqual([]);
  });

  test('Space with Ctrl is the loupe: a short drag steps, a long one scrubs the zoom', async ({ page }) => {
    await startEditor(page);
    await setPixelSize(page, 8);
    await page.mouse.move(500, 300);
    await page.keyboard.down('Control');
    await page.keyboard.down('Space');
    await expect(page.locator('[data-nav-mode=loupe]')).toHaveCount(1);
    await page.mouse.down();
    await page.mouse.move(503, 300);
    await page.mouse.up();
    await expect(zoomText(page)).toHaveText('1600%');
    await setPixelSize(page, 8);
    await page.mouse.move(500, 300);
    await page.mouse.down();
    await page.mouse.move(600, 300, { steps: 10 });
    await page.mouse.up();
    await expect(zoomText(page)).toHaveText('2200%');
    await page.keyboard.up('Space');
    await page.keyboard.up('Control');
    const handCalls = (await hostCalls(page)).filter((call) => call.cmd === 'set_hand_cursor');
    expect(handCalls).toEqual([]);
  });

  test('the hand drags the view and a click with it does nothing', async ({ page }) => {
    await startEditor(page);
    await setPixelSize(page, 40);
    await setTool(page, 'hand');
    const start = await stageScroll(page);
    await page.mouse.click(500, 300);
    expect(await stageScroll(page)).toEqual(start);
    await page.mouse.move(500, 300);
    await page.mouse.down();
    await page.mouse.move(450, 330, { steps: 3 });
    await page.mouse.up();
    expect(await stageScroll(page)).toEqual({ left: start.left + 50, top: start.top - 30 });
    await expect(zoomText(page)).toHaveText('4000%');
  });
});
