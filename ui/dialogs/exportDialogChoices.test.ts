import { describe, expect, it } from 'vitest';
import { celKey } from '../core/document/cel';
import { cel, fixtureDocument, frame, layer } from '../core/document/documentFixtures';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import { autotilePreview } from './autotileChoice';
import { sequenceResultLine } from './sequenceChoice';
import { defaultSpriteSheetForm, spriteSheetPreview } from './spriteSheetForm';

const en = uiTextCatalog.en;

/** Eight frames whose cels link to two pictures, alternating. */
function linkedFrames() {
  const frames = Array.from({ length: 8 }, (_, n) => frame(`f${n}`));
  const cels = new Map(frames.map((f, n) => [celKey('l', f.id), cel('l', f.id, new Uint8Array(4), `image-${n % 2}`)]));
  return fixtureDocument({ layers: [layer('l')], frames, cels });
}

describe('the sprite-sheet dialog', () => {
  it('notes the cells a merge saves and withdraws "no JSON", which then counts as a hash', () => {
    const document = linkedFrames();
    const merged = spriteSheetPreview(document, { ...defaultSpriteSheetForm, mergeDuplicates: true, json: 'none' });
    expect([merged.layout.frames, merged.layout.cells, merged.savedCells]).toEqual([8, 2, 6]);
    expect(merged.jsonChoices).toEqual(['hash', 'array']);
    expect(merged.choice).toMatchObject({ writeJson: true, listType: 'hash' });
    const plain = spriteSheetPreview(document, { ...defaultSpriteSheetForm, json: 'none' });
    expect([plain.savedCells, plain.choice.writeJson]).toEqual([0, false]);
    expect(plain.jsonChoices).toContain('none');
  });

  it.each([
    ['columns', '3', '', [3, 3]],
    ['columns', '', '', [1, 8]],
    ['columns', '0', '', [1, 8]],
    ['width', '', '7', [3, 3]],
    ['auto', '', '', [3, 3]],
  ] as const)('wraps rows by %s (%s / %s) into columns × rows %o', (wrap, columns, maxWidth, expected) => {
    const { layout } = spriteSheetPreview(linkedFrames(), { ...defaultSpriteSheetForm, wrap, columns, maxWidth });
    expect([layout.columns, layout.rows]).toEqual(expected);
  });
});

describe('the sequence dialog', () => {
  const document = fixtureDocument({ frames: [frame('a'), frame('b'), frame('c')] });
  it.each([
    [{ format: 'png', frameIds: ['a', 'b', 'c'], tagName: undefined }, 'hero_001.png … hero_003.png (3 files)'],
    [{ format: 'png', frameIds: ['b'], tagName: 'walk' }, 'hero_walk_001.png (1 file)'],
    [{ format: 'gif', frameIds: ['a', 'b'], tagName: 'walk' }, 'hero_walk.gif (2 frames)'],
    [{ format: 'gif', frameIds: [], tagName: 'empty' }, null],
  ] as const)('%o reads %s', (choice, expected) => {
    expect(sequenceResultLine(document, { ...choice, frameIds: [...choice.frameIds], scale: 1 }, 'hero', en)).toBe(expected);
  });
});

describe('the autotile dialog', () => {
  it('refuses a base that is not 2:3 with the layout\'s message', () => {
    expect(autotilePreview(fixtureDocument({ width: 16, height: 16, layers: [layer('l')] }), 'f1', { source: { kind: 'document' }, spacing: 0, scale: 1, dest: 'file' })).toEqual({
      ok: false,
      error: 'the autotile base must be 2:3 (got 16x16)',
    });
  });

  it('offers a new tab only for a sheet within 200 pixels, falling back to files beyond it', () => {
    const base = fixtureDocument({ width: 8, height: 12, layers: [layer('l')] });
    const small = autotilePreview(base, 'f1', { source: { kind: 'document' }, spacing: 0, scale: 4, dest: 'tab' });
    expect(small.ok && [small.sheet.width, small.sheet.height, small.tabAllowed, small.dest, small.zoom]).toEqual([128, 96, true, 'tab', 2]);
    const large = autotilePreview(base, 'f1', { source: { kind: 'document' }, spacing: 2, scale: 8, dest: 'tab' });
    expect(large.ok && [large.sheet.width, large.tabAllowed, large.dest, large.zoom]).toEqual([274, false, 'file', 1]);
  });
});
