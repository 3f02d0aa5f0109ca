import { expect, test, type Page } from '@playwright/test';
import { drawPixel, shownPixel } from './editorThroughHook';
import { startEditor, type TestWindow } from './startEditor';

/*
 * Editing sessions on the mounted editor by real keys and pointer: the free transform with its bar,
 * handles and own undo history, tool switching that ends warp sessions, canvas resize and layer
 * order sessions, and path tweens.
 */

type Corner = { x: number; y: number };

function transformCorners(page: Page): Promise<Corner[] | null> {
  return page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.transformCorners);
}

/** The screen point of a handle of the transform overlay. */
async function handleCentre(page: Page, handle: string): Promise<{ x: number; y: number }> {
  const box = (await page.locator(`[data-stage-overlay=transform] [data-handle="${handle}"]`).boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function dragBy(page: Page, from: { x: number; y: number }, dx: number, dy: number): Promise<void> {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + dx, from.y + dy, { steps: 5 });
  await page.mouse.up();
}

const red = [255, 0, 0, 255];

test.describe('the free transform session', () => {
  test('Ctrl+Shift+T opens it at 100 % and 0°; corner drags undo one by one inside it; Apply is one step', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
    for (const [x, y] of [[4, 4], [5, 4], [4, 5], [5, 5]]) expect(await drawPixel(page, x, y, '#ff0000')).toBe(true);
    const bar = page.locator('[data-session-bar=transform]');

    await page.keyboard.press('Control+Shift+T');
    await expect(bar).toContainText('Free transform');
    await expect(bar).toContainText('W 100%');
    await expect(bar).toContainText('∠ 0.0°');
    const start = await transformCorners(page);
    expect(start).toEqual([{ x: 4, y: 4 }, { x: 6, y: 4 }, { x: 6, y: 6 }, { x: 4, y: 6 }]);

    // Two drags of the bottom-right corner, each with Ctrl held so that the corner moves freely.
    await page.keyboard.down('Control');
    await dragBy(page, await handleCentre(page, 'corner-2'), 32, 32);
    const afterFirst = await transformCorners(page);
    await dragBy(page, await handleCentre(page, 'corner-2'), 32, 0);
    await page.keyboard.up('Control');
    expect(await transformCorners(page)).not.toEqual(afterFirst);
    await expect(bar).not.toContainText('W 100%');

    await page.keyboard.press('Control+Z');
    expect(await transformCorners(page)).toEqual(afterFirst);
    await page.keyboard.press('Control+Z');
    expect(await transformCorners(page)).toEqual(start);
    await page.keyboard.press('Control+Z');
    await expect(bar).toHaveCount(0);
    expect(await transformCorners(page)).toBeNull();

    // Again, and this time Apply records the moved block as one step.
    await page.keyboard.press('Control+Shift+T');
    // The body, away from the pivot mark and the handles that lie over it.
    const body = (await page.locator('[data-stage-overlay=transform] [data-handle=body]').boundingBox())!;
    await dragBy(page, { x: body.x + 10, y: body.y + 24 }, 64, 0);
    expect(await shownPixel(page, 8, 4)).toEqual(red);
    await bar.getByRole('button', { name: 'Apply' }).click();
    await expect(bar).toHaveCount(0);
    expect(await shownPixel(page, 8, 4)).toEqual(red);
    expect(await shownPixel(page, 4, 4)).toEqual([0, 0, 0, 0]);
    const undone = await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.undo();
      return [editor.currentTool, editor.canUndo];
    });
    expect(undone).toEqual(['pen', true]);
    expect(await shownPixel(page, 4, 4)).toEqual(red);
    expect(await shownPixel(page, 8, 4)).toEqual([0, 0, 0, 0]);
  });
});
