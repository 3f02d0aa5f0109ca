import { describe, expect, it } from 'vitest';
import { resolveKeymap } from '../editor/resolveKeymap';
import { userKeymap } from '../editor/userKeymap';
import { SpringToolKeys, type SpringKeyEvent } from './springToolKeys';

const keymap = userKeymap(resolveKeymap(new Map()), 'other');

function key(letter: string, shift = false, repeat = false): SpringKeyEvent {
  return { key: shift ? letter.toUpperCase() : letter, code: `Key${letter.toUpperCase()}`, ctrlKey: false, metaKey: false, altKey: false, shiftKey: shift, repeat };
}

/** A window with a current tool and a log of how the tool changed. */
function bench(isoAvailable = true) {
  const state = { tool: 'pen', log: [] as string[] };
  const keys = new SpringToolKeys({
    matches: keymap.matches,
    currentTool: () => state.tool,
    setToolDirect: (tool) => {
      state.tool = tool;
      state.log.push(`direct ${tool}`);
    },
    switchTool: (tool) => {
      state.tool = tool;
      state.log.push(`switch ${tool}`);
    },
    commitTap: (previous) => state.log.push(`tap from ${previous}`),
    toolAvailable: (tool) => tool !== 'isoShape' || isoAvailable,
  });
  const tap = (letter: string, at: number, heldMs = 50, shift = false) => {
    keys.keyDown(key(letter, shift), at);
    keys.keyUp(key(letter, shift), at + heldMs);
    keys.noteCurrentTool(state.tool);
  };
  return { state, keys, tap };
}

describe('spring tool keys', () => {
  it('tapping F cycles the fill flyout, and the group remembers the last one', () => {
    const { state, tap } = bench();
    const seen: string[] = [];
    for (let i = 0; i < 4; i++) {
      tap('f', i * 1000);
      seen.push(state.tool);
    }
    expect(seen).toEqual(['fill', 'gradient', 'lasso-fill', 'fill']);
    tap('f', 5000);
    tap('b', 6000);
    tap('f', 7000);
    expect(state.tool).toBe('gradient');
    expect(state.log).toContain('tap from pen');
  });

  it('a hold longer than 300 ms, or one used by the pointer, springs back; a short one stays', () => {
    const held = bench();
    held.keys.keyDown(key('e'), 0);
    expect(held.state.tool).toBe('eraser');
    held.keys.keyUp(key('e'), 400);
    expect(held.state.tool).toBe('pen');

    const used = bench();
    used.keys.keyDown(key('e'), 0);
    used.keys.pointerDown();
    used.keys.keyUp(key('e'), 100);
    expect(used.state.tool).toBe('pen');

    const tapped = bench();
    tapped.keys.keyDown(key('e'), 0);
    tapped.keys.keyUp(key('e'), 200);
    expect(tapped.state.tool).toBe('eraser');
    expect(tapped.state.log).toEqual(['direct eraser', 'tap from pen']);
  });

  it('leaving the window while holding brings the old tool back', () => {
    const { state, keys } = bench();
    keys.keyDown(key('e'), 0);
    keys.blur(10);
    expect(state.tool).toBe('pen');
    keys.keyUp(key('e'), 20);
    expect(state.tool).toBe('pen');
  });

  it('switches outright to and from the tools with sessions of their own', () => {
    const { state, keys } = bench();
    keys.keyDown(key('t'), 0);
    expect(keys.held).toBe(false);
    keys.keyUp(key('t'), 1000);
    expect(state.tool).toBe('text');
    keys.keyDown(key('b'), 2000);
    expect(state.log).toEqual(['switch text', 'switch pen']);
    expect(keys.held).toBe(false);
  });

  it('ignores a second tool key while one is held, repeats, unavailable tools and the current tool', () => {
    const { state, keys } = bench(false);
    keys.keyDown(key('e'), 0);
    keys.keyDown(key('m'), 10);
    expect(state.tool).toBe('eraser');
    keys.keyUp(key('m'), 20);
    expect(keys.held).toBe(true);
    keys.keyDown(key('e', false, true), 30);
    keys.keyUp(key('e'), 1000);
    expect(state.tool).toBe('pen');
    keys.keyDown(key('s'), 2000);
    keys.keyDown(key('b'), 2100);
    expect(state.log).toEqual(['direct eraser', 'direct pen']);
  });

  it('tells Shift+U (ellipses) from U (rectangles)', () => {
    const { state, tap } = bench();
    tap('u', 0, 50, true);
    expect(state.tool).toBe('ellipse');
    tap('u', 1000);
    expect(state.tool).toBe('rect');
  });
});
