import { expect, test, type Page } from '@playwright/test';
import { drawPixel } from './editorThroughHook';
import { hostCalls, startEditor, type TestWindow } from './startEditor';

const statusNotice = (page: Page) => page.locator('footer [role=status]');

function drawing(page: Page) {
  return page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    return { color: editor.currentColor, tool: editor.currentTool };
  });
}

function chooseTool(page: Page, tool: string): Promise<void> {
  return page.evaluate((id) => (window as unknown as TestWindow).__uloTest.editor.setCurrentTool(id), tool);
}

test.describe('colour tools', () => {
  test('the screen eyedropper takes the sampled colour and hands back to the last colour tool', async ({ page }) => {
    await startEditor(page, { replies: { sample_screen_color: { result: '#12ab34' } } });
    await chooseTool(page, 'fill');
    await chooseTool(page, 'eyedropper');
    await page.keyboard.press('Shift+I');
    await expect.poll(() => drawing(page)).toEqual({ color: '#12ab34', tool: 'fill' });

    // A press on the stage's margin with the eyedropper samples the screen too; a cancelled pick changes nothing.
    await page.evaluate(() => (window as unknown as TestWindow).__uloFakeShell.reply('sample_screen_color', { result: null }));
    await chooseTool(page, 'eyedropper');
    await page.locator('[data-stage-scroll]').click({ position: { x: 4, y: 4 } });
    await expect.poll(async () => (await hostCalls(page)).filter((call) => call.cmd === 'sample_screen_color').length).toBe(2);
    expect(await drawing(page)).toEqual({ color: '#12ab34', tool: 'eyedropper' });
  });

  test('a sampler the desktop cannot offer says so and leaves the window as it was', async ({ page }) => {
    await startEditor(page, {
      replies: { sample_screen_color: { error: 'the desktop offers no screen colour picker' } },
    });
    const before = await drawing(page);
    await page.keyboard.press('Shift+I');
    await expect(statusNotice(page)).toHaveText('Could not pick a color from the screen: the desktop offers no screen colour picker');
    expect(await drawing(page)).toEqual(before);
  });

  test('in a plain browser without a screen eyedropper Shift+I says it is not available', async ({ page }) => {
    await page.addInitScript(() => delete (window as { EyeDropper?: unknown }).EyeDropper);
    await startEditor(page, { shell: 'browser' });
    await page.keyboard.press('Shift+I');
    await expect(statusNotice(page)).toHaveText('Picking a color from the screen is not available here');
  });

  test('with the return setting on, a palette pick goes back from the eraser to the last colour tool', async ({ page }) => {
    await startEditor(page, { settings: { 'palette.returnToColorTool': true } });
    await drawPixel(page, 0, 0, '#ff0000');
    await chooseTool(page, 'line');
    await chooseTool(page, 'eraser');
    await page.locator('[data-palette-panel] [data-slot-index="1"]').click();
    expect(await drawing(page)).toEqual({ color: '#ff0000', tool: 'line' });

    // From a colour tool nothing changes.
    await chooseTool(page, 'pen');
    await page.locator('[data-palette-panel] [data-slot-index="1"]').click();
    expect((await drawing(page)).tool).toBe('pen');
  });

  test('without the setting a palette pick keeps the tool', async ({ page }) => {
    await startEditor(page);
    await drawPixel(page, 0, 0, '#ff0000');
    await chooseTool(page, 'eraser');
    await page.locator('[data-palette-panel] [data-slot-index="1"]').click();
    expect(await drawing(page)).toEqual({ color: '#ff0000', tool: 'eraser' });
  });
});
