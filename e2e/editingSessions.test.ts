import { expect, test, type Page } from '@playwright/test';
import { drawPixel, placeReference, shownPixel } from './editorThroughHook';
import { layerPixelAt } from './stageCanvas';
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

/** The screen point of the corner of cell (x, y) on the canvas at pixel size `size` (cells may lie off the canvas). */
async function cellCorner(page: Page, x: number, y: number, size: number): Promise<{ x: number; y: number }> {
  const sheet = page.locator('[data-stage-canvas]');
  const box = (await sheet.boundingBox())!;
  const border = await sheet.evaluate((element) => parseFloat(getComputedStyle(element).borderLeftWidth));
  return { x: box.x + border + x * size, y: box.y + border + y * size };
}

test.describe('canvas resize and layer order sessions', () => {
  test('dragging the resize frame from (−2,−3) to (18,20) on 16×16 resizes to 20×23 with the content at (2,3)', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
    await drawPixel(page, 0, 0, '#ff0000');
    // The margin's menu starts the resize.
    const margin = await cellCorner(page, 18, 8, 16);
    await page.mouse.click(margin.x + 40, margin.y, { button: 'right' });
    await page.getByRole('menuitem', { name: 'Resize Canvas by Drag' }).click();
    const bar = page.locator('[data-session-bar=resize]');
    await expect(bar).toContainText('New size 16 × 16');

    for (const [handle, [x, y]] of [['nw', [-2, -3]], ['se', [18, 20]]] as const) {
      const box = (await page.locator(`[data-stage-overlay=canvas-resize] [data-handle=${handle}]`).boundingBox())!;
      const target = await cellCorner(page, x, y, 16);
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      await page.mouse.down();
      await page.mouse.move(target.x, target.y, { steps: 5 });
      await page.mouse.up();
    }
    await expect(bar).toContainText('New size 20 × 23');
    await bar.getByRole('button', { name: 'Apply' }).click();
    await expect(bar).toHaveCount(0);
    const size = await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.canvasSize);
    expect(size).toEqual({ width: 20, height: 23 });
    expect(await shownPixel(page, 2, 3)).toEqual(red);
  });

  test('Enter applies a frame-order session begun from the frame menu and reaches no later key handler (playback stays still)', async ({ page }) => {
    await startEditor(page);
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.addLayer());
    const ids = await page.evaluate(() => {
      const test = (window as unknown as TestWindow).__uloTest;
      return { layers: test.editor.editor.doc.layers.map((layer) => layer.id), frameId: test.editor.activeFrameId };
    });
    await page.locator('[data-frame-head="0"]').click({ button: 'right' });
    await page.getByRole('menuitem', { name: /^Change Layer Order From Here/ }).click();
    await page.evaluate(({ layers }) => {
      const { sessions } = (window as unknown as TestWindow).__uloTest;
      sessions.frameOrder.dragFrameOrder(layers[1], 0, []);
      (window as unknown as { entersSeen: number }).entersSeen = 0;
      window.addEventListener('keydown', (event) => {
        if (event.key === 'Enter') (window as unknown as { entersSeen: number }).entersSeen++;
      });
    }, ids);
    const bar = page.locator('[data-session-bar=frame-order]');
    await expect(bar).toContainText('From frame 01');
    await page.keyboard.press('Enter');
    await expect(bar).toHaveCount(0);
    const after = await page.evaluate((frameId) => {
      const test = window as unknown as TestWindow & { entersSeen: number };
      const frame = test.__uloTest.editor.editor.doc.frames.find((entry) => entry.id === frameId)!;
      return { order: frame.layerOrder, entersSeen: test.entersSeen };
    }, ids.frameId);
    expect(after).toEqual({ order: [ids.layers[1], ids.layers[0]], entersSeen: 0 });
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.playback.playing)).toBe(false);
  });
});

test.describe('tool switching and path tweens', () => {
  test('choosing the eraser during a mesh session cancels it; the mesh key does not restart a running mesh', async ({ page }) => {
    await startEditor(page);
    await drawPixel(page, 3, 3, '#ff0000');
    await page.keyboard.press('k');
    await expect(page.locator('[data-session-bar=transform]')).toContainText('Mesh');
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.moveMeshAnchors([{ index: 0, x: 1, y: 1 }]));
    await page.keyboard.press('k');
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.meshData?.anchors[0])).toEqual({ x: 1, y: 1 });
    await page.locator('[data-slot="toolbox"]').getByRole('button', { name: 'Eraser (E)', exact: true }).click();
    await expect(page.locator('[data-session-bar=transform]')).toHaveCount(0);
    const state = await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      return [editor.transformKind, editor.currentTool, editor.canUndo];
    });
    expect(state).toEqual([null, 'eraser', true]);
  });

  test('a one-point path cannot be applied: Apply is disabled and Enter says why; a second point applies it', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
    await drawPixel(page, 4, 4, '#ff0000');
    await page.evaluate(() => {
      const test = (window as unknown as TestWindow).__uloTest;
      test.editor.addFrame();
      const frameIds = test.editor.editor.doc.frames.map((frame) => frame.id);
      test.sessions.flows.pathOverRange(test.editor.activeLayerId, frameIds);
    });
    const bar = page.locator('[data-session-bar=path]');
    await expect(bar.getByRole('button', { name: 'Apply' })).toBeDisabled();
    await page.keyboard.press('Enter');
    await expect(page.locator('footer [role=status]')).toContainText(
      'The path needs at least 2 points — click the canvas to add waypoints',
    );
    await expect(bar).toHaveCount(1);
    const point = await cellCorner(page, 10, 4, 16);
    await page.mouse.click(point.x, point.y);
    await expect(bar.getByRole('button', { name: 'Apply' })).toBeEnabled();
    await page.keyboard.press('Enter');
    await expect(bar).toHaveCount(0);
    await expect(page.locator('footer [role=status]')).toContainText('Path tween created');
  });
});

