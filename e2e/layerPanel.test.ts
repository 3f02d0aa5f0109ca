import { expect, test, type Locator, type Page } from '@playwright/test';
import { startEditor, type TestWindow } from './startEditor';

const rowOf = (page: Page, id: string) => page.locator(`[data-panel-layer="${id}"]`);

/** The document's layers bottom first as "name<parent name" (no parent: the name alone). */
function layerTree(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const { layers } = (window as unknown as TestWindow).__uloTest.editor.editor.doc;
    const names = new Map(layers.map((layer) => [layer.id, layer.name]));
    return layers.map((layer) => (layer.parentId ? `${layer.name}<${names.get(layer.parentId)}` : layer.name));
  });
}

function layerIdNamed(page: Page, name: string): Promise<string> {
  return page.evaluate((wanted) => {
    const { layers } = (window as unknown as TestWindow).__uloTest.editor.editor.doc;
    const layer = layers.find((candidate) => candidate.name === wanted);
    if (!layer) throw new Error(`no layer named ${wanted}`);
    return layer.id;
  }, name);
}

function undo(page: Page): Promise<boolean> {
  return page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.undo());
}

/** Presses on a row, moves to a height (0 top … 1 bottom) of another row in steps, and lets go, Alt held at release when asked. */
async function dragRow(page: Page, from: Locator, to: Locator, fraction: number, alt = false): Promise<void> {
  const start = await from.boundingBox();
  const end = await to.boundingBox();
  if (!start || !end) throw new Error('row not shown');
  await page.mouse.move(start.x + start.width - 12, start.y + start.height / 2);
  await page.mouse.down();
  await page.mouse.move(end.x + end.width - 12, end.y + end.height * fraction, { steps: 6 });
  if (alt) await page.keyboard.down('Alt');
  await page.mouse.up();
  if (alt) await page.keyboard.up('Alt');
}

/** A document of "Layer 1", "Layer 2" and, on top, the group "Group 3", made with the panel's buttons. */
async function startWithGroup(page: Page): Promise<void> {
  await startEditor(page);
  await page.locator('[data-add-layer]').click();
  await page.locator('[data-add-group]').click();
  expect(await layerTree(page)).toEqual(['Layer 1', 'Layer 2', 'Group 3']);
}

test.describe('the layer panel', () => {
  test('dragging a layer into the middle of a group row moves it under the group as one undo step', async ({ page }) => {
    await startWithGroup(page);
    const group = rowOf(page, await layerIdNamed(page, 'Group 3'));
    await dragRow(page, rowOf(page, await layerIdNamed(page, 'Layer 1')), group, 0.5);
    expect(await layerTree(page)).toEqual(['Layer 2', 'Group 3', 'Layer 1<Group 3']);

    expect(await undo(page)).toBe(true);
    expect(await layerTree(page)).toEqual(['Layer 1', 'Layer 2', 'Group 3']);
  });

  test('Alt held at release copies the dragged layer into the group, and one undo removes the copy', async ({ page }) => {
    await startWithGroup(page);
    const group = rowOf(page, await layerIdNamed(page, 'Group 3'));
    await dragRow(page, rowOf(page, await layerIdNamed(page, 'Layer 1')), group, 0.5, true);
    expect(await layerTree(page)).toEqual(['Layer 1', 'Layer 2', 'Group 3', 'Layer 1 copy<Group 3']);

    expect(await undo(page)).toBe(true);
    expect(await layerTree(page)).toEqual(['Layer 1', 'Layer 2', 'Group 3']);
  });

  test('the edges of a group row drop above and below it; a group dropped into itself stays put', async ({ page }) => {
    await startWithGroup(page);
    const groupId = await layerIdNamed(page, 'Group 3');
    await dragRow(page, rowOf(page, await layerIdNamed(page, 'Layer 1')), rowOf(page, groupId), 0.1);
    expect(await layerTree(page)).toEqual(['Layer 2', 'Group 3', 'Layer 1']);
    await dragRow(page, rowOf(page, await layerIdNamed(page, 'Layer 1')), rowOf(page, groupId), 0.9);
    expect(await layerTree(page)).toEqual(['Layer 2', 'Layer 1', 'Group 3']);

    await dragRow(page, rowOf(page, groupId), rowOf(page, groupId), 0.5);
    expect(await layerTree(page)).toEqual(['Layer 2', 'Layer 1', 'Group 3']);
  });

  test('Shift-click selects a range, Ctrl-click toggles, and grouping the selection makes one group in its place', async ({ page }) => {
    await startEditor(page);
    for (let i = 0; i < 3; i++) await page.locator('[data-add-layer]').click();
    const [two, three, four] = await Promise.all(['Layer 2', 'Layer 3', 'Layer 4'].map((name) => layerIdNamed(page, name)));

    await rowOf(page, two).click();
    await rowOf(page, four).click({ modifiers: ['Shift'] });
    const state = () =>
      page.evaluate(() => {
        const { editor } = (window as unknown as TestWindow).__uloTest;
        return { selected: editor.selectedLayerIds.slice(), active: editor.activeLayerId };
      });
    expect(await state()).toEqual({ selected: [four, three, two], active: two });
    await expect(rowOf(page, three)).toHaveAttribute('data-selected', 'true');

    await rowOf(page, three).click({ modifiers: ['ControlOrMeta'] });
    expect(await state()).toEqual({ selected: [four, two], active: three });
    await rowOf(page, three).click({ modifiers: ['ControlOrMeta'] });
    expect((await state()).selected).toEqual([four, two, three]);

    await rowOf(page, three).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Group Layers' }).click();
    expect(await layerTree(page)).toEqual(['Layer 1', 'Group', 'Layer 2<Group', 'Layer 3<Group', 'Layer 4<Group']);
    expect(await undo(page)).toBe(true);
    expect(await layerTree(page)).toEqual(['Layer 1', 'Layer 2', 'Layer 3', 'Layer 4']);
  });
});
