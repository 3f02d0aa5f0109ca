import { describe, expect, it } from 'vitest';
import { readFloatingViews } from '../core/document/floatingViews';
import { floatRecordsOf, restoredFloatsOf } from './floatRecords';
import { addFloat, addImageFloat, addTerrainFloat, panFloat, placeFloat, restoreFloats, setFloatSync, type FloatList } from './floatWindowModel';
import { parsePreviewGeometry } from './previewGeometry';

const picture = (width: number, height: number) => ({ width, height }) as HTMLCanvasElement;
const placed = { x: 1.5, y: 2, scale: 0.5, opacity: 0.4, above: true, desaturate: false, visible: true };
const stage = { width: 800, height: 600 };
const decode = async (png: string) => (png === 'good' ? picture(3, 2) : null);

function sampleList(): FloatList {
  let list = addFloat([], 'tab-1', 10, 20, 3, 2, true, true, false, { w: 90, h: 60 });
  list = panFloat(list, list[0].id, 0, -4);
  list = addImageFloat(list, 'tab-1', 'ref', picture(3, 2), 5, 6, 0.5);
  list = placeFloat(list, list[1].id, placed);
  list = addTerrainFloat(list, 'tab-1', 'terrain-b', 7, 8, 2);
  list = addTerrainFloat(list, 'tab-1', 'terrain-gone', 7, 8, 2);
  return addFloat(list, 'tab-2', 0, 0, 1);
}

describe('floats records', () => {
  it('writes no list for a tab without views', () => {
    expect(floatRecordsOf(sampleList(), 'tab-3', () => 'good', () => 0)).toBeNull();
  });

  it('writes the tab views with the file key order and only the keys that are set', () => {
    const records = floatRecordsOf(sampleList(), 'tab-1', () => 'good', (id) => ['terrain-a', 'terrain-b'].indexOf(id))!;
    expect(records).toHaveLength(3);
    expect(Object.keys(records[0])).toEqual(['kind', 'x', 'y', 'zoom', 'pinned', 'rot', 'flipH', 'flipV', 'tabOnly', 'frameIdx', 'viewW', 'viewH', 'panY', 'sync']);
    expect(Object.keys(records[1])).toEqual(['kind', 'x', 'y', 'zoom', 'pinned', 'rot', 'flipH', 'flipV', 'tabOnly', 'name', 'smooth', 'png', 'placed']);
    expect(records[2]).toMatchObject({ kind: 'terrain', terrain: 1 });
  });

  it('comes back through the file reader as the same views, pictures last, off-stage ones pulled in', async () => {
    const records = floatRecordsOf(sampleList(), 'tab-1', () => 'good', (id) => ['terrain-a', 'terrain-b'].indexOf(id))!;
    records[0].x = -500;
    const broken = { ...records[1], png: 'bad' };
    const fromFile = readFloatingViews(JSON.parse(JSON.stringify({ floats: [records[1], ...records, broken, { kind: 'doc', x: 0, y: 0, zoom: 0 }] })));
    const restored = await restoredFloatsOf(fromFile, stage, ['terrain-a', 'terrain-b'], decode);
    expect(restored.map((view) => view.kind)).toEqual(['doc', 'terrain', 'image', 'image']);
    expect(restored[0]).toMatchObject({ x: 0, y: 20, zoom: 3, frameIdx: 2, sync: false, viewW: 90, viewH: 60, panY: -4, autoplay: false });
    expect(restored[2]).toMatchObject({ name: 'ref', width: 3, placed });
    const list = restoreFloats([], 'tab-9', restored);
    expect(list.every((view) => view.tabId === 'tab-9' && view.id.startsWith('float-'))).toBe(true);
    expect(new Set(list.map((view) => view.id)).size).toBe(4);
    // A synced view writes no sync key and reads back synced.
    const synced = setFloatSync(list, list[0].id, true);
    expect(floatRecordsOf(synced, 'tab-9', () => 'good', () => 0)![0]).not.toHaveProperty('sync');
  });

  it('drops a terrain whose index the document does not have and opens a rot 5 entry unrotated', async () => {
    const fromFile = readFloatingViews({ floats: [{ kind: 'terrain', x: 0, y: 0, zoom: 1, terrain: 4 }, { kind: 'doc', x: 0, y: 0, zoom: 1, rot: 5 }] });
    const restored = await restoredFloatsOf(fromFile, stage, ['terrain-a'], decode);
    expect(restored).toHaveLength(1);
    expect(restored[0]).toMatchObject({ kind: 'doc', rot: 0 });
  });

  it('accepts a remembered preview geometry only when it is whole and in range', () => {
    const cases: [string | null, unknown][] = [
      ['{"x":5,"y":6,"zoom":3,"viewW":100,"viewH":80}', { x: 5, y: 6, zoom: 3, viewW: 100, viewH: 80 }],
      ['{"x":5,"y":6,"zoom":3,"viewW":100}', { x: 5, y: 6, zoom: 3 }],
      ['{"x":5,"y":6,"zoom":21}', null],
      ['{"x":"5","y":6,"zoom":2}', null],
      ['not json', null],
      [null, null],
    ];
    for (const [text, want] of cases) expect(parsePreviewGeometry(text)).toEqual(want);
  });
});
