import { describe, expect, it } from 'vitest';
import { isUloPath } from './documentPath';

describe('isUloPath', () => {
  it.each([
    ['/art/hero.ulo', true],
    ['/art/B.ULO', true],
    ['/art/mixed.Ulo', true],
    ['/art/.ulo', false],
    ['/art/hero.belum', false],
    ['/art/hero.ulo.png', false],
    ['/art.ulo/hero', false],
    ['hero', false],
  ])('%s names a document: %s', (path, document) => {
    expect(isUloPath(path)).toBe(document);
  });
});
