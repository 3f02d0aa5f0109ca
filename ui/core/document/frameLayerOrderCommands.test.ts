import { describe, expect, it } from 'vitest';
import { fixtureDocument, frame, layer } from './documentFixtures';
import { setFrameLayerOrderCommand, syncFrameLayerOrdersCommand } from './frameLayerOrderCommands';
import { layersInFrameOrder } from './frameLayerOrder';

const ids = (records: { id: string }[]) => records.map((record) => record.id);

describe('setFrameLayerOrderCommand', () => {
  it('writes a copy of one side at each do and undo, null removing the declaration', () => {
    const document = fixtureDocument({ layers: [layer('A'), layer('B')], frames: [frame('f1'), frame('f2')] });
    const after = ['B', 'A'];
    const command = setFrameLayerOrderCommand('f2', null, after);
    command.do(document);
    expect(document.frames[1].layerOrder).toEqual(['B', 'A']);
    expect(document.frames[1].layerOrder).not.toBe(after);
    command.undo(document);
    expect('layerOrder' in document.frames[1]).toBe(false);
    setFrameLayerOrderCommand('gone', null, after).do(document);
    expect(document.frames.map((entry) => entry.layerOrder)).toEqual([undefined, undefined]);
  });
});

describe('syncFrameLayerOrdersCommand', () => {
  it('lists an added layer, drops a declaration now equal to the base order, and undo restores both', () => {
    const document = fixtureDocument({
      layers: [layer('A'), layer('B'), layer('N')],
      frames: [frame('f1', ['B', 'A']), frame('f2'), frame('f3', ['A', 'B'])],
    });
    // Before the sync, the stored declaration still ranks only the old layers; N keeps its index.
    expect(ids(layersInFrameOrder(document, 'f2'))).toEqual(['B', 'A', 'N']);
    const stale = document.frames[0].layerOrder;
    const command = syncFrameLayerOrdersCommand();
    command.do(document);
    expect(document.frames.map((entry) => entry.layerOrder)).toEqual([['B', 'A', 'N'], undefined, undefined]);
    expect('layerOrder' in document.frames[2]).toBe(false);
    command.undo(document);
    expect(document.frames.map((entry) => entry.layerOrder)).toEqual([stale, undefined, ['A', 'B']]);
    expect('layerOrder' in document.frames[1]).toBe(false);
  });

  it('changes nothing on undo before any do', () => {
    const document = fixtureDocument({ layers: [layer('A'), layer('B')], frames: [frame('f1', ['B', 'A'])] });
    syncFrameLayerOrdersCommand().undo(document);
    expect(document.frames[0].layerOrder).toEqual(['B', 'A']);
  });
});
