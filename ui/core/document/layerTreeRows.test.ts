import { describe, expect, it } from 'vitest';
import { layer } from './documentFixtures';
import { layerTreeRows } from './layerTreeRows';

const rowTexts = (rows: ReturnType<typeof layerTreeRows>) => rows.map((row) => `${row.layer.id}@${row.depth}`);

describe('layerTreeRows', () => {
  it('lists from the top down, each expanded group followed by its children one level deeper', () => {
    const layers = [
      layer('bg'),
      layer('g', { kind: 'group' }),
      layer('a', { parentId: 'g' }),
      layer('h', { kind: 'group', parentId: 'g' }),
      layer('b', { parentId: 'h' }),
      layer('top'),
    ];
    expect(rowTexts(layerTreeRows(layers))).toEqual(['top@0', 'g@0', 'h@1', 'b@2', 'a@1', 'bg@0']);
  });

  it('hides the children of collapsed groups and never lists unreachable layers', () => {
    const layers = [
      layer('closed', { kind: 'group', collapsed: true }),
      layer('hidden', { parentId: 'closed' }),
      layer('orphan', { parentId: 'gone' }),
      layer('image'),
      layer('underImage', { parentId: 'image' }),
      layer('loopA', { kind: 'group', parentId: 'loopB' }),
      layer('loopB', { kind: 'group', parentId: 'loopA' }),
    ];
    expect(rowTexts(layerTreeRows(layers))).toEqual(['image@0', 'closed@0']);
  });

  it('walks a very deep nesting without exhausting the call stack', () => {
    const layers = Array.from({ length: 20000 }, (_, i) =>
      layer(`g${i}`, { kind: 'group', parentId: i === 0 ? undefined : `g${i - 1}` }),
    );
    const rows = layerTreeRows(layers);
    expect(rows).toHaveLength(20000);
    expect(rows[19999].depth).toBe(19999);
  });
});
