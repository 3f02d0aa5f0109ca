import { expect, test } from '@playwright/test';
import { realpathSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createDocument } from '../../ui/core/document/createDocument';
import { History } from '../../ui/core/document/history';
import { toDocumentFile } from '../../ui/core/document/toDocumentFile';
import { executeOp } from '../../ui/core/ops/executeOp';
import { maxOpTextLength } from '../../ui/core/ops/opTextLimits';
import { mcpRoad, type AgentRoad } from './agentRoads';
import { holdClipboard } from './clipboardOwner';
import { tabStates } from './rootObjects';
import { stageCells } from './stageCells';
import { endpointOf } from './toolServerEndpoint';
import { scratchFolder } from './uloeditor';
import { until } from './waitUntil';
import { WebDriverSession } from './webDriverSession';
import { noticeWhen, pointOf, xClick, xdotool, xDrag, xKeys, type PagePoint } from './windowInput';

/*
 * Layers and frames worked by hand through the X server in the real window: each gesture does
 * exactly what the user aimed at, and Ctrl+Z takes back exactly what it did.
 */

const red = '#c81e28';

/**
 * A 16 × 16 document of three layers, L1 at the bottom, and four frames of 100 ms; L1 holds two red
 * pixels at (2, 2) and (3, 2) in the first frame.
 */
function gestureDocument(path: string): void {
  const history = new History(createDocument(16, 16));
  const run = (op: Record<string, unknown>) => {
    const result = executeOp(history, op as never);
    if (!result.ok) throw new Error(result.error);
    return result;
  };
  const first = history.doc.layers[0].id;
  run({ op: 'renameLayer', layerId: first, name: 'L1' });
  run({ op: 'addLayer', name: 'L2' });
  run({ op: 'addLayer', name: 'L3' });
  for (let added = 0; added < 3; added++) run({ op: 'addFrame' });
  run({ op: 'drawPixels', layerId: first, palette: 'add', pixels: [{ x: 2, y: 2, color: red }, { x: 3, y: 2, color: red }] });
  writeFileSync(path, JSON.stringify(toDocumentFile(history.doc)));
}

interface Described {
  layers: { id: string; name: string }[];
  frames: { id: string; durationMs: number }[];
}

async function describe(road: AgentRoad): Promise<Described> {
  const answer = await road.call('ulo_describe');
  const block = answer.content.find((entry) => entry.type === 'text');
  return JSON.parse(block && 'text' in block ? block.text : 'null') as Described;
}

/** The layer names top first, as the layer list shows them. */
const namesTopFirst = async (road: AgentRoad) => (await describe(road)).layers.map((layer) => layer.name).reverse();
const durations = async (road: AgentRoad) => (await describe(road)).frames.map((frame) => frame.durationMs);

