import { describe, expect, it } from 'vitest';
import { charactersMissingFrom } from './useTextToolOptions';

describe('characters a font lacks', () => {
  it('lists each missing character once, in order, and nothing for text the font has', () => {
    expect(charactersMissingFrom('Hello', 'k5x7')).toEqual([]);
    expect(charactersMissingFrom('aあいあ', 'k5x7')).toEqual(['あ', 'い']);
    expect(charactersMissingFrom('あい', 'misaki')).toEqual([]);
    expect(charactersMissingFrom('', 'k5x7')).toEqual([]);
  });
});
