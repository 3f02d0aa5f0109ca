import { expect, test, type Page } from '@playwright/test';
import { drawPixel } from './editorThroughHook';
import { startEditor, type TestWindow } from './startEditor';

/*
 * The window's menus and keyboard by real keys and clicks: the menu bar and the Mac's own menu,
 * the keymap with the user's overrides, what a text field or a dialog keeps from the shortcuts,
 * playback on the page's clock and the spring tool keys.
 */

function currentTool(page: Page): Promise<string> {
  return page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.currentTool);
}

/** The pixel size the stage shows: the canvas's content width over the document's. */
function shownPixelSize(page: Page): Promise<number> {
  return page.evaluate(() => {
    const sheet = document.querySelector('[data-stage-canvas]')!;
    const style = getComputedStyle(sheet);
    const content = sheet.getBoundingClientRect().width - parseFloat(style.borderLeftWidth) - parseFloat(style.borderRightWidth);
    return content / (window as unknown as TestWindow).__uloTest.editor.canvasSize.width;
  });
}

async function openMenu(page: Page, title: string) {
  await page.locator('[data-slot="menubar"]').getByRole('button', { name: title, exact: true }).click();
  return page.getByRole('menu', { name: title });
}

test.describe('menus', () => {
  test('Edit ▸ Undo shows its shortcut and is enabled only once there is something to undo', async ({ page }) => {
    const { errors } = await startEditor(page);
    const edit = await openMenu(page, 'Edit');
    const undo = edit.getByRole('menuitem', { name: /^Undo/ });
    await expect(undo).toHaveText('UndoCtrl+Z');
    await expect(undo).toBeDisabled();
    await page.keyboard.press('Escape');
    await expect(edit).toHaveCount(0);

    expect(await drawPixel(page, 1, 1, '#ff0000')).toBe(true);
    await openMenu(page, 'Edit');
    await expect(undo).toBeEnabled();
    await undo.click();
    await expect(page.getByRole('menu')).toHaveCount(0);
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.canUndo)).toBe(false);
    expect(errors).toEqual([]);
  });

  test('an override in the settings rebinds undo: Ctrl+U undoes, Ctrl+Z no longer does, and the menu shows Ctrl+U', async ({ page }) => {
    await startEditor(page, { settings: { 'keymap.edit.undo': 'Mod+U' } });
    await drawPixel(page, 1, 1, '#ff0000');
    const canUndo = () => page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.canUndo);
    await page.keyboard.press('Control+z');
    expect(await canUndo()).toBe(true);
    await page.keyboard.press('Control+u');
    expect(await canUndo()).toBe(false);
    const edit = await openMenu(page, 'Edit');
    await expect(edit.getByRole('menuitem', { name: /^Undo/ })).toHaveText('UndoCtrl+U');
  });

  test('an invalid override keeps the default binding', async ({ page }) => {
    await startEditor(page, { settings: { 'keymap.edit.undo': ['Mod+Z', 'Ctrl+Q'] } });
    await drawPixel(page, 1, 1, '#ff0000');
    await page.keyboard.press('Control+z');
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.canUndo)).toBe(false);
  });

  test('rows that cannot act now are disabled; View ▸ Pixel Grid ticks and unticks', async ({ page }) => {
    await startEditor(page);
    const file = await openMenu(page, 'File');
    await expect(file.getByRole('menuitem', { name: /^Import Image/ })).toBeEnabled();
    await expect(file.getByRole('menuitem', { name: /^Save As/ })).toBeEnabled();
    await page.keyboard.press('Escape');
    const edit = await openMenu(page, 'Edit');
    await expect(edit.getByRole('menuitem', { name: /^Undo/ })).toBeDisabled();
    await page.keyboard.press('Escape');
    const view = await openMenu(page, 'View');
    await expect(view.getByRole('menuitem', { name: /^Terrain View/ })).toBeEnabled();
    const grid = view.getByRole('menuitem', { name: /^Pixel Grid/ });
    await expect(grid.locator('svg')).toHaveCount(1);
    await grid.click();
    await openMenu(page, 'View');
    await expect(grid.locator('svg')).toHaveCount(0);
    await page.mouse.click(5, 400);
    await expect(view).toHaveCount(0);
  });

  test('on a Mac inside the shell the menu goes into the application menu bar and the window draws none', async ({ page }) => {
    const { errors } = await startEditor(page, { platform: 'MacIntel' });
    const root = page.locator('[data-editor-root]');
    await expect.poll(() => root.evaluate((element) => (element as HTMLElement).style.getPropertyValue('--menubar-h'))).toBe('0px');
    await expect(page.locator('[data-slot="menubar"] nav')).toHaveCount(0);
    const bar = await page.evaluate(() => (window as unknown as TestWindow).__uloFakeShell.nativeMenu());
    expect(bar?.map((menu) => menu.text)).toEqual(['Ulo Editor', 'File', 'Edit', 'Select', 'View']);
    const undo = bar?.[2].items.find((item) => item.id === 'edit.undo');
    expect(undo).toMatchObject({ text: 'Undo', accelerator: 'CmdOrCtrl+Z', enabled: false });

    // A change of state only updates the item; choosing it runs the command.
    await drawPixel(page, 1, 1, '#ff0000');
    await expect
      .poll(() => page.evaluate(() => (window as unknown as TestWindow).__uloFakeShell.nativeMenu()?.[2].items[0].enabled))
      .toBe(true);
    await page.evaluate(() => (window as unknown as TestWindow).__uloFakeShell.emit('ulo://menu', { id: 'edit.undo' }));
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.canUndo)).toBe(false);
    expect(errors).toEqual([]);
  });

  test('in a plain browser on a Mac the window keeps its own menu bar', async ({ page }) => {
    await startEditor(page, { platform: 'MacIntel', shell: 'browser' });
    await expect(page.locator('[data-slot="menubar"] nav')).toHaveCount(1);
    const edit = await openMenu(page, 'Edit');
    await expect(edit.getByRole('menuitem', { name: /^Undo/ })).toHaveText('Undo⌘Z');
  });
});

