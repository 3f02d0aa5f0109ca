import { expect, test, type Page } from '@playwright/test';
import { startEditor, type TestWindow } from './startEditor';

function currentTool(page: Page): Promise<string> {
  return page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.currentTool);
}

const rail = (page: Page) => page.locator('[data-slot="toolbox"]');
const fillGroup = (page: Page) => rail(page).locator('[data-tool-group="tool.fillsTitle"]');
const shapeGroup = (page: Page) => rail(page).locator('[data-tool-group="tool.shapesTitle"]');
const strip = (page: Page, name: string) => page.getByRole('menu', { name });

async function centreOf(page: Page, locator: ReturnType<Page['locator']>): Promise<{ x: number; y: number }> {
  const box = await locator.boundingBox();
  if (!box) throw new Error('element is not shown');
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

test.describe('the tool rail', () => {
  const plainTools: [string, string][] = [
    ['Pen (B)', 'pen'],
    ['Eraser (E)', 'eraser'],
    ['Eyedropper (I)', 'eyedropper'],
    ['Text (T) — click: type in place / Enter or next click: stamp / Esc: cancel', 'text'],
    ['Rectangle Select (M) — Shift drag: add / Alt: subtract / Alt+Shift: intersect', 'select-rect'],
    ['Lasso (Q) — Shift drag: add / Alt: subtract / Alt+Shift: intersect', 'select-lasso'],
    ['Magic Wand (W) — click: select the same colour', 'select-wand'],
    ['Slice (C) — drag: create / click: select / handles: resize / drag inside: move / Esc: cancel', 'slice'],
    [
      'Move (V) — drag: move selection / cel / handles: transform / Ctrl+Alt drag: duplicate / Ctrl+click: grab the layer under the cursor / arrows: 1px / hold V: temporary',
      'move',
    ],
    ['Puppet (G)', 'puppet'],
    ['Mesh (K)', 'mesh'],
    ['Zoom (Z) — click: in / Alt+click: out / drag: zoom to area / hold Z or Ctrl+Space: temporary', 'zoom'],
    ['Hand (H) — drag to pan — or hold Space from any tool', 'hand'],
  ];

  test('a click on each tool button chooses that tool and marks only it', async ({ page }) => {
    await startEditor(page);
    for (const [label, id] of plainTools) {
      const button = rail(page).getByRole('button', { name: label, exact: true });
      await button.click();
      expect(await currentTool(page)).toBe(id);
      await expect(button).toHaveAttribute('aria-pressed', 'true');
      // The pixel grid is on as well; among the tools only the chosen one is pressed.
      await expect(rail(page).locator('[aria-pressed="true"]:not([aria-label="Pixel Grid"])')).toHaveCount(1);
    }
  });

  test('each member of the two flyouts is chosen from its strip', async ({ page }) => {
    await startEditor(page);
    const groups: [ReturnType<typeof fillGroup>, string, [string, string][]][] = [
      [fillGroup(page), 'Fill tools', [['Fill (F)', 'fill'], ['Gradient (F)', 'gradient'], ['Lasso Fill (F)', 'lasso-fill']]],
      [
        shapeGroup(page),
        'Shape tools',
        [
          ['Line (L)', 'line'],
          ['Polyline (L)', 'polyline'],
          ['Rectangle (U)', 'rect'],
          ['Filled Rectangle (U)', 'rect-fill'],
          ['Ellipse (Shift+U)', 'ellipse'],
          ['Filled Ellipse (Shift+U)', 'ellipse-fill'],
        ],
      ],
    ];
    for (const [button, menuName, members] of groups) {
      for (const [label, id] of members) {
        await button.click();
        await strip(page, menuName).getByRole('menuitem', { name: label, exact: true }).click();
        expect(await currentTool(page)).toBe(id);
        await expect(strip(page, menuName)).toHaveCount(0);
        await expect(button).toHaveAttribute('aria-pressed', 'true');
        await expect(button).toHaveAttribute('aria-label', new RegExp(`^[^:]+: ${label.replace(/[()+]/g, '\\$&')} — `));
      }
    }
  });

  test('a group shows its last-used member, and a press chooses it at once even when the strip is dismissed', async ({
    page,
  }) => {
    await startEditor(page);
    await fillGroup(page).click();
    await strip(page, 'Fill tools').getByRole('menuitem', { name: 'Gradient (F)' }).click();
    await rail(page).getByRole('button', { name: 'Pen (B)' }).click();
    expect(await currentTool(page)).toBe('pen');
    await expect(fillGroup(page)).toHaveAttribute('aria-pressed', 'false');
    await expect(fillGroup(page)).toHaveAttribute('aria-label', /^Fill: Gradient \(F\) — Fill F \/ Gradient F \/ Lasso Fill F$/);

    await fillGroup(page).click();
    expect(await currentTool(page)).toBe('gradient');
    await expect(strip(page, 'Fill tools')).toBeVisible();
    await page.keyboard.press('Escape');
    await expect(strip(page, 'Fill tools')).toHaveCount(0);
    expect(await currentTool(page)).toBe('gradient');
  });

  test('press, drag onto a member and release chooses it; a drag released off the strip only closes it', async ({ page }) => {
    await startEditor(page);
    const from = await centreOf(page, fillGroup(page));
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    const lassoFill = strip(page, 'Fill tools').getByRole('menuitem', { name: 'Lasso Fill (F)' });
    const to = await centreOf(page, lassoFill);
    await page.mouse.move(to.x, to.y, { steps: 4 });
    await page.mouse.up();
    expect(await currentTool(page)).toBe('lasso-fill');
    await expect(strip(page, 'Fill tools')).toHaveCount(0);

    // The press chooses the shown member (now Lasso Fill); crossing the strip and leaving it closes it.
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    const gradient = await centreOf(page, strip(page, 'Fill tools').getByRole('menuitem', { name: 'Gradient (F)' }));
    await page.mouse.move(gradient.x, gradient.y, { steps: 4 });
    await page.mouse.move(gradient.x, gradient.y + 200, { steps: 4 });
    await page.mouse.up();
    await expect(strip(page, 'Fill tools')).toHaveCount(0);
    expect(await currentTool(page)).toBe('lasso-fill');

    // A plain click leaves the strip open; a press elsewhere closes it.
    await fillGroup(page).click();
    await expect(strip(page, 'Fill tools')).toBeVisible();
    await page.mouse.click(5, 5);
    await expect(strip(page, 'Fill tools')).toHaveCount(0);
  });

  test('a tool chosen elsewhere shows in its group: the filled rectangle makes the shapes button show it', async ({ page }) => {
    await startEditor(page);
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setCurrentTool('rect-fill'));
    await expect(shapeGroup(page)).toHaveAttribute('aria-pressed', 'true');
    await expect(shapeGroup(page)).toHaveAttribute('aria-label', /^Shapes: Filled Rectangle \(U\) — /);
  });

  test('the iso solid is offered only while isometric work is on', async ({ page }) => {
    await startEditor(page);
    const isoButton = rail(page).getByRole('button', { name: /^Iso Solid \(S\)/ });
    await expect(isoButton).toHaveCount(0);
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.settings.setSetting('iso.enabled', true));
    await isoButton.click();
    expect(await currentTool(page)).toBe('isoShape');
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.settings.setSetting('iso.enabled', false));
    await expect(isoButton).toHaveCount(0);
    await expect.poll(() => currentTool(page)).toBe('pen');
  });

  test('the grid and onion toggles show their state; the tooltip carries the name, hint and key', async ({ page }) => {
    await startEditor(page);
    const grid = rail(page).getByRole('button', { name: 'Pixel Grid' });
    const onion = rail(page).getByRole('button', { name: 'Onion Skin' });
    await expect(grid).toHaveAttribute('aria-pressed', 'true');
    await expect(onion).toHaveAttribute('aria-pressed', 'false');
    await grid.click();
    await onion.click();
    await expect(grid).toHaveAttribute('aria-pressed', 'false');
    await expect(onion).toHaveAttribute('aria-pressed', 'true');

    const wand = rail(page).getByRole('button', { name: /^Magic Wand/ });
    await wand.hover();
    const tip = rail(page).getByRole('tooltip').filter({ hasText: 'Magic Wand — click: select the same colour' });
    await expect(tip).toBeVisible();
    await expect(tip).toContainText('W');
  });
});

