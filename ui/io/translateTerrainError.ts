import type { UiTextTable } from '../resources/uiTextCatalog';
import { translateByPatterns, type MessagePattern } from './translateByPatterns';

/** Why a terrain's base block does not hold, in the user's words. */
const terrainErrorPatterns: readonly MessagePattern[] = [
  [/^the tile size must be even \(got (\d+)px\)/, (m, t) => t['terrainError.oddTile'](Number(m[1]))],
  [/^the tile size must be an integer >= (\d+)px/, (m, t) => t['terrainError.smallTile'](Number(m[1]))],
  [/^unknown base layer: (.*)$/s, (m, t) => t['terrainError.unknownBase'](m[1])],
  [/^the base layer must be an image layer: (.*)$/s, (m, t) => t['terrainError.baseNotImage'](m[1])],
  [
    /^the (\d+)x(\d+) base block at \(-?\d+, -?\d+\) is not fully on the canvas$/,
    (m, t) => t['terrainError.baseOffCanvas'](Number(m[1]), Number(m[2])),
  ],
];

/** A terrain check's failure in the interface's language; a message no pattern knows stays as it is. */
export function translateTerrainError(message: string, texts: UiTextTable): string {
  return translateByPatterns(terrainErrorPatterns, message, texts);
}
