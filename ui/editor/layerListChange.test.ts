import { describe, expect, it } from 'vitest';
import type { Layer } from '../core/document/layer';
import { fixtureDocument, layer } from '../core/document/documentFixtures';
import { layerShapes, onlyLayersAddedOrRemoved } from './layerListChange';

const shapesOf = (layers: Layer[]) => layerShapes(fixtureDocument({ layers }));
const plain = (id: string, extra: Partial<Layer> = {}) => ({ ...layer(id), ...extra });

describe('onlyLayersAddedOrRemoved', () => {
  it.each([
    ['a layer added on top', [plain('A'), plain('B')], [plain('A'), plain('B'), plain('N')], true],
    ['a layer taken out', [plain('A'), plain('N'), plain('B')], [plain('A'), plain('B')], true],
    ['a clipped layer added over its base', [plain('A'), plain('B')], [plain('A'), plain('N', { clipped: true }), plain('B')], true],
    ['nothing added or taken out', [plain('A'), plain('B')], [plain('A'), plain('B')], false],
    ['layers reordered as well', [plain('A'), plain('B')], [plain('B'), plain('A'), plain('N')], false],
    ['another layer hidden as well', [plain('A'), plain('B')], [plain('A', { visible: false }), plain('B'), plain('N')], false],
    ['a layer added under a clipped one', [plain('A'), plain('C', { clipped: true })], [plain('A'), plain('N'), plain('C', { clipped: true })], false],
    ['the base of a clipped layer taken out', [plain('A'), plain('C', { clipped: true })], [plain('C', { clipped: true })], false],
    ['a part layer added', [plain('A')], [plain('A'), plain('N', { kind: 'clip' })], false],
  ] as [string, Layer[], Layer[], boolean][])('%s: %s', (_, before, now, expected) => {
    expect(onlyLayersAddedOrRemoved(shapesOf(before), shapesOf(now))).toBe(expected);
  });
});
