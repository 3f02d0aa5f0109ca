import { expect, test, type Page } from '@playwright/test';
import type { Quad } from '../ui/core/document/deformer';
import type { PanelTestBench } from '../ui/panels/panelTestBench';
import { startEditor, type TestWindow } from './startEditor';

type BenchWindow = TestWindow & { __uloTest: TestWindow['__uloTest'] & { panelBench: PanelTestBench } };

const rectangle = (x: number, y: number, w: number, h: number): Quad => [
  { x, y },
  { x: x + w, y },
  { x: x + w, y: y + h },
  { x, y: y + h },
];

/** A free transform 20 × 10 at (2, 3) that started 30 × 16, so "50%" of its width is 15. */
function mountFreeTransform(page: Page, corners: Quad = rectangle(2, 3, 20, 10)) {
  return page.evaluate(
    ([quad, source]) =>
      (window as unknown as BenchWindow).__uloTest.panelBench.mountTransformPanel(quad, source, { x: 12, y: 8 }),
    [corners, rectangle(2, 3, 30, 16)] as const,
  );
}

function benchCalls(page: Page) {
  return page.evaluate(() => (window as unknown as BenchWindow).__uloTest.panelBench.transformPanelCalls());
}

const panel = (page: Page) => page.locator('[data-panel-bench] [data-transform-panel]');
const widthInput = (page: Page) => panel(page).getByRole('textbox', { name: 'W' });

test.describe('the numeric property field', () => {
  test('typed entries are taken as numbers, relative to the value or as a share of the start size', async ({ page }) => {
    await startEditor(page);
    const cases: [string, string][] = [
      ['12', '12'],
      ['+4', '24'],
      ['-3', '17'],
      ['*2', '40'],
      ['/2', '10'],
      ['50%', '15'],
      ['abc', '20'],
      ['', '20'],
    ];
    for (const [typed, shown] of cases) {
      await mountFreeTransform(page);
      await widthInput(page).click();
      await page.keyboard.type(typed);
      await page.keyboard.press('Enter');
      await expect(widthInput(page), `after typing "${typed}"`).toHaveValue(shown);
      await expect(widthInput(page)).not.toBeFocused();
      const calls = await benchCalls(page);
      // A change is one undo checkpoint followed by the new corners; a refused entry changes nothing.
      expect(calls.map((call) => call.call), `calls after "${typed}"`).toEqual(shown === '20' ? [] : ['arm', 'corners']);
    }
  });

  test('leaving the field commits what was typed and Escape drops it', async ({ page }) => {
    await startEditor(page);
    await mountFreeTransform(page);
    await widthInput(page).click();
    await page.keyboard.type('+5');
    await panel(page).getByRole('textbox', { name: 'H' }).click();
    await expect(widthInput(page)).toHaveValue('25');
    await widthInput(page).click();
    await page.keyboard.type('99');
    await page.keyboard.press('Escape');
    await expect(widthInput(page)).toHaveValue('25');
  });

  test('the arrow keys step by 1, or by 8 with Shift', async ({ page }) => {
    await startEditor(page);
    await mountFreeTransform(page);
    await widthInput(page).click();
    for (const [key, shown] of [
      ['ArrowUp', '21'],
      ['Shift+ArrowUp', '29'],
      ['ArrowDown', '28'],
      ['Shift+ArrowDown', '20'],
    ] as const) {
      await page.keyboard.press(key);
      await expect(widthInput(page), `after ${key}`).toHaveValue(shown);
    }
    expect((await benchCalls(page)).filter((call) => call.call === 'arm')).toHaveLength(4);
  });

  test('scrubbing the "W" label 10 px to the right adds 3 steps under one undo checkpoint', async ({ page }) => {
    await startEditor(page);
    await mountFreeTransform(page);
    const label = panel(page).locator('[data-property-field="W"] [data-scrub-label]');
    const box = await label.boundingBox();
    if (!box) throw new Error('the W label is not shown');
    const x = box.x + box.width / 2;
    const y = box.y + box.height / 2;
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x + 10, y, { steps: 5 });
    await page.mouse.up();
    await expect(widthInput(page)).toHaveValue('23');
    const calls = await benchCalls(page);
    expect(calls[0]).toEqual({ call: 'arm' });
    expect(calls.filter((call) => call.call === 'arm')).toHaveLength(1);
    const last = calls.at(-1);
    expect(last?.call === 'corners' && last.corners[1].x - last.corners[0].x).toBeCloseTo(23, 6);
  });

  test('a distorted frame shows width, height and angle as averages that cannot be typed', async ({ page }) => {
    await startEditor(page);
    const skewed = rectangle(2, 3, 20, 10);
    skewed[2] = { x: 25, y: 15 };
    await mountFreeTransform(page, skewed);
    await expect(widthInput(page)).toHaveCount(0);
    await expect(panel(page).locator('[data-property-field="W"]')).toContainText('~');
    await expect(panel(page).locator('[data-property-field="Angle"]')).toContainText('~');
    await expect(panel(page).getByRole('button', { name: 'Lock aspect ratio' })).toBeDisabled();
    await expect(panel(page).getByRole('textbox', { name: 'X' })).toBeEditable();
  });
});
