import { describe, expect, it } from 'vitest';
import { cycleFpsText, cycleSnapSteps, cycleStepFromField } from './cycleSpeed';

describe('cycle speed', () => {
  it.each([
    ['', 100],
    ['0', 100],
    ['abc', 100],
    ['5', 20],
    ['70000', 60000],
    ['120.5', 121],
    ['-40', 20],
    ['250', 250],
  ])('the field %j stores %d ms per step', (field, stepMs) => {
    expect(cycleStepFromField(field)).toBe(stepMs);
  });

  it.each([
    ['100', '10.0'],
    ['', '10.0'],
    ['0', '1000.0'],
    ['30', '33.3'],
  ])('the field %j reads %s fps', (field, fps) => {
    expect(cycleFpsText(field)).toBe(fps);
  });

  it.each([
    [[100, 80], [20, 25, 40, 50]],
    [[100, 100, 100], [25, 50, 100, 200]],
    [[30], [30, 60]],
    [[50_000], [12500, 25000, 50000]],
    [[], []],
  ])('frame durations %j suggest %j', (durations, steps) => {
    expect(cycleSnapSteps(durations)).toEqual(steps);
  });
});
