import { describe, expect, it } from 'vitest';
import { celKey } from './cel';
import { removeCelsCommand, replaceCelsCommand } from './celCommands';
import type { Cel, Document } from './document';
import { cel, fixtureDocument, frame, layer } from './documentFixtures';
import { deleteFrameCommand } from './frameCommands';
import type { HistoryCommand } from './historyCommand';
import { deleteLayerCommand } from './layerCommands';

describe('cel commands', () => {
  it('replaces cels and puts the removed records back on undo', () => {
    const document = fixtureDocument();
    const old = cel('L', 'f1', Uint8Array.of(1, 1, 1, 1));
    const kept = cel('L', 'f2', new Uint8Array(4));
    document.cels.set(celKey('L', 'f1'), old);
    document.cels.set(celKey('L', 'f2'), kept);
    const moved = cel('M', 'f1', old.pixels, old.imageId);
    const command = replaceCelsCommand([old], [moved], 'moveCels');
    command.do(document);
    expect([...document.cels.keys()]).toEqual(['L:f2', 'M:f1']);
    expect(document.cels.get('M:f1')).toBe(moved);
    command.undo(document);
    expect([...document.cels.values()]).toEqual([old, kept]);
    expect(document.cels.get('L:f1')).toBe(old);
    expect(command.name).toBe('moveCels');
  });

  it('removes cels and stores the records back', () => {
    const document = fixtureDocument();
    const old = cel('L', 'f1', new Uint8Array(4));
    document.cels.set(celKey('L', 'f1'), old);
    const command = removeCelsCommand([old]);
    command.do(document);
    expect(document.cels.size).toBe(0);
    command.undo(document);
    expect(document.cels.get('L:f1')).toBe(old);
  });
});

/** Layers A and B with a cel at each of frames f1..f3, stored frame by frame: A:f1 B:f1 A:f2 B:f2 A:f3 B:f3. */
function interleavedCels(): Document {
  const frameIds = ['f1', 'f2', 'f3'];
  const stored = frameIds.flatMap((frameId) => ['A', 'B'].map((layerId) => cel(layerId, frameId, new Uint8Array(4))));
  return fixtureDocument({
    layers: [layer('A'), layer('B')],
    frames: frameIds.map((id) => frame(id)),
    cels: new Map(stored.map((stored) => [celKey(stored.layerId, stored.frameId), stored])),
  });
}

const keysOf = (document: Document) => [...document.cels.keys()];
const celsAt = (document: Document, keys: string[]) => keys.map((key) => document.cels.get(key)!);

describe('undoing a step that deleted cels', () => {
  // The saved file lists cels, and numbers images, in the cel map's order.
  it.each<[string, (document: Document) => HistoryCommand]>([
    ['the first cel', (document) => removeCelsCommand(celsAt(document, ['A:f1']))],
    ['a middle cel', (document) => removeCelsCommand(celsAt(document, ['B:f2']))],
    ['the last cel', (document) => removeCelsCommand(celsAt(document, ['B:f3']))],
    ['scattered cels listed out of order', (document) => removeCelsCommand(celsAt(document, ['B:f3', 'A:f1', 'A:f2']))],
    ['every cel', (document) => removeCelsCommand([...document.cels.values()].reverse())],
    ['cels replaced by one cel', (document) => replaceCelsCommand(celsAt(document, ['B:f1', 'A:f3']), [cel('A', 'f3', new Uint8Array(4))])],
    ['a layer', (document) => deleteLayerCommand(document.layers[0], 0, celsAt(document, ['A:f1', 'A:f2', 'A:f3']))],
    ['a frame', (document) => deleteFrameCommand(document.frames[1], 1, celsAt(document, ['A:f2', 'B:f2']))],
  ])('puts back %s where the cels stood in the map, at every undo', (_, step) => {
    const document = interleavedCels();
    const order = keysOf(document);
    const records: Cel[] = [...document.cels.values()];
    const command = step(document);
    for (let round = 0; round < 2; round++) {
      command.do(document);
      command.undo(document);
      expect(keysOf(document)).toEqual(order);
      expect([...document.cels.values()]).toEqual(records);
    }
  });

  it('stores a cel the map did not hold at the end', () => {
    const document = interleavedCels();
    const stray = cel('B', 'f9', new Uint8Array(4));
    const command = removeCelsCommand([stray, document.cels.get('A:f2')!]);
    command.do(document);
    command.undo(document);
    expect(keysOf(document)).toEqual(['A:f1', 'B:f1', 'A:f2', 'B:f2', 'A:f3', 'B:f3', 'B:f9']);
  });
});
