import type { WebDriverSession } from './webDriverSession';

/**
 * Where the cells of the stage lie in the real window, for a document `width` cells wide: the
 * screen point of the centre of cell (x, y), from the canvas's content box (never its border).
 */
export async function stageCells(editor: WebDriverSession, width: number): Promise<(x: number, y: number) => { x: number; y: number }> {
  const stage = await editor.run<{ left: number; top: number; cell: number }>(
    `const sheet = document.querySelector('[data-stage-canvas]');
     const box = sheet.getBoundingClientRect();
     const style = getComputedStyle(sheet);
     const left = box.left + parseFloat(style.borderLeftWidth);
     return { left, top: box.top + parseFloat(style.borderTopWidth), cell: (box.right - parseFloat(style.borderRightWidth) - left) / args[0] };`,
    width,
  );
  return (x, y) => ({ x: stage.left + (x + 0.5) * stage.cell, y: stage.top + (y + 0.5) * stage.cell });
}
