/** A shortcut taken apart: Mod is Command on a Mac and Control elsewhere. */
export interface Accelerator {
  mod: boolean;
  shift: boolean;
  alt: boolean;
  key: string;
}

/** The parts of a key event a shortcut looks at. */
export type KeyPress = Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'shiftKey' | 'altKey'>;

const modifierTokens = new Set(['Mod', 'Shift', 'Alt']);

/** Whether a key is one of the 26 Latin letters, either case. */
export function isLetterKey(key: string): boolean {
  return /^[a-z]$/i.test(key);
}

/**
 * Reads "Shift+Mod+S", "Alt+ArrowLeft" or "Mod+=": modifiers in any order and one key after the
 * last "+". The plus key itself is written "+" alone or doubled after modifiers ("Mod++").
 * Null for an empty key, an unknown modifier or a lone trailing "+" after modifiers.
 */
export function parseAccelerator(text: string): Accelerator | null {
  let modifiers: string[];
  let key: string;
  if (text === '+') {
    modifiers = [];
    key = '+';
  } else if (text.endsWith('++')) {
    modifiers = text.slice(0, -2).split('+');
    key = '+';
  } else {
    const lastPlus = text.lastIndexOf('+');
    modifiers = lastPlus < 0 ? [] : text.slice(0, lastPlus).split('+');
    key = text.slice(lastPlus + 1);
  }
  if (key === '' || !modifiers.every((token) => modifierTokens.has(token))) return null;
  return { mod: modifiers.includes('Mod'), shift: modifiers.includes('Shift'), alt: modifiers.includes('Alt'), key };
}

/**
 * Whether a key event fires a shortcut. Shift only counts for letters: other keys often need it to
 * be typed at all ("+" on many layouts), so "+" matches however it was typed.
 */
export function matchesAccelerator(text: string, event: KeyPress): boolean {
  const accelerator = parseAccelerator(text);
  if (!accelerator) return false;
  if ((event.ctrlKey || event.metaKey) !== accelerator.mod || event.altKey !== accelerator.alt) return false;
  if (isLetterKey(accelerator.key)) {
    return event.shiftKey === accelerator.shift && event.key.toLowerCase() === accelerator.key.toLowerCase();
  }
  return event.key === accelerator.key;
}

// Keys that only modify, and keys the editor keeps for itself, never become a binding.
const uncapturedKeys = new Set(['Shift', 'Meta', 'Control', 'Alt', 'CapsLock', ' ', 'Enter', 'Escape', 'Tab']);

/** The shortcut a key press records in the keymap editor, or null when it cannot be one. */
export function acceleratorFromEvent(event: KeyPress): string | null {
  if (event.altKey || uncapturedKeys.has(event.key)) return null;
  const letter = isLetterKey(event.key);
  const parts: string[] = [];
  if (letter && event.shiftKey) parts.push('Shift');
  if (event.ctrlKey || event.metaKey) parts.push('Mod');
  parts.push(letter ? event.key.toUpperCase() : event.key);
  const text = parts.join('+');
  return parseAccelerator(text) ? text : null;
}