test.describe('keys in fields and dialogs', () => {
  test('in the tab-rename field Ctrl+= zooms, "x" types, Ctrl+Z undoes the document', async ({ page }) => {
    await startEditor(page);
    await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.setCurrentColor('#ff0000');
      editor.setBackgroundColor('#0000ff');
    });
    await drawPixel(page, 1, 1, '#ff0000');
    await page.getByRole('tab', { name: /untitled-1/ }).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Rename' }).click();
    const field = page.getByRole('textbox', { name: 'Tab name' });
    await expect(field).toBeFocused();

    const before = await shownPixelSize(page);
    await page.keyboard.press('Control+=');
    await expect.poll(() => shownPixelSize(page)).toBe(before + 2);
    await page.keyboard.press('x');
    await expect(field).toHaveValue('x');
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.currentColor)).toBe('#ff0000');
    await page.keyboard.press('Control+z');
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.canUndo)).toBe(false);
    await expect(field).toBeFocused();
  });

  test('with the close-tab question open Ctrl+Z does nothing', async ({ page }) => {
    await startEditor(page);
    await drawPixel(page, 1, 1, '#ff0000');
    await page.keyboard.press('Control+w');
    await expect(page.getByRole('alertdialog')).toBeVisible();
    await page.keyboard.press('Control+z');
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.canUndo)).toBe(true);
    await page.keyboard.press('Escape');
    await expect(page.getByRole('alertdialog')).toHaveCount(0);
    await page.keyboard.press('Control+z');
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.canUndo)).toBe(false);
  });

  test('the zoom keys and wheel: Ctrl+wheel zooms, a plain wheel scrolls', async ({ page }) => {
    await startEditor(page);
    expect(await shownPixelSize(page)).toBe(16);
    await page.keyboard.press('Control+-');
    await expect.poll(() => shownPixelSize(page)).toBe(14);
    await page.keyboard.press('4');
    await expect.poll(() => shownPixelSize(page)).toBe(8);
    const stage = page.locator('[data-slot="stage"]');
    const box = (await stage.boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.keyboard.down('Control');
    await page.mouse.wheel(0, -100);
    await page.keyboard.up('Control');
    await expect.poll(() => shownPixelSize(page)).toBe(10);

    const scrollArea = page.locator('[data-stage-scroll]');
    const scrollTop = () => scrollArea.evaluate((element) => element.scrollTop);
    const top = await scrollTop();
    await page.mouse.wheel(0, 60);
    await expect.poll(scrollTop).toBe(top + 60);
    expect(await shownPixelSize(page)).toBe(10);
  });
});

