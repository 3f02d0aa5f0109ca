import type { UiTextTable } from '../resources/uiTextCatalog';
import { translateByPatterns, type MessagePattern } from './translateByPatterns';

/** Why an autotile base cannot be expanded, in the user's words. */
const autotileErrorPatterns: readonly MessagePattern[] = [
  [/^unknown slice: (.*)$/s, (m, t) => t['autotileError.unknownSlice'](m[1])],
  [/^slice "([^"]*)" is not fully on the canvas/, (m, t) => t['autotileError.sliceOffCanvas'](m[1])],
  [/^the autotile base must be 2:3 \(got (\d+)x(\d+)\)$/, (m, t) => t['autotileError.ratio'](Number(m[1]), Number(m[2]))],
  [/^the tile size must be even \(got (\d+)px\)/, (m, t) => t['autotileError.oddTile'](Number(m[1]))],
];

/** An autotile layout's failure in the interface's language; a message no pattern knows stays as it is. */
export function translateAutotileError(message: string, texts: UiTextTable): string {
  return translateByPatterns(autotileErrorPatterns, message, texts);
}
