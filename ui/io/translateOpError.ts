import type { UiTextTable } from '../resources/uiTextCatalog';
import { translateByPatterns, type MessagePattern } from './translateByPatterns';

/** The engine's refusal messages the user sees in their own words, tried in order. */
const opErrorPatterns: readonly MessagePattern[] = [
  [/^layer is locked: (.*)$/s, (m, t) => t['opError.layerLocked'](m[1])],
  [/^layer is locked by a parent group: (.*)$/s, (m, t) => t['opError.layerLockedByGroup'](m[1])],
  [/^tween-derived cel/, (_m, t) => t['opError.tweenDerived']],
  [/^placement cels are pixel-locked/, (_m, t) => t['opError.placementLocked']],
  [/is not available inside a part/, (_m, t) => t['opError.insidePart']],
  [/^duplicate part name: (.*)$/s, (m, t) => t['opError.partNameTaken'](m[1])],
  [/^nothing to make a part of: /, (_m, t) => t['opError.partEmpty']],
  [/would split tag "([^"]*)"/, (m, t) => t['opError.tagSplit'](m[1])],
  [/would change tween span/, (_m, t) => t['opError.tweenSpanChange']],
  [/would change placement "([^"]*)"/, (m, t) => t['opError.placementChange'](m[1])],
  [/^palette is full \((\d+) opaque colors\)/, (m, t) => t['opError.paletteFull'](Number(m[1]))],
  [/^cannot paste (?:cels|layers) into a group: (.*)$/s, (m, t) => t['opError.pasteIntoGroup'](m[1])],
];

/** An operation's failure in the interface's language; a message no pattern knows stays as it is. */
export function translateOpError(message: string, texts: UiTextTable): string {
  return translateByPatterns(opErrorPatterns, message, texts);
}
