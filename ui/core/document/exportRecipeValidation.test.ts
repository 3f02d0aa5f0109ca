import { describe, expect, it } from 'vitest';
import { validateExportRecipe } from './exportRecipeValidation';

function errorOf(value: unknown): string | undefined {
  const result = validateExportRecipe(value);
  return result.ok ? undefined : result.error;
}

describe('validateExportRecipe', () => {
  it('keeps only what differs from the defaults, trimmed, in stored key order', () => {
    const result = validateExportRecipe({
      name: '  walk ',
      kind: 'gif',
      scale: 1,
      split: 'none',
      writeJson: true,
      dir: '',
      comment: 'not kept',
    });
    expect(result).toEqual({ ok: true, recipe: { name: 'walk', kind: 'gif' } });
  });

  it('normalises every optional field of a full recipe', () => {
    const result = validateExportRecipe({
      writeJson: false,
      sheet: { listType: 'array', wrap: { kind: 'columns', columns: 4, extra: 1 }, spacing: 0, mergeDuplicates: true },
      dir: 'out/sprites',
      template: '{title}-{frame0}',
      scale: 4,
      split: 'layers',
      tag: 'run',
      kind: 'spritesheet',
      name: 'sheet',
    });
    expect(result.ok).toBe(true);
    if (!result.ok) return;
    expect(result.recipe).toEqual({
      name: 'sheet',
      kind: 'spritesheet',
      tag: 'run',
      split: 'layers',
      scale: 4,
      template: '{title}-{frame0}',
      dir: 'out/sprites',
      sheet: { wrap: { kind: 'columns', columns: 4 }, spacing: 0, mergeDuplicates: true, listType: 'array' },
      writeJson: false,
    });
    expect(Object.keys(result.recipe)).toEqual(['name', 'kind', 'tag', 'split', 'scale', 'template', 'dir', 'sheet', 'writeJson']);
  });

  it('turns psd part modes into a map in key order, drops the default frame mode and an empty map', () => {
    const result = validateExportRecipe({ name: 'p', kind: 'psd', psdFrames: 'groups', parts: { hero: 'bake', __proto__x: 'explode' } });
    expect(result.ok && result.recipe.parts).toEqual(new Map([['hero', 'bake'], ['__proto__x', 'explode']]));
    expect(result.ok && result.recipe.psdFrames).toBe('groups');
    expect(validateExportRecipe({ name: 'p', kind: 'psd', psdFrames: 'animation', parts: {} })).toEqual({
      ok: true,
      recipe: { name: 'p', kind: 'psd' },
    });
  });

  it('keeps a part named __proto__ as an entry, never as a prototype', () => {
    const parts = JSON.parse('{"__proto__": "bake"}') as unknown;
    const result = validateExportRecipe({ name: 'p', kind: 'psd', parts });
    expect(result.ok && result.recipe.parts).toEqual(new Map([['__proto__', 'bake']]));
  });

  it.each([
    [null, 'recipe must be an object'],
    ['gif', 'recipe must be an object'],
    [{ name: '  ', kind: 'gif' }, 'recipe.name must be a non-empty string'],
    [{ name: 'a', kind: 'jpg' }, 'recipe.kind must be one of png | gif | sequence | spritesheet | psd'],
    [{ name: 'a', kind: 'gif', tag: '' }, 'recipe.tag must be a non-empty string'],
    [{ name: 'a', kind: 'gif', split: 'frames' }, 'recipe.split must be one of none | tags | layers'],
    [{ name: 'a', kind: 'gif', split: 'tags', tag: 'run' }, "recipe.tag cannot be combined with split:'tags'"],
    [{ name: 'a', kind: 'gif', scale: 3 }, 'recipe.scale must be one of 1, 2, 4, 8'],
    [{ name: 'a', kind: 'gif', template: ' ' }, 'template must not be empty'],
    [{ name: 'a', kind: 'gif', template: 'a\\b' }, "template must not contain '/' (use dir for subfolders)"],
    [
      { name: 'a', kind: 'gif', template: '{title}-{Tag}' },
      'unknown template token(s): {Tag} (known: {title} {tag} {layer} {frame} {frame0})',
    ],
    [
      { name: 'a', kind: 'gif', template: '{}x{bad}' },
      'unknown template token(s): {}, {bad} (known: {title} {tag} {layer} {frame} {frame0})',
    ],
    [{ name: 'a', kind: 'gif', dir: 3 }, 'dir must be a string'],
    [{ name: 'a', kind: 'gif', dir: 'a\\b' }, "dir must use '/' separators"],
    [{ name: 'a', kind: 'gif', dir: '/tmp' }, 'dir must be relative to the document folder'],
    [{ name: 'a', kind: 'gif', dir: 'C:stuff' }, 'dir must be relative to the document folder'],
    [{ name: 'a', kind: 'gif', dir: 'a/../b' }, "dir must be plain relative segments (no '', '.', or '..')"],
    [{ name: 'a', kind: 'gif', dir: 'a//b' }, "dir must be plain relative segments (no '', '.', or '..')"],
    [{ name: 'a', kind: 'gif', sheet: [] }, 'recipe.sheet must be an object'],
    [{ name: 'a', kind: 'gif', sheet: { layout: 'grid' } }, 'sheet.layout must be rows | hstrip | vstrip'],
    [{ name: 'a', kind: 'gif', sheet: { wrap: 'auto' } }, 'sheet.wrap must be an object'],
    [
      { name: 'a', kind: 'gif', sheet: { wrap: { kind: 'columns', columns: 0 } } },
      "sheet.wrap must be {kind:'auto'} | {kind:'columns', columns} | {kind:'maxWidth', maxWidth}",
    ],
    [{ name: 'a', kind: 'gif', sheet: { spacing: 3 } }, 'sheet.spacing must be 0 | 1 | 2'],
    [{ name: 'a', kind: 'gif', sheet: { mergeDuplicates: 1 } }, 'sheet.mergeDuplicates must be a boolean'],
    [{ name: 'a', kind: 'gif', sheet: { listType: 'list' } }, 'sheet.listType must be hash | array'],
    [{ name: 'a', kind: 'gif', writeJson: 'no' }, 'recipe.writeJson must be a boolean'],
    [{ name: 'a', kind: 'psd', scale: 2 }, 'psd writes the whole document as one file: drop tag / split / scale'],
    [{ name: 'a', kind: 'psd', psdFrames: 'all' }, 'recipe.psdFrames must be one of animation | current | groups'],
    [{ name: 'a', kind: 'psd', parts: ['hero'] }, "recipe.parts must be an object {partName: 'explode' | 'bake'}"],
    [{ name: 'a', kind: 'psd', parts: { hero: 'flat' } }, "recipe.parts['hero'] must be 'explode' or 'bake'"],
    [{ name: 'a', kind: 'png', psdFrames: 'current' }, 'psdFrames / parts apply to kind:"psd" only'],
  ])('refuses %j with its message', (value, message) => {
    expect(errorOf(value)).toBe(message);
  });

  it('reports the first failing rule', () => {
    expect(errorOf({ name: 'a', kind: 'psd', scale: 3, psdFrames: 'x' })).toBe('recipe.scale must be one of 1, 2, 4, 8');
  });
});
