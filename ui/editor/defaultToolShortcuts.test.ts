import { describe, expect, it } from 'vitest';
import { defaultToolShortcuts } from './defaultToolShortcuts';

describe('tool rail shortcuts before the keymap', () => {
  it.each([
    ['other', 'tool.pen', 'B'],
    ['other', 'tool.shapeEllipse', 'Shift+U'],
    ['mac', 'tool.shapeEllipse', '⇧U'],
    ['other', 'edit.undo', ''],
  ] as const)('on %s, %s reads %j', (platform, command, expected) => {
    expect(defaultToolShortcuts(platform)(command)).toBe(expected);
  });
});
