import { describe, expect, it } from 'vitest';
import type { Clip } from '../document/clip';
import { celKey } from '../document/cel';
import { cel, frame, layer, placing } from '../document/documentFixtures';
import type { Layer } from '../document/layer';
import { flattenFrameView } from './blendFrame';
import { flattenedRows, paintedDocument } from './compositeFixtures';
import { picture, rowsOf } from './pictureFixtures';
import { renderPlacementPixels, renderPlacements } from './renderPlacements';

/** A part drawn from rows of digits, one cel per layer at its frame "p1" (and "p2" when given). */
function drawnPart(id: string, layers: Layer[], cels: [string, string[], string[]?][]): Clip {
  const { width, height } = picture(cels[0]?.[1] ?? ['..', '..']);
  const clip: Clip = { id, name: id, width, height, frames: [frame('p1')], layers, cels: new Map() };
  for (const [layerId, first, second] of cels) {
    clip.cels.set(celKey(layerId, 'p1'), cel(layerId, 'p1', picture(first).pixels));
    if (second) {
      if (clip.frames.length === 1) clip.frames.push(frame('p2'));
      clip.cels.set(celKey(layerId, 'p2'), cel(layerId, 'p2', picture(second).pixels));
    }
  }
  return clip;
}

/** A part layer placing the part at (x, y) over one frame: "f1" of the root, "p1" inside a part. */
function at(x: number, y: number, fields: Partial<Layer> = {}, frameId = 'f1') {
  return (id: string, clipId: string) => {
    const placed = placing(id, clipId, fields);
    placed.placement = { ...placed.placement!, x, y, fromFrameId: frameId, toFrameId: frameId };
    return placed;
  };
}

const inPart = (x: number, y: number) => at(x, y, {}, 'p1');

describe('placed parts', () => {
  it('renders nested parts at their offsets, ignoring the opacity of layers inside a part', () => {
    const inner = drawnPart('clip-B', [layer('b')], [['b', ['3.', '..']]]);
    const outer = drawnPart(
      'clip-A',
      [layer('a', { opacity: 0.5 }), inPart(1, 1)('useB', 'clip-B')],
      [['a', ['1.', '..']]],
    );
    const document = paintedDocument([layer('ink'), at(1, 0)('useA', 'clip-A')], [['ink', ['....', '2...']]], {
      clips: [outer, inner],
    });
    expect(flattenedRows(document)).toEqual(['.1..', '2.3.']);
    expect(flattenFrameView(document, 'f1')[1 * 4 + 3]).toBe(255);
  });

  it('blends the whole part at the part layer opacity in the view', () => {
    const clip = drawnPart('clip-A', [layer('a'), layer('b', { opacity: 0.2 })], [['a', ['1.']], ['b', ['.2']]]);
    const document = paintedDocument([at(0, 0, { opacity: 0.5 })('use', 'clip-A')], [['none', ['..']]], {
      clips: [clip],
    });
    const view = flattenFrameView(document, 'f1');
    expect([view[3], view[7]]).toEqual([128, 128]);
  });

  it('renders two parts that place each other once each, without the cyclic inner instance', () => {
    const a = drawnPart('clip-A', [layer('a'), inPart(1, 0)('useB', 'clip-B')], [['a', ['1..']]]);
    const b = drawnPart('clip-B', [layer('b'), inPart(0, 0)('useA', 'clip-A')], [['b', ['.2.']]]);
    const document = paintedDocument([at(0, 0)('root', 'clip-A')], [['none', ['...']]], { clips: [a, b] });
    expect(flattenedRows(document)).toEqual(['1.2']);
  });

  it('wraps a placed part across the edges the tile mode wraps, but never inside a part', () => {
    const inner = drawnPart('clip-B', [layer('b')], [['b', ['45']]]);
    const outer = drawnPart('clip-A', [inPart(1, 0)('useB', 'clip-B')], [['none', ['..']]]);
    const plain = paintedDocument([at(3, 0)('use', 'clip-A')], [['none', ['....']]], { clips: [outer, inner] });
    expect(flattenedRows(plain)).toEqual(['....']);
    const placedTwice = paintedDocument([at(3, 0)('use', 'clip-B')], [['none', ['....']]], {
      clips: [inner],
      tile: 'x',
    });
    expect(flattenedRows(placedTwice)).toEqual(['5..4']);
    const nested = paintedDocument([at(0, 0)('use', 'clip-A')], [['none', ['....']]], { clips: [outer, inner] });
    expect(flattenedRows(nested)).toEqual(['.4..']);
  });

  it('shows the part frame the placement plays at each document frame, moved along its path', () => {
    const clip = drawnPart('clip-A', [layer('a')], [['a', ['1..'], ['2..']]]);
    const use = at(0, 0)('use', 'clip-A');
    use.placement = {
      ...use.placement!,
      toFrameId: 'f2',
      path: { points: [{ x: 0, y: 0 }, { x: 2, y: 0 }], smooth: false, closed: false },
    };
    const frames = [frame('f1'), frame('f2'), frame('f3')];
    const document = paintedDocument([use], [['none', ['...']]], { clips: [clip], frames });
    expect(flattenedRows(document, 'f1')).toEqual(['1..']);
    expect(flattenedRows(document, 'f2')).toEqual(['..2']);
    expect(flattenedRows(document, 'f3')).toEqual(['...']);
  });

  it('lets a part layer act as a clip base with its rendered part', () => {
    const clip = drawnPart('clip-A', [layer('a')], [['a', ['1.']]]);
    const document = paintedDocument(
      [at(0, 0)('use', 'clip-A'), layer('clipped', { clipped: true })],
      [['clipped', ['22']]],
      { clips: [clip] },
    );
    expect(flattenedRows(document)).toEqual(['2.']);
  });
});

describe('renderPlacementPixels', () => {
  const clip = drawnPart('clip-A', [layer('a')], [['a', ['1.']]]);
  const hidden = at(0, 0, { visible: false })('hidden', 'clip-A');
  const document = paintedDocument(
    [layer('ink'), hidden, at(0, 0)('lost', 'clip-gone'), at(0, 0)('empty', 'clip-E')],
    [['ink', ['..']]],
    { clips: [clip, { ...clip, id: 'clip-E', frames: [] }] },
  );

  it('renders a hidden part layer that composites leave out', () => {
    expect(flattenedRows(document)).toEqual(['..']);
    expect(rowsOf(renderPlacementPixels(document, 'hidden', 'f1')!, 2)).toEqual(['1.']);
    expect(renderPlacements(document, 'f1').size).toBe(0);
  });

  it.each([
    ['an image layer', 'ink', 'f1'],
    ['a missing layer', 'nothing', 'f1'],
    ['a missing part', 'lost', 'f1'],
    ['a part without frames', 'empty', 'f1'],
    ['a frame outside the span', 'hidden', 'gone'],
  ])('is null for %s', (_, layerId, frameId) => {
    expect(renderPlacementPixels(document, layerId, frameId)).toBeNull();
  });
});
