import { expect, test, type Page } from '@playwright/test';
import { startEditor, type TestWindow } from './startEditor';
import { cel, centre, drag, framesWithDrawing } from './timelineGestures';

/*
 * The timeline under the stage, driven by real pointer and keys: cels dragged and copied, frames
 * reordered by their headers, tag bands stretched, and the tag menu.
 */

/** Which frames of the layer hold a drawing, as 0/1 per frame. */
function drawnFrames(page: Page, layerId: string): Promise<number[]> {
  return page.evaluate((id) => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    return editor.frames.map((frame) => (editor.cels.get(`${id}:${frame.id}`) ? 1 : 0));
  }, layerId);
}

function undo(page: Page): Promise<boolean> {
  return page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.undo());
}

test.describe('dragging cels', () => {
  test('a cel dragged two frames right moves as one undo step', async ({ page }) => {
    await startEditor(page);
    const { layerId, frameIds } = await framesWithDrawing(page, 5);
    await cel(page, layerId, frameIds[0]).click();
    await expect(cel(page, layerId, frameIds[0])).toHaveAttribute('data-in-range', 'true');
    await drag(page, cel(page, layerId, frameIds[0]), cel(page, layerId, frameIds[2]));
    expect(await drawnFrames(page, layerId)).toEqual([0, 0, 1, 0, 0]);
    // The cel range follows the moved cel.
    await expect(cel(page, layerId, frameIds[2])).toHaveAttribute('data-in-range', 'true');
    expect(await undo(page)).toBe(true);
    expect(await drawnFrames(page, layerId)).toEqual([1, 0, 0, 0, 0]);
  });

  test('Alt held at release copies the cel and keeps the source', async ({ page }) => {
    await startEditor(page);
    const { layerId, frameIds } = await framesWithDrawing(page, 4);
    await cel(page, layerId, frameIds[0]).click();
    await drag(page, cel(page, layerId, frameIds[0]), cel(page, layerId, frameIds[3]), { alt: true });
    expect(await drawnFrames(page, layerId)).toEqual([1, 0, 0, 1]);
  });

  test('a locked layer keeps its cel, and the refusal shows and flashes the stage', async ({ page }) => {
    await startEditor(page);
    const { layerId, frameIds } = await framesWithDrawing(page, 4);
    await cel(page, layerId, frameIds[0]).click();
    await page.locator(`[data-layer-row="${layerId}"] [data-lock]`).click();
    const stage = page.locator('[data-slot="stage"]');
    const nonceBefore = Number(await stage.getAttribute('data-whiff-nonce'));
    const start = await centre(cel(page, layerId, frameIds[0]));
    const end = await centre(cel(page, layerId, frameIds[2]));
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await page.mouse.move(end.x, end.y, { steps: 8 });
    // While over the target the drop is refused: no target is outlined.
    await expect(page.locator('[data-drop-target]')).toHaveCount(0);
    expect(await page.evaluate(() => document.body.style.cursor)).toBe('not-allowed');
    await page.mouse.up();
    expect(await drawnFrames(page, layerId)).toEqual([1, 0, 0, 0]);
    expect(Number(await stage.getAttribute('data-whiff-nonce'))).toBeGreaterThan(nonceBefore);
    await expect(page.getByRole('status')).toContainText(/lock/i);
    // The old cel range stays.
    await expect(cel(page, layerId, frameIds[0])).toHaveAttribute('data-in-range', 'true');
  });
});

