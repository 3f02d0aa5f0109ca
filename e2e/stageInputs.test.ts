import { expect, test, type Page } from '@playwright/test';
import { drawPixel, setPixelSize } from './editorThroughHook';
import { cellCentre, layerPixelAt } from './stageCanvas';
import { startEditor, type TestWindow } from './startEditor';

/*
 * What the stage shows of the tool options, reached as a user reaches it: the brush outline under
 * the pointer, the gradient, text and dithered-shape previews, the iso solid drawn as the options
 * bar sets it, the base grid, and the sizes and hints the status bar and the badge report.
 */

const option = (page: Page, name: string) => page.locator(`[data-slot="tool-options"] [data-option="${name}"]`);
const status = (page: Page) => page.locator('footer');

function readEditor<Value>(page: Page, read: (editor: TestWindow['__uloTest']['editor']) => Value): Promise<Value> {
  return page.evaluate(`(${read.toString()})(window.__uloTest.editor)`) as Promise<Value>;
}

/**
 * Chooses a tool on the rail: a plain button by its label, or a tool inside a flyout group. (The
 * tool keys are tested on their own; a tap on a loaded machine may last long enough to count as
 * a hold.)
 */
async function chooseTool(page: Page, tool: { label: RegExp } | { group: 'tool.fillsTitle' | 'tool.shapesTitle'; id: string }): Promise<void> {
  const rail = page.locator('[data-slot="toolbox"]');
  if ('label' in tool) {
    await rail.getByRole('button', { name: tool.label }).click();
    return;
  }
  await rail.locator(`[data-tool-group="${tool.group}"]`).click();
  await page.locator(`[data-group-tool="${tool.id}"]`).click();
}

/** Opens the View menu of the window's menu bar and finds a row. */
function viewMenuRow(page: Page, name: RegExp) {
  return {
    click: async () => {
      await page.locator('[data-slot="menubar"]').getByRole('button', { name: 'View', exact: true }).click();
      await page.getByRole('menu', { name: 'View' }).getByRole('menuitem', { name }).click();
    },
  };
}

async function hoverCell(page: Page, x: number, y: number, size = 16): Promise<{ x: number; y: number }> {
  const point = await cellCentre(page, x, y, size);
  await page.mouse.move(point.x, point.y);
  return point;
}

/**
 * Whether the stage's upper layer holds paint in a cell: at its centre, or with `edge` just inside
 * its left edge, where an outline is drawn.
 */
async function livePainted(page: Page, x: number, y: number, size = 16, edge = false): Promise<boolean> {
  const centre = await cellCentre(page, x, y, size);
  const [, , , alpha] = await layerPixelAt(page, 'live', edge ? { x: centre.x - size / 2 + 0.5, y: centre.y } : centre);
  return (alpha ?? 0) > 0;
}

/** How many pixels of the active cel hold a colour. */
function paintedCount(page: Page): Promise<number> {
  return page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    const cel = editor.editor.doc.cels.get(`${editor.activeLayerId}:${editor.activeFrameId}`);
    return cel ? cel.pixels.filter((slot) => slot !== 0).length : 0;
  });
}

test('the brush outline follows the pointer as wide as the pen or eraser brush', async ({ page }) => {
  await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
  await option(page, 'brushShape').getByRole('button', { name: 'Square brush' }).click();
  const larger = option(page, 'brushSize').getByRole('button', { name: 'Larger brush' });
  await larger.click();
  await larger.click();
  await hoverCell(page, 8, 8);
  await expect.poll(() => livePainted(page, 7, 7)).toBe(true);
  expect(await livePainted(page, 9, 9)).toBe(true);
  expect(await livePainted(page, 10, 8)).toBe(false);

  // The eraser keeps its own brush, one cell here, shown as an outline.
  await chooseTool(page, { label: /^Eraser/ });
  await hoverCell(page, 4, 4);
  await expect.poll(() => livePainted(page, 4, 4, 16, true)).toBe(true);
  expect(await livePainted(page, 3, 4, 16, true)).toBe(false);
  expect(await livePainted(page, 7, 7)).toBe(false);
});

