import { describe, expect, it, vi } from 'vitest';
import { layerTreeIndex } from '../../document/layerTreeIndex';
import { countingLayerReads, manyLayerDocument } from '../../raster/layerCountFixtures';
import { describeDocument } from './describeDocument';

vi.mock('../../document/layerTreeIndex', async (importOriginal) => {
  const original = await importOriginal<typeof import('../../document/layerTreeIndex')>();
  return { ...original, layerTreeIndex: vi.fn(original.layerTreeIndex) };
});

/** How often describing reads a layer's fields, and how often it indexes a layer list. */
function workOf(layerCount: number) {
  const { document, reads } = countingLayerReads(manyLayerDocument(layerCount));
  vi.mocked(layerTreeIndex).mockClear();
  const summary = describeDocument(document);
  expect(summary.layers).toHaveLength(layerCount);
  return { reads: reads(), indexBuilds: vi.mocked(layerTreeIndex).mock.calls.length };
}

describe('describing thousands of layers', () => {
  it('does work in proportion to the layer count', () => {
    const small = workOf(1000);
    const large = workOf(8000);
    // Eight times the layers: about eight times the reads, where a per-layer search of the list would give 64.
    expect(large.reads / small.reads).toBeGreaterThan(6);
    expect(large.reads / small.reads).toBeLessThan(10);
    // Once for the document's layers and once for the part's.
    expect(small.indexBuilds).toBe(2);
    expect(large.indexBuilds).toBe(2);
  });
});
