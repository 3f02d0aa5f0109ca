import { expect, test } from '@playwright/test';
import { existsSync, readFileSync, realpathSync } from 'node:fs';
import { join } from 'node:path';
import { oklabRamp } from '../../ui/core/document/colorRamp';
import { omggifFrames } from '../../ui/io/independentImageReaders';
import { mcpRoad, type AgentRoad } from './agentRoads';
import { exposeRootObjects, tabStates } from './rootObjects';
import { stageCells } from './stageCells';
import { endpointOf } from './toolServerEndpoint';
import { scratchFolder } from './uloeditor';
import { until } from './waitUntil';
import { WebDriverSession } from './webDriverSession';
import {
  answerOpenDialog,
  answerSaveDialog,
  menuRowAt,
  menuTitleAt,
  middleOf,
  pointOf,
  pressAtPoint,
  pressKeyX,
  xClick,
  xdotool,
  xDrag,
  xKeys,
  type PagePoint,
} from './windowInput';

/*
 * An artist's hour in the real window, step by step with the pointer and the keyboard through the
 * X server: a new document, the families of drawing tools, the palette, a ramp and a variant,
 * layers with a group and an Alt-copy, frames with a tag and an undone duration, a part made,
 * entered, drawn in and left, a preview window, an export, save, close and open again. After
 * each step an agent reads the whole document, and it holds what the user did and nothing else.
 */

const red = '#c81e28';
const blue = '#3060a0';
const edited = '#e04040';

/** The pixels of one picture that are not transparent, by "x,y", as colours. */
type Pixels = Record<string, string>;

interface Layer {
  id: string;
  name: string;
  kind?: string;
  parentId?: string | null;
  placement?: { clipId: string; x: number; y: number };
}

/** What the agent reads of the document: everything an edit can change but the pixels. */
interface Summary {
  width: number;
  height: number;
  palette: string[];
  layers: Layer[];
  frames: { id: string; durationMs: number }[];
  tags: { name: string; from: number; to: number }[];
  ramps: { name: string; colors: string[] }[];
  variants: { name: string; colors: string[] }[];
  clips?: { id: string; name: string; width: number; frames: { id: string }[] }[];
  [key: string]: unknown;
}

/** The keys of an agent's description that say what the user looks at, never what the document holds. */
const viewKeys = ['activeLayerId', 'activeFrameId', 'selection', 'brushes', 'activeColor', 'document', 'documentId', 'tabs', 'reference', 'style'];

async function call(road: AgentRoad, tool: string, args: Record<string, unknown> = {}): Promise<unknown> {
  const answer = await road.call(tool, args);
  const text = answer.content.find((block) => block.type === 'text');
  if (answer.isError || !text || text.type !== 'text') throw new Error(`${tool} failed: ${JSON.stringify(answer.content)}`);
  return JSON.parse(text.text) as unknown;
}

async function summary(road: AgentRoad): Promise<Summary> {
  const described = (await call(road, 'ulo_describe')) as Record<string, unknown>;
  for (const key of viewKeys) delete described[key];
  return described as Summary;
}

/**
 * The summary with the ids a document file does not keep (frames, tags, ramps) named by their
 * place instead; layers, parts and variants keep theirs.
 */
function byPlace(summary: Summary): unknown {
  const places = new Map<string, string>();
  summary.frames.forEach((frame, at) => places.set(frame.id, `frame ${at}`));
  (summary.clips ?? []).forEach((part, at) =>
    part.frames.forEach((frame, position) => places.set(frame.id, `part ${at} frame ${position}`)),
  );
  for (const key of ['tags', 'ramps'] as const) {
    (summary[key] as unknown as { id: string }[]).forEach((row, at) => places.set(row.id, `${key} ${at}`));
  }
  return JSON.parse(JSON.stringify(summary, (_key, value: unknown) => (typeof value === 'string' ? (places.get(value) ?? value) : value)));
}

