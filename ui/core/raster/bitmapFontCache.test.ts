import { describe, expect, it } from 'vitest';
import { getBitmapFont } from './bitmapFontCache';

describe('getBitmapFont', () => {
  it('decodes a font once and returns the same object afterwards', () => {
    const first = getBitmapFont('k5x7');
    expect(first?.id).toBe('k5x7');
    expect(getBitmapFont('k5x7')).toBe(first);
    expect(getBitmapFont('k4x6')).not.toBe(first);
  });

  it.each(['', 'K5x7', 'fixed', 'constructor', '__proto__'])('has no font for the id %j', (id) => {
    expect(getBitmapFont(id)).toBeUndefined();
  });
});
