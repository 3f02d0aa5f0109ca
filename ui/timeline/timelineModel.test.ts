import { describe, expect, it } from 'vitest';
import { fixtureDocument, frame, layer } from '../core/document/documentFixtures';
import { layerRows } from '../editor/layerRows';
import { frameRowIdsOf, lockedLayerIdsOf } from './frameRowIds';
import { frameViews } from './timelineFixtures';
import { TimelineModel } from './timelineModel';

describe('timeline model', () => {
  // Layers bottom first: B under A; frame 3 stacks B on top.
  const document = fixtureDocument({
    layers: [layer('B'), layer('A')],
    frames: [frame('f0'), frame('f1'), frame('f2', ['A', 'B'])],
  });
  const model = new TimelineModel({
    frames: frameViews(3),
    layers: layerRows(document, document.layers),
    tags: [],
    collapsedTagIds: [],
    frameRowIds: frameRowIdsOf(document, 'f0'),
    frameOrderTargetId: null,
    tweens: [],
    celLinks: new Map(),
  });

  it('puts an order gap before a frame that restacks, and its top row shows the layer on top there', () => {
    expect(model.columns.map((column) => (column.kind === 'collapsed' ? 'collapsed' : `${column.kind}:${column.fi}`))).toEqual(['frame:0', 'frame:1', 'ordergap:2', 'frame:2']);
    expect(model.referenceRowIds).toEqual(['A', 'B']);
    expect([0, 1, 2].map((fi) => model.layerAt(0, fi)?.id)).toEqual(['A', 'A', 'B']);
    expect(model.rowOf('A', 2)).toBe(1);
    expect(model.columnOfFrame(2)).toBe(3);
  });

  it('counts the cels of every link group and finds locks through groups', () => {
    const linked = new TimelineModel({
      frames: frameViews(3),
      layers: [],
      tags: [],
      collapsedTagIds: [],
      frameRowIds: null,
      frameOrderTargetId: null,
      tweens: [],
      celLinks: new Map([
        ['A:f0', 'g0'],
        ['A:f2', 'g0'],
        ['B:f1', 'g1'],
      ]),
    });
    expect(linked.linkGroupSizes.get('g0')).toBe(2);
    const locked = fixtureDocument({ layers: [layer('G', { kind: 'group', locked: true }), layer('C', { parentId: 'G' }), layer('D')] });
    expect([...lockedLayerIdsOf(locked)].sort()).toEqual(['C', 'G']);
  });
});
