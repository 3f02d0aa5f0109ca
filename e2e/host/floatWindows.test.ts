import { expect, test } from '@playwright/test';
import { readFileSync, realpathSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { packRgba } from '../../ui/core/document/color';
import { createDocument } from '../../ui/core/document/createDocument';
import { toDocumentFile } from '../../ui/core/document/toDocumentFile';
import { mcpRoad } from './agentRoads';
import { exposeRootObjects, tabStates } from './rootObjects';
import { endpointOf } from './toolServerEndpoint';
import { runEditor, scratchFolder } from './uloeditor';
import { stageCells } from './stageCells';
import { until } from './waitUntil';
import { WebDriverSession } from './webDriverSession';
import { clickMenuRow } from './windowInput';

const control = '\uE009';

const previewSelector = '[role=dialog][aria-label="Float window for sketch.ulo"]';

/** The preview window's box in viewport pixels, or null while there is none. */
const previewBox = (editor: WebDriverSession) =>
  editor.run<{ left: number; top: number; barX: number; barY: number } | null>(
    `const window = document.querySelector(args[0]);
     if (!window) return null;
     const box = window.getBoundingClientRect();
     const bar = window.querySelector('[title^="Drag to move"]').getBoundingClientRect();
     return { left: box.left, top: box.top, barX: bar.left + bar.width / 3, barY: bar.top + bar.height / 2 };`,
    previewSelector,
  );

/** The RGBA the preview's picture shows at a CSS point inside it. */
const previewPixel = (editor: WebDriverSession, x: number, y: number) =>
  editor.run<number[]>(
    `const canvas = document.querySelector(args[0] + ' [data-preview-picture]');
     const ratio = canvas.width / canvas.getBoundingClientRect().width;
     return [...canvas.getContext('2d').getImageData(Math.floor(args[1] * ratio), Math.floor(args[2] * ratio), 1, 1).data];`,
    previewSelector,
    x,
    y,
  );

test('a preview opened from the View menu shows a stroke drawn by hand, is saved with the document and comes back where it was moved', async () => {
  test.setTimeout(120_000);
  const folder = realpathSync(scratchFolder());
  const path = join(folder, 'sketch.ulo');
  const document = createDocument(16, 16);
  document.palette.colors = [0, packRgba(200, 40, 40)];
  writeFileSync(path, JSON.stringify(toDocumentFile(document), null, 2));

  let moved: { left: number; top: number };
  const editor = await WebDriverSession.start([path]);
  try {
    await exposeRootObjects(editor);
    expect((await until(() => tabStates(editor), (tabs) => tabs.active === 'sketch.ulo')).active).toBe('sketch.ulo');
    // Wide enough that the preview, opened at the stage's top right, leaves the picture's left part free.
    await editor.resizeWindow(1280, 900);
    await clickMenuRow(editor, 'View', 'Preview Window');
    const opened = (await until(() => previewBox(editor), (box) => box !== null))!;
    expect(opened).not.toBeNull();

    await editor.drag([
      { x: opened.barX, y: opened.barY },
      { x: opened.barX - 30, y: opened.barY + 20 },
      { x: opened.barX - 60, y: opened.barY + 40 },
    ]);
    moved = (await until(() => previewBox(editor), (box) => box !== null && box.left < opened.left - 50))!;
    expect(moved.left).toBeCloseTo(opened.left - 60, 0);
    expect(moved.top).toBeCloseTo(opened.top + 40, 0);

    // A 16-pixel document previews at 16 ×: cell (2, 3) is the preview's (40, 56).
    expect(await previewPixel(editor, 40, 56)).toEqual([0, 0, 0, 0]);
    await editor.run(`window.__root.editor.setCurrentColor('#c82828');`);
    const cell = await stageCells(editor, 16);
    await editor.clickAt(cell(2, 3));
    expect(await until(() => previewPixel(editor, 40, 56), (pixel) => pixel[3] === 255)).toEqual([200, 40, 40, 255]);

    await editor.pressKeys(control, 's');
    expect((await until(() => tabStates(editor), (tabs) => tabs.dirty.length === 0)).dirty).toEqual([]);
  } finally {
    await editor.close();
  }

  const saved = JSON.parse(readFileSync(path, 'utf8')) as Record<string, unknown>;
  expect(Object.keys(saved).at(-1)).toBe('floats');
  expect(saved.floats).toEqual([expect.objectContaining({ kind: 'doc', zoom: 16, tabOnly: true })]);

  // The editor starts again at the same size, and the document is handed to it as the system does.
  const again = await WebDriverSession.start([]);
  try {
    await exposeRootObjects(again);
    await again.resizeWindow(1280, 900);
    const handedOver = await runEditor([path], { cwd: folder, env: { HOME: again.home, XDG_RUNTIME_DIR: again.runtimeDir } });
    expect(handedOver.code).toBe(0);
    const back = (await until(() => previewBox(again), (box) => box !== null))!;
    expect(back.left).toBeCloseTo(moved!.left, 0);
    expect(back.top).toBeCloseTo(moved!.top, 0);
    expect(await until(() => previewPixel(again, 40, 56), (pixel) => pixel[3] === 255)).toEqual([200, 40, 40, 255]);
  } finally {
    await again.close();
  }
});

test("a document an agent opens shows the preview window its file keeps, and the user's own save keeps it", async () => {
  test.setTimeout(120_000);
  const folder = realpathSync(scratchFolder());
  const path = join(folder, 'handed.ulo');
  const preview = { kind: 'doc', x: 300, y: 200, zoom: 4, frameIdx: 0 };
  writeFileSync(path, JSON.stringify({ ...toDocumentFile(createDocument(16, 16)), floats: [preview] }, null, 2));

  const editor = await WebDriverSession.start([]);
  try {
    await exposeRootObjects(editor);
    const road = await mcpRoad((await endpointOf(editor)).url);
    try {
      const opened = await road.call('ulo_open_document', { path });
      expect(opened.isError ?? false, JSON.stringify(opened.content)).toBe(false);
    } finally {
      await road.close();
    }
    const windowShown = () =>
      editor.run<boolean>('return document.querySelector(args[0]) !== null;', '[role=dialog][aria-label="Float window for handed.ulo"]');
    expect(await until(windowShown, (shown) => shown)).toBe(true);

    await editor.run(`window.__root.editor.runOp({ op: 'addFrame' });`);
    await editor.pressKeys(control, 's');
    expect((await until(() => tabStates(editor), (tabs) => tabs.dirty.length === 0)).dirty).toEqual([]);
  } finally {
    await editor.close();
  }
  const saved = JSON.parse(readFileSync(path, 'utf8')) as Record<string, unknown>;
  expect(saved.floats).toEqual([expect.objectContaining({ kind: 'doc', x: 300, y: 200, zoom: 4 })]);
});
