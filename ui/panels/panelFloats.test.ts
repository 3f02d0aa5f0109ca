import { describe, expect, it } from 'vitest';
import {
  newPanelFloatPosition,
  readPanelFloats,
  withPanelDetached,
  withPanelDocked,
  withPanelFocused,
  withPanelMoved,
  withPanelResized,
  type PanelFloat,
} from './panelFloats';

const slice: PanelFloat = { key: 'slice', x: 10, y: 20, w: 240, h: 380 };
const layers: PanelFloat = { key: 'layers', x: 30, y: 40, w: 300, h: 200 };

describe('readPanelFloats', () => {
  it.each([
    [null],
    [''],
    ['not json'],
    ['{"key":"slice"}'],
    ['42'],
  ])('reads %j as no detached panels', (text) => {
    expect(readPanelFloats(text)).toEqual([]);
  });

  it('keeps the first of two entries with one key, rounds and raises the size to the minimum', () => {
    const text = JSON.stringify([
      { key: 'slice', x: 10.4, y: 19.6, w: 100, h: 50 },
      { key: 'slice', x: 99, y: 99, w: 300, h: 300 },
      { key: 'layers', x: -5, y: 0, w: 300.5, h: 200 },
    ]);
    expect(readPanelFloats(text)).toEqual([
      { key: 'slice', x: 10, y: 20, w: 180, h: 120 },
      { key: 'layers', x: -5, y: 0, w: 301, h: 200 },
    ]);
  });

  it.each([
    ['an empty key', { key: '', x: 0, y: 0, w: 200, h: 200 }],
    ['a key that is no text', { key: 3, x: 0, y: 0, w: 200, h: 200 }],
    ['a missing position', { key: 'slice', y: 0, w: 200, h: 200 }],
    ['a position that is text', { key: 'slice', x: '4', y: 0, w: 200, h: 200 }],
    ['a zero width', { key: 'slice', x: 0, y: 0, w: 0, h: 200 }],
    ['a negative height', { key: 'slice', x: 0, y: 0, w: 200, h: -1 }],
    ['an entry that is a list', [1, 2, 3, 4]],
    ['an entry that is null', null],
  ])('skips an entry with %s and keeps the others', (_case, entry) => {
    const text = JSON.stringify([entry, { key: 'deformer', x: 1, y: 2, w: 200, h: 200 }]);
    expect(readPanelFloats(text)).toEqual([{ key: 'deformer', x: 1, y: 2, w: 200, h: 200 }]);
  });

  it('skips a size that is not finite', () => {
    expect(readPanelFloats('[{"key":"slice","x":0,"y":0,"w":1e999,"h":200}]')).toEqual([]);
  });
});

describe('detached panel list', () => {
  it('appends a new window at the given place with the default size', () => {
    expect(withPanelDetached([layers], 'slice', 5, 6)).toEqual([layers, { key: 'slice', x: 5, y: 6, w: 240, h: 380 }]);
  });

  it('only brings an already detached panel to the top', () => {
    expect(withPanelDetached([slice, layers], 'slice', 500, 600)).toEqual([layers, slice]);
  });

  it('docks, moves and resizes by key, rounding and keeping the smallest size', () => {
    expect(withPanelDocked([slice, layers], 'slice')).toEqual([layers]);
    expect(withPanelMoved([slice, layers], 'slice', 1.6, 2.4)).toEqual([{ ...slice, x: 2, y: 2 }, layers]);
    expect(withPanelResized([slice], 'slice', 100, 90.6)).toEqual([{ ...slice, w: 180, h: 120 }]);
    expect(withPanelResized([slice], 'slice', 250.2, 400, 7.7, 8)).toEqual([{ key: 'slice', x: 8, y: 8, w: 250, h: 400 }]);
  });

  it('focusing moves a window to the end, and leaves the list alone when it is already there', () => {
    const floats = [slice, layers];
    expect(withPanelFocused(floats, 'slice')).toEqual([layers, slice]);
    expect(withPanelFocused(floats, 'layers')).toBe(floats);
    expect(withPanelFocused(floats, 'agent')).toBe(floats);
  });

  it('cascades new windows from the stage top-right, 900 wide before the stage is measured', () => {
    expect(newPanelFloatPosition(1000, 0)).toEqual({ x: 744, y: 48 });
    expect(newPanelFloatPosition(1000, 2)).toEqual({ x: 696, y: 96 });
    expect(newPanelFloatPosition(null, 1)).toEqual({ x: 620, y: 72 });
    expect(newPanelFloatPosition(200, 0)).toEqual({ x: 0, y: 48 });
  });
});
