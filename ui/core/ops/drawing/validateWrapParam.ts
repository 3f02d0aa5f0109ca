import type { TileMode } from '../../document/document';
import { jsonValueText } from '../../document/plainValueText';
import { isTileMode, tileModes } from '../../raster/tileMode';

/** The wrap an op asks for: null for a plain bounded canvas. */
export interface WrapParam {
  mode: TileMode | null;
}

/**
 * The wrap an op asks for, or the message that refuses it. The mode comes
 * wrapped in a record because a mode is itself a text, like a message.
 */
export function validateWrapParam(wrap: unknown): WrapParam | string {
  if (wrap === undefined || wrap === null) return { mode: null };
  if (isTileMode(wrap)) return { mode: wrap };
  return `invalid wrap: ${jsonValueText(wrap)}. One of: ${tileModes.join(', ')} (omit for a plain bounded canvas)`;
}