test('the gradient shows its colours while dragged and draws them on release', async ({ page }) => {
  await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
  await page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    editor.setCurrentColor('#ff0000');
    editor.setBackgroundColor('#0000ff');
  });
  await chooseTool(page, { group: 'tool.fillsTitle', id: 'gradient' });
  expect(await readEditor(page, (editor) => editor.currentTool)).toBe('gradient');
  const from = await hoverCell(page, 1, 8);
  await page.mouse.down();
  const to = await cellCentre(page, 14, 8, 16);
  await page.mouse.move(to.x, to.y, { steps: 5 });
  // Nothing is drawn yet, but the base layer shows the ramp from red to blue, and the axis
  // through the cells' centres.
  expect(await paintedCount(page)).toBe(0);
  const offAxis = (point: { x: number; y: number }) => ({ x: point.x, y: point.y - 5 });
  await expect.poll(async () => (await layerPixelAt(page, 'base', offAxis(from))).slice(0, 3)).toEqual([255, 0, 0]);
  expect((await layerPixelAt(page, 'base', offAxis(to))).slice(0, 3)).toEqual([0, 0, 255]);
  expect((await layerPixelAt(page, 'base', from)).slice(0, 3)).not.toEqual([255, 0, 0]);
  await page.mouse.up();
  expect(await paintedCount(page)).toBe(256);
});

test('the text tool previews the typed text at the pointer in the chosen font and scale', async ({ page }) => {
  await startEditor(page, { settings: { 'doc.newWidth': 32, 'doc.newHeight': 16 } });
  await chooseTool(page, { label: /^Text/ });
  await option(page, 'text').getByRole('textbox').fill('II');
  await hoverCell(page, 2, 2);
  // Somewhere in the 5 × 7 cell box of the first letter the preview shows; nothing far right of it.
  const paintedAround = async (scale: number) => {
    let painted = 0;
    for (let y = 2; y < 2 + 7 * scale; y++) for (let x = 2; x < 2 + 5 * scale; x++) if (await livePainted(page, x, y)) painted++;
    return painted;
  };
  await expect.poll(() => paintedAround(1)).toBeGreaterThan(3);
  expect(await livePainted(page, 30, 2)).toBe(false);
  await option(page, 'textScale').getByRole('button', { name: 'Larger' }).click();
  await hoverCell(page, 2, 3);
  await hoverCell(page, 2, 2);
  const doubled = await paintedAround(2);
  expect(doubled).toBeGreaterThanOrEqual((await paintedAround(1)) * 2);
});

test('a filled rectangle with the dither ink previews its pattern and keeps it when drawn', async ({ page }) => {
  await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
  await chooseTool(page, { group: 'tool.shapesTitle', id: 'rect-fill' });
  expect(await readEditor(page, (editor) => editor.currentTool)).toBe('rect-fill');
  await option(page, 'ink').getByRole('button', { name: 'Dither' }).click();
  const from = await hoverCell(page, 2, 2);
  await page.mouse.down();
  const to = await cellCentre(page, 9, 9, 16);
  await page.mouse.move(to.x, to.y, { steps: 4 });
  // A checkerboard: two neighbouring cells, one coloured, one left clear.
  const alphaAt = async (x: number, y: number) => (await layerPixelAt(page, 'base', await cellCentre(page, x, y, 16)))[3];
  await expect.poll(async () => [await alphaAt(4, 4), await alphaAt(5, 4)].sort()).toEqual([0, 255]);
  await page.mouse.up();
  expect(from).toBeTruthy();
  expect(await paintedCount(page)).toBe(32);
});

