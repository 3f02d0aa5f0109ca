import type { Page } from '@playwright/test';
import type { TestWindow } from './startEditor';

/*
 * What a test does to the editor before the stage and the panels can do it by pointer: drawing,
 * hiding layers and zooming through the objects the test hook shows, and reading the result.
 */

/** Draws one pixel on the active layer of the active tab; true when the editor took it. */
export function drawPixel(page: Page, x: number, y: number, color: string): Promise<boolean> {
  return page.evaluate(
    ([px, py, c]) => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      return editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, pixels: [{ x: px, y: py, color: c }] }).ok;
    },
    [x, y, color] as const,
  );
}

/** The RGBA bytes the active tab shows at a pixel. */
export function shownPixel(page: Page, x: number, y: number): Promise<number[]> {
  return page.evaluate(
    ([px, py]) => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      const offset = (py * editor.canvasSize.width + px) * 4;
      return [...editor.compositePixels.subarray(offset, offset + 4)];
    },
    [x, y] as const,
  );
}

export function setPixelSize(page: Page, pixelSize: number): Promise<void> {
  return page.evaluate((size) => (window as unknown as TestWindow).__uloTest.view.setPixelSize(size), pixelSize);
}

export function setActiveLayerVisible(page: Page, visible: boolean): Promise<boolean> {
  return page.evaluate((shown) => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    return editor.runOp({ op: 'setLayerVisible', layerId: editor.activeLayerId, visible: shown }).ok;
  }, visible);
}

/** Opens a stroke on the active cel, as a press of the pen would. */
export function startStroke(page: Page): Promise<void> {
  return page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    editor.startStroke();
    editor.endStroke();
  });
}

/** Places a square reference picture of one colour under the canvas, as an agent's `ulo_set_reference` does; its answer. */
export function placeReference(page: Page, color: string, side: number): Promise<unknown> {
  return page.evaluate(
    async ([fill, size]) => {
      const canvas = document.createElement('canvas');
      canvas.width = size;
      canvas.height = size;
      const context = canvas.getContext('2d')!;
      context.fillStyle = fill;
      context.fillRect(0, 0, size, size);
      const png = canvas.toDataURL('image/png').split(',')[1];
      return await (window as unknown as TestWindow).__uloTest.editor.bridgeContext().setReference({ png, opacity: 1 });
    },
    [color, side] as const,
  );
}
