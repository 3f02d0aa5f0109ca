import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../document/cel';
import { cel, fixtureDocument } from '../document/documentFixtures';
import { forEachAreaRow, type CanvasArea } from './canvasArea';
import { applyPixelDiff, pixelDiffCommand, pixelDiffStep } from './pixelDiffCommand';

describe('pixelDiffCommand', () => {
  it('gives nothing for equal buffers', () => {
    expect(pixelDiffCommand('ink', 'f1', Uint8Array.of(1, 2), Uint8Array.of(1, 2))).toBeUndefined();
  });

  it('writes only the differing pixels and takes them back', () => {
    const document = fixtureDocument();
    const before = Uint8Array.of(0, 0, 0, 0);
    const diff = pixelDiffCommand('ink', 'f1', before, Uint8Array.of(0, 3, 0, 1));
    expect(diff?.count).toBe(2);
    diff?.command.do(document);
    const pixels = getCel(document, 'ink', 'f1')?.pixels;
    expect(pixels).toEqual(Uint8Array.of(0, 3, 0, 1));
    pixels?.fill(9, 0, 1);
    diff?.command.undo(document);
    expect(pixels).toEqual(Uint8Array.of(9, 0, 0, 0));
  });
});

describe('applyPixelDiff', () => {
  /** A 4 × 3 document whose "ink" cel holds `pixels`. */
  const documentWith = (pixels: number[]) =>
    fixtureDocument({ width: 4, height: 3, cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', Uint8Array.from(pixels))]]) });
  const inner = { width: 4, rect: { x: 1, y: 1, w: 2, h: 2 } };
  // Before, after (9 marks stale bytes outside the area, which must not land), area.
  const cases: [string, number[], number[], typeof inner | undefined][] = [
    ['onto an empty cel, several colours', [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], [1, 2, 0, 3, 0, 1, 1, 2, 3, 0, 0, 1], undefined],
    ['an erase to one value', [1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3], [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], undefined],
    ['a fill in one colour over transparent and coloured pixels', [0, 1, 0, 2, 0, 0, 3, 0, 1, 0, 0, 0], [4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4], undefined],
    ['inside an area only', [1, 1, 1, 1, 1, 0, 2, 1, 1, 3, 0, 1], [9, 9, 9, 9, 9, 2, 2, 9, 9, 0, 3, 9], inner],
  ];

  it('leaves the cel and its undo and redo exactly as doing the general step does, reading back the new values only at the undo', () => {
    for (const [name, before, after, area] of cases) {
      const general = documentWith(before);
      const generalPixels = getCel(general, 'ink', 'f1')!.pixels;
      const step = pixelDiffStep('ink', 'f1', generalPixels, Uint8Array.from(after), area);
      step?.command.do(general);
      const applied = documentWith(before);
      const appliedPixels = getCel(applied, 'ink', 'f1')!.pixels;
      const done = applyPixelDiff('ink', 'f1', appliedPixels, Uint8Array.from(after), area);
      expect(done?.count, name).toBe(step?.count);
      expect(Array.from(appliedPixels), name).toEqual(Array.from(generalPixels));
      done?.command.undo(applied);
      expect(Array.from(appliedPixels), `${name} undone`).toEqual(before);
      done?.command.do(applied);
      expect(Array.from(appliedPixels), `${name} redone`).toEqual(Array.from(generalPixels));
    }
  });

  it('changes nothing and gives no step when nothing differs inside the area', () => {
    const document = documentWith([1, 1, 1, 1, 1, 0, 2, 1, 1, 3, 0, 1]);
    const pixels = getCel(document, 'ink', 'f1')!.pixels;
    expect(applyPixelDiff('ink', 'f1', pixels, Uint8Array.of(9, 9, 9, 9, 9, 0, 2, 9, 9, 3, 0, 9), inner)).toBeUndefined();
    expect(Array.from(pixels)).toEqual([1, 1, 1, 1, 1, 0, 2, 1, 1, 3, 0, 1]);
  });

  it('undoes and redoes large changes exactly, however their two sides vary along a run', () => {
    const width = 64;
    const height = 9;
    const size = width * height;
    // Each case fills the cel and the new pixels by index; long stretches take the four-at-a-time path.
    const patterns: [string, (i: number) => number, (i: number) => number][] = [
      ['a fill over one colour that turns into stripes halfway', (i) => (i < size / 2 ? 2 : 1 + (i % 3)), () => 5],
      ['stripes shifted over stripes', (i) => 1 + ((i >> 3) % 3), (i) => 1 + (((i + 5) >> 3) % 3)],
      ['one colour painted in stripes', () => 0, (i) => 1 + ((i >> 2) % 4)],
      ['scattered changes in every colour', (i) => (i * 7) % 251, (i) => ((i * 7) % 251) + (i % 5 === 0 ? 1 : 0)],
    ];
    const rows = { top: 2, left: Int32Array.of(0, 5, 9), right: Int32Array.of(63, 40, 12) };
    const areas: (CanvasArea | undefined)[] = [undefined, { width, rect: { x: 3, y: 1, w: 50, h: 7 } }, { width, rect: { x: 3, y: 1, w: 50, h: 7 }, rows }];
    for (const [name, beforeOf, afterOf] of patterns) {
      for (const area of areas) {
        const before = Uint8Array.from({ length: size }, (_, i) => beforeOf(i));
        const after = Uint8Array.from({ length: size }, (_, i) => afterOf(i));
        const wanted = before.slice();
        let differing = 0;
        forEachAreaRow(area ?? { width, rect: { x: 0, y: 0, w: width, h: height } }, (start, end) => {
          for (let i = start; i < end; i++) {
            if (wanted[i] !== after[i]) differing++;
            wanted[i] = after[i];
          }
        });
        const label = `${name}, ${area?.rows ? 'rows of an area' : area ? 'an area' : 'everywhere'}`;
        const document = fixtureDocument({ width, height, cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', before.slice())]]) });
        const pixels = getCel(document, 'ink', 'f1')!.pixels;
        const done = applyPixelDiff('ink', 'f1', pixels, after, area);
        expect(done?.count, label).toBe(differing);
        expect(pixels, label).toEqual(wanted);
        done?.command.undo(document);
        expect(pixels, `${label} undone`).toEqual(before);
        done?.command.do(document);
        expect(pixels, `${label} redone`).toEqual(wanted);
        const general = fixtureDocument({ width, height, cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', before.slice())]]) });
        pixelDiffStep('ink', 'f1', before, after, area)?.command.do(general);
        expect(getCel(general, 'ink', 'f1')!.pixels, `${label} as a step`).toEqual(wanted);
      }
    }
  });
});
