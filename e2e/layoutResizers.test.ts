import { expect, test, type Locator, type Page } from '@playwright/test';
import { startEditor } from './startEditor';

async function dragBy(page: Page, handle: Locator, dx: number, dy: number): Promise<void> {
  const box = (await handle.boundingBox())!;
  const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + dx / 2, y + dy / 2, { steps: 3 });
  await page.mouse.move(x + dx, y + dy, { steps: 3 });
  await page.mouse.up();
}

const widthOf = async (locator: Locator) => (await locator.boundingBox())!.width;
const heightOf = async (locator: Locator) => (await locator.boundingBox())!.height;

test('the panel column and the timeline follow their resizers; a double-click gives the timeline back its own height', async ({ page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  const { errors } = await startEditor(page);
  const panels = page.locator('[data-slot="panels"]');
  const timeline = page.locator('[data-slot="timeline"]');

  // The column takes the window's width right of the pointer.
  const columnResizer = page.getByRole('separator', { name: 'Resize panels' });
  const edge = (await columnResizer.boundingBox())!;
  await dragBy(page, columnResizer, -60, 0);
  const pointerX = edge.x + edge.width / 2 - 60;
  await expect.poll(async () => Math.abs((await widthOf(panels)) - (1280 - pointerX))).toBeLessThanOrEqual(1);
  // Never wider than 640 px however far it is dragged.
  await dragBy(page, page.getByRole('separator', { name: 'Resize panels' }), -900, 0);
  await expect.poll(() => widthOf(panels)).toBeCloseTo(640, 0);

  const automatic = await heightOf(timeline);
  const resizer = page.getByRole('separator', { name: 'Resize timeline' });
  await dragBy(page, resizer, 0, -80);
  await expect.poll(() => heightOf(timeline)).toBeGreaterThan(automatic + 60);
  await resizer.dblclick();
  await expect.poll(() => heightOf(timeline)).toBeCloseTo(automatic, 0);
  expect(errors).toEqual([]);
});
