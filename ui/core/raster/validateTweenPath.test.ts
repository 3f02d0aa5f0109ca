import { describe, expect, it } from 'vitest';
import { validateTweenPath } from './validateTweenPath';

const point = { x: 1, y: 2 };

describe('validateTweenPath', () => {
  it.each([
    ['no path', null, 'tween path needs at least 2 points'],
    ['no points', { smooth: true }, 'tween path needs at least 2 points'],
    ['one point', { points: [point] }, 'tween path needs at least 2 points'],
    ['257 points', { points: Array(257).fill(point) }, 'tween path has too many points (max 256)'],
    ['an infinite coordinate', { points: [point, { x: Infinity, y: 0 }] }, 'tween path has non-finite coordinates'],
    ['a point that is no record', { points: [point, 5] }, 'tween path has non-finite coordinates'],
    ['a text coordinate', { points: [point, { x: '1', y: 0 }] }, 'tween path has non-finite coordinates'],
  ])('refuses %s', (_, value, message) => {
    expect(validateTweenPath(value)).toBe(message);
  });

  it('accepts 2 and 256 finite points', () => {
    expect(validateTweenPath({ points: [point, point] })).toBeNull();
    expect(validateTweenPath({ points: Array(256).fill(point), smooth: false, closed: true })).toBeNull();
  });
});
