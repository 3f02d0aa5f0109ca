import { describe, expect, it } from 'vitest';
import { acceleratorFromEvent, matchesAccelerator, parseAccelerator, type KeyPress } from './accelerator';

function press(key: string, held: { ctrl?: boolean; meta?: boolean; shift?: boolean; alt?: boolean } = {}): KeyPress {
  return { key, ctrlKey: !!held.ctrl, metaKey: !!held.meta, shiftKey: !!held.shift, altKey: !!held.alt };
}

describe('accelerator grammar', () => {
  it.each([
    ['+', { mod: false, shift: false, alt: false, key: '+' }],
    ['Mod++', { mod: true, shift: false, alt: false, key: '+' }],
    ['Shift+Mod+S', { mod: true, shift: true, alt: false, key: 'S' }],
    ['Mod+Shift+S', { mod: true, shift: true, alt: false, key: 'S' }],
    ['Alt+ArrowLeft', { mod: false, shift: false, alt: true, key: 'ArrowLeft' }],
    ['Mod+=', { mod: true, shift: false, alt: false, key: '=' }],
    ['Mod+-', { mod: true, shift: false, alt: false, key: '-' }],
    ['F1', { mod: false, shift: false, alt: false, key: 'F1' }],
    ['Mod+z', { mod: true, shift: false, alt: false, key: 'z' }],
  ])('reads %j', (text, expected) => {
    expect(parseAccelerator(text)).toEqual(expected);
  });

  it.each(['', 'Shift+', 'Mod+', '++', 'Mod+++', 'Ctrl+S', 'Cmd+S', 'mod+S', 'Mod++S', '+S'])('refuses %j', (text) => {
    expect(parseAccelerator(text)).toBeNull();
  });
});

describe('matching a key event', () => {
  it.each([
    ['Mod+Z', press('z', { ctrl: true }), true],
    ['Mod+Z', press('z', { meta: true }), true],
    ['Mod+Z', press('Z', { ctrl: true }), true],
    ['Mod+Z', press('z'), false],
    ['Mod+Z', press('z', { ctrl: true, shift: true }), false],
    ['Mod+Z', press('z', { ctrl: true, alt: true }), false],
    ['Shift+Mod+Z', press('Z', { ctrl: true, shift: true }), true],
    ['I', press('i'), true],
    ['I', press('I', { shift: true }), false],
    ['Shift+I', press('I', { shift: true }), true],
    ['Shift+I', press('i'), false],
    ['Alt+ArrowLeft', press('ArrowLeft', { alt: true, shift: true }), true],
    ['Alt+ArrowLeft', press('ArrowLeft'), false],
    ['ArrowLeft', press('arrowleft'), false],
    ['+', press('+', { shift: true }), true],
    ['+', press('+'), true],
    ['+', press('=', { shift: true }), false],
    ['Mod++', press('+', { ctrl: true, shift: true }), true],
    ['Mod+=', press('=', { ctrl: true }), true],
    ['1', press('1', { ctrl: true }), false],
    ['Shift+', press('+', { shift: true }), false],
  ])('%j against %o gives %s', (text, event, expected) => {
    expect(matchesAccelerator(text, event)).toBe(expected);
  });
});

describe('capturing a new binding', () => {
  it.each([
    [press('a', { ctrl: true, shift: true }), 'Shift+Mod+A'],
    [press('k', { meta: true }), 'Mod+K'],
    [press('b'), 'B'],
    [press('ArrowLeft', { shift: true }), 'ArrowLeft'],
    [press('+', { ctrl: true, shift: true }), 'Mod++'],
    [press('+', { shift: true }), '+'],
    [press('F5'), 'F5'],
    [press('k', { alt: true }), null],
    [press('Shift', { shift: true }), null],
    [press('Control', { ctrl: true }), null],
    [press('CapsLock'), null],
    [press(' '), null],
    [press('Enter'), null],
    [press('Escape'), null],
    [press('Tab'), null],
  ])('%o records %j', (event, expected) => {
    expect(acceleratorFromEvent(event)).toBe(expected);
  });
});
