import { describe, expect, it } from 'vitest';
import { getCel } from '../document/cel';
import { cel, frame } from '../document/documentFixtures';
import { rederiveTweensForInsertedFrames } from './rederiveTweensForInsertedFrames';
import { tweenTestDocument } from './tweenTestDocument';

describe('rederiveTweensForInsertedFrames', () => {
  it('derives a frame inserted inside a span from its staged cel, and the stale ones after it', () => {
    const document = tweenTestDocument();
    const staged = cel('ink', 'new', Uint8Array.of(0, 0, 3));
    const steps = rederiveTweensForInsertedFrames(document, [frame('new')], [staged], 1);
    if (typeof steps === 'string') throw new Error(steps);
    expect(steps).toHaveLength(3);
    for (const step of steps) step.do(document);
    expect(getCel(document, 'ink', 'new')?.pixels).toEqual(Uint8Array.of(1, 2, 0));
    expect(getCel(document, 'ink', 'f2')?.pixels).toEqual(Uint8Array.of(1, 2, 0));
  });

  it.each([
    ['before the span', 0],
    ['after the span', 3],
  ])('leaves spans alone for a frame inserted %s', (_, index) => {
    expect(rederiveTweensForInsertedFrames(tweenTestDocument(), [frame('new')], [], index)).toEqual([]);
  });

  it('ends with the message of a span that cannot be derived', () => {
    const document = tweenTestDocument({ params: { kind: 'rotate', degrees: Number.NaN } });
    expect(rederiveTweensForInsertedFrames(document, [frame('new')], [], 2)).toBe(
      'cannot tween span (deformer structure mismatch, tweenId=tween-1)',
    );
  });
});
