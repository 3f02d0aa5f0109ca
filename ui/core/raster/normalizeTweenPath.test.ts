import { describe, expect, it } from 'vitest';
import { normalizeTweenPath } from './normalizeTweenPath';

describe('normalizeTweenPath', () => {
  it('keeps only x and y of each point and fills in smooth and closed', () => {
    expect(normalizeTweenPath({ points: [{ x: 0, y: 1, z: 9 }, { x: 4, y: 5 }], smooth: null, extra: 1 })).toEqual({
      ok: true,
      path: { points: [{ x: 0, y: 1 }, { x: 4, y: 5 }], smooth: true, closed: false },
    });
    expect(normalizeTweenPath({ points: [{ x: 0, y: 1 }, { x: 4, y: 5 }], smooth: false, closed: true })).toEqual({
      ok: true,
      path: { points: [{ x: 0, y: 1 }, { x: 4, y: 5 }], smooth: false, closed: true },
    });
  });

  it.each([
    ['a missing list', {}, 'tween path needs at least 2 points'],
    ['null', null, 'tween path needs at least 2 points'],
    ['a text', 'path', 'tween path needs at least 2 points'],
    ['an entry that is not a point', { points: [{ x: 0, y: 0 }, 3] }, 'tween path has non-finite coordinates'],
    ['a text coordinate', { points: [{ x: 0, y: 0 }, { x: '1', y: 1 }] }, 'tween path has non-finite coordinates'],
  ])('refuses %s with the validator’s message', (_, path, error) => {
    expect(normalizeTweenPath(path)).toEqual({ ok: false, error });
  });
});
