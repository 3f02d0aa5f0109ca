import { expect, test } from '@playwright/test';
import { readFileSync, realpathSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createDocument } from '../../ui/core/document/createDocument';
import { fromDocumentFile } from '../../ui/core/document/fromDocumentFile';
import { toDocumentFile } from '../../ui/core/document/toDocumentFile';
import { mcpRoad, type AgentRoad } from './agentRoads';
import { exposeRootObjects, tabStates } from './rootObjects';
import { endpointOf } from './toolServerEndpoint';
import { scratchFolder } from './uloeditor';
import { WebDriverSession } from './webDriverSession';
import { clickDialogButton, clickOpenMenuRow, noticeWhen } from './windowInput';

/*
 * A part made, entered and drawn in by real input in the real window; an agent reads every
 * instance, one Ctrl+Z in the root takes the stroke back, and the saved file keeps the part; a
 * position typed into the Instance panel moves an instance the agent reads.
 */

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
const control = '\uE009';
const enter = '\uE007';
const red = '#c81e28';

async function call(road: AgentRoad, tool: string, args: Record<string, unknown>): Promise<unknown> {
  const answer = await road.call(tool, args);
  const text = answer.content.find((block) => block.type === 'text');
  if (answer.isError || !text || text.type !== 'text') throw new Error(`${tool} failed: ${JSON.stringify(answer.content)}`);
  return JSON.parse(text.text) as unknown;
}

interface Described {
  layers: { id: string; name: string; kind?: string }[];
}

/** Row 3 of every instance layer as the agent reads it, by layer id. */
async function instanceRows(road: AgentRoad): Promise<string[]> {
  const { layers } = (await call(road, 'ulo_describe', {})) as Described;
  const rows: string[] = [];
  for (const layer of layers.filter((each) => each.kind === 'clip')) {
    const { pixels } = (await call(road, 'ulo_read_pixels', { layerId: layer.id, format: 'hex' })) as { pixels: unknown[][] };
    rows.push(JSON.stringify(pixels[3].slice(2, 6)));
  }
  return rows;
}

/** The viewport point at the middle of a cell of the stage. */
function cellPoint(editor: WebDriverSession, x: number, y: number): Promise<{ x: number; y: number }> {
  return editor.run(
    `const sheet = document.querySelector('[data-stage-canvas]');
     const box = sheet.getBoundingClientRect();
     const style = getComputedStyle(sheet);
     const left = parseFloat(style.borderLeftWidth);
     const size = (box.width - left - parseFloat(style.borderRightWidth)) / window.__root.editor.canvasSize.width;
     return { x: box.left + left + size * args[0] + size / 2, y: box.top + parseFloat(style.borderTopWidth) + size * args[1] + size / 2 };`,
    x,
    y,
  );
}

const layerRow = (name: string, index = 0) => `(//*[@data-panel-layer][.//*[normalize-space(text())='${name}']])[${index + 1}]`;
const breadcrumb = `//nav[@aria-label='Symbol path']`;

