import { describe, expect, it } from 'vitest';
import { fixtureDocument, frame, layer } from './documentFixtures';
import { layerFP, withOrderPreview } from './layerOrderPreview';

describe('layerFP', () => {
  it('ignores stacking order but not parents or membership', () => {
    const a = layer('a');
    const b = layer('b', { parentId: 'g' });
    expect(layerFP([a, b])).toBe('a/|b/g');
    expect(layerFP([b, a])).toBe(layerFP([a, b]));
    expect(layerFP([a, { ...b, parentId: undefined }])).not.toBe(layerFP([a, b]));
    expect(layerFP([a, b, layer('c')])).not.toBe(layerFP([a, b]));
  });
});

describe('withOrderPreview', () => {
  const layers = ['A', 'B'].map((id) => layer(id));
  const document = fixtureDocument({ layers, frames: [frame('f1'), frame('f2', ['B', 'A'])] });
  const fingerprint = layerFP(layers);

  it('shows the previewed order on a copy of the frame, leaving the document alone', () => {
    const shown = withOrderPreview(document, { frameId: 'f1', layerFP: fingerprint, order: ['B', 'A'] });
    expect(shown).not.toBe(document);
    expect(shown.frames[0].layerOrder).toEqual(['B', 'A']);
    expect(shown.frames[1]).toBe(document.frames[1]);
    expect(document.frames[0].layerOrder).toBeUndefined();
    expect(shown.layers).toBe(document.layers);
  });

  it.each([
    ['no preview', null],
    ['a frame that is gone', { frameId: 'gone', layerFP: fingerprint, order: ['B', 'A'] }],
    ['a layer tree that changed meanwhile', { frameId: 'f1', layerFP: `${fingerprint}|C/`, order: ['B', 'A'] }],
    ['the order the frame already declares', { frameId: 'f2', layerFP: fingerprint, order: ['B', 'A'] }],
  ])('returns the document itself for %s', (_, preview) => {
    expect(withOrderPreview(document, preview)).toBe(document);
  });
});