test.describe('frame header and tags', () => {
  test('dragging the active frame header reorders frames and the tag lane follows', async ({ page }) => {
    await startEditor(page);
    const { frameIds } = await framesWithDrawing(page, 5);
    await page.evaluate((ids) => (window as unknown as TestWindow).__uloTest.editor.addTag(ids[1], ids[2]), frameIds);
    const band = page.locator('[data-tag-band]');
    const bandBefore = (await band.boundingBox())!;
    // Frame 1 is active: its header picks it up; it is dropped after frame 4.
    await drag(page, page.locator('[data-frame-head="0"]'), page.locator('[data-frame-head="3"]'), { toX: 18 });
    const order = await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.frames.map((frame) => frame.id));
    expect(order).toEqual([frameIds[1], frameIds[2], frameIds[3], frameIds[0], frameIds[4]]);
    const bandAfter = (await band.boundingBox())!;
    expect(bandAfter.x).toBeCloseTo(bandBefore.x - 40, 0);
    expect(bandAfter.width).toBeCloseTo(bandBefore.width, 0);
    // One undo puts the frame back.
    expect(await undo(page)).toBe(true);
    await expect.poll(async () => (await band.boundingBox())!.x).toBeCloseTo(bandBefore.x, 0);
  });

  test('a frame cannot be dropped inside another tag: the drop line jumps to its edge', async ({ page }) => {
    await startEditor(page);
    const { frameIds } = await framesWithDrawing(page, 5);
    await page.evaluate((ids) => (window as unknown as TestWindow).__uloTest.editor.addTag(ids[1], ids[3]), frameIds);
    const start = await centre(page.locator('[data-frame-head="0"]'));
    const inside = await centre(page.locator('[data-frame-head="2"]'));
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await page.mouse.move(inside.x - 18, inside.y, { steps: 8 });
    const line = page.locator('[data-frame-drop-line]');
    const head1 = (await page.locator('[data-frame-head="1"]').boundingBox())!;
    expect((await line.boundingBox())!.x).toBeCloseTo(head1.x - 1, 0);
    await page.mouse.up();
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.frames.map((frame) => frame.id))).toEqual(frameIds);
  });

  test('a tag band dragged to another gap moves its frames there; a click on it sets the loop', async ({ page }) => {
    await startEditor(page);
    const { frameIds } = await framesWithDrawing(page, 5);
    await page.evaluate((ids) => (window as unknown as TestWindow).__uloTest.editor.addTag(ids[0], ids[1]), frameIds);
    const band = page.locator('[data-tag-band]');
    await band.click();
    await expect(page.locator('[data-loop-chip]')).toContainText('loop 01–02');
    await drag(page, band, page.locator('[data-frame-head="3"]'), { toX: 18 });
    const order = await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.frames.map((frame) => frame.id));
    expect(order).toEqual([frameIds[2], frameIds[3], frameIds[0], frameIds[1], frameIds[4]]);
  });

  test('a tag band stretched by its grips covers frames 2–5, and its menu renames and deletes it', async ({ page }) => {
    await startEditor(page);
    const { frameIds } = await framesWithDrawing(page, 6);
    await page.evaluate((ids) => (window as unknown as TestWindow).__uloTest.editor.addTag(ids[0], ids[1]), frameIds);
    const band = page.locator('[data-tag-band]');
    await drag(page, band.locator('[data-tag-grip="end"]'), page.locator('[data-frame-head="4"]'));
    await drag(page, band.locator('[data-tag-grip="start"]'), page.locator('[data-frame-head="1"]'));
    const range = await page.evaluate(() => {
      const [tag] = (window as unknown as TestWindow).__uloTest.editor.tags;
      return [tag.from, tag.to];
    });
    expect(range).toEqual([1, 4]);

    await band.click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Rename' }).click();
    const input = page.getByRole('textbox', { name: 'Tag name' });
    await expect(input).toBeFocused();
    await page.keyboard.type('walk');
    await page.keyboard.press('Enter');
    await expect(band).toContainText('walk');

    await band.click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Delete Tag' }).click();
    await expect(page.locator('[data-tag-band]')).toHaveCount(0);
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.tags.length)).toBe(0);
  });
});

