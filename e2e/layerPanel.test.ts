import { expect, test, type Locator, type Page } from '@playwright/test';
import type { LayerTestBench } from '../ui/layers/layerTestBench';
import { drawPixel } from './editorThroughHook';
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
  // Rows slide to their places after a reorder; they are measured once they stand still.
  await page.waitForFunction(() => document.getAnimations().length === 0);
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

type BenchWindow = TestWindow & { __uloTest: { layerBench: LayerTestBench } };

/** "Group 3" holding "Layer 1" and "Layer 2", with "Layer 4" on top, set up through the editor. */
async function startWithFilledGroup(page: Page): Promise<Record<string, string>> {
  await startWithGroup(page);
  await page.locator('[data-add-layer]').click();
  return page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    const idOf = (name: string) => editor.editor.doc.layers.find((layer) => layer.name === name)!.id;
    const ids = { one: idOf('Layer 1'), two: idOf('Layer 2'), group: idOf('Group 3'), four: idOf('Layer 4') };
    editor.moveLayerTo(ids.one, 0, ids.group);
    editor.moveLayerTo(ids.two, 1, ids.group);
    return ids;
  });
}

test.describe('the layer panel while a frame order is edited', () => {
  test('a drop reorders only among siblings, onto the target place whatever the zone', async ({ page }) => {
    const ids = await startWithFilledGroup(page);
    expect(await layerTree(page)).toEqual(['Group 3', 'Layer 1<Group 3', 'Layer 2<Group 3', 'Layer 4']);
    await page.evaluate(() => {
      const { editor, layerBench } = (window as unknown as BenchWindow).__uloTest;
      layerBench.mountReorderingPanel(editor);
    });
    const benchRow = (id: string) => page.locator(`[data-layer-bench] [data-panel-layer="${id}"]`);
    const recorded = () => page.evaluate(() => (window as unknown as BenchWindow).__uloTest.layerBench.recordedMoves());

    await dragRow(page, benchRow(ids.one), benchRow(ids.two), 0.1);
    expect(await recorded()).toEqual([[ids.one, 1, ids.group]]);

    await dragRow(page, benchRow(ids.one), benchRow(ids.four), 0.5);
    await dragRow(page, benchRow(ids.four), benchRow(ids.one), 0.5, true);
    expect(await recorded()).toHaveLength(1);

    await dragRow(page, benchRow(ids.four), benchRow(ids.group), 0.5);
    expect(await recorded()).toEqual([
      [ids.one, 1, ids.group],
      [ids.four, 0, null],
    ]);
  });
});

test.describe('the outline popover', () => {
  /** Two colours in the palette and the popover of the active layer open. */
  async function openPopover(page: Page): Promise<void> {
    await startEditor(page);
    expect(await drawPixel(page, 0, 0, '#ff0000')).toBe(true);
    expect(await drawPixel(page, 1, 0, '#00ff00')).toBe(true);
    await page.evaluate(() => {
      const { editor, layerBench } = (window as unknown as BenchWindow).__uloTest;
      layerBench.mountOutlinePopover(editor, editor.activeLayerId);
    });
  }

  const outline = (page: Page) =>
    page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      return editor.editor.doc.layers.find((layer) => layer.id === editor.activeLayerId)?.outline ?? null;
    });

  /** Presses the width slider's thumb at width 1 and moves it to the given width, still pressed. */
  async function pressWidthTo(page: Page, width: number): Promise<void> {
    const box = await page.locator('[data-outline-popover] input[type="range"]').boundingBox();
    if (!box) throw new Error('width slider not shown');
    const thumb = 8;
    const xOf = (value: number) => box.x + thumb + ((box.width - 2 * thumb) * (value - 1)) / 7;
    await page.mouse.move(xOf(1), box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(xOf(width), box.y + box.height / 2, { steps: 6 });
  }

  test('a colour picked while the effect is off switches it on with that colour', async ({ page }) => {
    await openPopover(page);
    await page.locator('[data-outline-popover] [data-outline-color="2"]').click();
    expect(await outline(page)).toEqual({ color: 2, width: 1, shape: 'square', place: 'outside' });
  });

  test('a width drag shows each width live and is recorded once, when it is let go', async ({ page }) => {
    await openPopover(page);
    await page.locator('[data-outline-popover] [data-outline-color="1"]').click();
    await pressWidthTo(page, 5);
    expect((await outline(page))?.width).toBe(5);
    await page.mouse.up();
    expect((await outline(page))?.width).toBe(5);

    expect(await undo(page)).toBe(true);
    expect(await outline(page)).toEqual({ color: 1, width: 1, shape: 'square', place: 'outside' });
  });

  test('closing the popover in the middle of a change records it as one step; Escape puts the outline back', async ({ page }) => {
    await openPopover(page);
    await page.locator('[data-outline-popover] [data-outline-color="1"]').click();
    await pressWidthTo(page, 4);
    await page.keyboard.press('Escape');
    await expect(page.locator('[data-outline-popover]')).toHaveCount(0);
    await page.mouse.up();
    expect((await outline(page))?.width).toBe(1);

    await page.evaluate(() => {
      const { editor, layerBench } = (window as unknown as BenchWindow).__uloTest;
      layerBench.mountOutlinePopover(editor, editor.activeLayerId);
    });
    const slider = page.locator('[data-outline-popover] input[type="range"]');
    await slider.focus();
    await page.keyboard.down('ArrowRight');
    expect((await outline(page))?.width).toBe(2);
    // Within the bench's blank column, away from the popover and from the canvas.
    await page.mouse.click(100, 500);
    await page.keyboard.up('ArrowRight');
    await expect(page.locator('[data-outline-popover]')).toHaveCount(0);
    expect((await outline(page))?.width).toBe(2);
    expect(await undo(page)).toBe(true);
    expect((await outline(page))?.width).toBe(1);
  });
});

