import { describe, expect, it } from 'vitest';
import { celKey } from './cel';
import { createDocument } from './createDocument';

describe('createDocument', () => {
  it('holds one layer, one 100 ms frame, one empty cel and the transparent slot', () => {
    const document = createDocument(16, 16);
    const [layer] = document.layers;
    const [frame] = document.frames;
    expect(document.layers).toHaveLength(1);
    expect(layer).toStrictEqual({ id: layer.id, name: 'Layer 1', visible: true, opacity: 1 });
    expect(layer.id).toMatch(/^layer-/);
    expect(document.frames).toStrictEqual([{ id: frame.id, durationMs: 100 }]);
    expect(frame.id).toMatch(/^frame-/);

    expect([...document.cels.keys()]).toEqual([celKey(layer.id, frame.id)]);
    const cel = document.cels.get(celKey(layer.id, frame.id))!;
    expect(cel.pixels).toEqual(new Uint8Array(256));
    expect(cel).toMatchObject({ layerId: layer.id, frameId: frame.id });
    expect(cel.imageId).toMatch(/^image-/);

    expect(document.palette).toStrictEqual({ colors: [0] });
  });

  it('starts every side list empty, meta empty and leaves the optional fields out', () => {
    const document = createDocument(3, 2);
    expect(document).toMatchObject({
      width: 3,
      height: 2,
      deformers: [],
      tweens: [],
      tags: [],
      ramps: [],
      slices: [],
      selections: [],
      terrains: [],
      clips: [],
      meta: {},
    });
    for (const optional of ['symmetry', 'tile', 'agent', 'exports']) expect(optional in document).toBe(false);
  });

  it('makes new ids every time', () => {
    expect(createDocument(1, 1).layers[0].id).not.toBe(createDocument(1, 1).layers[0].id);
  });
});
