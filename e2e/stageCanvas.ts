import type { Page } from '@playwright/test';
import type { StageTestBench } from '../ui/stage/stageTestBench';
import type { TestWindow } from './startEditor';

/*
 * Reading the stage the way a user sees it: where a cell lies on the screen (from the canvas's
 * content box, never counting its border) and what colour a painted layer holds at a screen point.
 */

/** The page of a test build, with the stage's own test bench. */
export type StageTestWindow = TestWindow & { __uloTest: TestWindow['__uloTest'] & { stageBench: StageTestBench } };

/** The layers the stage paints, by their `data-stage-layer` names. */
export type StageLayer = 'base' | 'live' | 'tile' | 'overflow';

/** The screen point at the centre of cell (x, y) at pixel size `size`. */
export function cellCentre(page: Page, x: number, y: number, size: number): Promise<{ x: number; y: number }> {
  return page.evaluate(
    ([cx, cy, p]) => {
      const sheet = document.querySelector('[data-stage-canvas]')!;
      const box = sheet.getBoundingClientRect();
      const style = getComputedStyle(sheet);
      return {
        x: box.left + parseFloat(style.borderLeftWidth) + p * cx + p / 2,
        y: box.top + parseFloat(style.borderTopWidth) + p * cy + p / 2,
      };
    },
    [x, y, size] as const,
  );
}

/** The RGBA a layer of the stage holds under a screen point; [] when the layer does not cover it. */
export function layerPixelAt(page: Page, layer: StageLayer, point: { x: number; y: number }): Promise<number[]> {
  return page.evaluate(
    ([name, px, py]) => {
      const canvas = document.querySelector<HTMLCanvasElement>(`[data-stage-layer=${name}]`);
      if (!canvas) return [];
      const box = canvas.getBoundingClientRect();
      const x = Math.floor(px - box.left);
      const y = Math.floor(py - box.top);
      if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return [];
      return [...canvas.getContext('2d')!.getImageData(x, y, 1, 1).data];
    },
    [layer, point.x, point.y] as const,
  );
}

/** The RGBA of a pixel of a layer, in the layer canvas's own pixels. */
export function layerPixel(page: Page, layer: StageLayer, x: number, y: number): Promise<number[]> {
  return page.evaluate(
    ([name, px, py]) => {
      const canvas = document.querySelector<HTMLCanvasElement>(`[data-stage-layer=${name}]`)!;
      return [...canvas.getContext('2d')!.getImageData(px, py, 1, 1).data];
    },
    [layer, x, y] as const,
  );
}

/** A layer canvas's size in pixels. */
export function layerSize(page: Page, layer: StageLayer): Promise<{ width: number; height: number } | null> {
  return page.evaluate((name) => {
    const canvas = document.querySelector<HTMLCanvasElement>(`[data-stage-layer=${name}]`);
    return canvas && { width: canvas.width, height: canvas.height };
  }, layer);
}

/** Where the stage's scroll area is scrolled to. */
export function stageScroll(page: Page): Promise<{ left: number; top: number }> {
  return page.evaluate(() => {
    const area = document.querySelector<HTMLElement>('[data-stage-scroll]')!;
    return { left: area.scrollLeft, top: area.scrollTop };
  });
}

/** Scrolls the stage so that the screen point of a document position (cells) lies in the middle of the view. */
export function scrollCellIntoMiddle(page: Page, x: number, y: number, size: number): Promise<void> {
  return page.evaluate(
    ([cx, cy, p]) => {
      const area = document.querySelector<HTMLElement>('[data-stage-scroll]')!;
      const sheet = document.querySelector('[data-stage-canvas]')!;
      const frame = area.getBoundingClientRect();
      const box = sheet.getBoundingClientRect();
      area.scrollLeft += box.left + cx * p - (frame.left + area.clientWidth / 2);
      area.scrollTop += box.top + cy * p - (frame.top + area.clientHeight / 2);
    },
    [x, y, size] as const,
  );
}

/** Presses at one cell, drags to another and releases, in small steps. */
export async function dragCells(page: Page, from: [number, number], to: [number, number], size: number): Promise<void> {
  const start = await cellCentre(page, from[0], from[1], size);
  const end = await cellCentre(page, to[0], to[1], size);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(end.x, end.y, { steps: 6 });
  await page.mouse.up();
}