test.describe('the tool rail in a small window', () => {
  for (const size of [
    { width: 1280, height: 720 },
    { width: 800, height: 600 },
  ]) {
    test(`its first and last tools are reached with the wheel at ${size.width} × ${size.height}`, async ({ page }) => {
      await page.setViewportSize(size);
      await startEditor(page);
      const area = (await rail(page).boundingBox())!;
      expect(area.y + area.height).toBeLessThanOrEqual(size.height);
      await page.mouse.move(area.x + area.width / 2, area.y + area.height / 2);
      /** Turns the wheel over the rail until the button lies wholly inside the rail's box, then clicks it there. */
      const reachAndClick = async (name: RegExp, deltaY: number) => {
        const button = rail(page).getByRole('button', { name });
        await expect
          .poll(async () => {
            const box = await button.boundingBox();
            if (box && box.y >= area.y && box.y + box.height <= area.y + area.height) return true;
            await page.mouse.wheel(0, deltaY);
            return false;
          })
          .toBe(true);
        const { x, y } = await centreOf(page, button);
        await page.mouse.click(x, y);
      };
      await reachAndClick(/^Hand/, 120);
      expect(await currentTool(page)).toBe('hand');
      await reachAndClick(/^Pen/, -120);
      expect(await currentTool(page)).toBe('pen');
    });
  }
});
