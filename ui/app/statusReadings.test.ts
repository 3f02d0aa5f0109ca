import { describe, expect, it } from 'vitest';
import { fixtureDocument, layer } from '../core/document/documentFixtures';
import type { Layer } from '../core/document/layer';
import type { TweenRow } from '../editor/editorSnapshot';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import { activeLayerWarning, colorUnderPixel, layerOrderReading } from './statusReadings';

const en = uiTextCatalog.en;

describe('colorUnderPixel', () => {
  // A 2 × 1 composite: an opaque red pixel and a half-transparent blue one.
  const composite = new Uint8Array([255, 0, 0, 255, 0, 0, 255, 128]);
  const palette = ['transparent', '#00ff00', '#ff0000'];

  it.each([
    ['an opaque colour with its palette slot', { x: 0, y: 0 }, { r: 255, g: 0, b: 0, a: 255, hex: '#ff0000', index: 2 }],
    ['a translucent colour in no slot', { x: 1, y: 0 }, { r: 0, g: 0, b: 255, a: 128, hex: '#0000ff80', index: 0 }],
    ['outside the canvas', { x: 2, y: 0 }, null],
    ['above the canvas', { x: 0, y: -1 }, null],
    ['no pointer', null, null],
  ])('%s', (_name, pixel, expected) => {
    expect(colorUnderPixel(composite, 2, 1, palette, pixel)).toEqual(expected);
  });

  it('has nothing to say where nothing is drawn', () => {
    expect(colorUnderPixel(new Uint8Array(8), 2, 1, palette, { x: 0, y: 0 })).toBeNull();
  });
});

describe('layerOrderReading', () => {
  it('names the ruling frame by its two-digit number, with the explanation as the tooltip', () => {
    expect(layerOrderReading({ frameIndex: 2, movedLayerIds: [] }, en)).toEqual({ frameNo: '03', title: en['frameOrder.ruleTitle']('03') });
    expect(layerOrderReading(null, en)).toBeNull();
  });
});

describe('activeLayerWarning', () => {
  const warn = (layers: Layer[], tweens: TweenRow[] = [], frameId = 'f1') =>
    activeLayerWarning(fixtureDocument({ layers }), tweens, 'ink', frameId, en);
  const span: TweenRow = { id: 't1', layerId: 'ink', frameIds: ['f1', 'f2', 'f3'], easing: 'linear', kind: 'path' };

  it.each<[string, Layer[], TweenRow[], string, string | null]>([
    ['a drawable layer', [layer('ink')], [], 'f1', null],
    ['a locked layer', [layer('ink', { locked: true })], [], 'f1', en['notice.layerLocked']],
    ['a layer in a locked group', [layer('g', { kind: 'group', locked: true }), layer('ink', { parentId: 'g' })], [], 'f1', en['notice.layerLocked']],
    ['a hidden layer', [layer('ink', { visible: false })], [], 'f1', en['notice.layerHidden']],
    ['a layer in a hidden group', [layer('g', { kind: 'group', visible: false }), layer('ink', { parentId: 'g' })], [], 'f1', en['notice.layerHidden']],
    ['locked wins over hidden', [layer('ink', { visible: false, locked: true })], [], 'f1', en['notice.layerLocked']],
    ['a group that holds itself ends the walk', [layer('g', { kind: 'group', parentId: 'g' }), layer('ink', { parentId: 'g' })], [], 'f1', null],
    ['the first frame of a tween span is drawable', [layer('ink')], [span], 'f1', null],
    ['a derived frame of a tween span', [layer('ink')], [span], 'f2', en['notice.tweenLocked']],
    ['a missing layer', [layer('other')], [], 'f1', null],
  ])('%s', (_name, layers, tweens, frameId, expected) => {
    expect(warn(layers, tweens, frameId)).toBe(expected);
  });
});
