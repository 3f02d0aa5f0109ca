import { expect, test, type Page } from '@playwright/test';
import { drawPixel } from './editorThroughHook';
import { startEditor, type TestWindow } from './startEditor';

const swatchOf = (page: Page, slot: number) => page.locator(`[data-palette-panel] [data-slot-index="${slot}"]`);
const picker = (page: Page) => page.locator('[data-variant-picker]');
const notice = (page: Page) => page.locator('[data-palette-panel] > [role="status"]');

/** The palette's variants and ramps and the pixels of the active cel, as the document holds them. */
function paletteState(page: Page) {
  return page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    const cel = editor.editor.doc.cels.get(`${editor.activeLayerId}:${editor.activeFrameId}`);
    return {
      variants: editor.variants.map((row) => row.name),
      activeVariantId: editor.activeVariantId,
      ramps: editor.ramps.map((ramp) => ({ name: ramp.name, indices: [...ramp.indices], cycle: ramp.cycle })),
      pixels: Array.from(cel?.pixels.subarray(0, 8) ?? []),
      paletteLength: editor.palette.length,
    };
  });
}

async function drawColors(page: Page, colors: readonly string[]): Promise<void> {
  for (const [x, color] of colors.entries()) expect(await drawPixel(page, x, 0, color)).toBe(true);
}

const eight = ['#101010', '#302020', '#503030', '#704040', '#905050', '#b06060', '#d07070', '#f08080'];

