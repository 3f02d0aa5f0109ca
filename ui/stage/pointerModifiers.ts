import type { SelectionMode } from '../core/document/selectionSet';

/** The modifier keys held during a pointer or key event. `command` is Cmd, or Ctrl where there is no Cmd key. */
export interface PointerModifiers {
  shift: boolean;
  alt: boolean;
  command: boolean;
}

export const noModifiers: PointerModifiers = { shift: false, alt: false, command: false };

/** The modifiers of a DOM mouse or key event. */
export function eventModifiers(event: { shiftKey: boolean; altKey: boolean; metaKey: boolean; ctrlKey: boolean }): PointerModifiers {
  return { shift: event.shiftKey, alt: event.altKey, command: event.metaKey || event.ctrlKey };
}

/** How held keys combine a new selection with the current one: Shift adds, Alt subtracts, both intersect. */
export function modifierSelectionMode(keys: PointerModifiers): SelectionMode | null {
  if (keys.shift && keys.alt) return 'intersect';
  if (keys.shift) return 'add';
  if (keys.alt) return 'subtract';
  return null;
}

/** Cmd and Alt without Shift: a drag copies the pixels instead of moving them. */
export function copyDragHeld(keys: PointerModifiers): boolean {
  return keys.command && keys.alt && !keys.shift;
}
