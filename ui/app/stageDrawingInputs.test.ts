import { describe, expect, it } from 'vitest';
import { ditherPatterns } from '../core/raster/ditherPatterns';
import { stageDrawingInputs, type DrawingInputsEditor } from './stageDrawingInputs';

/** The editor's tool options at their defaults, with the changes a case makes. */
function editorWith(patch: Partial<DrawingInputsEditor> = {}): DrawingInputsEditor {
  return {
    currentTool: 'pen',
    currentColor: '#ff0000',
    backgroundColor: '#0000ff',
    brushes: { pen: { kind: 'square', size: 3 }, eraser: { kind: 'round', size: 5 } },
    customBrushes: [{ id: 'brush-1', name: 'Leaf', w: 1, h: 1, cells: ['#00ff00'] }],
    inks: { pen: 'solid', fill: 'solid', shape: 'solid' },
    ditherPattern: 'd12',
    ditherBg: 'transparent',
    shapeOutline: false,
    gradientOpts: { source: 'fgbg', bands: false, reverse: false },
    activeRampId: null,
    ramps: [],
    isoShapeKind: 'cube',
    isoShapeChamfer: 0,
    isoShapeEdges: false,
    docMeta: {},
    canvasSize: { width: 32, height: 16 },
    ...patch,
  } as DrawingInputsEditor;
}

const ramp = { id: 'ramp-1', name: 'r', indices: [1, 2, 3], colors: ['#111111', '#222222', '#333333'], cycle: null };

describe('the stage inputs of the drawing tools', () => {
  it.each<[string, Partial<DrawingInputsEditor>, boolean, Record<string, unknown>]>([
    ['the pen shows its brush', {}, false, { brush: { kind: 'square', size: 3 }, gradientSpec: null }],
    ['the eraser its own', { currentTool: 'eraser' }, false, { brush: { kind: 'round', size: 5 } }],
    ['a custom pen brush its cells', { brushes: { pen: { kind: 'custom', brushId: 'brush-1', mode: 'mask' }, eraser: { kind: 'round', size: 1 } } }, false, {
      brush: { kind: 'custom', w: 1, h: 1, cells: ['#00ff00'], mode: 'mask' },
    }],
    ['a shape tool no brush', { currentTool: 'rect-fill' }, false, { brush: null }],
    ['a dithered shape on the background colour', { inks: { pen: 'solid', fill: 'solid', shape: 'dither' }, ditherBg: 'bg', ditherPattern: 'd14' }, false, {
      shapeDither: { tile: ditherPatterns.get('d14'), bg: '#0000ff' },
    }],
    ['an outlined shape in the background colour', { shapeOutline: true }, false, { shapeOutline: '#0000ff', shapeDither: null }],
    ['the gradient from foreground to background', { currentTool: 'gradient' }, false, { gradientSpec: { colors: ['#ff0000', '#0000ff'], bands: false } }],
    ['the gradient along the active ramp, reversed, in bands', {
      currentTool: 'gradient',
      gradientOpts: { source: 'ramp', bands: true, reverse: true },
      activeRampId: 'ramp-1',
      ramps: [ramp],
    }, false, { gradientSpec: { colors: ['#333333', '#222222', '#111111'], bands: true } }],
    ['the iso solid as the options set it', { isoShapeKind: 'cylinder', isoShapeChamfer: 4, isoShapeEdges: true }, false, {
      isoShapeKind: 'cylinder',
      isoChamfer: 4,
      isoEdges: '#0000ff',
      isoDraftKey: 'tab-1:32x16',
    }],
    ['no base grid without a base size', {}, true, { baseGrid: null }],
    ['the base grid in iso documents', { docMeta: { baseSize: 8, perspective: 'iso' } }, true, { baseGrid: { baseSize: 8, iso: true } }],
    ['no base grid while it is hidden', { docMeta: { baseSize: 8 } }, false, { baseGrid: null }],
  ])('%s', (_case, patch, showBaseGrid, expected) => {
    expect(stageDrawingInputs(editorWith(patch), 'tab-1', showBaseGrid)).toMatchObject(expected);
  });
});
