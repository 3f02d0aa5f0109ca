import { describe, expect, it } from 'vitest';
import { celKey, ensureCel } from './cel';
import { cloneDocument } from './cloneDocument';
import { cel, fixtureDocument, frame, layer } from './documentFixtures';
import { addLayerCommand, addLayersCommand, deleteLayerCommand, moveLayerCommand } from './layerCommands';

const ids = (records: { id: string }[]) => records.map((record) => record.id);

function twoLayers() {
  const document = fixtureDocument({ layers: [layer('A'), layer('B')], frames: [frame('f1'), frame('f2')] });
  document.cels.set(celKey('A', 'f1'), cel('A', 'f1', Uint8Array.of(1, 1, 1, 1)));
  return document;
}

describe('layer commands', () => {
  it('adds a layer with its cels at the index; undo removes it and every cel it has by then', () => {
    const document = twoLayers();
    const before = cloneDocument(document);
    const added = layer('N');
    const addedCel = cel('N', 'f1', Uint8Array.of(2, 2, 2, 2));
    const command = addLayerCommand(added, [addedCel], 1);
    command.do(document);
    expect(ids(document.layers)).toEqual(['A', 'N', 'B']);
    expect(document.layers[1]).toEqual(added);
    expect(document.cels.get(celKey('N', 'f1'))).toBe(addedCel);
    ensureCel(document, 'N', 'f2');
    command.undo(document);
    expect(document).toEqual(before);
  });

  it('adds several layers in their order', () => {
    const document = twoLayers();
    const command = addLayersCommand([layer('X'), layer('Y')], [cel('Y', 'f2', new Uint8Array(4))], 0);
    command.do(document);
    expect(ids(document.layers)).toEqual(['X', 'Y', 'A', 'B']);
    command.undo(document);
    expect(ids(document.layers)).toEqual(['A', 'B']);
    expect([...document.cels.keys()]).toEqual(['A:f1']);
  });

  it('deletes a layer with the given cels and puts both back at the index', () => {
    const document = twoLayers();
    const [a] = document.layers;
    const aCel = document.cels.get(celKey('A', 'f1'))!;
    const command = deleteLayerCommand(a, 0, [aCel]);
    command.do(document);
    expect(ids(document.layers)).toEqual(['B']);
    expect(document.cels.size).toBe(0);
    command.undo(document);
    expect(document.layers[0]).toEqual(layer('A'));
    expect(document.cels.get(celKey('A', 'f1'))).toBe(aCel);
  });

  it('keeps its own copies, so a redo brings a layer back as it was, whatever later edits did to the live one', () => {
    const document = twoLayers();
    const add = addLayerCommand(layer('N'), [], 1);
    add.do(document);
    const added = cloneDocument(document);
    document.layers[1].name = 'edited later';
    add.undo(document);
    add.do(document);
    expect(document).toEqual(added);

    const remove = deleteLayerCommand(document.layers[0], 0, []);
    remove.do(document);
    remove.undo(document);
    document.layers[0].name = 'edited later';
    remove.do(document);
    remove.undo(document);
    expect(document.layers[0]).toEqual(layer('A'));
  });

  it('swaps two array entries and back, and skips indices that are gone', () => {
    const document = twoLayers();
    const command = moveLayerCommand(0, 1);
    command.do(document);
    expect(ids(document.layers)).toEqual(['B', 'A']);
    command.undo(document);
    expect(ids(document.layers)).toEqual(['A', 'B']);
    moveLayerCommand(0, 5).do(document);
    expect(ids(document.layers)).toEqual(['A', 'B']);
  });
});
