import { celKey } from '../document/cel';
import type { Cel, Document } from '../document/document';
import { cel, fixtureDocument, frame, layer } from '../document/documentFixtures';
import type { TweenSpan } from '../document/tweenSpan';

/**
 * 3 × 1, frames f1..f4: "ink" holds [1, 2, 0] at f1, and f4 shares that
 * image; a span derives f2 and f3 from f1 with a warp that changes nothing,
 * so the derived frames copy the source drawing. The derived cels are
 * stored stale ([0, 0, 0]).
 */
export function tweenTestDocument(spanFields: Partial<TweenSpan> = {}): Document {
  const source = Uint8Array.of(1, 2, 0);
  const stored: Cel[] = [
    cel('ink', 'f1', source, 'image-src'),
    cel('ink', 'f2', new Uint8Array(3)),
    cel('ink', 'f3', new Uint8Array(3)),
    cel('ink', 'f4', source, 'image-src'),
  ];
  return fixtureDocument({
    width: 3,
    height: 1,
    palette: { colors: [0, 1, 2, 3] },
    layers: [layer('ink')],
    frames: [frame('f1'), frame('f2'), frame('f3'), frame('f4')],
    cels: new Map(stored.map((entry) => [celKey(entry.layerId, entry.frameId), entry])),
    tweens: [
      {
        id: 'tween-1',
        layerId: 'ink',
        fromFrameId: 'f1',
        toFrameId: 'f3',
        easing: 'linear',
        params: { kind: 'rotate', degrees: 0 },
        ...spanFields,
      },
    ],
  });
}
