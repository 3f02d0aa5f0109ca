import type { Locator, Page } from '@playwright/test';
import type { TestWindow } from './startEditor';

/*
 * Reaching the timeline the way a user does: cels by their layer and frame, pointer drags between
 * elements, and a small animation to work on.
 */

export interface FramesDrawn {
  layerId: string;
  frameIds: string[];
}

/** A document of `count` frames whose layer holds one red pixel in frame 1 (and, with `second`, one in frame 2). */
export function framesWithDrawing(page: Page, count: number, second = false): Promise<FramesDrawn> {
  return page.evaluate(
    ([frames, both]) => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      for (let i = 1; i < frames; i++) editor.addFrame(100);
      const ids = editor.frames.map((frame) => frame.id);
      editor.setActiveFrame(ids[0]);
      const draw = (frameId: string, color: string) =>
        editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, frameId, pixels: [{ x: 1, y: 1, color }] });
      draw(ids[0], '#ff0000');
      if (both) draw(ids[1], '#0000ff');
      return { layerId: editor.activeLayerId, frameIds: ids };
    },
    [count, second] as const,
  );
}

export function cel(page: Page, layerId: string, frameId: string): Locator {
  return page.locator(`[data-cel="${layerId}:${frameId}"]`);
}

export async function centre(locator: Locator): Promise<{ x: number; y: number }> {
  const box = await locator.boundingBox();
  if (!box) throw new Error('not on screen');
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

/** Presses on one element, moves to another in small steps and releases there (Alt held from the press when asked). */
export async function drag(page: Page, from: Locator, to: Locator, options: { alt?: boolean; toX?: number } = {}): Promise<void> {
  const start = await centre(from);
  const end = await centre(to);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  if (options.alt) await page.keyboard.down('Alt');
  await page.mouse.move(end.x + (options.toX ?? 0), end.y, { steps: 8 });
  await page.mouse.up();
  if (options.alt) await page.keyboard.up('Alt');
}
