import { expect, test, type Page } from '@playwright/test';
import { drawPixel } from './editorThroughHook';
import { startEditor, type TestWindow } from './startEditor';

const dock = (page: Page) => page.locator('[data-panel-dock]');
const chip = (page: Page, key: string) => page.locator(`[data-dock-chip="${key}"]`);
const slicesWindow = (page: Page) => page.getByRole('dialog', { name: 'Slices panel window' });

function addSlice(page: Page, x: number, y: number): Promise<string | null> {
  return page.evaluate(
    ([sx, sy]) => (window as unknown as TestWindow).__uloTest.editor.addSlice({ x: sx, y: sy, w: 4, h: 3 }),
    [x, y] as const,
  );
}

function slices(page: Page) {
  return page.evaluate(() =>
    (window as unknown as TestWindow).__uloTest.editor.slices.map(({ name, x, y, w, h, export: exported }) => ({
      name,
      x,
      y,
      w,
      h,
      exported,
    })),
  );
}

async function dragBy(page: Page, from: { x: number; y: number }, dx: number, dy: number): Promise<void> {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + dx, from.y + dy, { steps: 6 });
  await page.mouse.up();
}

test.describe('the panel dock', () => {
  test('a panel that appears opens itself, and the first opens again when the open one goes', async ({ page }) => {
    await startEditor(page);
    await expect(dock(page)).toHaveAttribute('data-open-chip', 'layers');
    await expect(chip(page, 'slice')).toHaveCount(0);
    await addSlice(page, 1, 1);
    await expect(dock(page)).toHaveAttribute('data-open-chip', 'slice');
    await expect(chip(page, 'slice')).toHaveAccessibleName('Slices (1)');
    await chip(page, 'layers').click();
    await expect(dock(page)).toHaveAttribute('data-open-chip', 'layers');
    await chip(page, 'slice').click();
    await dock(page).getByRole('button', { name: 'Delete' }).click();
    await expect(chip(page, 'slice')).toHaveCount(0);
    await expect(dock(page)).toHaveAttribute('data-open-chip', 'layers');
  });

  test('the top edge resizes the dock, folds it at the bottom and resets it by double-click', async ({ page }) => {
    await startEditor(page);
    const edge = page.getByRole('separator', { name: 'Resize the library panel' });
    const height = async () => (await dock(page).boundingBox())?.height ?? 0;
    expect(await height()).toBe(180);
    const box = await edge.boundingBox();
    if (!box) throw new Error('the resize edge is not shown');
    const middle = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    await dragBy(page, middle, 0, -100);
    await expect.poll(height).toBeGreaterThan(270);
    expect(await height()).toBeLessThan(290);
    const raised = await edge.boundingBox();
    if (!raised) throw new Error('the resize edge is not shown');
    await dragBy(page, { x: middle.x, y: raised.y + raised.height / 2 }, 0, 2000);
    await expect.poll(height).toBe(33);
    await edge.dblclick();
    await expect.poll(height).toBe(180);
  });

  test('a detached slices panel, moved and resized, comes back at the same place after a reload', async ({ page }) => {
    await startEditor(page);
    await addSlice(page, 1, 1);
    await chip(page, 'slice').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Detach' }).click();
    await expect(slicesWindow(page)).toBeVisible();
    await expect(chip(page, 'slice')).toHaveCount(0);
    await expect(dock(page)).toHaveAttribute('data-open-chip', 'layers');
    await expect(slicesWindow(page).locator('[data-slice-row]')).toHaveCount(1);

    const bar = slicesWindow(page).getByText('Slices', { exact: true });
    const barBox = await bar.boundingBox();
    if (!barBox) throw new Error('the title bar is not shown');
    await dragBy(page, { x: barBox.x + 5, y: barBox.y + barBox.height / 2 }, -120, 60);
    const corner = await slicesWindow(page).locator('[data-resize-edge="ne"]').boundingBox();
    if (!corner) throw new Error('the resize corner is not shown');
    await dragBy(page, { x: corner.x + corner.width / 2, y: corner.y + corner.height / 2 }, 40, 80);
    const placed = await slicesWindow(page).boundingBox();
    const stored = JSON.parse((await page.evaluate(() => localStorage.getItem('ulo.panels.floats'))) ?? 'null');
    expect(stored).toEqual([expect.objectContaining({ key: 'slice', w: 280, h: 300 })]);

    await page.reload();
    await page.locator('[data-editor-root]').waitFor();
    // A new document has no slices, so the window waits for one without taking anything from the dock.
    await expect(slicesWindow(page)).toHaveCount(0);
    await addSlice(page, 2, 2);
    await expect(slicesWindow(page)).toBeVisible();
    expect(await slicesWindow(page).boundingBox()).toEqual(placed);
    await expect(chip(page, 'slice')).toHaveCount(0);

    // Dragged far above the stage, the window stops with its title bar at the stage's top.
    const restoredBar = await bar.boundingBox();
    if (!restoredBar) throw new Error('the title bar is not shown');
    await dragBy(page, { x: restoredBar.x + 5, y: restoredBar.y + restoredBar.height / 2 }, 0, -1000);
    const raised = JSON.parse((await page.evaluate(() => localStorage.getItem('ulo.panels.floats'))) ?? 'null');
    expect(raised).toEqual([expect.objectContaining({ key: 'slice', y: 0 })]);
    await expect(bar).toBeInViewport();

    await slicesWindow(page).getByRole('button', { name: 'Back to dock' }).click();
    await expect(slicesWindow(page)).toHaveCount(0);
    await expect(dock(page)).toHaveAttribute('data-open-chip', 'slice');
    expect(await page.evaluate(() => localStorage.getItem('ulo.panels.floats'))).toBe('[]');
  });

  test('the slices panel selects, retypes, flags and renames a slice', async ({ page }) => {
    await startEditor(page);
    await addSlice(page, 1, 1);
    const row = dock(page).locator('[data-slice-row]');
    // A new slice is the selected one, so its rectangle shows as numbers.
    const width = row.getByRole('spinbutton', { name: 'w' });
    const retype = async (field: string, typed: string) => {
      await row.getByRole('spinbutton', { name: field }).click();
      await page.keyboard.press('ControlOrMeta+a');
      await page.keyboard.type(typed);
    };
    await retype('w', '7');
    await retype('x', '-2');
    // Only whole numbers are taken: "2" on the way to "2.5" is, "2." and "2.5" are not.
    await retype('y', '2.5');
    await retype('h', '0');
    await row.getByRole('button', { name: 'Exported' }).click();
    await row.getByText('slice-1').dblclick();
    await page.keyboard.press('ControlOrMeta+a');
    await page.keyboard.type('  hero ');
    await page.keyboard.press('Enter');
    expect(await slices(page)).toEqual([{ name: 'hero', x: -2, y: 2, w: 7, h: 3, exported: false }]);
    await expect(row.getByRole('button', { name: 'Metadata only (no PNG)' })).toHaveAttribute('aria-pressed', 'false');
    // Away from where the double-click was, so that the browser counts a new first click.
    await row.getByText('hero').click({ position: { x: 1, y: 1 } });
    await expect(width).toHaveCount(0);
  });

  test('the selections panel saves the live selection under a name and loads it back by modifier', async ({ page }) => {
    await startEditor(page);
    await drawPixel(page, 0, 0, '#ff0000');
    await expect(chip(page, 'selection')).toHaveCount(0);
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setSelection(new Set(['0,0', '1,0'])));
    await expect(dock(page)).toHaveAttribute('data-open-chip', 'selection');
    await dock(page).getByRole('button', { name: 'Save selection' }).click();
    const nameField = dock(page).getByRole('textbox', { name: 'Selection name' });
    await expect(nameField).toHaveValue('selection-1');
    await page.keyboard.type('pair');
    await page.keyboard.press('Enter');
    await expect(chip(page, 'selection')).toHaveAccessibleName('Selections (1)');

    const selection = () =>
      page.evaluate(() => [...((window as unknown as TestWindow).__uloTest.editor.selection ?? [])].sort());
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setSelection(new Set(['1,0', '2,0'])));
    const row = dock(page).locator('[data-selection-row]');
    await row.getByText('pair').click({ modifiers: ['Shift'] });
    expect(await selection()).toEqual(['0,0', '1,0', '2,0']);
    await row.getByText('pair').click({ modifiers: ['Alt'] });
    expect(await selection()).toEqual(['2,0']);
    await row.getByText('pair').click();
    expect(await selection()).toEqual(['0,0', '1,0']);
  });

  test('the deformers panel applies, duplicates, renames and deletes saved deformers', async ({ page }) => {
    await startEditor(page);
    await drawPixel(page, 0, 0, '#ff0000');
    await expect(chip(page, 'deformer')).toHaveCount(0);
    await page.evaluate(() =>
      (window as unknown as TestWindow).__uloTest.editor.runOp({
        op: 'saveDeformer',
        name: 'quarter',
        params: { kind: 'rotate', degrees: 90 },
      }),
    );
    await expect(dock(page)).toHaveAttribute('data-open-chip', 'deformer');
    const deformers = () =>
      page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.deformers.map((row) => `${row.kind}:${row.name}`));
    const rows = dock(page).locator('[data-deformer-row]');
    await expect(rows.first()).toContainText('Rotate');
    // A rotation has no handles to adjust in a session.
    await expect(rows.first().getByRole('button', { name: 'Open in session' })).toBeDisabled();

    const revision = () => page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.editor.revision);
    const before = await revision();
    await rows.first().getByRole('button', { name: 'Apply to active layer' }).click();
    expect(await revision()).toBeGreaterThan(before);

    await rows.first().getByRole('button', { name: 'Duplicate' }).click();
    await expect(rows).toHaveCount(2);
    await rows.nth(1).locator('span', { hasText: /quarter/ }).last().dblclick();
    await page.keyboard.press('ControlOrMeta+a');
    await page.keyboard.type('half');
    await page.keyboard.press('Enter');
    await rows.first().click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Delete' }).click();
    expect(await deformers()).toEqual(['rotate:half']);
  });

  test('typing a position into the Transform panel moves floating pixels', async ({ page }) => {
    await startEditor(page);
    await drawPixel(page, 2, 3, '#ff0000');
    await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.setSelection(new Set(['2,3']));
      editor.beginMove(0, 0, false);
    });
    const panel = page.locator('[data-transform-panel]');
    const x = panel.getByRole('textbox', { name: 'X' });
    await expect(x).toHaveValue('2');
    await x.click();
    await page.keyboard.type('+4');
    await page.keyboard.press('Enter');
    await expect(x).toHaveValue('6');
    const floating = () => page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.floating?.x);
    expect(await floating()).toBe(6);

    await page.getByRole('group', { name: 'Right panel view' }).getByRole('button', { name: 'Palette' }).click();
    await expect(panel).toHaveCount(0);
    await expect(page.locator('[data-palette-panel]')).toBeVisible();
  });
});
