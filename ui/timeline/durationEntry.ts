/** Shortest and longest frame duration the duration editor stores, in ms. */
export const minFrameDurationMs = 10;
export const maxFrameDurationMs = 10_000;

/**
 * The duration a typed entry stands for: the number rounded to whole milliseconds and held within
 * 10 to 10,000; null for anything that is not a positive number, which leaves the frame as it was.
 */
export function parseDurationEntry(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === '') return null;
  const value = Math.round(Number(trimmed));
  if (!Number.isFinite(value) || value <= 0) return null;
  return Math.min(maxFrameDurationMs, Math.max(minFrameDurationMs, value));
}