test.describe('selecting in the grid', () => {
  test('a drag over cels of two layers draws a cel range, shown in the bar', async ({ page }) => {
    await startEditor(page);
    const { layerId, frameIds } = await framesWithDrawing(page, 4);
    const top = await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.addLayer();
      return editor.activeLayerId;
    });
    await drag(page, cel(page, top, frameIds[0]), cel(page, layerId, frameIds[2]));
    await expect(page.locator('[data-cel-range-chip]')).toContainText('cel 01–03 × 2 layers');
    await expect(page.locator('[data-in-range]')).toHaveCount(6);
    const reported = await page.locator('[data-in-range]').evaluateAll((cells) => cells.map((cell) => cell.getAttribute('data-cel')));
    expect(reported).toContain(`${top}:${frameIds[1]}`);
  });

  test('a drag along the header sets the loop range; a click selects the frame', async ({ page }) => {
    await startEditor(page);
    await framesWithDrawing(page, 5);
    await drag(page, page.locator('[data-frame-head="1"]'), page.locator('[data-frame-head="3"]'));
    await expect(page.locator('[data-loop-chip]')).toContainText('loop 02–04');
    await page.locator('[data-frame-head="4"]').click();
    await expect(page.locator('[data-frame-counter]')).toHaveText('05 / 05');
  });

  test('the duration editor keeps 10 to 10000 ms and ignores what is not a positive number', async ({ page }) => {
    await startEditor(page);
    await framesWithDrawing(page, 2);
    const duration = () => page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.frames[1].durationMs);
    for (const [entry, stored] of [
      ['20000', 10000],
      ['abc', 10000],
      ['99.6', 100],
      ['0', 100],
    ] as const) {
      await page.locator('[data-frame-head="1"]').dblclick();
      const input = page.getByRole('textbox', { name: 'Frame duration (ms)' });
      await expect(input).toBeFocused();
      await page.keyboard.press('ControlOrMeta+a');
      await page.keyboard.type(entry);
      await page.keyboard.press('Enter');
      await expect(input).toHaveCount(0);
      expect(await duration()).toBe(stored);
    }
  });

  test('the cel menu links the cels of a range into one drawing', async ({ page }) => {
    await startEditor(page);
    const { layerId, frameIds } = await framesWithDrawing(page, 3);
    await drag(page, cel(page, layerId, frameIds[0]), cel(page, layerId, frameIds[2]));
    await cel(page, layerId, frameIds[1]).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Link Cels' }).click();
    const links = await page.evaluate(() => [...(window as unknown as TestWindow).__uloTest.editor.celLinks.values()]);
    expect(links).toHaveLength(3);
    expect(new Set(links).size).toBe(1);
    await expect(cel(page, layerId, frameIds[1]).locator('[data-band="link"]')).toHaveCount(1);
  });

  test('a long animation builds only the cels in view, and a folded tag is one column', async ({ page }) => {
    await startEditor(page);
    const frameIds = await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      for (let i = 0; i < 23; i++) editor.addLayer();
      for (let i = 1; i < 200; i++) editor.addFrame(100);
      return editor.frames.map((frame) => frame.id);
    });
    const built = await page.locator('[data-cel]').count();
    expect(built).toBeGreaterThan(0);
    expect(built).toBeLessThan(24 * 200 / 4);
    // The new last frame is the active one, and the grid has scrolled it into view.
    await expect(page.locator('[data-frame-head="199"]')).toBeInViewport();
    await page.evaluate((ids) => (window as unknown as TestWindow).__uloTest.editor.addTag(ids[2], ids[150]), frameIds);
    const band = page.locator('[data-tag-band]');
    await band.click({ button: 'right' });
    await page.getByRole('menuitem', { name: /^Collapse/ }).click();
    // The grid shrank under the last frame, which stays in view.
    await expect(page.locator('[data-frame-head="199"]')).toBeInViewport();
    await page.getByRole('button', { name: /^First frame/ }).click();
    await expect(page.locator('[data-collapsed-head]')).toBeInViewport();
    await expect(page.locator('[data-frame-head="151"]')).toBeInViewport();
    await page.locator('[data-collapsed-head]').click();
    await expect(page.locator('[data-collapsed-head]')).toHaveCount(0);
  });
});

test.describe('folding the panel', () => {
  test('unfolding shows the kept cels again, and a cel drawn while folded with its new picture', async ({ page }) => {
    await startEditor(page);
    const { layerId, frameIds } = await framesWithDrawing(page, 3);
    const bar = page.locator('[data-timeline-bar]');
    // The cel elements are marked, so their being kept or built again shows.
    await page.evaluate(() => document.querySelectorAll('[data-cel]').forEach((element) => ((element as HTMLElement & { kept?: boolean }).kept = true)));
    const kept = (frameId: string) =>
      cel(page, layerId, frameId).evaluate((element) => (element as HTMLElement & { kept?: boolean }).kept === true);
    const picture = (frameId: string) => cel(page, layerId, frameId).locator('img').count();

    await bar.getByRole('button', { name: 'Collapse timeline (keep only the bar)' }).click();
    await expect(page.locator('[data-timeline-scroll]')).toBeHidden();
    await page.evaluate(
      ([layer, frame]) =>
        (window as unknown as TestWindow).__uloTest.editor.runOp({ op: 'drawPixels', layerId: layer, frameId: frame, pixels: [{ x: 0, y: 0, color: '#00ff00' }] }),
      [layerId, frameIds[2]],
    );
    await bar.getByRole('button', { name: 'Expand timeline' }).click();
    await expect(page.locator('[data-timeline-scroll]')).toBeVisible();
    expect(await picture(frameIds[2])).toBe(1);
    expect(await kept(frameIds[0])).toBe(true);
    expect(await kept(frameIds[1])).toBe(true);
    // The grid answers again: a click on the new cel selects it.
    await cel(page, layerId, frameIds[2]).click();
    await expect(cel(page, layerId, frameIds[2])).toHaveAttribute('data-active', 'true');
  });
});

