import { isRecord } from '../core/raster/uncheckedFields';

const longestSummary = 120;

/**
 * A one-line summary of a tool call's input for the conversation: the compact JSON of a non-empty
 * object, shortened with an ellipsis; anything else summarizes to nothing.
 */
export function summarizeToolInput(value: unknown): string {
  if (!isRecord(value) || Object.keys(value).length === 0) return '';
  let text: string;
  try {
    text = JSON.stringify(value);
  } catch {
    return '';
  }
  // Counted in characters, not UTF-16 units, so that the cut never splits a character in two.
  const characters = Array.from(text);
  return characters.length > longestSummary ? `${characters.slice(0, longestSummary - 1).join('')}…` : text;
}