test.describe('playback', () => {
  test('after a click on a button, Enter plays and Space pans instead of pressing that button again', async ({ page }) => {
    await startEditor(page);
    const frameCount = () => page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.frames.length);
    const addFrame = page.getByRole('button', { name: 'Add empty frame', exact: true });
    await addFrame.click();
    await expect.poll(frameCount).toBe(2);
    await page.keyboard.press('Enter');
    await expect(page.getByRole('button', { name: /^Stop/ })).toBeVisible();
    await page.keyboard.press('Enter');
    await expect(page.getByRole('button', { name: /^Play/ })).toBeVisible();
    expect(await frameCount()).toBe(2);

    // The onion toggle of the timeline bar, switched on by a click, stays on through Space.
    const onion = page.locator('[data-timeline-bar]').getByRole('button', { name: 'Onion Skin', exact: true });
    await onion.click();
    await expect(onion).toHaveAttribute('aria-pressed', 'true');
    await page.keyboard.press('Space');
    await page.keyboard.press('Enter');
    await expect(page.getByRole('button', { name: /^Stop/ })).toBeVisible();
    await expect(onion).toHaveAttribute('aria-pressed', 'true');
    expect(await frameCount()).toBe(2);
  });

  test('Enter plays on the page clock, one frame per duration, and stops again', async ({ page }) => {
    await startEditor(page, { clock: true });
    await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.addFrame(100);
      editor.addFrame(100);
      editor.setActiveFrame(editor.frames[0].id);
      for (const frame of editor.frames) editor.setFrameDuration(frame.id, 100);
    });
    const activeIndex = () =>
      page.evaluate(() => {
        const { editor } = (window as unknown as TestWindow).__uloTest;
        return editor.frames.findIndex((frame) => frame.id === editor.activeFrameId);
      });
    await page.keyboard.press('Enter');
    const seen = [await activeIndex()];
    for (let i = 0; i < 3; i++) {
      await page.clock.runFor(100);
      seen.push(await activeIndex());
    }
    expect(seen).toEqual([0, 1, 2, 0]);
    await page.keyboard.press('Enter');
    await page.clock.runFor(500);
    expect(await activeIndex()).toBe(0);

    // A new rate retimes the frames: 10 fps to 12 fps turns 100 ms into 83 ms.
    const durations = await page.evaluate(() => {
      const { editor, playback } = (window as unknown as TestWindow).__uloTest;
      playback.setFps(12);
      return editor.frames.map((frame) => frame.durationMs);
    });
    expect(durations).toEqual([83, 83, 83]);
  });

  test('a loop over frames 3..5 with a ping-pong tag plays 3, 4, 5, 4, 3', async ({ page }) => {
    await startEditor(page, { clock: true });
    await page.evaluate(() => {
      const { editor, playback } = (window as unknown as TestWindow).__uloTest;
      for (let i = 0; i < 5; i++) editor.addFrame(100);
      for (const frame of editor.frames) editor.setFrameDuration(frame.id, 100);
      const ids = editor.frames.map((frame) => frame.id);
      const tag = editor.addTag(ids[2], ids[4]);
      if (tag) editor.setTagDirection(tag, 'pingpong');
      playback.setLoopRange({ fromId: ids[2], toId: ids[4] });
      editor.setActiveFrame(ids[2]);
    });
    const activeNumber = () =>
      page.evaluate(() => {
        const { editor } = (window as unknown as TestWindow).__uloTest;
        return editor.frames.findIndex((frame) => frame.id === editor.activeFrameId) + 1;
      });
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.playback.toggle());
    const seen = [await activeNumber()];
    for (let i = 0; i < 4; i++) {
      await page.clock.runFor(100);
      seen.push(await activeNumber());
    }
    expect(seen).toEqual([3, 4, 5, 4, 3]);
  });
});

