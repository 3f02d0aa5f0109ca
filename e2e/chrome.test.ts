import { expect, test, type Page } from '@playwright/test';
import { drawPixel } from './editorThroughHook';
import { emitHostEvent, startEditor, type TestWindow } from './startEditor';

const tab = (page: Page, title: string) => page.getByRole('tab', { name: title });

/** Records on the page every key press and context-menu event that reaches the window's bubble phase. */
function recordWhatReachesThePage(page: Page): Promise<void> {
  return page.evaluate(() => {
    const seen: string[] = [];
    (window as unknown as { __seen: string[] }).__seen = seen;
    window.addEventListener('keydown', (event) => seen.push(`key ${event.key}`));
    window.addEventListener('contextmenu', (event) => seen.push(`menu prevented=${event.defaultPrevented}`));
  });
}
const seenByThePage = (page: Page) => page.evaluate(() => (window as unknown as { __seen: string[] }).__seen.splice(0));

test.describe('the context menu', () => {
  test('opens to the left of a pointer near the right edge and stays 4 px inside the window', async ({ page }) => {
    await page.setViewportSize({ width: 320, height: 200 });
    await startEditor(page);
    await page.getByRole('button', { name: 'New Tab', exact: true }).click();
    const box = (await tab(page, 'untitled-2').boundingBox())!;
    const x = Math.round(box.x + box.width - 10);
    const y = Math.round(box.y + box.height / 2);
    await page.mouse.click(x, y, { button: 'right' });

    const menu = page.getByRole('menu');
    await expect(menu).toBeVisible();
    const placed = (await menu.boundingBox())!;
    expect(placed.x + placed.width).toBeCloseTo(x, 0);
    expect(placed.x).toBeGreaterThanOrEqual(4);
    // Taller than the room below the pointer and above it: pushed up to 4 px from the top.
    expect(placed.height).toBeGreaterThan(200 - y);
    expect(placed.y).toBe(4);
    await expect(page.locator('[data-commit-shield]').filter({ has: menu })).toHaveCount(1);
  });

  test('closes on Escape, which reaches nothing else, and on a press outside it', async ({ page }) => {
    await startEditor(page);
    await recordWhatReachesThePage(page);
    await tab(page, 'untitled-1').click({ button: 'right' });
    await expect(page.getByRole('menu')).toBeVisible();
    await page.keyboard.press('Escape');
    await expect(page.getByRole('menu')).toHaveCount(0);
    expect(await seenByThePage(page)).toEqual([]);

    await tab(page, 'untitled-1').click({ button: 'right' });
    await page.locator('[data-slot=stage]').click();
    await expect(page.getByRole('menu')).toHaveCount(0);
  });

  test('keeps the web view’s own menu away, except in text fields', async ({ page }) => {
    await startEditor(page);
    await recordWhatReachesThePage(page);
    await page.locator('[data-slot=timeline]').click({ button: 'right' });
    expect(await seenByThePage(page)).toEqual(['menu prevented=true']);

    await tab(page, 'untitled-1').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Rename' }).click();
    expect(await seenByThePage(page)).toEqual([]);
    await page.getByRole('textbox', { name: 'Tab name' }).click({ button: 'right' });
    expect(await seenByThePage(page)).toEqual(['menu prevented=false']);
    await expect(page.getByRole('menu')).toHaveCount(0);
  });
});

test.describe('dialogs', () => {
  test('stack: Escape dismisses only the topmost and reaches nothing else on the page', async ({ page }) => {
    await startEditor(page);
    await drawPixel(page, 0, 0, '#ff0000');
    await tab(page, 'untitled-1').getByRole('button', { name: 'Close untitled-1' }).click();
    await emitHostEvent(page, 'ulo://close-requested');
    const closeTab = page.getByRole('alertdialog', { name: '"untitled-1" has unsaved changes' });
    const quit = page.getByRole('alertdialog', { name: 'Unsaved changes', exact: true });
    await expect(closeTab).toBeVisible();
    await expect(quit).toBeVisible();

    await recordWhatReachesThePage(page);
    await page.keyboard.press('Escape');
    await expect(quit).toHaveCount(0);
    await expect(closeTab).toBeVisible();
    await page.keyboard.press('Escape');
    await expect(closeTab).toHaveCount(0);
    expect(await seenByThePage(page)).toEqual([]);
    await expect(tab(page, 'untitled-1')).toBeVisible();

    // With no dialog left, Escape reaches the page again.
    await page.keyboard.press('Escape');
    expect(await seenByThePage(page)).toEqual(['key Escape']);
  });

  test('shield the stage, ignore clicks inside the panel and are dismissed by a click beside them', async ({ page }) => {
    await startEditor(page);
    await drawPixel(page, 0, 0, '#ff0000');
    await tab(page, 'untitled-1').getByRole('button', { name: 'Close untitled-1' }).click();
    const question = page.getByRole('alertdialog');
    await expect(page.locator('[data-commit-shield]').filter({ has: question })).toHaveCount(1);

    await question.getByText('Save changes before closing?').click();
    await expect(question).toBeVisible();
    await page.mouse.click(5, 300);
    await expect(question).toHaveCount(0);
    await expect(tab(page, 'untitled-1')).toBeVisible();
  });
});

