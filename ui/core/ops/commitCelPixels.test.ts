import { describe, expect, it } from 'vitest';
import { celKey, createCel, getCel } from '../document/cel';
import { cel, fixtureDocument, layer } from '../document/documentFixtures';
import { collectingTarget } from './collectingTarget';
import { commitCelPixels } from './commitCelPixels';
import { tweenTestDocument } from './tweenTestDocument';

function oneCel(alphaLocked: boolean, pixels: Uint8Array) {
  const stored = cel('ink', 'f1', pixels);
  const document = fixtureDocument({
    layers: [layer('ink', { alphaLocked })],
    cels: new Map([[celKey('ink', 'f1'), stored]]),
  });
  return { target: collectingTarget(document), stored };
}

describe('commitCelPixels', () => {
  it('keeps transparency and opaque pixels under alpha lock, counting real changes only', () => {
    const { target, stored } = oneCel(true, Uint8Array.of(0, 1, 2, 3));
    const drawn = Uint8Array.of(5, 0, 7, 3);
    expect(commitCelPixels(target, stored, drawn)).toBe(1);
    expect(stored.pixels).toEqual(Uint8Array.of(0, 1, 7, 3));
    expect(drawn).toEqual(Uint8Array.of(5, 0, 7, 3));
    expect(target.collected.map((step) => step.name)).toEqual(['pixelDelta']);
  });

  it('writes every pixel without alpha lock', () => {
    const { target, stored } = oneCel(false, Uint8Array.of(0, 1, 2, 3));
    expect(commitCelPixels(target, stored, Uint8Array.of(5, 0, 2, 3))).toBe(2);
    expect(stored.pixels).toEqual(Uint8Array.of(5, 0, 2, 3));
  });

  it('records nothing when no pixel changes', () => {
    const { target, stored } = oneCel(true, Uint8Array.of(0, 1, 2, 3));
    expect(commitCelPixels(target, stored, Uint8Array.of(4, 1, 2, 3))).toBe(0);
    expect(target.collected).toEqual([]);
  });

  it.each(['f1', 'f4'])('re-derives the span in the same step when drawing on %s, which shares its source', (frameId) => {
    const document = tweenTestDocument();
    const target = collectingTarget(document);
    const drawnOn = getCel(document, 'ink', frameId);
    if (!drawnOn) throw new Error('fixture cel missing');
    expect(commitCelPixels(target, drawnOn, Uint8Array.of(3, 2, 1))).toBe(2);
    expect(target.collected.map((step) => step.name)).toEqual(['pixelDelta+tween']);
    expect(getCel(document, 'ink', 'f2')?.pixels).toEqual(Uint8Array.of(3, 2, 1));
    expect(getCel(document, 'ink', 'f3')?.pixels).toEqual(Uint8Array.of(3, 2, 1));
    target.undoCollected();
    expect(getCel(document, 'ink', 'f1')?.pixels).toEqual(Uint8Array.of(1, 2, 0));
    expect(getCel(document, 'ink', 'f3')?.pixels).toEqual(Uint8Array.of(0, 0, 0));
  });

  it('re-derives a span from the first drawing on its source frame after the source cel was cleared', () => {
    const document = tweenTestDocument();
    document.cels.delete(celKey('ink', 'f1'));
    const target = collectingTarget(document);
    const fresh = createCel('ink', 'f1', new Uint8Array(3));
    expect(commitCelPixels(target, fresh, Uint8Array.of(3, 0, 1))).toBe(2);
    expect(target.collected.map((step) => step.name)).toEqual(['pixelDelta+tween']);
    expect(getCel(document, 'ink', 'f2')?.pixels).toEqual(Uint8Array.of(3, 0, 1));
    expect(getCel(document, 'ink', 'f3')?.pixels).toEqual(Uint8Array.of(3, 0, 1));
  });

  it.each<[string, boolean, { x: number; y: number; w: number; h: number } | null, number[], number]>([
    ['only the rectangle drawn in, rows apart', false, { x: 1, y: 0, w: 1, h: 2 }, [0, 5, 2, 7], 2],
    ['the rectangle drawn in under alpha lock', true, { x: 0, y: 1, w: 2, h: 1 }, [0, 1, 2, 7], 1],
    ['nothing when nothing was drawn', false, null, [0, 1, 2, 3], 0],
  ])('compares %s', (_case, alphaLocked, drawnIn, committed, changed) => {
    const { target, stored } = oneCel(alphaLocked, Uint8Array.of(0, 1, 2, 3));
    // The pixel at index 0 differs outside every rectangle named, so only a full comparison would take it.
    expect(commitCelPixels(target, stored, Uint8Array.of(9, 5, 0, 7), drawnIn)).toBe(changed);
    expect(Array.from(stored.pixels)).toEqual(committed);
    expect(target.collected).toHaveLength(changed > 0 ? 1 : 0);
  });

  it('commits the pixels alone when the span cannot be derived', () => {
    const document = tweenTestDocument({ params: { kind: 'rotate', degrees: Number.NaN } });
    const target = collectingTarget(document);
    const source = getCel(document, 'ink', 'f1');
    if (!source) throw new Error('fixture cel missing');
    expect(commitCelPixels(target, source, Uint8Array.of(3, 2, 1))).toBe(2);
    expect(target.collected.map((step) => step.name)).toEqual(['pixelDelta']);
  });
});
