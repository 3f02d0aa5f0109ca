import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../core/document/cel';
import type { Clip } from '../core/document/clip';
import { cel, fixtureDocument, frame, layer, placing } from '../core/document/documentFixtures';
import { History } from '../core/document/history';
import type { HistoryCommand } from '../core/document/historyCommand';
import { executeOp } from '../core/ops/executeOp';
import { ClipEditor } from './clipEditor';

function rootWithPart(): History {
  const wing: Clip = {
    id: 'clip-W',
    name: 'Wing',
    width: 2,
    height: 2,
    frames: [frame('w1')],
    layers: [layer('wl')],
    cels: new Map([[celKey('wl', 'w1'), cel('wl', 'w1', new Uint8Array(4))]]),
  };
  return new History(
    fixtureDocument({
      palette: { colors: [0, 0xff0000ff] },
      layers: [placing('use', 'clip-W')],
      clips: [wing],
    }),
  );
}

const partPixels = (history: History) => Array.from(getCel(history.doc, 'wl', 'w1')?.pixels ?? []);

describe('ClipEditor', () => {
  it('records an edit made inside the part as one root step that undo takes back everywhere', () => {
    const root = rootWithPart();
    const inside = new ClipEditor(root, 'clip-W');
    const view = inside.doc;
    const result = executeOp(inside, { op: 'drawPixels', layerId: 'wl', frameId: 'w1', pixels: [{ x: 0, y: 0, color: '#ff0000' }] });
    expect(result.ok).toBe(true);
    expect(Array.from(root.doc.clips[0].cels.get(celKey('wl', 'w1'))!.pixels)).toEqual([1, 0, 0, 0]);
    expect(partPixels(inside)).toEqual([1, 0, 0, 0]);
    // The tab reads the root's revision, so the edit marks it unsaved.
    expect(inside.revision).toBe(root.revision);
    expect(root.revision).toBeGreaterThan(0);

    expect(root.undo()).toBe(true);
    expect(root.canUndo).toBe(false);
    expect(partPixels(inside)).toEqual([0, 0, 0, 0]);
    expect(inside.doc).toBe(view);
  });

  it('writes a step applied on its view back into the part and scopes its undo to the part', () => {
    const root = rootWithPart();
    const inside = new ClipEditor(root, 'clip-W');
    const rename: HistoryCommand = {
      name: 'rename',
      do: (document) => void (document.layers[0].name = 'feather'),
      undo: (document) => void (document.layers[0].name = 'wl'),
    };
    inside.apply(rename);
    expect(root.doc.clips[0].layers[0].name).toBe('feather');
    expect(root.doc.layers[0].name).toBe('use');
    expect(inside.undo()).toBe(true);
    expect(inside.doc.layers[0].name).toBe('wl');
    expect(inside.redo()).toBe(true);
    expect(inside.doc.layers[0].name).toBe('feather');
  });

  it('refuses a part that does not exist and a reset, and reports a part removed from the root as gone', () => {
    const root = rootWithPart();
    expect(() => new ClipEditor(root, 'clip-none')).toThrow('unknown clip: clip-none');
    const inside = new ClipEditor(root, 'clip-W');
    expect(() => inside.reset(root.doc)).toThrow('ClipEditor cannot be reset — leave the part first');
    expect(inside.alive).toBe(true);
    const kept = inside.doc;
    root.apply({ name: 'drop', do: (document) => void (document.clips = []), undo: () => undefined });
    expect(inside.alive).toBe(false);
    expect(inside.doc).toBe(kept);
    expect(inside.doc.layers[0].id).toBe('wl');
  });
});
