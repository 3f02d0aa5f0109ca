import { describe, expect, it } from 'vitest';
import type { Quad } from '../core/document/deformer';
import type { FloatingPixels } from '../editor/pixelBlocks';
import { transformPanelTargetOf } from './transformPanelTargetOf';

const corners: Quad = [
  { x: 0, y: 0 },
  { x: 4, y: 0 },
  { x: 4, y: 4 },
  { x: 0, y: 4 },
];
const floating: FloatingPixels = { width: 3, height: 2, x: 5, y: 6, pixels: [[null, '#ff0000', null], [null, null, '#00ff00']] };
const idle = { transform: null, floating: null, moveArmed: false, moveFrameBounds: null };

describe('transformPanelTargetOf', () => {
  it('prefers an open free transform, keyed by its session', () => {
    const source = {};
    const found = transformPanelTargetOf({
      ...idle,
      transform: { corners, srcCorners: corners, pivot: { x: 2, y: 2 }, source },
      floating,
      moveArmed: true,
      moveFrameBounds: { x: 0, y: 0, w: 1, h: 1 },
    });
    expect(found?.target.kind).toBe('transform');
    expect(found?.key).toBe(source);
  });

  it('takes floating pixels by the bounds of the pixels they hold, keyed by their rows', () => {
    const found = transformPanelTargetOf({ ...idle, floating, moveArmed: true, moveFrameBounds: { x: 0, y: 0, w: 1, h: 1 } });
    expect(found).toEqual({ target: { kind: 'floating', bounds: { x: 6, y: 6, w: 2, h: 2 } }, key: floating.pixels });
  });

  it('passes over empty floating pixels to an armed move, and gives nothing without a target', () => {
    const empty: FloatingPixels = { ...floating, pixels: [[null], [null]] };
    const bounds = { x: 1, y: 2, w: 3, h: 4 };
    expect(transformPanelTargetOf({ ...idle, floating: empty, moveArmed: true, moveFrameBounds: bounds })).toEqual({
      target: { kind: 'armed', bounds },
      key: 'armed',
    });
    expect(transformPanelTargetOf({ ...idle, moveArmed: true })).toBeNull();
    expect(transformPanelTargetOf(idle)).toBeNull();
  });
});
