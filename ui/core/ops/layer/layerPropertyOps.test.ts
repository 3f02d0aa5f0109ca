import { describe, expect, it } from 'vitest';
import { cloneDocument } from '../../document/cloneDocument';
import { celKey } from '../../document/cel';
import { cel, fixtureDocument, layer } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { executeOp } from '../executeOp';
import type { Layer } from '../../document/layer';
import type { Op } from '../op';
import { layerPropertyOpNames } from './layerPropertyOps';

const invalidOutline =
  'invalid outline: color must be 1..3, width 1..8, shape one of square|circle|horizontal|vertical, place one of outside|inside|both';

/** lo and hi at the root, a group g holding in; a palette of three colours. */
function run(op: Op) {
  const history = new History(
    fixtureDocument({
      palette: { colors: [0, 0xff0000ff, 0x00ff00ff, 0x0000ffff] },
      layers: [
        layer('lo'),
        layer('hi', { label: '#30A46C', outline: { color: 2, width: 3, shape: 'circle', place: 'both' } }),
        layer('g', { kind: 'group' }),
        layer('in', { parentId: 'g' }),
      ],
    }),
  );
  const before = cloneDocument(history.doc);
  const result = executeOp(history, op);
  const find = (id: string) => history.doc.layers.find((entry) => entry.id === id)!;
  return { history, before, result, find };
}

/** Each property op that edits a layer in place, the layer it edits and what it then holds. */
const unrecordedEdits: [Op, string, Partial<Layer>][] = [
  [{ op: 'setLayerVisible', layerId: 'hi', visible: false }, 'hi', { visible: false }],
  [{ op: 'setLayerLocked', layerId: 'hi', locked: true }, 'hi', { locked: true }],
  [{ op: 'setLayerAlphaLocked', layerId: 'hi', alphaLocked: true }, 'hi', { alphaLocked: true }],
  [{ op: 'setLayerOpacity', layerId: 'hi', opacity: 0 }, 'hi', { opacity: 0.1 }],
  [{ op: 'setLayerOpacity', layerId: 'hi', opacity: 5 }, 'hi', { opacity: 1 }],
  [{ op: 'setLayerOpacity', layerId: 'hi', opacity: 0.45 }, 'hi', { opacity: 0.45 }],
  [{ op: 'renameLayer', layerId: 'hi', name: 'ink' }, 'hi', { name: 'ink' }],
  [{ op: 'setLayerLabel', layerId: 'lo', label: '#E5484D' }, 'lo', { label: '#E5484D' }],
  [{ op: 'setLayerCollapsed', groupId: 'g', collapsed: true }, 'g', { collapsed: true }],
];

