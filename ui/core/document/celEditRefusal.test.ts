import { describe, expect, it } from 'vitest';
import { celEditRefusal } from './celEditRefusal';
import type { Placement } from './clip';
import type { Document } from './document';
import type { Layer } from './layer';

function documentWith(layers: Layer[]): Pick<Document, 'layers' | 'frames' | 'tweens'> {
  return {
    layers,
    frames: ['f1', 'f2', 'f3'].map((id) => ({ id, durationMs: 100 })),
    tweens: [
      {
        id: 'tween-7',
        layerId: 'layer-a',
        fromFrameId: 'f1',
        toFrameId: 'f3',
        easing: 'linear',
        params: { kind: 'rotate', degrees: 45 },
      },
    ],
  };
}

const imageLayer: Layer = { id: 'layer-a', name: 'A', visible: true, opacity: 1 };
const placement: Placement = {
  clipId: 'clip-9',
  fromFrameId: 'f1',
  toFrameId: 'f3',
  phase: 0,
  repeat: 'loop',
  x: 0,
  y: 0,
  easing: 'linear',
};

describe('celEditRefusal', () => {
  it('refuses a placement layer, naming its part', () => {
    const document = documentWith([{ id: 'layer-p', name: 'P', visible: true, opacity: 1, kind: 'clip', placement }]);
    expect(celEditRefusal(document, 'layer-p', 'f1')).toBe(
      'placement cels are pixel-locked (clipId=clip-9): draw inside the part by passing clipId, or bakePlacement first',
    );
  });

  it('puts "?" for a placement layer without a placement and prefers it over a tween', () => {
    const document = documentWith([{ ...imageLayer, kind: 'clip' }]);
    expect(celEditRefusal(document, 'layer-a', 'f2')).toBe(
      'placement cels are pixel-locked (clipId=?): draw inside the part by passing clipId, or bakePlacement first',
    );
  });

  it('refuses a tween-derived cel but not the span start', () => {
    const document = documentWith([imageLayer]);
    expect(celEditRefusal(document, 'layer-a', 'f2')).toBe('tween-derived cel (tweenId=tween-7): bake the span first');
    expect(celEditRefusal(document, 'layer-a', 'f1')).toBeNull();
  });

  it('gives no refusal for a free cel or an unknown layer', () => {
    const document = documentWith([imageLayer, { id: 'layer-b', name: 'B', visible: true, opacity: 1 }]);
    expect(celEditRefusal(document, 'layer-b', 'f2')).toBeNull();
    expect(celEditRefusal(document, 'layer-none', 'f2')).toBeNull();
  });
});
