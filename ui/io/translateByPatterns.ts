import type { UiTextTable } from '../resources/uiTextCatalog';

/** Turns a matched engine message into the catalogue's text. */
export type Translation = (match: RegExpExecArray, texts: UiTextTable) => string;

/** An engine message pattern and the text it becomes; tables are tried in order. */
export type MessagePattern = readonly [RegExp, Translation];

/** The text of the first pattern that matches the message; a message no pattern knows stays as it is. */
export function translateByPatterns(patterns: readonly MessagePattern[], message: string, texts: UiTextTable): string {
  for (const [pattern, translate] of patterns) {
    const match = pattern.exec(message);
    if (match) return translate(match, texts);
  }
  return message;
}
