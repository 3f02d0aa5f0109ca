import { describe, expect, it } from 'vitest';
import { celKey } from '../document/cel';
import { packRgba } from '../document/color';
import { cel, fixtureDocument, frame, layer } from '../document/documentFixtures';
import { autotileTileOrigin } from './autotileLayout';
import { numberedBaseBlock, quadrantIndex, tileQuadrantIndices } from './autotileFixtures';
import { buildAutotileSheet, type AutotileSheet } from './autotileSheet';

const base = numberedBaseBlock(4);
const palette = [0, ...Array.from({ length: 24 }, (_, i) => packRgba(i + 1, 2, 3))];

function baseDocument() {
  return fixtureDocument({
    width: base.width,
    height: base.height,
    palette: { colors: palette },
    layers: [layer('base')],
    frames: [frame('f1'), { id: 'f2', durationMs: 250 }],
    cels: new Map([[celKey('base', 'f1'), cel('base', 'f1', base.pixels)]]),
  });
}

function build(options: Partial<Parameters<typeof buildAutotileSheet>[1]> = {}): AutotileSheet {
  const result = buildAutotileSheet(baseDocument(), { source: { kind: 'document' }, ...options });
  if (!result.ok) throw new Error(result.error);
  return result.sheet;
}

/** The base tile each quadrant of sheet tile n was copied from. */
function quadrantsOf(sheet: AutotileSheet, n: number, spacing = 0) {
  const origin = autotileTileOrigin(n, sheet.cell, spacing);
  return tileQuadrantIndices(sheet.indices, sheet.width, origin.x, origin.y, sheet.cell / 2);
}

describe('buildAutotileSheet', () => {
  it('makes tile 0 of outer corners, tile 46 of fill and tile 22 of inner corners', () => {
    const sheet = build();
    expect(quadrantsOf(sheet, 0)).toEqual({
      tl: quadrantIndex([0, 1], 'tl'),
      tr: quadrantIndex([1, 1], 'tr'),
      bl: quadrantIndex([0, 2], 'bl'),
      br: quadrantIndex([1, 2], 'br'),
    });
    expect(quadrantsOf(sheet, 46)).toEqual({
      tl: quadrantIndex([1, 2], 'tl'),
      tr: quadrantIndex([0, 2], 'tr'),
      bl: quadrantIndex([1, 1], 'bl'),
      br: quadrantIndex([0, 1], 'br'),
    });
    expect(quadrantsOf(sheet, 22)).toEqual({
      tl: quadrantIndex([1, 0], 'tl'),
      tr: quadrantIndex([1, 0], 'tr'),
      bl: quadrantIndex([1, 0], 'bl'),
      br: quadrantIndex([1, 0], 'br'),
    });
  });

  it('enlarges each quadrant by the scale and leaves the spacing and the 48th place empty', () => {
    const sheet = build({ scale: 2, spacing: 1 });
    expect([sheet.cell, sheet.width, sheet.height]).toEqual([8, 73, 55]);
    const origin = autotileTileOrigin(46, 8, 1);
    const quadrant = [0, 1, 2, 3].flatMap((y) =>
      [0, 1, 2, 3].map((x) => sheet.indices[(origin.y + y) * sheet.width + origin.x + x]),
    );
    expect(new Set(quadrant)).toEqual(new Set([quadrantIndex([1, 2], 'tl')]));
    expect(sheet.indices.slice(0, sheet.width).every((index) => index === 0)).toBe(true);
    const last = autotileTileOrigin(47, 8, 1);
    expect(sheet.indices[last.y * sheet.width + last.x]).toBe(0);
  });

  it('colours the indices with the palette as straight RGBA', () => {
    const sheet = build();
    const at = autotileTileOrigin(0, 4, 0);
    const slot = sheet.indices[at.y * sheet.width + at.x];
    expect(Array.from(sheet.rgba.subarray(0, 4))).toEqual([slot, 2, 3, 255]);
    expect(sheet.rgba.length).toBe(sheet.indices.length * 4);
  });

  it('describes the sheet with its keys in file order', () => {
    const sheet = build({ spacing: 2, imageFileName: 'grass.png', appVersion: '0.19.0', frameId: 'f2' });
    expect(Object.keys(sheet.json)).toEqual(['frames', 'meta']);
    expect(Object.keys(sheet.json.frames)).toEqual(Array.from({ length: 47 }, (_, n) => String(n)));
    expect(JSON.stringify(sheet.json.frames['9'])).toBe(
      '{"frame":{"x":8,"y":8,"w":4,"h":4},"rotated":false,"trimmed":false,' +
        '"spriteSourceSize":{"x":0,"y":0,"w":4,"h":4},"sourceSize":{"w":4,"h":4},"duration":250}',
    );
    const { autotile, ...meta } = sheet.json.meta;
    expect(JSON.stringify(meta)).toBe(
      '{"app":"uloeditor","version":"0.19.0","image":"grass.png","format":"RGBA8888",' +
        '"size":{"w":50,"h":38},"scale":"1"}',
    );
    expect(Object.keys(autotile)).toEqual(['format', 'tileW', 'tileH', 'bits', 'tiles']);
    expect(JSON.stringify(autotile.bits)).toBe('{"tl":1,"t":2,"tr":4,"l":8,"r":16,"bl":32,"b":64,"br":128}');
    expect(autotile.tiles[22]).toEqual({ index: 22, mask: 90 });
    expect(build().json.meta.version).toBe('');
    expect(build().json.frames['0'].duration).toBe(100);
  });

  it('takes the base from the composite of the frame', () => {
    const document = baseDocument();
    document.layers.push(layer('cover'));
    document.cels.set(celKey('cover', 'f1'), cel('cover', 'f1', new Uint8Array(base.pixels.length).fill(24)));
    const result = buildAutotileSheet(document, { source: { kind: 'document' } });
    expect(result.ok && new Set(result.sheet.indices)).toEqual(new Set([0, 24]));
  });

  it.each([
    [{ frameId: 'gone' }, 'unknown frame: gone'],
    [{ source: { kind: 'slice' as const, sliceId: 'slice-9' } }, 'unknown slice: slice-9'],
  ])('fails for %j', (options, error) => {
    const result = buildAutotileSheet(baseDocument(), { source: { kind: 'document' }, ...options });
    expect(result).toEqual({ ok: false, error });
  });
});