test.describe('warp overlays', () => {
  test('a click adds a puppet pin; a mesh anchor drags and one Ctrl+Z takes the whole drag back', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
    for (const x of [4, 5, 6, 7]) await drawPixel(page, x, 4, '#ff0000');
    await page.keyboard.press('g');
    await expect(page.locator('[data-session-bar=transform]')).toContainText('Puppet');
    const at = await cellCorner(page, 5, 4, 16);
    await page.mouse.click(at.x, at.y);
    const pins = await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.puppetPins);
    expect(pins).toEqual([{ src: { x: 5, y: 4 }, dst: { x: 5, y: 4 } }]);

    await page.keyboard.press('k');
    await expect(page.locator('[data-session-bar=transform]')).toContainText('Mesh');
    const anchor = (await page.locator('[data-stage-overlay=mesh] [data-handle=anchor-0]').boundingBox())!;
    await dragBy(page, { x: anchor.x + anchor.width / 2, y: anchor.y + anchor.height / 2 }, 16, 32);
    const moved = await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.meshData!.anchors[0]);
    expect(moved).toEqual({ x: 5, y: 6 });
    await page.keyboard.press('Control+Z');
    const back = await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.meshData!.anchors[0]);
    expect(back).toEqual({ x: 4, y: 4 });
  });
});

test.describe('the reference underlay', () => {
  test("an agent's reference shows on the stage at once; its frame drags while adjusted; png null removes it", async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
    const answer = await placeReference(page, '#0000ff', 4);
    expect(answer).toEqual({ placed: true, imageWidth: 4, imageHeight: 4 });
    const centre = await cellCorner(page, 8, 8, 16);
    await expect.poll(() => layerPixelAt(page, 'base', { x: centre.x + 8, y: centre.y + 8 })).toEqual([0, 0, 255, 255]);

    // The canvas's menu adjusts it; the frame drags it by whole document pixels at this zoom.
    await page.mouse.click(centre.x + 8, centre.y + 8, { button: 'right' });
    await page.getByRole('menuitem', { name: 'Position underlay…' }).click();
    await expect(page.locator('[data-session-bar=underlay]')).toContainText('100%');
    const frame = (await page.locator('[data-stage-overlay=underlay] > div').first().boundingBox())!;
    await dragBy(page, { x: frame.x + frame.width / 2, y: frame.y + frame.height / 2 }, 32, 0);
    const read = await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      return editor.bridgeContext().getReference(64) as { placed: { x: number; scale: number } };
    });
    expect(read.placed).toMatchObject({ x: 2, scale: 4 });
    await page.keyboard.press('Enter');
    await expect(page.locator('[data-session-bar=underlay]')).toHaveCount(0);

    const removed = await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.bridgeContext().setReference({ png: null }));
    expect(removed).toEqual({ removed: true });
    await expect.poll(() => layerPixelAt(page, 'base', { x: centre.x + 8, y: centre.y + 8 })).toEqual([0, 0, 0, 0]);
  });
});

test.describe('transforms and the document they belong to', () => {
  test('a typed size starts a free transform from the move frame; switching tabs cancels it with a notice', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
    for (const x of [2, 3]) await drawPixel(page, x, 2, '#ff0000');
    const typed = await page.evaluate(() => {
      const { editor, sessions } = (window as unknown as TestWindow).__uloTest;
      editor.setCurrentTool('move');
      const started = sessions.flows.numericTransform({ w: 4 }, false);
      return { started, tool: editor.currentTool, corners: editor.transformCorners };
    });
    expect(typed.started).toBe(true);
    expect(typed.tool).toBe('transform');
    expect(typed.corners![1].x - typed.corners![0].x).toBeCloseTo(4, 6);
    await expect(page.locator('[data-session-bar=transform]')).toContainText('W 200%');

    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.tabs.newTab());
    await expect(page.locator('footer [role=status]')).toContainText('Transform session cancelled (pixels unchanged)');
    await expect(page.locator('[data-session-bar=transform]')).toHaveCount(0);
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.currentTool)).toBe('pen');
  });
});
