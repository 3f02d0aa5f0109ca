import { expect, test, type Page } from '@playwright/test';
import { cellCentre, dragCells } from './stageCanvas';
import { startEditor, type TestWindow } from './startEditor';

/*
 * The pictures of the timeline's cels and of the layer panel's rows follow edits that write a
 * cel's pixels in place: a stroke or a fill over a drawn cel, and undo and redo of them.
 */

function hook(page: Page) {
  return page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    return { layerId: editor.activeLayerId, frameId: editor.frames[0].id };
  });
}

test('a stroke, a fill, undo and redo on a drawn cel show in its timeline and layer pictures', async ({ page }) => {
  await startEditor(page);
  await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setCurrentColor('#ff0000'));
  await dragCells(page, [2, 2], [5, 2], 16);
  const { layerId, frameId } = await hook(page);
  const timelinePicture = page.locator(`[data-cel="${layerId}:${frameId}"] img`);
  const layerPicture = page.locator(`[data-panel-layer="${layerId}"] [data-thumbnail] img`);
  const sources = async () => [await timelinePicture.getAttribute('src'), await layerPicture.getAttribute('src')];
  await expect(timelinePicture).toHaveCount(1);
  await expect(layerPicture).toHaveCount(1);
  const drawn = await sources();

  // A second stroke inside the same bounds writes the cel's own pixels.
  await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setCurrentColor('#0000ff'));
  await dragCells(page, [3, 2], [4, 2], 16);
  await expect.poll(sources).not.toEqual(drawn);
  const stroked = await sources();
  expect(stroked[0]).not.toBe(drawn[0]);
  expect(stroked[1]).not.toBe(drawn[1]);

  await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.undo());
  await expect.poll(sources).toEqual(drawn);
  await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.redo());
  await expect.poll(sources).toEqual(stroked);

  // A fill of the blue run with red, by a click of the fill tool.
  await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setCurrentTool('fill'));
  await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setCurrentColor('#ff0000'));
  const point = await cellCentre(page, 3, 2, 16);
  await page.mouse.click(point.x, point.y);
  await expect.poll(sources).toEqual(drawn);
  await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.undo());
  await expect.poll(sources).toEqual(stroked);
});
