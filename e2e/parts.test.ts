import { expect, test, type Page } from '@playwright/test';
import { celKey } from '../ui/core/document/cel';
import { createDocument } from '../ui/core/document/createDocument';
import { toDocumentFile } from '../ui/core/document/toDocumentFile';
import { decodePng } from '../ui/io/decodePng';
import { drawPixel, shownPixel } from './editorThroughHook';
import { callsOf, scriptWrites } from './fakeWrites';
import { cellCentre, dragCells } from './stageCanvas';
import { hostCalls, startEditor, type TestWindow } from './startEditor';
import { drag, framesWithDrawing, cel as timelineCel } from './timelineGestures';

/*
 * Parts in the window by real pointer and keys: made from the layer list, placed, entered with a
 * double-click, drawn in with the pen, left through the breadcrumb and undone from the root.
 */

const rowOf = (page: Page, id: string) => page.locator(`[data-panel-layer="${id}"]`);
const notice = (page: Page) => page.locator('footer [role=status]');
const crumbs = (page: Page) => page.getByRole('navigation', { name: 'Symbol path' });
const red = [255, 0, 0, 255];
const clear = [0, 0, 0, 0];

function entered(page: Page): Promise<string[]> {
  return page.evaluate(() => (window as unknown as TestWindow & { __uloTest: { parts: { path: string[] } } }).__uloTest.parts.path);
}

/** The root document's layers as "name:kind" and its parts' names. */
function rootRecords(page: Page): Promise<{ layers: string[]; parts: string[] }> {
  return page.evaluate(() => {
    const { tabs } = (window as unknown as TestWindow).__uloTest;
    const { doc } = tabs.activeTab.editor;
    return { layers: doc.layers.map((layer) => `${layer.name}:${layer.kind ?? 'pixel'}`), parts: doc.clips.map((clip) => clip.name) };
  });
}

function activeLayerId(page: Page): Promise<string> {
  return page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.activeLayerId);
}

/** Makes a part of the active layer through its row's menu, accepting the default name; the instance layer's id. */
async function makePartOfActiveLayer(page: Page): Promise<string> {
  await rowOf(page, await activeLayerId(page)).click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'Make Symbol…' }).click();
  const dialog = page.getByRole('dialog', { name: 'Make Symbol' });
  await expect(dialog.getByRole('textbox', { name: 'Symbol name' })).toBeFocused();
  await page.keyboard.press('Enter');
  await expect(dialog).toHaveCount(0);
  return activeLayerId(page);
}

/** A new document with a red pixel at (1, 1) made into a part and entered through its instance; the instance layer's id. */
async function startInsideNewPart(page: Page): Promise<string> {
  await startEditor(page);
  expect(await drawPixel(page, 1, 1, '#ff0000')).toBe(true);
  const instance = await makePartOfActiveLayer(page);
  await rowOf(page, instance).dblclick();
  await expect(crumbs(page)).toBeVisible();
  return instance;
}

