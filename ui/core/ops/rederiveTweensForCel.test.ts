import { describe, expect, it } from 'vitest';
import { getCel } from '../document/cel';
import { rederiveTweensForCel } from './rederiveTweensForCel';
import { tweenTestDocument } from './tweenTestDocument';

describe('rederiveTweensForCel', () => {
  it('rewrites the derived frames of spans reading the cel', () => {
    const document = tweenTestDocument();
    const steps = rederiveTweensForCel(document, 'ink', 'f4');
    expect(steps).toHaveLength(2);
    for (const step of steps) step.do(document);
    expect(getCel(document, 'ink', 'f3')?.pixels).toEqual(Uint8Array.of(1, 2, 0));
  });

  it.each([
    ['a frame without a cel', 'ink', 'f9'],
    ['a cel no span reads', 'ink', 'f2'],
  ])('gives nothing for %s', (_, layerId, frameId) => {
    expect(rederiveTweensForCel(tweenTestDocument(), layerId, frameId)).toEqual([]);
  });

  it('skips a span that cannot be derived', () => {
    const document = tweenTestDocument({ params: { kind: 'rotate', degrees: Number.NaN } });
    expect(rederiveTweensForCel(document, 'ink', 'f1')).toEqual([]);
  });
});