test('a part made from the layer menu, entered with a double-click and drawn in with the pen shows the stroke in every instance; one Ctrl+Z in the root takes it back', async () => {
  const folder = realpathSync(scratchFolder());
  const path = join(folder, 'parts.ulo');
  writeFileSync(path, JSON.stringify(toDocumentFile(createDocument(8, 8))));
  const editor = await WebDriverSession.start([path]);
  try {
    await exposeRootObjects(editor);
    for (let attempt = 0; attempt < 100 && (await tabStates(editor)).active !== 'parts.ulo'; attempt++) await sleep(100);
    const road = await mcpRoad((await endpointOf(editor)).url);
    try {
      // Two corners drawn by the agent make the part's paper the whole canvas.
      const { layers } = (await call(road, 'ulo_describe', {})) as Described;
      const corners = [{ x: 0, y: 0 }, { x: 7, y: 7 }].map((spot) => ({ ...spot, color: red }));
      await call(road, 'ulo_apply_op', { op: { op: 'drawPixels', layerId: layers[0].id, palette: 'add', pixels: corners } });

      const chips = () =>
        editor.run<{ keys: string[]; open: string; last: string }>(
          `const chips = [...document.querySelectorAll('[data-dock-chip]')];
           return { keys: chips.map((chip) => chip.dataset.dockChip), open: chips.find((chip) => chip.getAttribute('aria-selected') === 'true')?.dataset.dockChip, last: chips.at(-1)?.getAttribute('aria-label') };`,
        );
      expect((await chips()).keys).not.toContain('symbol');
      await editor.pointerClick(layerRow('Layer 1'), { button: 2 });
      await clickOpenMenuRow(editor, 'Make Symbol');
      await editor.pressKeys(enter);
      expect(await noticeWhen(editor, (notice) => notice.startsWith('Made symbol'))).toBe('Made symbol “Symbol 1” — double-click to enter it');
      // The Symbols chip comes last with the number of parts, and the layer list stays open.
      expect(await chips()).toMatchObject({ keys: expect.arrayContaining(['layers', 'symbol']), open: 'layers', last: 'Symbols (1)' });
      await editor.pointerClick(layerRow('Symbol 1'), { button: 2 });
      await clickOpenMenuRow(editor, 'Add Instance Layer');
      await clickDialogButton(editor, 'Add Instance Layer', 'Add');
      expect(await noticeWhen(editor, (notice) => notice.startsWith('Added'))).toBe('Added an instance layer of “Symbol 1”');
      const before = await instanceRows(road);
      expect(before).toHaveLength(2);

      await editor.pointerClick(layerRow('Symbol 1', 1), { count: 2 });
      await editor.run(`for (let i = 0; i < 100 && !document.evaluate(args[0], document).iterateNext(); i++) await new Promise((r) => setTimeout(r, 50));`, breadcrumb);
      await editor.drag([await cellPoint(editor, 2, 3), await cellPoint(editor, 3, 3), await cellPoint(editor, 5, 3)]);
      await editor.click(`${breadcrumb}//button[normalize-space(.)='parts.ulo']`);

      const drawn = await instanceRows(road);
      expect(drawn[0]).toBe(drawn[1]);
      expect(drawn[0]).not.toBe(before[0]);
      expect((await tabStates(editor)).dirty).toEqual(['parts.ulo']);

      await editor.pressKeys(control, 'z');
      expect(await instanceRows(road)).toEqual(before);

      await editor.pressKeys(control, 's');
      for (let attempt = 0; attempt < 100 && (await tabStates(editor)).dirty.length > 0; attempt++) await sleep(100);
      const saved = fromDocumentFile(JSON.parse(readFileSync(path, 'utf8')))!;
      expect(saved.clips.map((clip) => clip.name)).toEqual(['Symbol 1']);
      expect(saved.layers.map((layer) => [layer.kind, layer.placement?.clipId])).toEqual([
        ['clip', saved.clips[0].id],
        ['clip', saved.clips[0].id],
      ]);
    } finally {
      await road.close();
    }
  } finally {
    await editor.close();
  }
});

/** The active instance layer's placement as the agent reads it. */
async function placementOf(road: AgentRoad, layerId: string): Promise<{ x: number; y: number }> {
  const { layers } = (await call(road, 'ulo_describe', {})) as { layers: { id: string; placement?: { x: number; y: number } }[] };
  const placement = layers.find((layer) => layer.id === layerId)?.placement;
  if (!placement) throw new Error(`layer ${layerId} places no part`);
  return { x: placement.x, y: placement.y };
}

test('a position typed into the Instance panel moves the instance for the agent too; one Ctrl+Z puts it back', async () => {
  const folder = realpathSync(scratchFolder());
  const path = join(folder, 'instance.ulo');
  writeFileSync(path, JSON.stringify(toDocumentFile(createDocument(8, 8))));
  const editor = await WebDriverSession.start([path]);
  try {
    await exposeRootObjects(editor);
    for (let attempt = 0; attempt < 100 && (await tabStates(editor)).active !== 'instance.ulo'; attempt++) await sleep(100);
    const road = await mcpRoad((await endpointOf(editor)).url);
    try {
      const { layers } = (await call(road, 'ulo_describe', {})) as Described;
      await call(road, 'ulo_apply_op', { op: { op: 'drawPixels', layerId: layers[0].id, palette: 'add', pixels: [{ x: 1, y: 1, color: red }] } });
      await editor.pointerClick(layerRow('Layer 1'), { button: 2 });
      await clickOpenMenuRow(editor, 'Make Symbol');
      await editor.pressKeys(enter);
      expect(await noticeWhen(editor, (notice) => notice.startsWith('Made symbol'))).toBe('Made symbol “Symbol 1” — double-click to enter it');
      const instance = ((await call(road, 'ulo_describe', {})) as Described).layers.find((layer) => layer.kind === 'clip')!.id;
      const start = await placementOf(road, instance);

      await editor.click(`//*[@data-placement-panel]//input[@aria-label='X']`);
      await editor.typeText(String(start.x + 2));
      await editor.pressKeys(enter);
      let moved = await placementOf(road, instance);
      for (let attempt = 0; attempt < 100 && moved.x === start.x; attempt++) moved = await placementOf(road, instance);
      expect(moved).toEqual({ x: start.x + 2, y: start.y });

      await editor.pressKeys(control, 'z');
      let back = await placementOf(road, instance);
      for (let attempt = 0; attempt < 100 && back.x !== start.x; attempt++) back = await placementOf(road, instance);
      expect(back).toEqual(start);
    } finally {
      await road.close();
    }
  } finally {
    await editor.close();
  }
});