describe('layer properties', () => {
  it.each(unrecordedEdits)('%j is an unrecorded edit', (op, layerId, fields) => {
    const { history, result, find } = run(op);
    expect(result).toEqual({ ok: true, changed: 0 });
    expect(find(layerId)).toMatchObject(fields);
    expect(history.canUndo).toBe(false);
    expect(history.revision).toBe(1);
  });

  it('names exactly the in-place edits as property ops, and none of them changes a cel', () => {
    expect(layerPropertyOpNames).toEqual(new Set(unrecordedEdits.map(([op]) => op.op)));
    for (const [op] of unrecordedEdits) {
      const cels = [cel('hi', 'f1', Uint8Array.of(1, 0, 2, 0)), cel('in', 'f1', Uint8Array.of(0, 3, 0, 0))];
      const history = new History(
        fixtureDocument({
          layers: [layer('lo'), layer('hi'), layer('g', { kind: 'group' }), layer('in', { parentId: 'g' })],
          cels: new Map(cels.map((entry) => [celKey(entry.layerId, entry.frameId), entry])),
        }),
      );
      const before = cloneDocument(history.doc);
      expect(executeOp(history, op).ok).toBe(true);
      expect(history.doc.cels).toEqual(before.cels);
    }
  });

  it('setLayerLabel with null takes the label away', () => {
    const { find } = run({ op: 'setLayerLabel', layerId: 'hi', label: null });
    expect(find('hi')).not.toHaveProperty('label');
  });

  it.each([
    [{ op: 'setLayerOutline', layerId: 'lo', outline: { width: 2 } }, 'lo', 'outline', { color: 1, width: 2, shape: 'square', place: 'outside' }],
    [{ op: 'setLayerOutline', layerId: 'hi', outline: { color: 3, junk: 1 } }, 'hi', 'outline', { color: 3, width: 3, shape: 'circle', place: 'both' }],
    [{ op: 'setLayerOutline', layerId: 'hi', outline: null }, 'hi', 'outline', undefined],
    [{ op: 'setLayerClipped', layerId: 'hi', clipped: true }, 'hi', 'clipped', true],
  ] as const)('%j is recorded and undone', (op, layerId, field, value) => {
    const { history, before, result, find } = run(op);
    expect(result).toEqual({ ok: true, changed: 0 });
    expect(find(layerId)[field]).toEqual(value);
    expect(history.canUndo).toBe(true);
    history.undo();
    expect(history.doc).toEqual(before);
  });

  it.each<[string, Op]>([
    ['setLayerClipped to the present state', { op: 'setLayerClipped', layerId: 'hi', clipped: false }],
    ['setLayerOutline with the fields it has', { op: 'setLayerOutline', layerId: 'hi', outline: { color: 2, place: 'both' } }],
    ['setLayerOutline without fields', { op: 'setLayerOutline', layerId: 'hi', outline: {} }],
    ['setLayerOutline without an outline', { op: 'setLayerOutline', layerId: 'hi' }],
    ['setLayerOutline null on a layer without one', { op: 'setLayerOutline', layerId: 'lo', outline: null }],
  ])('%s succeeds without an undo step', (_case, op) => {
    const { history, before, result } = run(op);
    expect(result).toEqual({ ok: true, changed: 0 });
    expect(history.canUndo).toBe(false);
    expect(history.revision).toBe(1);
    expect(history.doc).toEqual(before);
  });

  it.each([
    [{ op: 'setLayerVisible', layerId: 'nope', visible: true }, 'unknown layer: nope'],
    [{ op: 'setLayerVisible', layerId: 'hi', visible: 'false' }, 'visible must be true or false, got: "false"'],
    [{ op: 'setLayerVisible', layerId: 'hi' }, 'visible must be true or false, got: undefined'],
    [{ op: 'setLayerLocked', layerId: 'hi', locked: 1 }, 'locked must be true or false, got: 1'],
    [{ op: 'setLayerAlphaLocked', layerId: 'hi', alphaLocked: null }, 'alphaLocked must be true or false, got: null'],
    [{ op: 'setLayerOpacity', layerId: 'hi', opacity: '0.5' }, 'opacity must be a number, got: "0.5"'],
    [{ op: 'renameLayer', layerId: 'hi', name: 5 }, 'name must be a string, got: 5'],
    [{ op: 'setLayerLabel', layerId: 'hi', label: '#e5484d' }, 'label not in the fixed set: #e5484d'],
    [{ op: 'setLayerCollapsed', groupId: 'lo', collapsed: true }, 'not a group: lo'],
    [{ op: 'setLayerCollapsed', groupId: 'nope', collapsed: true }, 'unknown layer: nope'],
    [{ op: 'setLayerClipped', layerId: 'lo', clipped: true }, 'no layer below to clip to: lo'],
    [{ op: 'setLayerClipped', layerId: 'hi', clipped: 'yes' }, 'clipped must be true or false, got: "yes"'],
    [{ op: 'setLayerOutline', layerId: 'lo', outline: { color: 0 } }, invalidOutline],
    [{ op: 'setLayerOutline', layerId: 'lo', outline: 'thick' }, invalidOutline],
  ])('refuses %j, storing nothing', (op, error) => {
    const { history, before, result } = run(op);
    expect(result).toEqual({ ok: false, error });
    expect(history.doc).toEqual(before);
    expect(history.revision).toBe(0);
  });
});
