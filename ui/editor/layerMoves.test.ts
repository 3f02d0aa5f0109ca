import { describe, expect, it } from 'vitest';
import type { Document } from '../core/document/document';
import { fixtureDocument, frame, layer } from '../core/document/documentFixtures';
import { layersInFrameOrder } from '../core/document/frameLayerOrder';
import { dropLayers, type DropZone } from '../layers/layerDrop';
import { editorWith } from './editorFixtures';

/** a, b, c at the top level with x between them, and a group G holding g1 and g2. */
function stackDocument(fields: Partial<Document> = {}): Document {
  return fixtureDocument({
    layers: [
      layer('a'),
      layer('x'),
      layer('b'),
      layer('c'),
      layer('G', { kind: 'group' }),
      layer('g1', { parentId: 'G' }),
      layer('g2', { parentId: 'G' }),
    ],
    ...fields,
  });
}

const ids = (document: Document) => document.layers.map((entry) => `${entry.id}${entry.parentId ? `<${entry.parentId}` : ''}`);

describe('moving several layers together', () => {
  it('drags them into another group in their order as one step, which one undo takes back', () => {
    const { editor, history } = editorWith(stackDocument());
    const before = ids(history.doc);
    editor.moveLayerTo('b', 1, 'G', ['a', 'b', 'c']);
    expect(ids(history.doc)).toEqual(['x', 'G', 'g1<G', 'a<G', 'b<G', 'c<G', 'g2<G']);
    expect(history.stepNames).toEqual(['moveLayers']);
    editor.undo();
    expect(ids(history.doc)).toEqual(before);
  });

  it('gathers them among their own siblings', () => {
    const { editor, history } = editorWith(stackDocument());
    editor.moveLayerTo('a', 4, null, ['a', 'c']);
    expect(ids(history.doc).filter((id) => !id.includes('<'))).toEqual(['x', 'b', 'G', 'a', 'c']);
    expect(history.stepNames).toEqual(['moveLayers']);
  });

  it.each([
    ['into one of the moved layers', 'G', ['G', 'a']],
    ['into a group inside one of them', 'inner', ['G', 'a']],
    ['when the dragged layer is not selected', 'G', ['a', 'b']],
  ])('changes nothing %s', (_case, parentId, selected) => {
    const document = stackDocument();
    document.layers.push(layer('inner', { kind: 'group', parentId: 'G' }));
    const { editor, history } = editorWith(document);
    const before = ids(history.doc);
    editor.moveLayerTo(selected[0] === 'G' ? 'G' : 'c', 0, parentId, selected);
    expect(ids(history.doc)).toEqual(before);
    expect(history.stepNames).toEqual([]);
  });

  it('rearranges the declared order of the frame instead of the list while a frame declares one', () => {
    const document = stackDocument({ frames: [frame('f1', ['c', 'b', 'a', 'x', 'G']), frame('f2')] });
    const { editor, history } = editorWith(document);
    const list = ids(history.doc);
    editor.setActiveFrame('f2');
    editor.moveLayerTo('a', 0, null, ['a', 'b']);
    expect(ids(history.doc)).toEqual(list);
    expect(layersInFrameOrder(history.doc, 'f2').filter((entry) => !entry.parentId).map((entry) => entry.id)).toEqual([
      'a',
      'b',
      'c',
      'x',
      'G',
    ]);
    expect(history.stepNames).toEqual(['moveLayers']);
  });
});

describe('moving one layer', () => {
  it('moves in the list without a declared order, and in the declared order with one', () => {
    const plain = editorWith(stackDocument());
    plain.editor.moveLayerTo('a', 2);
    expect(ids(plain.history.doc).slice(0, 4)).toEqual(['x', 'b', 'a', 'c']);

    const ordered = editorWith(stackDocument({ frames: [frame('f1', ['a', 'x', 'b', 'c', 'G'])] }));
    ordered.editor.moveLayerTo('a', 2);
    expect(ids(ordered.history.doc).slice(0, 4)).toEqual(['a', 'x', 'b', 'c']);
    expect(ordered.history.doc.frames[0].layerOrder?.slice(0, 4)).toEqual(['x', 'b', 'a', 'c']);
    ordered.editor.moveLayerTo('a', 2);
    expect(ordered.history.stepNames).toEqual(['setFrameLayerOrder']);
  });
});

describe('copying layers to another place', () => {
  it('copies the selected layers into the group in their order as one step', () => {
    const { editor, history } = editorWith(stackDocument());
    expect(editor.copyLayerTo('b', 0, 'G', ['a', 'b'])).toBeNull();
    const inGroup = history.doc.layers.filter((entry) => entry.parentId === 'G').map((entry) => entry.name);
    expect(inGroup).toEqual(['a copy', 'b copy', 'g1', 'g2']);
    expect(ids(history.doc).slice(0, 4)).toEqual(['a', 'x', 'b', 'c']);
    expect(history.stepNames).toEqual(['copyLayerTo']);
    editor.undo();
    expect(history.doc.layers).toHaveLength(7);
  });

  // Three layers shown top first as L3, L2, L1; the drop line lies above or below the target row.
  it.each([
    ['L1 above L3', 'L1', 'L3', 'above', ['L1 copy', 'L3', 'L2', 'L1']],
    ['L1 below L3', 'L1', 'L3', 'below', ['L3', 'L1 copy', 'L2', 'L1']],
    ['L1 above L2', 'L1', 'L2', 'above', ['L3', 'L1 copy', 'L2', 'L1']],
    ['L3 below L1', 'L3', 'L1', 'below', ['L3', 'L2', 'L1', 'L3 copy']],
    ['L3 above L1', 'L3', 'L1', 'above', ['L3', 'L2', 'L3 copy', 'L1']],
    ['L2 above L3', 'L2', 'L3', 'above', ['L2 copy', 'L3', 'L2', 'L1']],
  ] as const)('an Alt-drop of %s puts the copy where the drop line shows', (_case, dragged, target, zone, shown) => {
    const { editor, history } = editorWith(fixtureDocument({ layers: [layer('L1'), layer('L2'), layer('L3')] }));
    dropLayers(editor.layers, {
      targetId: target,
      draggedId: dragged,
      selected: [],
      zone: zone as DropZone,
      action: (id, to, parentId, selectedIds) => editor.copyLayerTo(id, to, parentId, selectedIds),
      copy: true,
      reorderOnly: false,
    });
    expect(history.doc.layers.map((entry) => entry.name).reverse()).toEqual(shown);
  });

  it('copies into the group that holds the source on top of its children', () => {
    const { editor, history } = editorWith(stackDocument());
    dropLayers(editor.layers, {
      targetId: 'G',
      draggedId: 'g1',
      selected: [],
      zone: 'into',
      action: (id, to, parentId) => editor.copyLayerTo(id, to, parentId),
      copy: true,
      reorderOnly: false,
    });
    expect(history.doc.layers.filter((entry) => entry.parentId === 'G').map((entry) => entry.name)).toEqual(['g1', 'g2', 'g1 copy']);
  });

  it('returns the error that stopped it and leaves nothing half copied', () => {
    const { editor, history } = editorWith(stackDocument());
    expect(editor.copyLayerTo('a', 0, 'G', ['a', 'gone'])).toBe('unknown layer: gone');
    expect(editor.copyLayerTo('a', 0, 'G', ['b', 'c'])).toBe('unknown layer: a');
    expect(history.doc.layers).toHaveLength(7);
    expect(history.stepNames).toEqual([]);
  });
});
