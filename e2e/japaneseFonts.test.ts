import { expect, test, type Page } from '@playwright/test';
import { startEditor } from './startEditor';

/*
 * The Japanese interface on a machine without Japanese fonts of its own (this one has none): every
 * label's characters are drawn by the faces the editor carries, never by a system face that would
 * show empty boxes.
 */

/** The faces Chromium drew the element's text with: each face's name and whether it is a web font. */
async function facesOf(page: Page, selector: string): Promise<{ familyName: string; isCustomFont: boolean }[]> {
  const session = await page.context().newCDPSession(page);
  try {
    await session.send('DOM.enable');
    await session.send('CSS.enable');
    const { root } = await session.send('DOM.getDocument', { depth: 0 });
    const { nodeId } = await session.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    const { fonts } = await session.send('CSS.getPlatformFontsForNode', { nodeId });
    return fonts.map(({ familyName, isCustomFont }) => ({ familyName, isCustomFont }));
  } finally {
    await session.detach();
  }
}

test.use({ locale: 'ja-JP' });

test('Japanese labels in the sans, mono and pixel stacks are drawn by embedded faces', async ({ page }) => {
  await startEditor(page);
  await expect(page.locator('[data-option="name"]')).toHaveText('ペン');
  // One probe per stack, beside the real labels: the stacks are what every label draws with.
  await page.evaluate(() => {
    for (const stack of ['sans', 'mono', 'pixel']) {
      const probe = document.createElement('span');
      probe.dataset.fontProbe = stack;
      probe.style.fontFamily = `var(--font-${stack})`;
      probe.textContent = 'レイヤーを隠す';
      document.body.append(probe);
    }
  });
  for (const selector of ['[data-option="name"]', 'footer > span', '[data-font-probe="sans"]', '[data-font-probe="mono"]', '[data-font-probe="pixel"]']) {
    await expect
      .poll(async () => {
        const faces = await facesOf(page, selector);
        return faces.length > 0 && faces.every((face) => face.isCustomFont) ? 'embedded' : JSON.stringify(faces);
      }, { message: selector })
      .toBe('embedded');
  }
});