test.describe('the preview row', () => {
  test("a layer hidden by its eye leaves the frame's preview at once", async ({ page }) => {
    await startEditor(page, { settings: { 'timeline.preview': true } });
    const lower = await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      const layerId = editor.activeLayerId;
      editor.runOp({ op: 'drawPixels', layerId, frameId: editor.activeFrameId, pixels: [{ x: 0, y: 0, color: '#ff0000' }] });
      editor.addLayer();
      editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, frameId: editor.activeFrameId, pixels: [{ x: 1, y: 0, color: '#0000ff' }] });
      return layerId;
    });
    /** Which of the two drawn colours the first frame's preview shows. */
    const shown = () =>
      page.evaluate(() => {
        const canvas = document.querySelector<HTMLCanvasElement>('[data-frame-preview="0"] canvas');
        const pixels = canvas?.getContext('2d')?.getImageData(0, 0, canvas.width, canvas.height).data ?? new Uint8ClampedArray();
        const found = { red: false, blue: false };
        for (let at = 0; at < pixels.length; at += 4) {
          if (pixels[at + 3] === 0) continue;
          if (pixels[at] === 255 && pixels[at + 2] === 0) found.red = true;
          if (pixels[at] === 0 && pixels[at + 2] === 255) found.blue = true;
        }
        return found;
      });
    await expect.poll(shown).toEqual({ red: true, blue: true });
    await page.locator(`[data-timeline] [data-layer-row="${lower}"] [data-eye]`).click();
    await expect.poll(shown).toEqual({ red: false, blue: true });
    await page.locator(`[data-timeline] [data-layer-row="${lower}"] [data-eye]`).click();
    await expect.poll(shown).toEqual({ red: true, blue: true });
  });

  test('playing leaves the previews alone; a palette change draws them again', async ({ page }) => {
    await startEditor(page, { settings: { 'timeline.preview': false } });
    await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.addFrame(100);
      editor.addFrame(100);
      editor.frames.forEach((frame) =>
        editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, frameId: frame.id, pixels: [{ x: 0, y: 0, color: '#ff0000' }] }),
      );
      // Every request of a frame's preview is counted from here on, before the previews show.
      const counted = window as unknown as { compositeRequests: number };
      counted.compositeRequests = 0;
      const ask = editor.framePreview;
      editor.framePreview = (frameId, longest) => {
        counted.compositeRequests++;
        return ask(frameId, longest);
      };
    });
    const requests = () => page.evaluate(() => (window as unknown as { compositeRequests: number }).compositeRequests);
    /** The red channel of the first preview's drawn pixel. */
    const firstRed = () =>
      page.evaluate(() => {
        const canvas = document.querySelector<HTMLCanvasElement>('[data-frame-preview="0"] canvas');
        const pixels = canvas?.getContext('2d')?.getImageData(0, 0, canvas.width, canvas.height).data ?? new Uint8ClampedArray();
        for (let at = 0; at < pixels.length; at += 4) if (pixels[at + 3] !== 0) return pixels[at];
        return null;
      });
    await page.locator('[data-timeline] [data-timeline-scroll]').click({ button: 'right', position: { x: 20, y: 10 } });
    await page.getByRole('menuitem', { name: 'Frame Previews' }).click();
    await expect.poll(firstRed).toBe(255);
    await expect.poll(requests).toBeGreaterThanOrEqual(3);
    const before = await requests();

    const activeFrame = () => page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.activeFrameId);
    const seen = new Set([await activeFrame()]);
    await page.locator('[data-timeline-bar]').getByRole('button', { name: /^Play/ }).click();
    // Asked more often than a frame lasts: playback keeps an even beat, which slower asking can meet
    // on the same frames every time.
    await expect.poll(async () => seen.add(await activeFrame()).size, { intervals: [30] }).toBe(3);
    await page.locator('[data-timeline-bar]').getByRole('button', { name: /^Stop/ }).click();
    expect(await requests()).toBe(before);

    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.runOp({ op: 'setPaletteColor', index: 1, color: '#00ff00' }));
    await expect.poll(firstRed).toBe(0);
    expect(await requests()).toBeGreaterThan(before);
  });
});

