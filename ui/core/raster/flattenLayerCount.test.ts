import { describe, expect, it, vi } from 'vitest';
import { layerTreeIndex } from '../document/layerTreeIndex';
import { flattenFrameView } from './blendFrame';
import { flattenFrameIndices } from './flattenFrameIndices';
import { countingLayerReads, manyLayerDocument } from './layerCountFixtures';

vi.mock('../document/layerTreeIndex', async (importOriginal) => {
  const original = await importOriginal<typeof import('../document/layerTreeIndex')>();
  return { ...original, layerTreeIndex: vi.fn(original.layerTreeIndex) };
});

const flattenings = [
  ['view', flattenFrameView],
  ['indices', flattenFrameIndices],
] as const;

/** How often the flatten reads a layer's fields, and how often it indexes a layer list. */
function workOf(layerCount: number, flatten: (typeof flattenings)[number][1]) {
  const { document, reads } = countingLayerReads(manyLayerDocument(layerCount));
  vi.mocked(layerTreeIndex).mockClear();
  flatten(document, 'f2');
  return { reads: reads(), indexBuilds: vi.mocked(layerTreeIndex).mock.calls.length };
}

describe('flattening thousands of layers', () => {
  it.each(flattenings)('does work in proportion to the layer count (%s)', (_name, flatten) => {
    const small = workOf(1000, flatten);
    const large = workOf(8000, flatten);
    // Eight times the layers: about eight times the reads, where a per-layer search of the list would give 64.
    expect(large.reads / small.reads).toBeGreaterThan(6);
    expect(large.reads / small.reads).toBeLessThan(10);
    // The tree is indexed a fixed number of times (the document, its frame order, the placed part), never per layer.
    expect(large.indexBuilds).toBe(small.indexBuilds);
    expect(small.indexBuilds).toBeLessThanOrEqual(5);
  });

  it('indexes the layer tree once to flatten a document without placed parts', () => {
    const document = manyLayerDocument(1000);
    document.layers = document.layers.filter((layer) => layer.kind !== 'clip');
    vi.mocked(layerTreeIndex).mockClear();
    flattenFrameView(document, 'f1');
    expect(vi.mocked(layerTreeIndex).mock.calls).toHaveLength(1);
  });
});