/** The opaque pixels of a layer's cel (or the frame's picture without a layer), as the agent reads them. */
async function pixelsOf(road: AgentRoad, where: { layerId?: string; frameId?: string; clipId?: string }): Promise<Pixels> {
  const { pixels, palette } = (await call(road, 'ulo_read_pixels', { ...where, format: 'index' })) as { pixels: number[][]; palette: string[] };
  const found: Pixels = {};
  pixels.forEach((row, y) =>
    row.forEach((index, x) => {
      if (index !== 0) found[`${x},${y}`] = palette[index];
    }),
  );
  return sortedByCell(found);
}

function sortedByCell(pixels: Pixels): Pixels {
  return Object.fromEntries(Object.entries(pixels).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)));
}

/** The pixels moved by (dx, dy). */
function shifted(pixels: Pixels, dx: number, dy: number): Pixels {
  return Object.fromEntries(
    Object.entries(pixels).map(([cell, color]) => {
      const [x, y] = cell.split(',').map(Number);
      return [`${x + dx},${y + dy}`, color];
    }),
  );
}

/** Pixels of one colour at the given cells. */
function painted(color: string, cells: readonly [number, number][]): Pixels {
  return Object.fromEntries(cells.map(([x, y]) => [`${x},${y}`, color]));
}

/** The cells of a row from x0 to x1. */
const run = (x0: number, x1: number, y: number): [number, number][] => Array.from({ length: x1 - x0 + 1 }, (_, at) => [x0 + at, y]);

/** The pixels with every colour `from` turned to `to`. */
function recoloured(pixels: Pixels, from: string, to: string): Pixels {
  return Object.fromEntries(Object.entries(pixels).map(([cell, color]) => [cell, color === from ? to : color]));
}

/** Holds Shift down through the X server, or lets it go. */
function holdShift(down: boolean): void {
  xdotool(down ? 'keydown' : 'keyup', 'shift');
}