test.describe('playing', () => {
  /**
   * Marks what the grid's elements hold now, so the elements React renders again
   * from here on show: React gives an element the props it was rendered with, a new object at every
   * render of that element, and the same one while the element is left alone.
   */
  function markRendered(page: Page): Promise<void> {
    return page.evaluate(() => {
      const marked = new Map<Element, unknown>();
      for (const element of document.querySelectorAll('[data-timeline-scroll] *')) {
        const key = Object.keys(element).find((name) => name.startsWith('__reactProps$'));
        if (key) marked.set(element, (element as unknown as Record<string, unknown>)[key]);
      }
      (window as unknown as { marked: Map<Element, unknown> }).marked = marked;
    });
  }

  /** The cels (by frame index) and name cells (by layer) rendered again since the mark. */
  function renderedAgain(page: Page): Promise<{ celFrames: number[]; nameRows: string[] }> {
    return page.evaluate(() => {
      const { marked } = window as unknown as { marked: Map<Element, unknown> };
      const again = [...marked].filter(([element, props]) => {
        const key = Object.keys(element).find((name) => name.startsWith('__reactProps$'));
        return key !== undefined && (element as unknown as Record<string, unknown>)[key] !== props;
      });
      const celFrames = new Set<number>();
      const nameRows = new Set<string>();
      for (const [element] of again) {
        const celElement = element.closest<HTMLElement>('[data-cel]');
        const nameRow = element.closest<HTMLElement>('[data-layer-row]');
        if (celElement) celFrames.add(Number(celElement.dataset.fi));
        else if (nameRow) nameRows.add(nameRow.dataset.layerRow ?? '');
      }
      return { celFrames: [...celFrames].sort((a, b) => a - b), nameRows: [...nameRows] };
    });
  }

  test('a step of playback renders only the cels of the frames it leaves and enters; an edit still shows', async ({ page }) => {
    await startEditor(page);
    const layerIds = await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.addLayer();
      editor.addLayer();
      for (let frame = 1; frame < 6; frame++) editor.addFrame(100);
      editor.layers.forEach((layer, row) =>
        editor.frames.forEach((frame, column) =>
          editor.runOp({ op: 'drawPixels', layerId: layer.id, frameId: frame.id, pixels: [{ x: column, y: row, color: '#ff0000' }] }),
        ),
      );
      const frames = editor.frames;
      editor.runOp({ op: 'addTag', name: 'walk', fromFrameId: frames[1].id, toFrameId: frames[3].id });
      editor.setActiveFrame(frames[0].id);
      return editor.layers.map((layer) => layer.id);
    });
    await expect(page.locator('[data-timeline-scroll] [data-cel]')).toHaveCount(18);
    await expect(page.locator('[data-tag-band]')).toHaveCount(1);
    await markRendered(page);

    // Every frame the cursor reaches, as its head is marked active.
    await page.evaluate(() => {
      const reached = new Set<number>([0]);
      (window as unknown as { reached: Set<number> }).reached = reached;
      new MutationObserver((records) => {
        for (const { target } of records) {
          const head = target as HTMLElement;
          if (head.dataset.active !== undefined) reached.add(Number(head.dataset.frameHead));
        }
      }).observe(document.querySelector('[data-timeline-scroll]')!, { subtree: true, attributeFilter: ['data-active'] });
    });
    const reached = () => page.evaluate(() => [...(window as unknown as { reached: Set<number> }).reached]);
    await page.locator('[data-timeline-bar]').getByRole('button', { name: /^Play/ }).click();
    await expect.poll(async () => (await reached()).length).toBeGreaterThanOrEqual(4);
    await page.locator('[data-timeline-bar]').getByRole('button', { name: /^Stop/ }).click();
    const shownIndices = await reached();

    const played = await renderedAgain(page);
    // Only the frame cursor moved: the cels of the frames it passed, never a name cell.
    expect(played.nameRows).toEqual([]);
    expect(played.celFrames.length).toBeGreaterThan(0);
    for (const fi of played.celFrames) expect(shownIndices).toContain(fi);

    // An edit still reaches the grid: the renamed layer's cell alone renders again, with its new name.
    await markRendered(page);
    await page.evaluate(
      (layerId) => (window as unknown as TestWindow).__uloTest.editor.runOp({ op: 'renameLayer', layerId, name: 'Sky' }),
      layerIds[1],
    );
    await expect(page.locator(`[data-layer-row="${layerIds[1]}"]`)).toContainText('Sky');
    expect((await renderedAgain(page)).nameRows).toEqual([layerIds[1]]);
  });
});

