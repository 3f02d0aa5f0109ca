import { createElement } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { EditorApi } from '../editor/editorApi';
import { ManualFrames } from '../editor/editorFixtures';
import { createMemoryStorage } from '../editor/memoryStorage';
import { SettingsContext, type SettingsApi } from '../editor/settingsContext';
import { defaultSettings } from '../editor/settingsSchema';
import type { OptionGroupId } from './toolOptionGroups';
import { ToolOptionsBar } from './ToolOptionsBar';
import { defaultTextToolOptions } from './toolOptionsSource';
import { toolTable, transformToolId } from './toolTable';

const settingsApi: SettingsApi = {
  settings: { ...defaultSettings(), 'ui.language': 'en' },
  extras: new Map(),
  setSetting: () => undefined,
  setExtras: () => undefined,
  flushSettings: async () => undefined,
};

function newEditor(): EditorApi {
  return new EditorApi({
    initialColors: ['#202020', '#808080', '#e0e0e0'],
    toolStorage: createMemoryStorage(),
    frameScheduler: new ManualFrames(),
  });
}

/** The option groups the bar shows for a tool over that editor, in order. */
function shownOptions(editor: EditorApi, tool: string): string[] {
  const markup = renderToStaticMarkup(
    createElement(
      SettingsContext.Provider,
      { value: settingsApi },
      createElement(ToolOptionsBar, {
        tool,
        editor,
        stairSnap: false,
        onStairSnapChange: () => undefined,
        textOptions: defaultTextToolOptions,
        onTextOptionsChange: () => undefined,
        missingCharacters: [],
      }),
    ),
  );
  return [...markup.matchAll(/data-option="([^"]+)"/g)].map((match) => match[1]);
}

/** Every ink dithered, a wrap axis on, the cube chosen: all groups that hang on those show. */
function ditheringEditor(): EditorApi {
  const editor = newEditor();
  for (const group of ['pen', 'fill', 'shape'] as const) editor.setToolInk(group, 'dither');
  editor.toggleTileAxis('x');
  return editor;
}

/** The pen shading along an active ramp: the shade direction shows. */
function shadingEditor(): EditorApi {
  const editor = newEditor();
  const result = editor.runOp({ op: 'addRamp', name: 'greys', indices: [1, 2, 3] });
  if (!result.ok) throw new Error(result.error);
  editor.setActiveRampId(editor.ramps[0].id);
  editor.setToolInk('pen', 'shade');
  return editor;
}

const mirrorAndWrap: OptionGroupId[] = ['symmetry', 'tile', 'tileScope'];
const ditherGroups: OptionGroupId[] = ['ditherPattern', 'ditherBg'];

/** Each tool's options as the options table assigns them. */
const expectedOptions = new Map<string, OptionGroupId[]>([
  ['pen', ['brushShape', 'brushSize', 'ink', 'shadeDir', ...ditherGroups, 'alpha', 'pixelPerfect', ...mirrorAndWrap]],
  ['eraser', ['brushShape', 'brushSize', ...mirrorAndWrap]],
  ['fill', ['fillAllLayers', 'ink', ...ditherGroups, ...mirrorAndWrap]],
  ['gradient', ['gradientSource', 'gradientBands', 'gradientReverse']],
  ['lasso-fill', ['lassoFillMode']],
  ['eyedropper', []],
  ['line', ['stairs', ...mirrorAndWrap]],
  ['polyline', ['stairs', ...mirrorAndWrap]],
  ['rect', mirrorAndWrap],
  ['rect-fill', ['ink', ...ditherGroups, 'shapeOutline', ...mirrorAndWrap]],
  ['ellipse', mirrorAndWrap],
  ['ellipse-fill', ['ink', ...ditherGroups, 'shapeOutline', ...mirrorAndWrap]],
  ['isoShape', ['isoKind', 'isoRatio', 'isoEdges', 'isoChamfer']],
  ['text', ['text', 'textFont', 'textScale', 'textSpacing', 'textLeading']],
  ['select-rect', ['selectionMode']],
  ['select-lasso', ['selectionMode', 'lassoSelectMode']],
  ['select-wand', ['selectionMode', 'wandContiguous', 'wandAllLayers']],
  ['slice', []],
  ['move', ['moveScope']],
  ['puppet', []],
  ['mesh', []],
  ['zoom', []],
  ['hand', []],
  [transformToolId, []],
]);

describe('the tool options bar', () => {
  it('has an expectation for every tool of the rail and the transform tool', () => {
    expect([...expectedOptions.keys()].sort()).toEqual([...toolTable.map((tool) => tool.id), transformToolId].sort());
  });

  it.each([...expectedOptions])('reaches every option of %s', (tool, options) => {
    const reached = new Set([...shownOptions(ditheringEditor(), tool), ...shownOptions(shadingEditor(), tool)]);
    reached.delete('name');
    expect([...reached].sort()).toEqual([...options].sort());
  });

  it('starts with the tool name except for the line and shape tools and the tools without options', () => {
    const named = toolTable.map((tool) => tool.id).filter((tool) => shownOptions(newEditor(), tool)[0] === 'name');
    expect(named).toEqual(['pen', 'eraser', 'fill', 'gradient', 'lasso-fill', 'isoShape', 'text', 'select-rect', 'select-lasso', 'select-wand', 'move']);
  });

  it('hides what does not apply: no tile source without a wrap, no shade direction without a ramp, no chamfer off the cube', () => {
    const editor = newEditor();
    editor.setToolInk('pen', 'shade');
    expect(shownOptions(editor, 'pen')).not.toContain('shadeDir');
    expect(shownOptions(editor, 'pen')).not.toContain('tileScope');
    expect(shownOptions(editor, 'pen')).not.toContain('ditherPattern');
    editor.setIsoShapeKind('cone');
    expect(shownOptions(editor, 'isoShape')).not.toContain('isoChamfer');
  });

  it('shows no size for a custom brush', () => {
    const editor = newEditor();
    editor.setToolBrush('pen', { kind: 'custom', brushId: 'brush-gone' });
    expect(shownOptions(editor, 'pen')).not.toContain('brushSize');
  });
});
