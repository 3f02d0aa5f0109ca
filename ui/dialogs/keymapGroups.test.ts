import { expect, it } from 'vitest';
import { keymapCommandIds } from '../editor/keymapTable';
import { keymapCommandLabelKeys, keymapGroups } from './keymapGroups';

it('lists every keymap command once but the four kept off the editor, and names every command', () => {
  const listed = keymapGroups.flatMap((group) => group.commands);
  expect(new Set(listed).size).toBe(listed.length);
  const unlisted = keymapCommandIds.filter((command) => !listed.includes(command));
  expect(unlisted).toEqual(['edit.pasteImage', 'edit.layerViaCopy', 'edit.layerViaCut', 'edit.newBrush']);
  expect(listed.filter((command) => !keymapCommandIds.includes(command))).toEqual([]);
  expect(keymapCommandIds.filter((command) => !keymapCommandLabelKeys.has(command))).toEqual([]);
});
