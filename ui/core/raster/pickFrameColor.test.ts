import { describe, expect, it } from 'vitest';
import { formatHexColor } from '../document/color';
import { celKey } from '../document/cel';
import type { Clip } from '../document/clip';
import { cel, frame, layer, placing } from '../document/documentFixtures';
import { digitPalette, flattenedRows, paintedDocument } from './compositeFixtures';
import { picture } from './pictureFixtures';
import { pickFrameColor } from './pickFrameColor';

const hex = (slot: number) => formatHexColor(digitPalette[slot]);

/** A part that covers x = 4 of the canvas when placed. */
const drawnPart: Clip = {
  id: 'clip-A',
  name: 'A',
  width: 5,
  height: 1,
  frames: [frame('pf1')],
  layers: [layer('p')],
  cels: new Map([[celKey('p', 'pf1'), cel('p', 'pf1', picture(['....6']).pixels)]]),
};

describe('pickFrameColor', () => {
  const document = paintedDocument(
    [
      layer('base'),
      layer('clipped', { clipped: true }),
      layer('hidden', { visible: false }),
      layer('group', { kind: 'group' }),
      layer('groupBase', { parentId: 'group' }),
      layer('groupClipped', { parentId: 'group', clipped: true }),
      placing('use', 'clip-A'),
    ],
    [
      ['base', ['11...']],
      ['clipped', ['2222.']],
      ['hidden', ['3333.']],
      ['groupBase', ['...4.']],
      ['groupClipped', ['..55.']],
    ],
    { clips: [drawnPart] },
  );

  it.each([
    [0, hex(2)],
    [2, 'transparent'],
    [3, hex(5)],
    [4, 'transparent'],
  ])('takes the topmost visible index that clipping lets through at x = %d', (x, expected) => {
    expect(pickFrameColor(document, 'f1', x, 0)).toBe(expected);
  });

  it('looks past placed parts', () => {
    expect(flattenedRows(document)).toEqual(['22.56']);
  });

  it('is null outside the canvas', () => {
    expect(pickFrameColor(document, 'f1', 5, 0)).toBeNull();
    expect(pickFrameColor(document, 'f1', 0, -1)).toBeNull();
  });

  it('lets a group base cover only where a visible child of it does', () => {
    const grouped = paintedDocument(
      [
        layer('group', { kind: 'group' }),
        layer('shown', { parentId: 'group' }),
        layer('off', { parentId: 'group', visible: false }),
        layer('clipped', { clipped: true }),
      ],
      [
        ['shown', ['1..']],
        ['off', ['..2']],
        ['clipped', ['333']],
      ],
    );
    expect([0, 1, 2].map((x) => pickFrameColor(grouped, 'f1', x, 0))).toEqual([hex(3), 'transparent', 'transparent']);
  });
});