test.describe('parts in the window', () => {
  test('a part made from a layer, placed twice, is drawn in through a double-click; the breadcrumb leaves and one undo takes the stroke back', async ({ page }) => {
    await startEditor(page);
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setCurrentColor('#ff0000'));
    // The part's paper is the bounds of what the layer shows: 8 × 8 from the corner.
    expect(await drawPixel(page, 0, 0, '#ff0000')).toBe(true);
    expect(await drawPixel(page, 7, 7, '#ff0000')).toBe(true);

    const instance = await makePartOfActiveLayer(page);
    await expect(notice(page)).toHaveText('Made symbol “Symbol 1” — double-click to enter it');
    expect(await rootRecords(page)).toEqual({ layers: ['Symbol 1:clip'], parts: ['Symbol 1'] });

    await rowOf(page, instance).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Add Instance Layer…' }).click();
    const place = page.getByRole('dialog', { name: 'Add Instance Layer' });
    await expect(place.getByRole('option', { name: /Symbol 1/ })).toHaveAttribute('aria-selected', 'true');
    await place.getByRole('button', { name: 'Add' }).click();
    await expect(notice(page)).toHaveText('Added an instance layer of “Symbol 1”');
    expect((await rootRecords(page)).layers).toEqual(['Symbol 1:clip', 'Symbol 1:clip']);

    await rowOf(page, instance).dblclick();
    await expect(crumbs(page)).toBeVisible();
    await expect(crumbs(page).getByText('Symbol 1')).toHaveAttribute('aria-current', 'location');
    expect(await entered(page)).toHaveLength(1);

    await dragCells(page, [3, 3], [5, 3], 16);
    for (const x of [3, 4, 5]) expect(await shownPixel(page, x, 3)).toEqual(red);

    await crumbs(page).getByRole('button', { name: 'untitled-1' }).click();
    await expect(crumbs(page)).toHaveCount(0);
    expect(await entered(page)).toEqual([]);
    // Both instances show the stroke: the root composite holds it where they stand.
    for (const x of [0, 3, 4, 5]) expect(await shownPixel(page, x, x === 0 ? 0 : 3)).toEqual(red);

    await page.keyboard.press('Control+z');
    expect(await shownPixel(page, 4, 3)).toEqual(clear);
    expect(await shownPixel(page, 0, 0)).toEqual(red);
  });

  test('undoing the making of the entered part leaves to the root and says the symbol is gone', async ({ page }) => {
    await startInsideNewPart(page);

    await page.keyboard.press('Control+z');
    await expect(notice(page)).toHaveText('The symbol is gone — left it');
    await expect(crumbs(page)).toHaveCount(0);
    expect(await rootRecords(page)).toEqual({ layers: ['Layer 1:pixel'], parts: [] });
    expect(await shownPixel(page, 1, 1)).toEqual(red);
  });

  test('Escape with the pen leaves one level; a menu export inside a part leaves to the root first', async ({ page }) => {
    const instance = await startInsideNewPart(page);
    await page.locator('[data-slot="stage"]').click({ position: { x: 4, y: 4 } });
    await page.keyboard.press('Escape');
    await expect(crumbs(page)).toHaveCount(0);

    await rowOf(page, instance).dblclick();
    await expect(crumbs(page)).toBeVisible();
    await page.locator('[data-slot="menubar"]').getByRole('button', { name: 'File', exact: true }).click();
    await page.getByRole('menu', { name: 'File' }).getByRole('menuitem', { name: /^Export PSD/ }).click();
    await expect(notice(page)).toHaveText(/^Exports come from the main document/);
    await expect(crumbs(page)).toHaveCount(0);
    await expect(page.getByRole('dialog', { name: 'Export PSD' })).toBeVisible();
  });

  test('File ▸ Import .ulo as Symbol… brings a document in as a part named after the file; a file that is no document changes nothing', async ({ page }) => {
    const leaf = createDocument(3, 2);
    leaf.palette.colors.push(0x00ff00ff);
    leaf.cels.get(celKey(leaf.layers[0].id, leaf.frames[0].id))!.pixels[0] = 1;
    await startEditor(page);
    const importFile = async (path: string, text: string) => {
      await page.evaluate(
        ([chosen, data]) => {
          const fake = (window as unknown as TestWindow).__uloFakeShell;
          fake.reply('plugin:dialog|open', { result: chosen });
          fake.reply('plugin:fs|read_file', { result: new TextEncoder().encode(data) });
        },
        [path, text] as const,
      );
      await page.locator('[data-slot="menubar"]').getByRole('button', { name: 'File', exact: true }).click();
      await page.getByRole('menu', { name: 'File' }).getByRole('menuitem', { name: /^Import .ulo as Symbol/ }).click();
    };

    await importFile('/art/not-a-document.ulo', JSON.stringify({ width: 'wide' }));
    await expect(notice(page)).toHaveText('Could not read this .ulo file');
    expect(await rootRecords(page)).toEqual({ layers: ['Layer 1:pixel'], parts: [] });

    await importFile('/art/leaf.ulo', JSON.stringify(toDocumentFile(leaf)));
    await expect(notice(page)).toHaveText('Imported the .ulo as symbol “leaf”');
    expect(await rootRecords(page)).toEqual({ layers: ['Layer 1:pixel', 'leaf:clip'], parts: ['leaf'] });
    expect(await shownPixel(page, 0, 0)).toEqual([0, 255, 0, 255]);
    expect((await hostCalls(page)).filter((call) => call.cmd === 'plugin:dialog|open')).toHaveLength(2);

    await page.keyboard.press('Control+z');
    expect(await rootRecords(page)).toEqual({ layers: ['Layer 1:pixel'], parts: [] });
  });

  test('the Symbols panel enters a part with a double-click, renames it, adds instances and refuses to place a part inside itself', async ({ page }) => {
    await startEditor(page);
    expect(await drawPixel(page, 1, 1, '#ff0000')).toBe(true);
    await makePartOfActiveLayer(page);
    await page.locator('[data-dock-chip="symbol"]').click();
    const list = page.getByRole('listbox', { name: 'Symbols' });
    const row = list.getByRole('option', { name: /Symbol 1/ });
    await expect(row).toHaveAttribute('aria-selected', 'true');

    await row.click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Rename' }).click();
    const field = list.getByRole('textbox', { name: 'Symbol name' });
    await field.fill('Hero');
    await field.press('Enter');
    expect((await rootRecords(page)).parts).toEqual(['Hero']);

    await list.getByRole('button', { name: 'Add Instance Layer' }).click();
    await expect(notice(page)).toHaveText('Added an instance layer of “Hero”');
    // The first instance layer keeps the name it was made with.
    expect((await rootRecords(page)).layers).toEqual(['Symbol 1:clip', 'Hero:clip']);

    await list.getByRole('option', { name: /Hero/ }).dblclick();
    await expect(crumbs(page).getByText('Hero')).toHaveAttribute('aria-current', 'location');
    await list.getByRole('option', { name: /Hero/ }).click();
    const place = list.getByRole('button', { name: 'Add Instance Layer' });
    await expect(place).toBeDisabled();
    await expect(place).toHaveAttribute('title', 'Can’t be added inside itself');
  });

  test('a part exports alone as a sprite sheet from the layer list, the timeline and the Symbols panel: its frames at its size, named after it', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
    // The part's paper is the 8 × 8 the layer shows; the document's four frames carry a tag the part does not.
    expect(await drawPixel(page, 0, 0, '#ff0000')).toBe(true);
    expect(await drawPixel(page, 7, 7, '#ff0000')).toBe(true);
    await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      for (let n = 0; n < 3; n++) editor.runOp({ op: 'addFrame' });
      const ids = editor.frames.map((frame) => frame.id);
      editor.runOp({ op: 'addTag', name: 'walk', fromFrameId: ids[2], toFrameId: ids[3] });
    });
    const instance = await makePartOfActiveLayer(page);
    await scriptWrites(page);
    const dialog = page.getByRole('dialog', { name: 'Export Sprite Sheet' });
    const result = dialog.locator('[data-result-line]');

    await rowOf(page, instance).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Export Symbol as Sprite Sheet…' }).click();
    await expect(result).toHaveText('2 × 2 cells — 16×16 px, 4 frame(s)');
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    await expect(dialog).toHaveCount(0);

    const firstFrame = await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.frames[0].id);
    await timelineCel(page, instance, firstFrame).click({ button: 'right' });
    await expect(page.getByRole('menu').getByText('Instance “Symbol 1”')).toBeVisible();
    await page.getByRole('menuitem', { name: 'Export Symbol as Sprite Sheet…' }).click();
    await expect(result).toHaveText('2 × 2 cells — 16×16 px, 4 frame(s)');
    await dialog.getByRole('button', { name: 'Cancel' }).click();

    await page.locator('[data-dock-chip="symbol"]').click();
    await page.getByRole('listbox', { name: 'Symbols' }).getByRole('option', { name: /Symbol 1/ }).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Export as Sprite Sheet…' }).click();
    // The part has no tags of its own, so there is no range to choose.
    await expect(result).toHaveText('2 × 2 cells — 16×16 px, 4 frame(s)');
    await expect(dialog.getByRole('combobox', { name: 'Range' })).toHaveCount(0);
    await dialog.getByRole('group', { name: 'Order' }).getByRole('button', { name: 'Horizontal strip' }).click();
    await expect(result).toHaveText('4 × 1 cells — 32×8 px, 4 frame(s)');
    await dialog.getByRole('button', { name: 'Export…' }).click();

    await expect(notice(page)).toHaveText('Exported Symbol 1.png');
    expect((await callsOf(page, 'plugin:dialog|save')).map((args) => args.defaultPath)).toEqual(['Symbol 1.png']);
    const writes = await callsOf(page, 'plugin:fs|write_file');
    expect(writes.map((args) => args.path)).toEqual(['/out/Symbol 1.png']);
    const sheet = await decodePng(Buffer.from(Object.values(writes[0].data as Record<string, number>)));
    if (!sheet.ok) throw new Error(sheet.error);
    const pixel = (x: number, y: number) => [...sheet.rgba.slice((y * sheet.width + x) * 4, (y * sheet.width + x) * 4 + 4)];
    expect([sheet.width, sheet.height]).toEqual([32, 8]);
    expect([pixel(0, 0), pixel(7, 7), pixel(8, 0)]).toEqual([red, red, clear]);
    const beside = await callsOf(page, 'write_beside');
    expect(beside.map((args) => args.name)).toEqual(['Symbol 1.json']);
    const json = JSON.parse(String(beside[0].text)) as { meta: { image: string; frameTags: unknown[] } };
    expect([json.meta.image, json.meta.frameTags]).toEqual(['Symbol 1.png', []]);

    // The part taken away under its open dialog (as an agent's undo would) closes it, and the window's keys work again.
    await page.getByRole('listbox', { name: 'Symbols' }).getByRole('option', { name: /Symbol 1/ }).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Export as Sprite Sheet…' }).click();
    await expect(dialog).toBeVisible();
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.undo());
    await expect(dialog).toHaveCount(0);
    expect((await rootRecords(page)).parts).toEqual([]);
    await page.keyboard.press('Control+Shift+z');
    await expect.poll(async () => (await rootRecords(page)).parts).toEqual(['Symbol 1']);
  });

  test('a part band dragged by its picture moves the placement, never past the last frame; its left grip past the right end leaves one frame', async ({ page }) => {
    await startEditor(page);
    // Ten frames; a part made of frames 5–8 of the drawn layer, placed there.
    const { instance, frameIds } = await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      for (let n = 0; n < 9; n++) editor.addFrame(100);
      const ids = editor.frames.map((frame) => frame.id);
      const layerId = editor.activeLayerId;
      editor.runOp({ op: 'drawPixels', layerId, frameId: ids[4], pixels: [{ x: 1, y: 1, color: '#ff0000' }] });
      const made = editor.runOp({ op: 'makeClip', layerIds: [layerId], fromFrameId: ids[4], toFrameId: ids[7], name: 'walk' });
      return { instance: String(made.ok ? made.layerId : ''), frameIds: ids };
    });
    const span = () =>
      page.evaluate((id) => {
        const placement = (window as unknown as TestWindow).__uloTest.editor.layers.find((layer) => layer.id === id)?.placement;
        return placement && [placement.from, placement.to];
      }, instance);
    expect(await span()).toEqual([4, 7]);

    // The left grip dragged beyond the band's right end leaves a one-frame band there.
    const leftGrip = timelineCel(page, instance, frameIds[4]).locator('[data-part-grip="from"]');
    await drag(page, leftGrip, timelineCel(page, instance, frameIds[9]));
    await expect.poll(span).toEqual([7, 7]);
    await page.keyboard.press('Control+z');
    await expect.poll(span).toEqual([4, 7]);

    // Four columns right would end past frame 10: the band stops with its end on the last frame.
    const handle = timelineCel(page, instance, frameIds[4]).locator('[data-part-handle]');
    await drag(page, handle, timelineCel(page, instance, frameIds[8]));
    await expect.poll(span).toEqual([6, 9]);
    await page.keyboard.press('Control+z');
    await expect.poll(span).toEqual([4, 7]);
  });

  test('the Symbols panel selects the part of the layer made active, and a clicked row only while that layer stays active', async ({ page }) => {
    await startEditor(page);
    // Two parts, each placed by its own layer, and a plain layer above them.
    const [first, second, plain] = await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      const frameId = editor.frames[0].id;
      const partOf = (name: string) => {
        const layerId = editor.activeLayerId;
        editor.runOp({ op: 'drawPixels', layerId, frameId, pixels: [{ x: 1, y: 1, color: '#ff0000' }] });
        const made = editor.runOp({ op: 'makeClip', layerIds: [layerId], fromFrameId: frameId, toFrameId: frameId, name });
        return String(made.ok ? made.layerId : '');
      };
      const ids = [partOf('hero')];
      const added = editor.runOp({ op: 'addLayer' });
      editor.setActiveLayer(String(added.ok ? added.layerId : ''));
      ids.push(partOf('tree'));
      const top = editor.runOp({ op: 'addLayer' });
      ids.push(String(top.ok ? top.layerId : ''));
      return ids;
    });
    await page.locator('[data-dock-chip="symbol"]').click();
    const list = page.getByRole('listbox', { name: 'Symbols' });
    const selected = list.locator('[aria-selected="true"]');
    const nameCell = (id: string) => page.locator(`[data-slot="timeline"] [data-layer-row="${id}"]`);

    await nameCell(first).click();
    await expect(selected).toHaveText(/hero/);
    await nameCell(second).click();
    await expect(selected).toHaveText(/tree/);
    await nameCell(plain).click();
    await expect(selected).toHaveCount(0);

    await nameCell(second).click();
    await list.getByRole('option', { name: /hero/ }).click();
    await expect(selected).toHaveText(/hero/);
    // Another active layer ends the click's choice: the panel follows the layer again.
    await nameCell(first).click();
    await nameCell(second).click();
    await expect(selected).toHaveText(/tree/);
  });

  test('switching tabs inside a part leaves it: the tab comes back on its root document with the view it had before entering', async ({ page }) => {
    const instance = await startInsideNewPart(page);

    await page.getByRole('button', { name: 'New Tab' }).click();
    await expect(crumbs(page)).toHaveCount(0);
    await page.getByRole('tab', { name: /^untitled-1/ }).click();
    await expect(crumbs(page)).toHaveCount(0);
    expect(await activeLayerId(page)).toBe(instance);
    expect(
      await page.evaluate(() => {
        const { editor, tabs } = (window as unknown as TestWindow).__uloTest;
        return editor.editor === tabs.activeTab.editor;
      }),
    ).toBe(true);
  });
});