test.describe('the opacity badge', () => {
  const opacity = (page: Page) =>
    page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      return editor.layers.find((layer) => layer.id === editor.activeLayerId)!.opacity;
    });

  test('dragged 30 px right from 50 % it sets 80 %; pressed and let go without moving it opens the popup', async ({ page }) => {
    await startEditor(page);
    await page.evaluate(() => {
      const { editor, layerBench } = (window as unknown as BenchWindow).__uloTest;
      editor.setLayerOpacity(editor.activeLayerId, 0.5);
      layerBench.mountOpacityBadge(editor, editor.activeLayerId);
    });
    const badge = page.locator('[data-layer-bench] [data-opacity-badge]');
    const box = (await badge.boundingBox())!;
    const x = box.x + box.width / 2;
    const y = box.y + box.height / 2;
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x + 2, y);
    expect(await opacity(page)).toBe(0.5);
    await page.mouse.move(x + 30, y, { steps: 5 });
    await page.mouse.up();
    expect(await opacity(page)).toBe(0.8);
    await expect(page.locator('[data-opacity-popup]')).toHaveCount(0);

    await badge.click();
    const popup = page.locator('[data-opacity-popup]');
    await expect(popup).toBeVisible();
    await popup.getByRole('button', { name: '25' }).click();
    expect(await opacity(page)).toBe(0.25);
    await page.keyboard.press('Escape');
    await expect(popup).toHaveCount(0);
  });
});

test.describe('the layer properties box', () => {
  test('opens on a double-click of the row; a group shows only its name, label and Close', async ({ page }) => {
    await startWithGroup(page);
    const groupRow = rowOf(page, await layerIdNamed(page, 'Group 3'));
    const box = (await groupRow.boundingBox())!;
    await page.mouse.dblclick(box.x + box.width - 8, box.y + box.height / 2);
    const dialog = page.getByRole('dialog', { name: 'Layer properties' });
    await expect(dialog).toBeVisible();
    await expect(dialog.getByRole('slider')).toHaveCount(0);
    await expect(dialog.locator('[data-outline-fields]')).toHaveCount(0);

    const name = dialog.getByRole('textbox', { name: 'Layer name' });
    await expect(name).toBeFocused();
    await page.keyboard.type('  Body  ');
    await page.keyboard.press('Enter');
    await dialog.getByRole('button', { name: 'Blue' }).click();
    expect(await layerTree(page)).toEqual(['Layer 1', 'Layer 2', 'Body']);
    await page.keyboard.press('Escape');
    await expect(dialog).toHaveCount(0);
    await expect(groupRow).toHaveAttribute('data-labelled', 'true');
  });
});

test.describe('row controls', () => {
  test('a double-click on the name renames in place: Escape drops the text, Enter keeps it trimmed', async ({ page }) => {
    await startEditor(page);
    const row = rowOf(page, await layerIdNamed(page, 'Layer 1'));
    await row.getByText('Layer 1').dblclick();
    const input = row.getByRole('textbox', { name: 'Layer name' });
    await expect(input).toBeFocused();
    await page.keyboard.type('Sky');
    await page.keyboard.press('Escape');
    await expect(input).toHaveCount(0);
    expect(await layerTree(page)).toEqual(['Layer 1']);

    await row.getByText('Layer 1').dblclick();
    await page.keyboard.type(' Sky ');
    await page.keyboard.press('Enter');
    expect(await layerTree(page)).toEqual(['Sky']);

    await page.locator('[data-add-layer]').click();
    await row.getByText('Sky').dblclick();
    await page.keyboard.type('Ground');
    await rowOf(page, await layerIdNamed(page, 'Layer 2')).click();
    expect(await layerTree(page)).toEqual(['Ground', 'Layer 2']);
  });

  test('the eye hides the layer without an undo step, and with Alt isolates it', async ({ page }) => {
    await startEditor(page);
    await page.locator('[data-add-layer]').click();
    const id = await layerIdNamed(page, 'Layer 1');
    const read = () =>
      page.evaluate((layerId) => {
        const { editor } = (window as unknown as TestWindow).__uloTest;
        return {
          visible: editor.editor.doc.layers.find((layer) => layer.id === layerId)!.visible,
          solo: editor.soloLayerId,
        };
      }, id);
    await rowOf(page, id).locator('[data-eye]').click();
    expect(await read()).toEqual({ visible: false, solo: null });
    expect(await undo(page)).toBe(true);
    expect(await layerTree(page)).toEqual(['Layer 1']);

    await rowOf(page, id).locator('[data-eye]').click({ modifiers: ['Alt'] });
    expect(await read()).toEqual({ visible: false, solo: id });
  });
});