test.describe('stepping', () => {
  test('each step marks only the new frame active, in its head and its cel, wherever the grid was scrolled', async ({ page }) => {
    await startEditor(page);
    const frameIds = await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.addLayer();
      for (let frame = 1; frame < 40; frame++) editor.addFrame(100);
      editor.frames.forEach((frame, column) =>
        editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, frameId: frame.id, pixels: [{ x: column % 32, y: 0, color: '#ff0000' }] }),
      );
      // Frames 10 to 20 share one drawing, drawn as a band that labels its first visible cel.
      editor.linkCels([editor.activeLayerId], editor.frames.slice(10, 21).map((frame) => frame.id));
      editor.setActiveFrame(editor.frames[0].id);
      return editor.frames.map((frame) => frame.id);
    });
    const marked = () =>
      page.evaluate(() => ({
        heads: [...document.querySelectorAll<HTMLElement>('[data-frame-head][data-active]')].map((head) => Number(head.dataset.frameHead)),
        cels: [...document.querySelectorAll<HTMLElement>('[data-cel][data-active]')].map((cel) => Number(cel.dataset.fi)),
      }));
    for (const fi of [1, 2, 12, 25, 39, 38, 3, 0]) {
      await page.evaluate((id) => (window as unknown as TestWindow).__uloTest.editor.setActiveFrame(id), frameIds[fi]);
      await expect.poll(marked).toEqual({ heads: [fi], cels: [fi] });
    }
  });
});

test.describe('the name column', () => {
  test('the layer menu opens the properties box; a drag on the opacity badge sets the opacity; the outline badge opens its popover', async ({ page }) => {
    await startEditor(page);
    const layerId = await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.setLayerOpacity(editor.activeLayerId, 0.5);
      // The outline takes palette slot 1, which a drawn colour fills.
      editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, frameId: editor.activeFrameId, pixels: [{ x: 0, y: 0, color: '#ff0000' }] });
      editor.setLayerOutline(editor.activeLayerId, { color: 1, width: 2, shape: 'square', place: 'outside' }, false);
      return editor.activeLayerId;
    });
    const row = page.locator(`[data-layer-row="${layerId}"]`);
    const opacity = () => page.evaluate((id) => (window as unknown as TestWindow).__uloTest.editor.layers.find((l) => l.id === id)?.opacity, layerId);

    await row.locator('[data-layer-name]').click({ button: 'right' });
    await page.getByRole('menuitem', { name: /^Layer properties/ }).click();
    const box = page.getByRole('dialog', { name: 'Layer properties' });
    await expect(box).toBeVisible();
    await box.getByRole('button', { name: 'Close' }).click();
    await expect(box).toHaveCount(0);

    const badge = row.locator('[data-opacity-badge]');
    const at = (await badge.boundingBox())!;
    await page.mouse.move(at.x + at.width / 2, at.y + at.height / 2);
    await page.mouse.down();
    await page.mouse.move(at.x + at.width / 2 + 10, at.y + at.height / 2, { steps: 3 });
    await page.mouse.move(at.x + at.width / 2 + 20, at.y + at.height / 2, { steps: 3 });
    await page.mouse.up();
    expect(await opacity()).toBe(0.7);

    await row.getByTitle('Outline 2px — click to adjust').click();
    await expect(page.getByRole('dialog', { name: 'Outline' })).toBeVisible();
  });
});
