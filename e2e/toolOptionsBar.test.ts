import { expect, test, type Page } from '@playwright/test';
import { startEditor, type TestWindow } from './startEditor';

const bar = (page: Page) => page.locator('[data-slot="tool-options"]');
const rail = (page: Page) => page.locator('[data-slot="toolbox"]');
const option = (page: Page, name: string) => bar(page).locator(`[data-option="${name}"]`);

function chooseTool(page: Page, label: RegExp): Promise<void> {
  return rail(page).getByRole('button', { name: label }).click();
}

/** Draws one pen stamp at (x, y) as a press of the pen on the canvas would, and counts the pixels the cel holds. */
function stampAndCount(page: Page, x: number, y: number): Promise<number> {
  return page.evaluate(
    ([px, py]) => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.startStroke();
      editor.setPixel(px, py);
      editor.endStroke();
      const cel = editor.editor.doc.cels.get(`${editor.activeLayerId}:${editor.activeFrameId}`);
      return cel ? cel.pixels.filter((slot) => slot !== 0).length : 0;
    },
    [x, y] as const,
  );
}

function readEditor<Value>(page: Page, read: string): Promise<Value> {
  return page.evaluate((member) => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    return (editor as unknown as Record<string, unknown>)[member] as Value;
  }, read);
}

