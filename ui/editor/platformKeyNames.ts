import type { UiTextTable } from '../resources/uiTextCatalog';

/** The Mac's modifier symbols and the word each is written as elsewhere, in the order words are joined. */
const modifierWords: readonly [symbols: string, word: string][] = [
  ['⌘⌃', 'Ctrl'],
  ['⌥', 'Alt'],
  ['⇧', 'Shift'],
];

const keyWords: ReadonlyMap<string, string> = new Map([
  ['⌫', 'Backspace'],
  ['⌦', 'Delete'],
  ['⏎', 'Enter'],
  ['↩', 'Enter'],
  ['⎋', 'Esc'],
]);

/** A run of modifier symbols, the Mac's way of writing "Ctrl/" some texts spell out already left aside. */
const modifierRun = /[⌘⌃⌥⇧]+(?:\/Ctrl)?/g;

/** What a modifier is joined to with "+": a key, a word or a gesture ("click", "ドラッグ"), not a space or a sign. */
const joinsKey = /^[A-Za-z0-9\u30a0-\u30ff←→↑↓⌫⌦⏎↩⎋]/;

/**
 * A text written with the Mac's key symbols (⌘, ⌥, ⇧, ⌫) as it reads on other systems: "⌥⌘Z"
 * becomes "Ctrl+Alt+Z", "⇧click" "Shift+click", "⌥: subtract" "Alt: subtract" and "⌫" "Backspace".
 */
export function withPlatformKeyNames(text: string): string {
  const words = text.replace(modifierRun, (run: string, at: number, whole: string) => {
    const named = modifierWords.filter(([symbols]) => [...run].some((symbol) => symbols.includes(symbol))).map(([, word]) => word);
    return named.join('+') + (joinsKey.test(whole.slice(at + run.length)) ? '+' : '');
  });
  return words.replace(/[⌫⌦⏎↩⎋]/g, (symbol) => keyWords.get(symbol) ?? symbol);
}

const adapted = new WeakMap<UiTextTable, UiTextTable>();

/** The table with every text, formatted ones too, written with the key names of systems other than the Mac. */
export function withPlatformKeyNamesTable(table: UiTextTable): UiTextTable {
  const known = adapted.get(table);
  if (known) return known;
  const entries = Object.entries(table).map(([key, entry]) => [
    key,
    typeof entry === 'function'
      ? (...args: never[]) => withPlatformKeyNames((entry as (...values: never[]) => string)(...args))
      : withPlatformKeyNames(entry as string),
  ]);
  const platformTable = Object.freeze(Object.fromEntries(entries)) as UiTextTable;
  adapted.set(table, platformTable);
  return platformTable;
}