test.describe('palette variants', () => {
  test('Duplicate of the base names variant-1, Enter opens the colour shift, Base and Delete go back', async ({ page }) => {
    await startEditor(page);
    await drawColors(page, eight.slice(0, 3));
    const before = await paletteState(page);
    await expect(picker(page)).toHaveText('Base');

    await picker(page).click();
    await expect(page.getByRole('menu')).toContainText('Color variants');
    await page.getByRole('menuitem', { name: 'Duplicate "Base"' }).click();
    const name = page.getByRole('textbox', { name: 'Variant name' });
    await expect(name).toBeFocused();
    await expect(name).toHaveValue('variant-1');
    await expect(notice(page)).toHaveText('Only colors are per-variant. Pixel edits apply to every variant.');
    await page.keyboard.press('Enter');
    const shift = page.getByRole('dialog', { name: 'Adjust colors' });
    await expect(shift).toBeVisible();
    await page.keyboard.press('Escape');
    await expect(shift).toBeHidden();
    await expect(picker(page)).toHaveText('variant-10/3');

    // Its menu names the variant and how much it changes; choosing Base switches back without moving a pixel.
    await picker(page).click();
    await expect(page.getByRole('menuitem', { name: 'variant-1 0 changed' })).toBeVisible();
    await page.getByRole('menuitem', { name: 'Base', exact: true }).click();
    await expect(picker(page)).toHaveText('Base');
    const switched = await paletteState(page);
    expect(switched.pixels).toEqual(before.pixels);
    expect(switched.activeVariantId).toBeNull();

    await picker(page).click();
    await page.getByRole('menuitem', { name: 'variant-1 0 changed' }).click();
    await picker(page).click();
    await page.getByRole('menuitem', { name: 'Delete…' }).click();
    const confirm = page.getByRole('alertdialog', { name: 'Delete variant "variant-1"' });
    await expect(confirm.getByRole('button', { name: 'Cancel' })).toBeFocused();
    await confirm.getByRole('button', { name: 'Delete' }).click();
    await expect(picker(page)).toHaveText('Base');
    expect((await paletteState(page)).variants).toEqual([]);
  });

  test('a rename by blur keeps the picker, a press on the open picker only closes its menu, and 16 variants disable Duplicate', async ({ page }) => {
    await startEditor(page);
    await drawColors(page, eight.slice(0, 2));
    await picker(page).click();
    await page.getByRole('menuitem', { name: 'Duplicate "Base"' }).click();
    await page.getByRole('textbox', { name: 'Variant name' }).fill('night');
    await page.locator('[data-palette-count]').click();
    await expect(picker(page)).toHaveText('night0/2');
    await expect(page.getByRole('dialog', { name: 'Adjust colors' })).toHaveCount(0);

    await picker(page).click();
    await expect(page.getByRole('menu')).toBeVisible();
    await picker(page).click();
    await expect(page.getByRole('menu')).toHaveCount(0);

    await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      while (editor.variants.length < 16) editor.addVariant();
    });
    await picker(page).click();
    await expect(page.getByRole('menuitem', { name: /^Duplicate "/ })).toBeDisabled();
  });
});

test.describe('palette ramps', () => {
  test('slots selected as 7, 3, 5 become a ramp in that order, named at once; a click makes it active', async ({ page }) => {
    await startEditor(page);
    await drawColors(page, eight);
    await swatchOf(page, 7).click({ modifiers: ['ControlOrMeta'] });
    await swatchOf(page, 3).click({ modifiers: ['ControlOrMeta'] });
    await swatchOf(page, 5).click({ modifiers: ['ControlOrMeta'] });
    await page.getByRole('button', { name: '+ Ramp' }).click();
    const name = page.getByRole('textbox', { name: 'Ramp name' });
    await expect(name).toHaveValue('ramp-1');
    await name.fill('skin');
    await page.keyboard.press('Enter');
    expect((await paletteState(page)).ramps).toEqual([{ name: 'skin', indices: [7, 3, 5], cycle: null }]);
    const row = page.locator('[data-ramp-id]');
    await expect(row).toHaveAttribute('data-active', 'true');
    await row.click();
    await expect(row).not.toHaveAttribute('data-active');
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.activeRampId)).toBeNull();

    await row.click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Delete' }).click();
    await expect(page.locator('[data-ramps]')).toHaveCount(0);
  });

  test('the cycle dialog offers speeds in step with the frames and keeps the speed within bounds', async ({ page }) => {
    await startEditor(page);
    await drawColors(page, eight.slice(0, 3));
    await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.addFrame(80);
      editor.addRamp([1, 2, 3]);
    });
    const row = page.locator('[data-ramp-id]');
    for (const [typed, stored] of [['', 100], ['5', 20], ['70000', 60000]] as const) {
      await row.click({ button: 'right' });
      await page.getByRole('menuitem', { name: 'Cycle…' }).click();
      const dialog = page.getByRole('dialog', { name: 'Color cycling' });
      await expect(dialog.getByRole('group', { name: 'Snap' }).getByRole('button')).toHaveText(['20', '25', '40', '50']);
      await dialog.getByRole('spinbutton', { name: 'Speed' }).fill(typed);
      await dialog.getByRole('button', { name: 'Save' }).click();
      await expect(dialog).toBeHidden();
      expect((await paletteState(page)).ramps[0].cycle).toEqual({ stepMs: stored, direction: 'forward', enabled: true });
    }
    await expect(row.locator('[data-cycle-glyph]')).toHaveText('→');
    await expect(row.locator('[data-cycle-glyph]')).toHaveAttribute('title', 'Cycling — 60000ms/step');

    // A snap button sets the field, the direction buttons choose the way, Enter in the field saves.
    await row.click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Cycle…' }).click();
    const dialog = page.getByRole('dialog', { name: 'Color cycling' });
    await dialog.getByRole('button', { name: '25', exact: true }).click();
    await expect(dialog.locator('[data-cycle-fps]')).toHaveText('= 40.0 fps');
    await dialog.getByRole('button', { name: /Ping-pong/ }).click();
    await dialog.getByRole('spinbutton', { name: 'Speed' }).press('Enter');
    await expect(dialog).toBeHidden();
    expect((await paletteState(page)).ramps[0].cycle).toEqual({ stepMs: 25, direction: 'pingpong', enabled: true });
    await expect(row.locator('[data-cycle-glyph]')).toHaveText('⇄');

    // The timeline's cycle preview now plays the palette without touching the document.
    await page.getByRole('button', { name: /Palette animation/ }).click();
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.cyclePreview)).toBe(true);
  });

  test('a blend between the ends of the selection adds the in-between colours as a new ramp', async ({ page }) => {
    await startEditor(page);
    await drawColors(page, ['#000000', '#ffffff']);
    await swatchOf(page, 1).click();
    await swatchOf(page, 2).click({ modifiers: ['Shift'] });
    await swatchOf(page, 1).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Generate in-betweens…', exact: true }).click();
    const dialog = page.getByRole('dialog', { name: 'Generate in-betweens' });
    await expect(dialog.locator('[data-ramp-preview] span')).toHaveCount(5);
    await dialog.getByRole('button', { name: 'Generate' }).click();
    await expect(notice(page)).toHaveText('Added 3 colors to the palette');
    await expect(page.getByRole('textbox', { name: 'Ramp name' })).toHaveValue('ramp-1');
    await page.keyboard.press('Escape');
    const state = await paletteState(page);
    expect(state.paletteLength).toBe(6);
    expect(state.ramps).toEqual([{ name: 'ramp-1', indices: [1, 3, 4, 5, 2], cycle: null }]);

    // With fewer than two selected the menu row says why it is off.
    await swatchOf(page, 1).click();
    await swatchOf(page, 1).click({ button: 'right' });
    await expect(page.getByRole('menuitem', { name: 'Generate in-betweens… (select 2+ colors)' })).toBeDisabled();
  });
});