test.describe.serial("an artist's hour", () => {
  // Each step waits on the window and the agent's answers, which take long on a loaded machine.
  test.describe.configure({ timeout: 180_000 });
  let editor: WebDriverSession;
  let road: AgentRoad;
  let cell: (x: number, y: number) => PagePoint;
  const folder = realpathSync(scratchFolder());
  const documentPath = join(folder, 'hour.ulo');
  /** What the document held after the last step, as the agent read it then. */
  let before: Summary;
  /** Layer 1's pixels in the first frame as the user drew them. */
  let drawing: Pixels = {};
  /** Each frame's picture once the part is made. */
  let pictures: Pixels[] = [];

  test.beforeAll(async () => {
    editor = await WebDriverSession.start();
    await editor.resizeWindow(1280, 1000);
    await exposeRootObjects(editor);
    await until(() => editor.run<number>(`return window.innerWidth;`), (width) => width === 1280);
    road = await mcpRoad((await endpointOf(editor)).url);
  });
  test.afterAll(async () => {
    await road?.close();
    await editor?.close();
  });

  const tabs = () => tabStates(editor);
  const currentTool = () => editor.run<string>(`return window.__root.editor.currentTool;`);
  const present = (selector: string) => editor.run<boolean>(`return document.querySelector(args[0]) !== null;`, selector);
  const layerNamed = (name: string, from: Summary = before) => {
    const layer = from.layers.find((each) => each.name === name);
    if (!layer) throw new Error(`no layer ${name} in ${JSON.stringify(from.layers.map((each) => each.name))}`);
    return layer;
  };
  const layerPixels = (name: string, frame = 0) => pixelsOf(road, { layerId: layerNamed(name).id, frameId: before.frames[frame].id });
  const foregroundField = '[data-palette-maker] input[aria-label="Hex color"]';
  const foreground = () => editor.run<string>(`return '#' + document.querySelector(args[0]).value.toLowerCase();`, foregroundField);

  /**
   * Chooses a tool on the rail: its own button, or its row in the strip its group opens. (A tool
   * key pressed on a loaded machine can be taken for a held key, whose tool springs back.)
   */
  async function chooseTool(tool: string): Promise<void> {
    const own = `[data-rail-tool="${tool}"]`;
    if (await present(own)) {
      xClick(await middleOf(editor, own));
    } else {
      xClick(await middleOf(editor, `[data-tool-group="${tool === 'fill' ? 'tool.fillsTitle' : 'tool.shapesTitle'}"]`));
      pressAtPoint(await middleOf(editor, `[data-group-tool="${tool}"]`));
    }
    expect(await until(currentTool, (now) => now === tool)).toBe(tool);
  }

  /** Types a colour into the foreground's hex field and commits it with Enter. */
  async function chooseColor(color: string): Promise<void> {
    pressAtPoint(await middleOf(editor, foregroundField));
    await until(() => editor.run<boolean>(`return document.activeElement?.matches(args[0]) ?? false;`, foregroundField), Boolean);
    pressKeyX('ctrl+a');
    xdotool('type', '--delay', '20', color.slice(1));
    pressKeyX('Return');
    expect(await until(foreground, (value) => value === color)).toBe(color);
  }

  /** The middle of the button that reads `label` inside what `scope` finds, once it is shown. */
  async function buttonNamed(scope: string, label: string): Promise<PagePoint> {
    const found = await until(
      () =>
        editor.run<PagePoint | null>(
          `const button = [...document.querySelectorAll(args[0] + ' button')].find((each) => each.textContent.trim() === args[1]);
           const box = button?.getBoundingClientRect();
           return box && box.width > 0 ? { x: box.left + box.width / 2, y: box.top + box.height / 2 } : null;`,
          scope,
          label,
        ),
      (point) => point !== null,
    );
    if (!found) throw new Error(`no button ${label} in ${scope}`);
    return found;
  }

  /** Opens a menu of the bar and presses its row. */
  async function menu(title: string, row: string): Promise<void> {
    pressAtPoint(await menuTitleAt(editor, title));
    pressAtPoint(await menuRowAt(editor, row));
  }

  /** The middle of a layer's row in the layer list. */
  const layerRow = (name: string, at: { x?: number; y?: number } = {}) =>
    pointOf(editor, `[data-panel-layer="${layerNamed(name).id}"]`, { x: 0.6, ...at });

  /** Right-clicks a layer's row in the layer list and presses a row of its menu. */
  async function layerMenu(name: string, row: string): Promise<void> {
    xClick(await layerRow(name), { button: 3 });
    pressAtPoint(await menuRowAt(editor, row));
  }

  /**
   * Waits until the agent reads a document that `holds`, then expects exactly what the document
   * held before with `changes` made to it; that becomes what it holds now.
   */
  async function expectChanged(holds: (now: Summary) => boolean, changes: (now: Summary) => Partial<Summary>): Promise<Summary> {
    const now = await until(() => summary(road), holds);
    expect(now).toEqual({ ...before, ...changes(now) });
    // Never saved yet: every change leaves the tab marked unsaved.
    expect(await dirtyTabs()).toEqual(['untitled-2']);
    before = now;
    return now;
  }

  /** Expects the document to hold what it held after the last step. */
  async function expectUnchanged(): Promise<void> {
    expect(await summary(road)).toEqual(before);
  }

  const dirtyTabs = async () => (await tabs()).dirty;

  test('a new document opens in a tab of its own, empty and saved', async () => {
    xKeys('ctrl+n');
    const opened = await until(tabs, (now) => now.titles.length === 2);
    expect(opened).toEqual({ titles: ['untitled-1', 'untitled-2'], active: 'untitled-2', dirty: [] });
    before = await summary(road);
    expect(before).toMatchObject({ width: 32, height: 32, palette: ['transparent'], tags: [], ramps: [], variants: [] });
    expect(before.layers.map((layer) => layer.name)).toEqual(['Layer 1']);
    expect(before.frames.map((frame) => frame.durationMs)).toEqual([100]);
    expect(await pixelsOf(road, {})).toEqual({});
    cell = await stageCells(editor, 32);
  });

  test('each family of tools draws what the user aimed at, and only that', async () => {
    const expectDrawing = async (next: Pixels) => {
      const sorted = sortedByCell(next);
      expect(await until(() => layerPixels('Layer 1'), (now) => JSON.stringify(now) === JSON.stringify(sorted))).toEqual(sorted);
      drawing = sorted;
    };

    await chooseColor(red);
    await chooseTool('pen');
    xClick(cell(2, 2));
    await expectDrawing(painted(red, [[2, 2]]));
    expect(await dirtyTabs()).toEqual(['untitled-2']);
    xDrag([cell(4, 2), cell(5, 2), cell(6, 2)]);
    await expectDrawing({ ...drawing, ...painted(red, run(4, 6, 2)) });

    await chooseTool('line');
    xDrag([cell(2, 5), cell(5, 5), cell(8, 5)]);
    await expectDrawing({ ...drawing, ...painted(red, run(2, 8, 5)) });

    await chooseTool('rect');
    xDrag([cell(10, 2), cell(12, 4), cell(14, 6)]);
    const sides: [number, number][] = [[10, 3], [10, 4], [10, 5], [14, 3], [14, 4], [14, 5]];
    await expectDrawing({ ...drawing, ...painted(red, [...run(10, 14, 2), ...run(10, 14, 6), ...sides]) });

    await chooseColor(blue);
    await chooseTool('fill');
    xClick(cell(12, 4));
    await expectDrawing({ ...drawing, ...painted(blue, [...run(11, 13, 3), ...run(11, 13, 4), ...run(11, 13, 5)]) });

    await chooseTool('eraser');
    xClick(cell(2, 2));
    const { ['2,2']: _erased, ...kept } = drawing;
    await expectDrawing(kept);

    // A selection and Delete clear what it holds, and nothing around it.
    await chooseTool('select-rect');
    xDrag([cell(4, 1), cell(5, 2), cell(5, 3)]);
    await until(() => editor.run<boolean>(`return window.__root.editor.selection !== null;`), Boolean);
    xKeys('Delete');
    const { ['4,2']: _four, ['5,2']: _five, ...cleared } = drawing;
    await expectDrawing(cleared);
    xKeys('ctrl+d');

    // The eyedropper takes a colour and changes nothing of the document.
    const drawn = await summary(road);
    expect(drawn.palette).toEqual(['transparent', red, blue]);
    await chooseTool('eyedropper');
    xClick(cell(8, 5));
    expect(await until(foreground, (hex) => hex === red)).toBe(red);
    expect(await layerPixels('Layer 1')).toEqual(drawing);
    expect(await summary(road)).toEqual(drawn);
    // Drawing added its colours to the palette and changed nothing else.
    expect({ ...drawn, palette: before.palette, paletteNames: before.paletteNames }).toEqual(before);
    before = drawn;
    expect(await pixelsOf(road, {})).toEqual(drawing);
  });

  test('a palette colour edited in its editor recolours the pixels drawn with it', async () => {
    xClick(await middleOf(editor, '[data-palette-panel] [data-slot-index="1"]'), { count: 2 });
    const slotEditor = '[role=dialog][aria-label="Edit color"]';
    expect(await until(() => present(slotEditor), Boolean)).toBe(true);
    const field = `${slotEditor} input[aria-label="Hex color"]`;
    pressAtPoint(await middleOf(editor, field));
    await until(() => editor.run<boolean>(`return document.activeElement?.matches(args[0]) ?? false;`, field), Boolean);
    pressKeyX('ctrl+a');
    xdotool('type', '--delay', '20', edited.slice(1));
    pressKeyX('Return');
    // The edit shows on the swatch at once; Apply records it.
    const swatch = () => editor.run<string>(`return document.querySelector('[data-palette-panel] [data-slot-index="1"]').getAttribute('aria-label');`);
    expect(await until(swatch, (label) => label.includes(edited.slice(1).toUpperCase()))).toContain(edited.slice(1).toUpperCase());
    pressAtPoint(await buttonNamed(slotEditor, 'Apply'));
    expect(await until(() => present(slotEditor), (shown) => !shown)).toBe(false);
    await expectChanged((now) => now.palette[1] === edited, () => ({ palette: ['transparent', edited, blue] }));
    drawing = recoloured(drawing, red, edited);
    expect(await layerPixels('Layer 1')).toEqual(drawing);
  });

  test('two colours blended into a ramp add the colours between them and the ramp, and nothing else', async () => {
    xClick(await middleOf(editor, '[data-palette-panel] [data-slot-index="1"]'));
    holdShift(true);
    pressAtPoint(await middleOf(editor, '[data-palette-panel] [data-slot-index="2"]'));
    holdShift(false);
    pressAtPoint(await buttonNamed('[data-ramps]', '+ Blend'));
    const dialog = '[role=dialog][aria-label="Generate in-betweens"]';
    expect(await until(() => present(dialog), Boolean)).toBe(true);
    pressAtPoint(await buttonNamed(dialog, 'Generate'));
    const blend = oklabRamp(edited, blue, 5, 0);
    await expectChanged(
      (now) => now.ramps.length === 1,
      (now) => ({
        palette: ['transparent', edited, blue, ...blend.slice(1, -1)],
        paletteNames: [null, null, null, null, null, null],
        ramps: [{ ...now.ramps[0], colors: blend }],
      }),
    );
    expect(await layerPixels('Layer 1')).toEqual(drawing);
  });

  test('a variant duplicated from the picker holds the palette as it is', async () => {
    xClick(await middleOf(editor, '[data-variant-picker]'));
    pressAtPoint(await menuRowAt(editor, 'Duplicate "Base"'));
    await until(() => editor.run<boolean>(`return document.activeElement?.getAttribute('aria-label') === 'Variant name';`), Boolean);
    pressKeyX('Return');
    const adjust = '[role=dialog][aria-label="Adjust colors"]';
    expect(await until(() => present(adjust), Boolean)).toBe(true);
    pressKeyX('Escape');
    expect(await until(() => present(adjust), (shown) => !shown)).toBe(false);
    await expectChanged(
      (now) => now.variants.length === 1,
      (now) => ({ variants: [{ ...now.variants[0], name: 'variant-1', colors: before.palette }] }),
    );
    expect(await layerPixels('Layer 1')).toEqual(drawing);
  });

  /** The layers as the document stacks them, top first (a group above what it holds), as name, kind and the name of their group. */
  const layerTree = (from: Summary) =>
    from.layers
      .map((layer) => [layer.name, layer.kind, from.layers.find((each) => each.id === layer.parentId)?.name ?? null])
      .reverse();

  test('a new layer drawn on, put in a group, and Layer 1 copied with an Alt-drag above the group', async () => {
    xClick(await middleOf(editor, '[data-palette-panel] [data-slot-index="2"]'));
    expect(await until(foreground, (hex) => hex === blue)).toBe(blue);
    xKeys('shift+n');
    await expectChanged(
      (now) => now.layers.length === 2,
      (now) => ({ layers: [before.layers[0], { ...now.layers[1], name: 'Layer 2', kind: 'image', parentId: null }] }),
    );
    await chooseTool('pen');
    // The panels have grown since: the stage may lie elsewhere.
    cell = await stageCells(editor, 32);
    xClick(cell(20, 20));
    expect(await until(() => layerPixels('Layer 2'), (now) => Object.keys(now).length > 0)).toEqual(painted(blue, [[20, 20]]));
    expect(await layerPixels('Layer 1')).toEqual(drawing);
    await expectUnchanged();

    await layerMenu('Layer 2', 'Group Layers');
    await expectChanged(
      (now) => now.layers.length === 3,
      (now) => ({ layers: now.layers }),
    );
    expect(layerTree(before)).toEqual([
      ['Layer 2', 'image', 'Group'],
      ['Group', 'group', null],
      ['Layer 1', 'image', null],
    ]);
    expect(await layerPixels('Layer 2')).toEqual(painted(blue, [[20, 20]]));

    // Layer 1 dragged with Alt onto the upper half of the group's row: the copy lands above it.
    xDrag(
      [
        await layerRow('Layer 1'),
        await layerRow('Layer 2'),
        await layerRow('Group'),
        await layerRow('Group', { y: 0.2 }),
      ],
      { alt: true },
    );
    await expectChanged(
      (now) => now.layers.length === 4,
      (now) => ({ layers: now.layers }),
    );
    expect(layerTree(before)).toEqual([
      ['Layer 1 copy', 'image', null],
      ['Layer 2', 'image', 'Group'],
      ['Group', 'group', null],
      ['Layer 1', 'image', null],
    ]);
    expect(await layerPixels('Layer 1 copy')).toEqual(drawing);
    expect(await layerPixels('Layer 1')).toEqual(drawing);
    expect(await layerPixels('Layer 2')).toEqual(painted(blue, [[20, 20]]));
  });

  test('frames added, tagged by a drag over their headers, and a duration change undone', async () => {
    const head = (fi: number, at: { x?: number; y?: number } = {}) => pointOf(editor, `[data-frame-head="${fi}"]`, at);
    const addFrame = 'button[aria-label="Add empty frame"]';
    for (const count of [2, 3]) {
      xClick(await middleOf(editor, addFrame));
      await expectChanged(
        (now) => now.frames.length === count,
        (now) => ({ frames: [...before.frames, { ...now.frames.at(-1)!, durationMs: 100 }] }),
      );
    }
    for (const frame of [1, 2]) {
      for (const name of ['Layer 1', 'Layer 2', 'Layer 1 copy']) expect(await layerPixels(name, frame)).toEqual({});
    }

    xDrag([await head(1), await head(2, { x: 0.3 }), await head(2)]);
    const loopChip = () => editor.run<string | null>(`return document.querySelector('[data-loop-chip]')?.firstChild?.textContent ?? null;`);
    expect(await until(loopChip, (text) => text !== null)).toBe('loop 02\u201303');
    pressAtPoint(await buttonNamed('[data-loop-chip]', '+Tag'));
    await until(() => editor.run<boolean>(`return document.activeElement?.getAttribute('aria-label') === 'Tag name';`), Boolean);
    pressKeyX('ctrl+a');
    xdotool('type', '--delay', '20', 'walk');
    pressKeyX('Return');
    await expectChanged(
      (now) => now.tags.length === 1 && now.tags[0].name === 'walk',
      (now) => ({ tags: [{ ...now.tags[0], name: 'walk', from: 1, to: 2 }] }),
    );

    const durations = async () => (await summary(road)).frames.map((frame) => frame.durationMs);
    xClick(await head(1), { count: 2 });
    await until(() => editor.run<boolean>(`return document.activeElement?.getAttribute('aria-label') === 'Frame duration (ms)';`), Boolean);
    pressKeyX('ctrl+a');
    xdotool('type', '--delay', '20', '250');
    pressKeyX('Return');
    expect(await until(durations, (ms) => ms[1] === 250)).toEqual([100, 250, 100]);
    expect({ ...(await summary(road)), frames: before.frames }).toEqual(before);
    xKeys('ctrl+z');
    expect(await until(durations, (ms) => ms[1] === 100)).toEqual([100, 100, 100]);
    await expectUnchanged();
    xClick(await head(0));
  });

  test('a part made from Layer 1, entered with a double-click, drawn in and left with Escape', async () => {
    await layerMenu('Layer 1', 'Make Symbol');
    xKeys('Return');
    const made = await until(() => summary(road), (now) => (now.clips ?? []).length === 1);
    expect(made.clips!.map((part) => part.name)).toEqual(['Symbol 1']);
    expect(layerTree(made)).toEqual([
      ['Layer 1 copy', 'image', null],
      ['Layer 2', 'image', 'Group'],
      ['Group', 'group', null],
      ['Symbol 1', 'clip', null],
    ]);
    // The picture is as it was: the part shows Layer 1's pixels where they were.
    const picture = sortedByCell({ ...drawing, ...painted(blue, [[20, 20]]) });
    expect(await pixelsOf(road, { frameId: made.frames[0].id })).toEqual(picture);
    expect({ ...made, layers: before.layers, clips: undefined, clipDepth: undefined }).toEqual({ ...before, clips: undefined, clipDepth: undefined });
    before = made;

    const breadcrumb = 'nav[aria-label="Symbol path"]';
    xClick(await layerRow('Symbol 1'), { count: 2 });
    expect(await until(() => present(breadcrumb), Boolean)).toBe(true);
    // Inside the part the stage is the part's paper, laid where the instance is placed over the
    // document's picture; the agent reads the part.
    const { x, y } = layerNamed('Symbol 1').placement!;
    const paper = await stageCells(editor, made.clips![0].width);
    await chooseTool('pen');
    xClick(paper(9 - x, 3 - y));
    const stroke = sortedByCell(shifted({ ...drawing, ...painted(blue, [[9, 3]]) }, -x, -y));
    expect(await until(() => pixelsOf(road, {}), (now) => JSON.stringify(now) === JSON.stringify(stroke))).toEqual(stroke);
    xKeys('Escape');
    expect(await until(() => present(breadcrumb), (shown) => !shown)).toBe(false);
    const inside = sortedByCell({ ...picture, ...painted(blue, [[9, 3]]) });
    expect(await until(() => pixelsOf(road, { frameId: made.frames[0].id }), (now) => now['9,3'] !== undefined)).toEqual(inside);
    for (const frame of [1, 2]) expect(await pixelsOf(road, { frameId: made.frames[frame].id })).toEqual({});
    expect(await layerPixels('Layer 1 copy')).toEqual(drawing);
    const left = await summary(road);
    expect({ ...left, clips: before.clips }).toEqual(before);
    before = left;
    pictures = [inside, {}, {}];
  });

  /** Every frame's picture as the agent reads it. */
  const framePictures = () => Promise.all(before.frames.map((frame) => pixelsOf(road, { frameId: frame.id })));

  test('a preview window shows the picture and changes nothing of the document', async () => {
    const dirty = await dirtyTabs();
    await menu('View', 'Preview Window');
    const preview = '[role=dialog][aria-label="Float window for untitled-2"] [data-preview-picture]';
    expect(await until(() => present(preview), Boolean)).toBe(true);
    await expectUnchanged();
    expect(await framePictures()).toEqual(pictures);
    expect(await dirtyTabs()).toEqual(dirty);
  });

  test('the frames exported as a GIF from the export dialog are the pictures, with their durations', async () => {
    const dialog = '[role=dialog][aria-label="Export PNG Sequence / Tag GIF"]';
    await menu('File', 'Export PNG Sequence');
    expect(await until(() => present(dialog), Boolean)).toBe(true);
    pressAtPoint(await buttonNamed(dialog, 'GIF'));
    pressAtPoint(await buttonNamed(dialog, 'Export…'));
    const gifPath = join(folder, 'hour.gif');
    answerSaveDialog(gifPath);
    const gif = await until(
      () => (existsSync(gifPath) ? readFileSync(gifPath) : null),
      (bytes) => bytes !== null && bytes.length > 0,
    );
    const read = omggifFrames(gif!);
    expect([read.width, read.height, read.frames.length]).toEqual([32, 32, 3]);
    expect(read.frames.map((frame) => frame.delay)).toEqual([10, 10, 10]);
    read.frames.forEach((frame, at) => {
      const seen: Pixels = {};
      for (let offset = 0; offset < frame.rgba.length; offset += 4) {
        if (frame.rgba[offset + 3] === 0) continue;
        const hex = [...frame.rgba.subarray(offset, offset + 3)].map((channel) => channel.toString(16).padStart(2, '0')).join('');
        seen[`${(offset / 4) % 32},${Math.floor(offset / 4 / 32)}`] = `#${hex}`;
      }
      expect(sortedByCell(seen), `frame ${at + 1}`).toEqual(pictures[at]);
    });
    await expectUnchanged();
    expect(await dirtyTabs()).toEqual(['untitled-2']);
  });

  test('saved, closed and opened again, the document holds what it held', async () => {
    xKeys('ctrl+s');
    answerSaveDialog(documentPath);
    expect(await until(tabs, (now) => now.active === 'hour.ulo' && now.dirty.length === 0)).toEqual({
      titles: ['untitled-1', 'hour.ulo'],
      active: 'hour.ulo',
      dirty: [],
    });
    await expectUnchanged();

    xKeys('ctrl+w');
    expect(await until(tabs, (now) => now.titles.length === 1)).toEqual({ titles: ['untitled-1'], active: 'untitled-1', dirty: [] });

    xKeys('ctrl+o');
    answerOpenDialog(documentPath);
    expect((await until(tabs, (now) => now.active === 'hour.ulo')).dirty).toEqual([]);
    const reopened = await summary(road);
    expect(byPlace(reopened)).toEqual(byPlace(before));
    before = reopened;
    expect(await framePictures()).toEqual(pictures);
    expect(await layerPixels('Layer 1 copy')).toEqual(drawing);
  });
});