test.describe('the status bar', () => {
  test('shows the tool, the pointer’s place, the canvas, the current colour and the zoom', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 48, 'doc.newHeight': 20 } });
    const footer = page.locator('footer');
    await expect(footer).toContainText('Pen');
    await expect(footer).toContainText('pos —, —');
    await expect(footer).toContainText('48×20');
    await expect(footer).toContainText('#000000');
    await expect(footer).toContainText('1600%');
  });
});

test.describe('the tool names', () => {
  for (const [locale, names] of [
    ['en-US', ['Pen', 'Eraser']],
    ['ja-JP', ['ペン', '消しゴム']],
  ] as const) {
    test.describe(locale, () => {
      test.use({ locale });
      test('the options bar names the tool in the interface language, the status bar with its fixed word and icon', async ({ page }) => {
        await startEditor(page);
        const optionsName = page.locator('[data-option="name"]');
        const statusName = page.locator('footer > span').first();
        await expect(optionsName).toHaveText(names[0]);
        await expect(statusName).toHaveText('Pencil');
        await expect(statusName.locator('svg')).toHaveCount(1);
        await page.locator('[data-slot="toolbox"]').getByRole('button', { name: new RegExp(`^${names[1]}`) }).click();
        await expect(optionsName).toHaveText(names[1]);
        await expect(statusName).toHaveText('Eraser');
      });
    });
  }
});

/** The system tip an element would show: the title of the nearest element that has one, itself included. */
function systemTip(locator: ReturnType<Page['locator']>): Promise<string> {
  return locator.evaluate((element) => {
    for (let at: Element | null = element; at; at = at.parentElement) if (at.hasAttribute('title')) return at.getAttribute('title') ?? '';
    return '';
  });
}

/** Waits until exactly one tip shows inside the area, holding the text (a tip left behind fades out first). */
async function expectOneTip(area: ReturnType<Page['locator']>, text: string): Promise<void> {
  await expect(area.getByRole('tooltip').filter({ visible: true })).toHaveText([text]);
}

test.describe('tooltips', () => {
  test('a rail button shows only the window’s tip, never a system tip beside it', async ({ page }) => {
    await startEditor(page);
    const rail = page.locator('[data-slot="toolbox"]');
    for (const name of [/^Pen/, /^Fill/, /^Pixel Grid/]) {
      const button = rail.getByRole('button', { name }).first();
      await button.hover();
      await expect(rail.getByRole('tooltip').filter({ visible: true })).toHaveCount(1);
      expect(await systemTip(button)).toBe('');
    }
  });

  test('the eye and the padlock of a layer row change their tip with their state, and no system tip is left', async ({ page }) => {
    await startEditor(page);
    const toggles = [
      ['[data-eye]', 'Hide layer', 'Show layer'],
      ['[data-lock]', 'Lock layer', 'Unlock layer'],
    ] as const;
    for (const rows of ['[data-timeline] [data-layer-row]', '[data-slot="panels"] [data-panel-layer]']) {
      const row = page.locator(rows).first();
      for (const [selector, before, after] of toggles) {
        const button = row.locator(selector);
        await button.hover();
        await expectOneTip(row, before);
        await button.click();
        await expectOneTip(row, after);
        expect(await systemTip(button)).toBe('');
        await button.click();
      }
    }
  });
});

test.describe('the window layout', () => {
  test('lays the regions out: the rail and the panel column beside the stage, the timeline under it, the status bar at the foot', async ({ page }) => {
    await page.setViewportSize({ width: 1000, height: 700 });
    await startEditor(page);
    const rect = (slot: string) => page.locator(`[data-slot=${slot}]`).boundingBox();
    const [menubar, toolbox, stage, panels, timeline] = await Promise.all(
      ['menubar', 'toolbox', 'stage', 'panels', 'timeline'].map(rect),
    );
    const status = (await page.locator('footer').boundingBox())!;
    expect(menubar).toMatchObject({ x: 0, y: 0, width: 1000, height: 32 });
    expect(toolbox).toMatchObject({ x: 0, width: 52 });
    expect(panels).toMatchObject({ x: 752, width: 248 });
    expect(stage!.x).toBe(52);
    expect(stage!.width).toBe(700);
    expect(timeline!.y).toBe(stage!.y + stage!.height);
    expect(timeline!.height).toBeGreaterThanOrEqual(110);
    expect(status.y + status.height).toBe(700);
  });
});

test('turning iso off while the iso solid is the tool switches to the pen', async ({ page }) => {
  await startEditor(page, { settings: { 'iso.enabled': true } });
  const footer = page.locator('footer');
  await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setCurrentTool('isoShape'));
  await expect(footer).toContainText('Iso Solid');
  await page.evaluate(() => (window as unknown as TestWindow).__uloTest.settings.setSetting('iso.enabled', false));
  await expect(footer.locator('> span').first()).toHaveText('Pencil');
});
