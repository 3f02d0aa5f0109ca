import { describe, expect, it } from 'vitest';
import { colorToolToReturnTo, type ColorToolState } from './colorToolReturn';

const state = (patch: Partial<ColorToolState>): ColorToolState => ({
  enabled: true,
  currentTool: 'eraser',
  lastColorTool: 'fill',
  floating: false,
  springHeld: false,
  ...patch,
});

describe('returning to the colour tool after a palette pick', () => {
  it.each<[string, Partial<ColorToolState>, string | null]>([
    ['from the eraser to the last colour tool', {}, 'fill'],
    ['from the eyedropper', { currentTool: 'eyedropper' }, 'fill'],
    ['not when the setting is off', { enabled: false }, null],
    ['not from a colour tool', { currentTool: 'pen' }, null],
    ['not out of a transform', { currentTool: 'transform' }, null],
    ['not out of a mesh', { currentTool: 'mesh' }, null],
    ['not while pixels float', { currentTool: 'move', floating: true }, null],
    ['not while a tool key is held', { springHeld: true }, null],
  ])('%s', (_case, patch, tool) => {
    expect(colorToolToReturnTo(state(patch))).toBe(tool);
  });
});
