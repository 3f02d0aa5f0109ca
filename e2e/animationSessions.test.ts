import { expect, test, type Page } from '@playwright/test';
import { cellCentre } from './stageCanvas';
import { startEditor, type TestWindow } from './startEditor';
import { cel, centre, drag, framesWithDrawing, type FramesDrawn } from './timelineGestures';

/*
 * The animation sessions reached from the window as a user reaches them: the cel menu's keyframe,
 * path and wave sections and its tween-span section, the transform bar's Keyframe button over the
 * timeline's cel range, the deformer panel's "Open in session" and the colour-cycle preview button.
 */

const status = (page: Page) => page.locator('footer');
const bar = (page: Page, session: string) => page.locator(`[data-session-bar=${session}]`);

function tweens(page: Page): Promise<{ kind: string; easing: string; frames: number }[]> {
  return page.evaluate(() =>
    (window as unknown as TestWindow).__uloTest.editor.tweens.map((span) => ({ kind: span.kind, easing: span.easing, frames: span.frameIds.length })),
  );
}

/** Drags a cel range over frames `from`..`to` of the drawn layer. */
async function chooseRange(page: Page, shape: FramesDrawn, from: number, to: number): Promise<void> {
  await drag(page, cel(page, shape.layerId, shape.frameIds[from]), cel(page, shape.layerId, shape.frameIds[to]));
  await expect(cel(page, shape.layerId, shape.frameIds[to])).toHaveAttribute('data-in-range', 'true');
}

/** Right-clicks a cel and chooses a row of its menu. */
async function celMenu(page: Page, shape: FramesDrawn, frame: number, row: string): Promise<void> {
  await cel(page, shape.layerId, shape.frameIds[frame]).click({ button: 'right' });
  await page.getByRole('menuitem', { name: row, exact: true }).click();
}

/** Drags the free transform's body by whole screen pixels. */
async function dragTransformBody(page: Page, dx: number): Promise<void> {
  const body = await centre(page.locator('[data-stage-overlay=transform] [data-handle=body]'));
  await page.mouse.move(body.x - 6, body.y - 6);
  await page.mouse.down();
  await page.mouse.move(body.x - 6 + dx, body.y - 6, { steps: 5 });
  await page.mouse.up();
}

test.describe('the cel menu starts the animation sessions over a cel range', () => {
  test('keyframe with free transform: the pose is made, Apply makes the span; the span menu sets easing, opens the pose and bakes', async ({ page }) => {
    // The page's clock moves only when told, so the prompt's notice gives way to the hint on cue.
    await startEditor(page, { clock: true, settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
    const shape = await framesWithDrawing(page, 4);
    await chooseRange(page, shape, 0, 3);

    await celMenu(page, shape, 1, 'With Free Transform');
    await expect(bar(page, 'transform')).toContainText('Free transform');
    await expect(status(page)).toContainText('Create the end pose, then Apply to keyframe it');
    await page.clock.runFor(5_000);
    await expect(status(page)).toContainText('Creating the end pose — Apply creates the tween span');
    await dragTransformBody(page, 64);
    await bar(page, 'transform').getByRole('button', { name: 'Apply' }).click();
    await expect(bar(page, 'transform')).toHaveCount(0);
    expect(await tweens(page)).toEqual([{ kind: 'freeTransform', easing: 'linear', frames: 4 }]);
    await expect(status(page)).toContainText('Tween span created');

    // The span's own section: the easing ticks, the pose reopens in its session, baking unlocks.
    await celMenu(page, shape, 2, 'Ease In');
    expect(await tweens(page)).toEqual([{ kind: 'freeTransform', easing: 'easeIn', frames: 4 }]);

    await celMenu(page, shape, 2, 'Edit Pose (open in session)');
    await expect(bar(page, 'transform')).toContainText('Free transform');
    await page.clock.runFor(5_000);
    await expect(status(page)).toContainText('Editing the tween pose — Apply updates all derived frames');
    await page.keyboard.press('Escape');
    await expect(bar(page, 'transform')).toHaveCount(0);

    await celMenu(page, shape, 2, 'Bake (unlock for manual edits)');
    expect(await tweens(page)).toEqual([]);
    await expect(status(page)).toContainText('Baked — derived frames can now be edited by hand');
  });

  test('a path over the range: clicks add waypoints, Backspace drops the last, Enter makes the path tween', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
    const shape = await framesWithDrawing(page, 4);
    await chooseRange(page, shape, 0, 3);
    await celMenu(page, shape, 0, 'Animate along a path');
    await expect(bar(page, 'path')).toContainText('Path');
    await expect(status(page)).toContainText('Click to add waypoints');

    const points = () => page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.pathSession?.points.length ?? null);
    for (const [x, y] of [[8, 8], [12, 4]]) {
      const at = await cellCentre(page, x, y, 16);
      await page.mouse.click(at.x, at.y);
    }
    expect(await points()).toBe(3);
    await page.keyboard.press('Backspace');
    expect(await points()).toBe(2);
    await page.keyboard.press('Enter');
    await expect(bar(page, 'path')).toHaveCount(0);
    await expect(status(page)).toContainText('Path tween created');
    expect(await tweens(page)).toEqual([{ kind: 'path', easing: 'linear', frames: 4 }]);
  });

  test('a wave over the range plays in its bar and Apply makes the wave tween; keyframe rows are off on a span', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
    const shape = await framesWithDrawing(page, 4);
    await chooseRange(page, shape, 0, 3);
    await celMenu(page, shape, 0, 'Animate as a wave loop');
    await expect(bar(page, 'wave')).toContainText('Wave');
    await expect(status(page)).toContainText('Tune the wave while it plays');
    await bar(page, 'wave').getByRole('button', { name: 'Apply' }).click();
    await expect(status(page)).toContainText('Wave tween created');
    expect(await tweens(page)).toEqual([{ kind: 'wave', easing: 'linear', frames: 4 }]);

    await cel(page, shape.layerId, shape.frameIds[1]).click({ button: 'right' });
    await expect(page.getByRole('menuitem', { name: 'With Mesh', exact: true })).toBeDisabled();
    await page.keyboard.press('Escape');
  });
});

