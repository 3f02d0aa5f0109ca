import { expect, test } from '@playwright/test';
import { mcpRoad } from './agentRoads';
import { exposeRootObjects, tabStates } from './rootObjects';
import { endpointOf } from './toolServerEndpoint';
import { until } from './waitUntil';
import { WebDriverSession } from './webDriverSession';
import { clickDialogButton, clickMenuRow, pointOf, xDrag } from './windowInput';

/*
 * A terrain defined from the terrain dialog on a document made by Autotile Template…, painted by hand
 * in its window in the real window: the window shows the assembled tiles, one Ctrl+Z takes the
 * stroke back, and an agent reads the terrain.
 */

const control = '\uE009';
const terrainWindow = '[role=dialog][aria-label="Terrain view for Terrain 1"]';

/** The middle of a cell of the terrain window's canvas, in viewport pixels, or null while there is no window. */
const cellPoint = (editor: WebDriverSession, x: number, y: number) =>
  editor.run<{ x: number; y: number } | null>(
    `const canvas = document.querySelector(args[0] + ' [data-terrain-canvas]');
     if (!canvas) return null;
     const box = canvas.getBoundingClientRect();
     const cell = box.width / 16;
     return { x: box.left + (args[1] + 0.5) * cell, y: box.top + (args[2] + 0.5) * cell };`,
    terrainWindow,
    x,
    y,
  );

/** The RGBA the window's canvas shows at the middle of a cell. */
const shownAt = (editor: WebDriverSession, x: number, y: number) =>
  editor.run<number[]>(
    `const canvas = document.querySelector(args[0] + ' [data-terrain-canvas]');
     const cell = canvas.width / 16;
     return [...canvas.getContext('2d').getImageData(Math.floor((args[1] + 0.5) * cell), Math.floor((args[2] + 0.5) * cell), 1, 1).data];`,
    terrainWindow,
    x,
    y,
  );

const filledCount = (editor: WebDriverSession) =>
  editor.run<number>(`const terrain = window.__root.editor.editor.doc.terrains[0];
    return terrain ? terrain.cells.filter((cell) => (cell & 1) === 1).length : -1;`);

test('a terrain made in the dialog on an autotile template is painted by hand in its window, undone with one Ctrl+Z and read by an agent', async () => {
  test.setTimeout(120_000);
  const editor = await WebDriverSession.start();
  try {
    await exposeRootObjects(editor);
    await editor.resizeWindow(1280, 900);
    await clickMenuRow(editor, 'File', 'Autotile Template');
    await clickDialogButton(editor, 'Autotile Template', 'Create');
    await until(() => tabStates(editor), (tabs) => tabs.titles.length === 2);
    const drawn = await editor.run<boolean>(`const { editor } = window.__root;
      const pixels = [];
      for (let y = 0; y < 48; y++) for (let x = 0; x < 32; x++) pixels.push({ x, y, color: '#1e8c3c' });
      return editor.canvasSize.width === 32 && editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, pixels }).ok;`);
    expect(drawn).toBe(true);

    await clickMenuRow(editor, 'View', 'Terrain View');
    await clickDialogButton(editor, 'Terrain View', 'Create');
    const first = (await until(() => cellPoint(editor, 2, 2), (point) => point !== null))!;
    expect(await shownAt(editor, 2, 2)).toEqual([0, 0, 0, 0]);
    const last = (await cellPoint(editor, 6, 2))!;
    await editor.drag([first, { x: (first.x + last.x) / 2, y: first.y }, last]);
    expect(await until(() => filledCount(editor), (count) => count === 5)).toBe(5);
    expect(await until(() => shownAt(editor, 4, 2), (pixel) => pixel[3] === 255)).toEqual([30, 140, 60, 255]);

    const road = await mcpRoad((await endpointOf(editor)).url);
    try {
      const answer = await road.call('ulo_describe', {});
      const text = answer.content.find((block) => block.type === 'text');
      expect(text?.type === 'text' ? text.text : '').toContain('"Terrain 1"');
    } finally {
      await road.close();
    }

    await editor.pressKeys(control, 'z');
    expect(await until(() => filledCount(editor), (count) => count === 0)).toBe(0);
    expect(await until(() => shownAt(editor, 4, 2), (pixel) => pixel[3] === 0)).toEqual([0, 0, 0, 0]);
  } finally {
    await editor.close();
  }
});

test("the terrain window's warning is read whole at the window's narrowest", async () => {
  test.setTimeout(120_000);
  const editor = await WebDriverSession.start();
  try {
    await exposeRootObjects(editor);
    await editor.resizeWindow(1280, 900);
    // The first document is smaller than a base block of 16 px tiles, so the block does not hold
    // and the window says so.
    await clickMenuRow(editor, 'View', 'Terrain View');
    await clickDialogButton(editor, 'Terrain View', 'Create');
    const warning = `${terrainWindow} [role=toolbar] > span:last-child`;
    expect(await until(() => editor.run<string>(`return document.querySelector(args[0])?.textContent ?? '';`, warning), (shown) => shown !== '')).toContain(
      'The base block does not hold',
    );

    // Shrunk by its corner as far as it goes.
    const corner = await pointOf(editor, `${terrainWindow} [data-resize-edge=se]`);
    xDrag([corner, { x: corner.x - 200, y: corner.y - 200 }, { x: 5, y: 5 }]);
    const narrowest = (width: number) => width === 168;
    expect(await until(() => editor.run<number>(`return document.querySelector(args[0]).getBoundingClientRect().width;`, terrainWindow), narrowest)).toBe(168);

    const fits = await editor.run<{ inside: boolean; clipped: boolean; lines: number }>(
      `const window = document.querySelector(args[0]).getBoundingClientRect();
       const row = document.querySelector(args[0] + ' [role=toolbar]');
       const text = document.querySelector(args[1]);
       const box = text.getBoundingClientRect();
       const lineHeight = parseFloat(getComputedStyle(text).lineHeight) || 14;
       return {
         inside: box.left >= window.left && box.right <= window.right && box.bottom <= window.bottom,
         clipped: row.scrollWidth > row.clientWidth || text.scrollWidth > text.clientWidth,
         lines: Math.round(box.height / lineHeight),
       };`,
      terrainWindow,
      warning,
    );
    expect(fits).toMatchObject({ inside: true, clipped: false });
    expect(fits.lines).toBeGreaterThan(1);
  } finally {
    await editor.close();
  }
});
