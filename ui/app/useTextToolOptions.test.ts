import { describe, expect, it } from 'vitest';
import { charactersMissingFrom, textStampPreview } from './useTextToolOptions';

describe('characters a font lacks', () => {
  it('lists each missing character once, in order, and nothing for text the font has', () => {
    expect(charactersMissingFrom('Hello', 'k5x7')).toEqual([]);
    expect(charactersMissingFrom('aあいあ', 'k5x7')).toEqual(['あ', 'い']);
    expect(charactersMissingFrom('あい', 'misaki')).toEqual([]);
    expect(charactersMissingFrom('', 'k5x7')).toEqual([]);
  });
});

describe('the text preview', () => {
  const options = { text: 'Hi', font: 'k5x7', scale: 1, letterSpacing: 0, lineHeight: null };
  const canvas = { width: 32, height: 32 };

  it('lays the text out in the chosen font, twice as large at scale 2', () => {
    const plain = textStampPreview(options, canvas)!;
    const doubled = textStampPreview({ ...options, scale: 2 }, canvas)!;
    expect(plain.points.length).toBeGreaterThan(0);
    expect(doubled.points).toHaveLength(plain.points.length * 4);
    expect(doubled.height).toBe(plain.height * 2);
  });

  it('shows a box for a character the font lacks, and nothing for no text', () => {
    expect(textStampPreview({ ...options, text: 'あ' }, canvas)!.points.length).toBeGreaterThan(0);
    expect(textStampPreview({ ...options, text: '' }, canvas)).toBeNull();
  });

  it('lays out only what can land on the canvas', () => {
    const long = textStampPreview({ ...options, text: 'W'.repeat(100_000) }, canvas)!;
    expect(long.points.every((point) => point.x < canvas.width && point.y < canvas.height)).toBe(true);
  });
});
