import { expect, test } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mcpRoad, type AgentRoad } from './agentRoads';
import { exposeRootObjects } from './rootObjects';
import { endpointOf } from './toolServerEndpoint';
import { until } from './waitUntil';
import { WebDriverSession } from './webDriverSession';
import { focusEditorWindow, middleOf, xdotool } from './windowInput';

/*
 * The window's tooltips, seen on the X display: a tooltip goes when its element goes away under a
 * pointer that does not move, and stays while its element is where it was.
 */

let editor: WebDriverSession;
let road: AgentRoad;

test.beforeAll(async () => {
  editor = await WebDriverSession.start();
  // Tall enough for the timeline to show both layers' rows.
  await editor.resizeWindow(1280, 1000);
  await exposeRootObjects(editor);
  await until(() => editor.run<number>(`return window.innerWidth;`), (width) => width === 1280);
  road = await mcpRoad((await endpointOf(editor)).url);
});
test.afterAll(async () => {
  await road?.close();
  await editor?.close();
});

/** The editor's windows shown on the display other than its main window and GTK's 1 × 1 helpers: its tooltip, while one shows. */
function shownPopups(): string[] {
  const pid = editor.editorPid();
  if (pid === undefined) return [];
  let ids: string[];
  try {
    ids = xdotool('search', '--onlyvisible', '--pid', String(pid), '').trim().split('\n').filter(Boolean);
  } catch {
    return [];
  }
  return ids.filter((id) => {
    const info = execFileSync('xwininfo', ['-id', id], { encoding: 'utf8' });
    const width = Number(/Width:\s+(\d+)/.exec(info)?.[1]);
    const height = Number(/Height:\s+(\d+)/.exec(info)?.[1]);
    return !info.includes('"Ulo Editor - Pixel Editor"') && !info.includes('(the root window)') && width > 1 && height > 1;
  });
}

/** Rests the pointer on the layer row of the timeline named `name` until its tooltip shows. */
async function hoverRowUntilTooltip(name: string): Promise<void> {
  const row = await middleOf(editor, `[data-layer-row][title*="${name}"]`);
  focusEditorWindow();
  xdotool('mousemove', '--sync', String(Math.round(row.x)), String(Math.round(row.y)));
  xdotool('mousemove', '--sync', String(Math.round(row.x) + 1), String(Math.round(row.y)));
  expect(await until(shownPopups, (popups) => popups.length > 0)).toHaveLength(1);
}

const layerNames = () => editor.run<string[]>(`return window.__root.editor.editor.doc.layers.map((layer) => layer.name);`);

test("a layer row's tooltip goes with the row when an agent deletes the layer, the pointer never moving", async () => {
  test.setTimeout(120_000);
  const added = await road.call('ulo_apply_ops', { ops: [{ op: 'addLayer', name: 'sky' }] });
  expect(added.isError ?? false).toBe(false);
  expect(await until(layerNames, (names) => names.includes('sky'))).toContain('sky');
  // The top row: the rows keep to the bottom of the timeline, so nothing slides under the pointer once it has gone.
  const names = await layerNames();
  const hovered = names[names.length - 1];
  await hoverRowUntilTooltip(hovered);

  // While nothing changes under the pointer the tooltip stays.
  const stillShown = await editor.run<boolean>(`await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))); return true;`);
  expect(stillShown && shownPopups()).toHaveLength(1);

  const id = await editor.run<string>(`return window.__root.editor.editor.doc.layers.find((layer) => layer.name === args[0]).id;`, hovered);
  const deleted = await road.call('ulo_apply_ops', { ops: [{ op: 'deleteLayer', layerId: id }] });
  expect(deleted.isError ?? false).toBe(false);
  expect(await until(layerNames, (left) => !left.includes(hovered))).not.toContain(hovered);
  expect(await until(shownPopups, (popups) => popups.length === 0)).toEqual([]);
});