test.describe('the tool options bar', () => {
  test('the pen size set with + paints that wide and is there again after a reload', async ({ page }) => {
    await startEditor(page);
    await chooseTool(page, /^Pen \(B\)/);
    await option(page, 'brushShape').getByRole('button', { name: 'Square brush' }).click();
    const larger = option(page, 'brushSize').getByRole('button', { name: 'Larger brush' });
    await larger.click();
    await larger.click();
    const size = option(page, 'brushSize').getByRole('spinbutton');
    await expect(size).toHaveText('3');
    // Pointer drawing on the stage arrives with the stage's pointer work; the stroke goes through the editor.
    expect(await stampAndCount(page, 10, 10)).toBe(9);

    await page.reload();
    await page.locator('[data-editor-root]').waitFor();
    await expect(option(page, 'brushSize').getByRole('spinbutton')).toHaveText('3');
    await expect(option(page, 'brushShape').getByRole('button', { name: 'Square brush' })).toHaveAttribute('aria-pressed', 'true');
    expect(await stampAndCount(page, 10, 10)).toBe(9);
  });

  test('dragging the size number scrubs a step per 4 pixels and stops at 64', async ({ page }) => {
    await startEditor(page);
    const size = option(page, 'brushSize').getByRole('spinbutton');
    const box = await size.boundingBox();
    if (!box) throw new Error('the size is not shown');
    const y = box.y + box.height / 2;
    await page.mouse.move(box.x + 4, y);
    await page.mouse.down();
    await page.mouse.move(box.x + 4 + 22, y, { steps: 3 });
    await expect(size).toHaveText('7');
    await page.mouse.move(box.x + 4 + 400, y, { steps: 3 });
    await page.mouse.up();
    await expect(size).toHaveText('64');
    await expect(option(page, 'brushSize').getByRole('button', { name: 'Larger brush' })).toBeDisabled();
    expect(await readEditor<{ pen: { size: number } }>(page, 'brushes')).toMatchObject({ pen: { size: 64 } });
  });

  test('each tool chosen on the rail shows its own options, and they change the editor', async ({ page }) => {
    await startEditor(page);

    await chooseTool(page, /^Magic Wand/);
    await expect(bar(page)).toContainText('Magic Wand');
    await option(page, 'wandContiguous').getByRole('button').click();
    await option(page, 'wandAllLayers').getByRole('button').click();
    expect(await readEditor(page, 'wandContiguous')).toBe(false);
    expect(await readEditor(page, 'wandSampleAllLayers')).toBe(true);
    await option(page, 'selectionMode').getByRole('button', { name: 'Subtract from selection (Alt drag)' }).click();
    expect(await readEditor(page, 'selectionMode')).toBe('subtract');

    await chooseTool(page, /^Move/);
    await option(page, 'moveScope').getByRole('button', { name: 'All' }).click();
    expect(await readEditor(page, 'moveScope')).toBe('all');
    await expect(option(page, 'wandContiguous')).toHaveCount(0);

    await chooseTool(page, /^Eraser/);
    await expect(option(page, 'ink')).toHaveCount(0);
    await option(page, 'tile').getByRole('button', { name: /^Wrap horizontally/ }).click();
    expect(await readEditor(page, 'tile')).toBe('x');
    await option(page, 'tileScope').getByRole('button', { name: 'Layer' }).click();
    await expect.poll(() => page.evaluate(() => (window as unknown as TestWindow).__uloTest.settings.getSnapshot()?.values['tile.scope'])).toBe('layer');
    await option(page, 'symmetry').getByRole('button', { name: 'Vertical Axis' }).click();
    expect(await readEditor<{ mirrors: string[] } | null>(page, 'symmetry')).toMatchObject({ mirrors: ['x'] });

    await chooseTool(page, /^Pen/);
    await expect(option(page, 'ditherPattern')).toHaveCount(0);
    await option(page, 'ink').getByRole('button', { name: 'Dither' }).click();
    await option(page, 'ditherPattern').getByRole('button', { name: 'Dither 7/8 — foreground 14/16' }).click();
    await option(page, 'ditherBg').getByRole('button', { name: 'BG color' }).click();
    expect(await readEditor(page, 'ditherPattern')).toBe('d78');
    expect(await readEditor(page, 'ditherBg')).toBe('bg');
    await option(page, 'pixelPerfect').getByRole('button').click();
    expect(await readEditor(page, 'pixelPerfect')).toBe(true);
  });

  test('a see-through colour opens the alpha group: Mix blends while the ink still reads Solid', async ({ page }) => {
    await startEditor(page);
    const mix = option(page, 'alpha').getByRole('button', { name: 'Mix' });
    await expect(mix).toBeDisabled();
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setCurrentColor('#ff000080'));
    await mix.click();
    expect(await readEditor<{ pen: string }>(page, 'inks')).toMatchObject({ pen: 'blend' });
    await expect(option(page, 'ink').getByRole('button', { name: 'Solid' })).toHaveAttribute('aria-pressed', 'true');
  });

  test('the custom-brush library picks a brush for the pen and closes when the tool changes', async ({ page }) => {
    await startEditor(page, {
      localStorage: {
        'uloeditor:customBrushes': JSON.stringify([{ id: 'brush-leaf', name: 'Leaf', w: 2, h: 1, cells: ['#00ff00', null] }]),
      },
    });
    const customButton = option(page, 'brushShape').getByRole('button', { name: /^Custom brush/ });
    await customButton.click();
    const library = page.getByRole('dialog', { name: 'Custom brushes' });
    await library.getByRole('button', { name: 'Leaf (2×1)' }).click();
    await expect(library).toHaveCount(0);
    expect(await readEditor<{ pen: unknown }>(page, 'brushes')).toMatchObject({
      pen: { kind: 'custom', brushId: 'brush-leaf', mode: 'colors' },
    });
    await expect(option(page, 'brushSize')).toHaveCount(0);

    await customButton.click();
    await library.getByRole('button', { name: 'Current color' }).click();
    expect(await readEditor<{ pen: unknown }>(page, 'brushes')).toMatchObject({ pen: { mode: 'mask' } });
    await chooseTool(page, /^Eraser/);
    await expect(library).toHaveCount(0);
  });

  test('choosing the 3:1 ratio moves a chamfer of 5 to 6', async ({ page }) => {
    await startEditor(page, { settings: { 'iso.enabled': true }, localStorage: { 'uloeditor:isoShapeChamfer': '5' } });
    await chooseTool(page, /^Iso Solid/);
    await option(page, 'isoRatio').getByRole('button', { name: '3:1' }).click();
    expect(await readEditor(page, 'isoShapeChamfer')).toBe(6);
    await expect(option(page, 'isoRatio').getByRole('button', { name: '3:1' })).toHaveAttribute('aria-pressed', 'true');
    await option(page, 'isoChamfer').getByRole('button', { name: 'More chamfer' }).click();
    expect(await readEditor(page, 'isoShapeChamfer')).toBe(9);
  });

  test('a stair pattern turns line snapping on; the text tool warns of characters its font lacks', async ({ page }) => {
    await startEditor(page);
    await rail(page).locator('[data-tool-group="tool.shapesTitle"]').click();
    await page.getByRole('menu', { name: 'Shape tools' }).getByRole('menuitem', { name: 'Line (L)', exact: true }).click();
    const auto = option(page, 'stairs').getByRole('button', { name: 'Auto' });
    await expect(auto).toHaveAttribute('aria-pressed', 'false');
    await option(page, 'stairs').getByRole('button', { name: '3:1 — run length 3' }).click();
    await expect(option(page, 'stairs').getByRole('button', { name: '3:1 — run length 3' })).toHaveAttribute('aria-pressed', 'true');
    await expect(auto).toHaveAttribute('aria-pressed', 'false');

    await chooseTool(page, /^Text/);
    await option(page, 'text').getByRole('textbox').fill('Hiあ');
    await expect(option(page, 'text')).toContainText('Not in this font: あ');
    await option(page, 'textFont').getByRole('button', { name: 'Misaki' }).click();
    await expect(option(page, 'text')).not.toContainText('Not in this font');
    await expect(option(page, 'textLeading')).toContainText('8');
  });
});