test.describe('spring tool keys', () => {
  test('tapping F cycles the fill flyout', async ({ page }) => {
    // On the page clock a press and its release are one instant apart, however busy the machine.
    await startEditor(page, { clock: true });
    const seen: string[] = [];
    for (let i = 0; i < 4; i++) {
      await page.keyboard.press('f');
      seen.push(await currentTool(page));
    }
    expect(seen).toEqual(['fill', 'gradient', 'lasso-fill', 'fill']);
  });

  test('holding E for 400 ms borrows the eraser until release; a 200 ms tap keeps it', async ({ page }) => {
    await startEditor(page, { clock: true });
    await page.keyboard.down('e');
    expect(await currentTool(page)).toBe('eraser');
    await page.clock.runFor(400);
    await page.keyboard.up('e');
    expect(await currentTool(page)).toBe('pen');

    await page.keyboard.down('e');
    await page.clock.runFor(200);
    await page.keyboard.up('e');
    expect(await currentTool(page)).toBe('eraser');
  });

  test('the status bar hints at the chosen tool', async ({ page }) => {
    // A tap on the page clock stays a tap however busy the machine (a slow release would be a hold).
    await startEditor(page, { clock: true });
    const rectHint = page.getByText('Shift drag: add / Alt: subtract / Alt+Shift: intersect (Shift after drag: square, Alt: from center)');
    await page.keyboard.press('m');
    await expect(rectHint).toBeVisible();
    await page.keyboard.press('b');
    await expect(rectHint).toHaveCount(0);
  });

  for (const [platform, hint, fill] of [
    ['Linux x86_64', 'drag: move / handles: transform / Ctrl+Alt: duplicate / Ctrl+click: grab the layer under the cursor', 'Alt+Backspace'],
    ['MacIntel', 'drag: move / handles: transform / ⌘⌥: duplicate / ⌘click: grab the layer under the cursor', '⌥⌫'],
  ] as const) {
    test(`texts name the keys as ${platform} does`, async ({ page }) => {
      await startEditor(page, { platform, shell: 'browser', clock: true });
      await page.keyboard.press('v');
      await expect(page.locator('footer').getByText(hint, { exact: true })).toBeVisible();
      const edit = await openMenu(page, 'Edit');
      await expect(edit.getByRole('menuitem', { name: /^Fill with Foreground Color/ })).toHaveText(`Fill with Foreground Color${fill}`);
    });
  }

  test('a free transform and a press on the timeline change the hint', async ({ page }) => {
    await startEditor(page);
    // A transform needs something to transform.
    expect(await drawPixel(page, 4, 4, '#ff0000')).toBe(true);
    await page.keyboard.press('Control+Shift+T');
    await expect(page.getByText(/^Corners = scale/)).toBeVisible();
    await page.keyboard.press('Escape');
    await expect(page.getByText(/^Corners = scale/)).toHaveCount(0);
    await page.locator('[data-frame-head="0"]').click();
    await expect(page.getByText(/^Frame: drag=move/)).toBeVisible();
  });
});