test('the iso solid is drawn as the options bar sets it: a chamfer cuts the cube, a cylinder differs from both', async ({ page }) => {
  await startEditor(page, { settings: { 'doc.newWidth': 48, 'doc.newHeight': 48, 'iso.enabled': true } });
  await setPixelSize(page, 8);
  // A colour of a ramp, so that the solid gets its three shaded faces.
  await page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    for (const color of ['#203040', '#406080', '#6090c0']) editor.addPaletteColor(color);
    editor.addRamp(['#203040', '#406080', '#6090c0'].map((color) => editor.palette.indexOf(color)));
    editor.setCurrentColor('#406080');
  });
  await chooseTool(page, { label: /^Iso Solid/ });
  expect(await readEditor(page, (editor) => editor.currentTool)).toBe('isoShape');
  await expect(status(page)).toContainText('Drag = base (from the front corner)');

  /** The gesture of one solid: the base dragged, then the height pulled up and clicked. */
  const drawSolid = async () => {
    // Straight up from the front corner: a square base ten cells a side.
    const start = await cellCentre(page, 24, 42, 8);
    const corner = await cellCentre(page, 24, 32, 8);
    const top = await cellCentre(page, 24, 24, 8);
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await page.mouse.move(corner.x, corner.y, { steps: 4 });
    await page.mouse.up();
    await expect(status(page)).toContainText('Move = height / click = commit');
    await page.mouse.move(top.x, top.y, { steps: 4 });
    await page.mouse.click(top.x, top.y);
    const painted = await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      return editor.editor.doc.cels.get(`${editor.activeLayerId}:${editor.activeFrameId}`)?.pixels.join('') ?? '';
    });
    await page.keyboard.press('Control+z');
    await expect.poll(() => paintedCount(page)).toBe(0);
    return painted;
  };

  const cube = await drawSolid();
  expect(cube).toMatch(/[1-9]/);
  const more = option(page, 'isoChamfer').getByRole('button', { name: 'More chamfer' });
  await more.click();
  await more.click();
  expect(await readEditor(page, (editor) => editor.isoShapeChamfer)).toBe(4);
  const chamfered = await drawSolid();
  expect(chamfered).not.toBe(cube);
  await option(page, 'isoKind').getByRole('button', { name: 'Cylinder' }).click();
  const cylinder = await drawSolid();
  expect(new Set([cube, chamfered, cylinder]).size).toBe(3);
});

test('the base grid shows at the document base size and View ▸ Base Grid hides it', async ({ page }) => {
  await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
  await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setDocMeta({ baseSize: 4 }));
  // The pixel grid would draw on the same line; it is switched off first.
  await viewMenuRow(page, /^Pixel Grid/).click();
  // The grid line at x = 4 cells runs through the left edge of cell 4.
  const onLine = async () => {
    const centre = await cellCentre(page, 4, 1, 16);
    const [, , , alpha] = await layerPixelAt(page, 'base', { x: centre.x - 8 + 0.5, y: centre.y });
    return alpha;
  };
  await expect.poll(onLine).toBeGreaterThan(0);
  await viewMenuRow(page, /^Base Grid/).click();
  await expect.poll(onLine).toBe(0);
});

test('a selection drag reports its size in the status bar and the badge, which fades once the drag ends', async ({ page }) => {
  await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
  await chooseTool(page, { label: /^Rectangle Select/ });
  await hoverCell(page, 2, 2);
  await page.mouse.down();
  const to = await cellCentre(page, 6, 4, 16);
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await expect(status(page)).toContainText('sel 5×3');
  const badge = page.locator('[data-size-badge]');
  await expect(badge).toHaveText('5×3');
  await expect(badge).toHaveCSS('opacity', '1');
  await page.mouse.up();
  // The live selection's bounds stay in the status bar; the badge keeps its text while it fades out.
  await expect(status(page)).toContainText('sel 5×3');
  await expect(badge).toHaveText('5×3');
  await expect(badge).toHaveCSS('opacity', '0');
});

test('a held tool key borrows the move tool without its frame; the held eyedropper gives back the tool it was held from', async ({ page }) => {
  await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
  expect(await drawPixel(page, 3, 3, '#00ff00')).toBe(true);
  // With a selection the move tool frames what it would move.
  await page.keyboard.press('Control+a');
  const frame = page.locator('[data-stage-overlay=transform]');
  await chooseTool(page, { label: /^Move/ });
  await expect(frame).toHaveCount(1);
  await chooseTool(page, { label: /^Eraser/ });
  await page.keyboard.down('v');
  await expect.poll(() => readEditor(page, (editor) => editor.currentTool)).toBe('move');
  await expect(frame).toHaveCount(0);
  await page.keyboard.up('v');

  // Held from the eraser, the eyedropper picks a colour and lets the eraser come back.
  await chooseTool(page, { label: /^Eraser/ });
  await page.keyboard.down('i');
  await expect.poll(() => readEditor(page, (editor) => editor.currentTool)).toBe('eyedropper');
  const green = await cellCentre(page, 3, 3, 16);
  await page.mouse.click(green.x, green.y);
  expect(await readEditor(page, (editor) => editor.currentColor)).toBe('#00ff00');
  expect(await readEditor(page, (editor) => editor.currentTool)).toBe('eyedropper');
  await page.keyboard.up('i');
  expect(await readEditor(page, (editor) => editor.currentTool)).toBe('eraser');
});