test('the transform bar keyframes the chosen cel range: needing a range first, then making the span and going back to the pen', async ({ page }) => {
  await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
  const shape = await framesWithDrawing(page, 3);
  await page.keyboard.press('Control+Shift+T');
  const keyframe = bar(page, 'transform').getByRole('button', { name: 'Keyframe' });
  await expect(keyframe).toBeDisabled();
  await expect(keyframe).toHaveAttribute('title', 'Drag-select a cel range in the timeline first');
  await page.keyboard.press('Escape');

  await chooseRange(page, shape, 0, 2);
  await page.keyboard.press('Control+Shift+T');
  await expect(keyframe).toBeEnabled();
  await expect(keyframe).toHaveAttribute('title', /Turn the selected cel range into a tween span/);
  await dragTransformBody(page, 48);
  await keyframe.click();
  await expect(status(page)).toContainText('Tween span created');
  expect(await tweens(page)).toEqual([{ kind: 'freeTransform', easing: 'linear', frames: 3 }]);
  expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.currentTool)).toBe('pen');
});

test('a saved deformer opens in its session from the deformer panel', async ({ page }) => {
  await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
  await framesWithDrawing(page, 1);
  await page.keyboard.press('Control+Shift+T');
  await dragTransformBody(page, 32);
  await bar(page, 'transform').getByRole('button', { name: 'Save' }).click();
  await bar(page, 'transform').getByRole('button', { name: 'Cancel' }).click();
  await expect(bar(page, 'transform')).toHaveCount(0);

  await page.getByRole('tab', { name: /Deformers/ }).click();
  await page.getByRole('button', { name: 'Open in session' }).first().click();
  await expect(bar(page, 'transform')).toContainText('Free transform');
  expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.currentTool)).toBe('transform');
});

test('the colour-cycle button of the transport bar runs the palette animation on its own clock', async ({ page }) => {
  await startEditor(page, { settings: { 'doc.newWidth': 8, 'doc.newHeight': 8 } });
  const shown = await page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, pixels: [{ x: 0, y: 0, color: '#ff0000' }, { x: 1, y: 0, color: '#00ff00' }] });
    const slots = [editor.palette.indexOf('#ff0000'), editor.palette.indexOf('#00ff00')];
    const rampId = editor.addRamp(slots)!;
    editor.setRampCycle(rampId, { stepMs: 20, direction: 'forward', enabled: true });
    return [...editor.compositePixels.subarray(0, 4)];
  });
  const button = page.getByRole('button', { name: /Palette animation/ });
  await button.click();
  await expect(button).toHaveAttribute('aria-pressed', 'true');
  // The first pixel takes the next colour of the cycle while the document keeps its own.
  await expect.poll(() => page.evaluate(() => [...(window as unknown as TestWindow).__uloTest.editor.compositePixels.subarray(0, 4)])).not.toEqual(shown);
  await button.click();
  await expect(button).toHaveAttribute('aria-pressed', 'false');
  expect(await page.evaluate(() => [...(window as unknown as TestWindow).__uloTest.editor.compositePixels.subarray(0, 4)])).toEqual(shown);
});
