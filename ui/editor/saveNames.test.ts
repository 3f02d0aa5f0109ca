import { describe, expect, it } from 'vitest';
import { saveAsName, suggestedSaveName } from './saveNames';

describe('names suggested when saving', () => {
  it.each([
    ['untitled-1', 'untitled-1.ulo'],
    ['hero.ulo', 'hero.ulo'],
    ['walk.belum', 'walk.ulo'],
    ['v1.2', 'v1.2.ulo'],
  ])('Save suggests for the title %s: %s', (title, name) => {
    expect(suggestedSaveName(title)).toBe(name);
  });

  it.each([
    ['untitled-2', null, 'untitled-2.ulo'],
    ['walk.belum', '/art/walk.belum', 'walk.ulo'],
    ['hero.ulo', '/art/hero.ulo', 'hero.ulo'],
  ])('Save As suggests for %s at %s: %s', (title, path, name) => {
    expect(saveAsName(title, path)).toBe(name);
  });
});