test.describe('layers and frames by hand', () => {
  let editor: WebDriverSession;
  let road: AgentRoad;

  test.beforeEach(async () => {
    const path = join(realpathSync(scratchFolder()), 'gestures.ulo');
    gestureDocument(path);
    editor = await WebDriverSession.start([path]);
    await editor.resizeWindow(1280, 1000);
    await until(() => tabStates(editor).catch(() => null), (tabs) => tabs?.active === 'gestures.ulo');
    road = await mcpRoad((await endpointOf(editor)).url);
  });
  test.afterEach(async () => {
    await road?.close();
    await editor?.close();
  });

  /** The row of the named layer in the layer list, or its name cell in the timeline. */
  const rowOf = async (where: 'panel' | 'timeline', name: string, at: { x?: number; y?: number } = {}): Promise<PagePoint> => {
    const id = (await describe(road)).layers.find((layer) => layer.name === name)!.id;
    return pointOf(editor, where === 'panel' ? `[data-panel-layer="${id}"]` : `[data-layer-row="${id}"]`, at);
  };

  for (const where of ['panel', 'timeline'] as const) {
    test(`an Alt-drag of L1 onto the upper half of L3 in the ${where === 'panel' ? 'layer list' : "timeline's name column"} puts the copy above L3; Ctrl+Z takes it back`, async () => {
      const shown = ['L3', 'L2', 'L1'];
      expect(await namesTopFirst(road)).toEqual(shown);
      xDrag(
        [
          await rowOf(where, 'L1', { x: 0.6 }),
          await rowOf(where, 'L2', { x: 0.6 }),
          await rowOf(where, 'L3', { x: 0.6, y: 0.5 }),
          await rowOf(where, 'L3', { x: 0.6, y: 0.25 }),
        ],
        { alt: true },
      );
      expect(await until(() => namesTopFirst(road), (names) => names.length === 4)).toEqual(['L1 copy', ...shown]);
      xKeys('ctrl+z');
      expect(await until(() => namesTopFirst(road), (names) => names.length === 3)).toEqual(shown);
    });
  }

  test('a double-click on a timeline name cell beside the name opens the layer properties; on the name itself it renames', async () => {
    const cell = await rowOf('timeline', 'L2', { x: 0.9 });
    xClick(cell, { count: 2 });
    const opened = await until(
      () => editor.run<string | null>(`return document.querySelector('[role=dialog][aria-label="Layer properties"]') ? 'properties' : null;`),
      (value) => value !== null,
    );
    expect(opened).toBe('properties');
    expect(await editor.run(`return document.querySelector('[data-layer-row] input') !== null;`)).toBe(false);
    xKeys('Escape');
    await until(() => editor.run<boolean>(`return document.querySelector('[role=dialog]') === null;`), (gone) => gone);

    const id = (await describe(road)).layers.find((layer) => layer.name === 'L2')!.id;
    xClick(await pointOf(editor, `[data-layer-row="${id}"] [data-layer-name]`), { count: 2 });
    const renaming = await until(
      () => editor.run<string | null>(`return document.querySelector('[data-layer-row] input[aria-label="Layer name"]')?.value ?? null;`),
      (value) => value !== null,
    );
    expect(renaming).toBe('L2');
    expect(await editor.run(`return document.querySelector('[role=dialog]') === null;`)).toBe(true);
  });

  test('a layer name pasted and typed past the longest name an op takes stops there, in the timeline and in the layer properties', async () => {
    const pasted = 'p'.repeat(maxOpTextLength + 44);
    const held = await holdClipboard({ UTF8_STRING: pasted });
    try {
      const nameOf = async (id: string) => (await describe(road)).layers.find((layer) => layer.id === id)!.name;
      const idOf = async (name: string) => (await describe(road)).layers.find((layer) => layer.name === name)!.id;
      /** Replaces the open field's text with the clipboard's, types more after it, and keeps it with Enter. */
      const pasteTypeAndKeep = () => {
        xKeys('ctrl+a', 'ctrl+v');
        xdotool('type', '--delay', '20', 'more');
        xKeys('Return');
      };
      const fieldOpen = (selector: string) =>
        until(() => editor.run<boolean>(`return document.querySelector(${JSON.stringify(selector)}) !== null;`), (open) => open);

      // Renamed in place in the timeline's name column.
      const l2 = await idOf('L2');
      xClick(await pointOf(editor, `[data-layer-row="${l2}"] [data-layer-name]`), { count: 2 });
      await fieldOpen('[data-layer-row] input[aria-label="Layer name"]');
      pasteTypeAndKeep();
      expect(await until(() => nameOf(l2), (name) => name !== 'L2')).toBe(pasted.slice(0, maxOpTextLength));

      // Renamed in the layer properties, opened by a double-click beside the name.
      const l3 = await idOf('L3');
      xClick(await rowOf('timeline', 'L3', { x: 0.9 }), { count: 2 });
      const field = '[role=dialog][aria-label="Layer properties"] input[aria-label="Layer name"]';
      await fieldOpen(field);
      xClick(await pointOf(editor, field));
      pasteTypeAndKeep();
      expect(await until(() => nameOf(l3), (name) => name !== 'L3')).toBe(pasted.slice(0, maxOpTextLength));
    } finally {
      await held.release();
    }
    // A name the window made is one the op road takes as it is.
    const [top] = (await describe(road)).layers.slice(-1);
    const again = await road.call('ulo_apply_op', { op: { op: 'renameLayer', layerId: top.id, name: top.name } });
    expect(again.isError ?? false).toBe(false);
  });

  test('a drag across the frame headers makes the loop range it went over, quick or slow', async () => {
    const head = (fi: number, x = 0.5, y = 0.5) => pointOf(editor, `[data-frame-head="${fi}"]`, { x, y });
    const loopChip = () => editor.run<string | null>(`return document.querySelector('[data-loop-chip]')?.firstChild?.textContent ?? null;`);
    for (const [kind, points] of [
      ['quick', [await head(1), await head(2, 0.9), await head(3)]],
      // A quick hand drifts: the moves land just under the headers, in the columns of frames 3 and 4.
      ['quick and drifting', [await head(1), await head(2, 0.5, 1.4), await head(3, 0.5, 1.4)]],
      ['slow', [await head(3), await head(3, 0.2), await head(2, 0.8), await head(2), await head(2, 0.2), await head(1, 0.8), await head(1)]],
    ] as const) {
      xDrag(points);
      expect(await until(loopChip, (text) => text !== null), kind).toBe('loop 02\u201304');
      xClick(await pointOf(editor, '[data-loop-chip] button[aria-label="Clear loop range"]'));
      expect(await until(loopChip, (text) => text === null)).toBeNull();
    }
  });

  test('a frame rate change and a typed duration are undone by Ctrl+Z, one frame at a time', async () => {
    expect(await durations(road)).toEqual([100, 100, 100, 100]);
    xClick(await pointOf(editor, 'button[aria-label="Increase FPS"]'));
    expect(await until(() => durations(road), (ms) => ms[0] !== 100)).toEqual([91, 91, 91, 91]);
    // The keys below are the window's: nothing of the stepper is to keep them.
    await editor.run(`document.activeElement?.blur(); return true;`);
    for (const expected of [
      [91, 91, 91, 100],
      [91, 91, 100, 100],
      [91, 100, 100, 100],
      [100, 100, 100, 100],
    ]) {
      xKeys('ctrl+z');
      expect(await until(() => durations(road), (ms) => ms.join() === expected.join())).toEqual(expected);
    }

    xClick(await pointOf(editor, '[data-frame-head="1"]'), { count: 2 });
    await until(() => editor.run<boolean>(`return document.activeElement?.getAttribute('aria-label') === 'Frame duration (ms)';`), (ready) => ready);
    xKeys('ctrl+a');
    xKeys('2', '5', '0', 'Return');
    expect(await until(() => durations(road), (ms) => ms[1] === 250)).toEqual([100, 250, 100, 100]);
    xKeys('ctrl+z');
    expect(await until(() => durations(road), (ms) => ms[1] === 100)).toEqual([100, 100, 100, 100]);
  });

  test('the status bar names the move tool; Ctrl+Z that puts a lifted move back takes its size badge along', async () => {
    const cell = await stageCells(editor, 16);
    // The status bar names the tool by its fixed word, with its icon.
    const statusTool = () =>
      editor.run<{ text: string; icon: boolean }>(
        `const tool = document.querySelector('footer > span');
         return { text: tool.textContent, icon: tool.querySelector('svg') !== null };`,
      );
    expect(await statusTool()).toEqual({ text: 'Pencil', icon: true });
    xKeys('v');
    expect(await until(statusTool, (tool) => tool.text !== 'Pencil')).toEqual({ text: 'Move', icon: true });
    xDrag([cell(2, 2), cell(3, 3), cell(4, 4), cell(5, 5)]);
    // Whether the badge is meant to show, and how much of it does.
    const badge = () =>
      editor.run<{ shown: boolean; opacity: string }>(
        `const badge = document.querySelector('[data-size-badge]');
         return { shown: badge.hasAttribute('data-shown'), opacity: getComputedStyle(badge).opacity };`,
      );
    expect(await until(badge, (read) => read.shown)).toEqual({ shown: true, opacity: '1' });
    xKeys('ctrl+z');
    // Gone with the move at once, not fading out over the pixels' old place.
    expect(await until(badge, (read) => !read.shown)).toEqual({ shown: false, opacity: '0' });
    expect(await until(() => tabStates(editor), (tabs) => tabs.dirty.length === 0)).toMatchObject({ dirty: [] });
  });

  test('Make Symbol from an empty layer says that the chosen layers are empty in that frame range', async () => {
    xClick(await rowOf('panel', 'L2', { x: 0.6 }), { button: 3 });
    xClick(await menuRow(editor, 'Make Symbol'));
    xKeys('Return');
    expect(await noticeWhen(editor, (notice) => notice.startsWith('Nothing'))).toBe(
      'Nothing to make a symbol of: the chosen layers are empty in that frame range',
    );
    expect(await namesTopFirst(road)).toEqual(['L3', 'L2', 'L1']);
  });
});

/** The middle of the open menu's row whose label starts with the text, once the menu is open. */
function menuRow(editor: WebDriverSession, label: string): Promise<PagePoint> {
  return editor
    .run<{ x: number; y: number } | null>(
      `for (let attempt = 0; attempt < 100; attempt++) {
         const row = [...document.querySelectorAll('[role=menuitem]')].find((item) => item.textContent.trim().startsWith(args[0]));
         if (row) {
           const box = row.getBoundingClientRect();
           return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
         }
         await new Promise((r) => setTimeout(r, 50));
       }
       return null;`,
      label,
    )
    .then((point) => {
      if (!point) throw new Error(`the open menu has no row ${label}`);
      return point;
    });
}