const instancePanel = (page: Page) => page.locator('[data-placement-panel]');
const rightPanelView = (page: Page) => page.getByRole('group', { name: 'Right panel view' });

/** The stored placement of the active layer and the durations of the shown document's frames. */
function activePlacement(page: Page) {
  return page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    const layer = editor.editor.doc.layers.find((candidate) => candidate.id === editor.activeLayerId);
    const placement = layer?.placement;
    return {
      x: placement?.x,
      y: placement?.y,
      repeat: placement?.repeat,
      easing: placement?.easing,
      hasPath: placement?.path !== undefined,
      durations: editor.editor.doc.frames.map((frame) => frame.durationMs),
    };
  });
}

test.describe('the Instance panel', () => {
  test('a typed position moves the placed part on the stage and one Ctrl+Z puts it back; Palette switches away and Instance comes back', async ({ page }) => {
    await startEditor(page);
    expect(await drawPixel(page, 1, 1, '#ff0000')).toBe(true);
    await makePartOfActiveLayer(page);
    const panel = instancePanel(page);
    await expect(panel).toBeVisible();
    await expect(panel).toContainText('Symbol 1');
    await expect(panel).toContainText('Matches the stage');
    // At the main document the part plays on its own: there is no parent cycle to count.
    await expect(panel).not.toContainText('cycles per parent cycle');
    const x = panel.getByRole('textbox', { name: 'X' });
    const startX = Number(await x.inputValue());

    await x.click();
    await page.keyboard.type('+3');
    await page.keyboard.press('Enter');
    await expect(x).toHaveValue(String(startX + 3));
    expect((await activePlacement(page)).x).toBe(startX + 3);
    expect(await shownPixel(page, 4, 1)).toEqual(red);
    expect(await shownPixel(page, 1, 1)).toEqual(clear);

    // An entry that is no number changes nothing.
    await x.click();
    await page.keyboard.type('far');
    await page.keyboard.press('Enter');
    await expect(x).toHaveValue(String(startX + 3));

    await page.keyboard.press('Control+z');
    await expect(x).toHaveValue(String(startX));
    expect(await shownPixel(page, 1, 1)).toEqual(red);
    expect(await shownPixel(page, 4, 1)).toEqual(clear);

    // Scrubbing the X label shows the position as it goes; letting go moves the part in one step.
    const label = panel.locator('[data-property-field="X"] [data-scrub-label]');
    const box = (await label.boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width / 2 + 16, box.y + box.height / 2, { steps: 8 });
    await page.mouse.up();
    await expect(x).toHaveValue(String(startX + 4));
    expect(await shownPixel(page, 5, 1)).toEqual(red);
    await page.keyboard.press('Control+z');
    await expect(x).toHaveValue(String(startX));
    expect(await shownPixel(page, 1, 1)).toEqual(red);

    await rightPanelView(page).getByRole('button', { name: 'Palette' }).click();
    await expect(panel).toHaveCount(0);
    await rightPanelView(page).getByRole('button', { name: 'Instance' }).click();
    await expect(panel).toBeVisible();
  });

  test('repeat turns to a count, each change one undo step; Match stage gives the stage frames the part’s timing', async ({ page }) => {
    await startEditor(page);
    expect(await drawPixel(page, 1, 1, '#ff0000')).toBe(true);
    await makePartOfActiveLayer(page);
    const panel = instancePanel(page);
    const before = await activePlacement(page);
    expect(before.repeat).toBe('loop');

    await panel.getByRole('button', { name: 'Times' }).click();
    const count = panel.getByRole('textbox', { name: 'Times' });
    await expect(count).toHaveValue('1');
    await count.click();
    await page.keyboard.type('0');
    await page.keyboard.press('Enter');
    // A count below once is refused by the field's bounds, not sent.
    await expect(count).toHaveValue('1');
    await count.click();
    await page.keyboard.type('3');
    await page.keyboard.press('Enter');
    await expect(count).toHaveValue('3');
    expect((await activePlacement(page)).repeat).toBe(3);
    await page.keyboard.press('Control+z');
    await expect(count).toHaveValue('1');
    await page.keyboard.press('Control+z');
    await expect(count).toHaveCount(0);
    expect((await activePlacement(page)).repeat).toBe('loop');

    // The stage frame is slowed down; the panel says so and matches it back.
    const slowed = before.durations[0] + 150;
    await page.evaluate((ms) => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.runOp({ op: 'setFrameDuration', frameId: editor.frames[0].id, durationMs: ms });
    }, slowed);
    await expect(panel).toContainText('1 frame differs');
    await panel.getByRole('button', { name: 'Match stage' }).click();
    await expect(panel).toContainText('Matches the stage');
    await expect(notice(page)).toHaveText('Matched the timing of 1 stage frame to the symbol');
    expect((await activePlacement(page)).durations).toEqual(before.durations);
  });

  test('a start phase past the part’s end stops at its last frame; Draw opens the motion path, Enter sets it; easing and Remove change it and undo takes each back', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
    await framesWithDrawing(page, 3);
    await makePartOfActiveLayer(page);
    const panel = instancePanel(page);
    // The part's drawing is in its first frame only: starting at its last frame blanks stage frame 1.
    expect(await shownPixel(page, 1, 1)).toEqual(red);
    const phase = panel.getByRole('textbox', { name: 'Start phase' });
    await phase.click();
    await page.keyboard.type('5');
    await page.keyboard.press('Enter');
    await expect(phase).toHaveValue('2');
    expect(await shownPixel(page, 1, 1)).toEqual(clear);
    await page.keyboard.press('Control+z');
    await expect(phase).toHaveValue('0');
    expect(await shownPixel(page, 1, 1)).toEqual(red);

    await panel.getByRole('button', { name: 'Draw' }).click();
    await expect(notice(page)).toContainText('Click to add waypoints');
    const at = await cellCentre(page, 12, 12, 16);
    await page.mouse.click(at.x, at.y);
    await page.keyboard.press('Enter');
    await expect(notice(page)).toHaveText('Instance path set');
    expect((await activePlacement(page)).hasPath).toBe(true);

    await expect(panel.getByRole('button', { name: 'Redraw' })).toBeVisible();
    await panel.getByRole('button', { name: 'Ease In', exact: true }).click();
    await expect(panel.getByRole('button', { name: 'Ease In', exact: true })).toHaveAttribute('aria-pressed', 'true');
    expect((await activePlacement(page)).easing).toBe('easeIn');
    await page.keyboard.press('Control+z');
    expect((await activePlacement(page)).easing).toBe('linear');

    await panel.getByRole('button', { name: 'Remove' }).click();
    await expect(panel.getByRole('button', { name: 'Draw' })).toBeVisible();
    await expect(panel.getByRole('group', { name: 'Path easing' })).toHaveCount(0);
    await page.keyboard.press('Control+z');
    expect((await activePlacement(page)).hasPath).toBe(true);
  });

  test('a one-frame span cannot take a path; Enter goes into the part, where a nested instance counts its cycles', async ({ page }) => {
    await startEditor(page);
    expect(await drawPixel(page, 1, 1, '#ff0000')).toBe(true);
    await makePartOfActiveLayer(page);
    const panel = instancePanel(page);
    await expect(panel.getByRole('button', { name: 'Draw' })).toBeDisabled();

    await panel.getByRole('button', { name: 'Enter' }).click();
    await expect(crumbs(page).getByText('Symbol 1')).toHaveAttribute('aria-current', 'location');
    await expect(panel).toHaveCount(0);
    await makePartOfActiveLayer(page);
    await expect(panel).toContainText('1 cycles per parent cycle');
  });
});
