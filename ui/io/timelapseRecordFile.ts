import { isCanvasSide } from '../core/document/canvasSideLimit';
import type { TimelapseSnapshot } from './timelapseSnapshot';

/** The first line of every record file. */
export const timelapseRecordHeader = '{"v":1}';

/** One snapshot as its record line, keys in the order t, w, h, palette, rle, ending with a newline. */
export function timelapseRecordLine(snapshot: TimelapseSnapshot): string {
  const { t, w, h, palette, rle } = snapshot;
  return `${JSON.stringify({ t, w, h, palette, rle })}\n`;
}

/** What a record file held: its snapshots in file order, and how many lines could not be read as one. */
export interface ParsedTimelapseRecord {
  snapshots: TimelapseSnapshot[];
  damagedLines: number;
  /** The file's last line lacks its newline (a write cut short): the next line must start on a new one. */
  endsMidLine: boolean;
}

/**
 * Reads a record file: split at newlines, each line trimmed and empty ones skipped; {"v":1} is the
 * header (two windows that both started the file may each have written one); every line that is an
 * object with numeric t, w, h and lists palette and rle is a snapshot; anything else is counted as
 * damaged and skipped.
 */
export function parseTimelapseRecord(text: string): ParsedTimelapseRecord {
  const snapshots: TimelapseSnapshot[] = [];
  let damagedLines = 0;
  for (const raw of text.split('\n')) {
    const line = raw.trim();
    if (line === '') continue;
    const value = parsedOrNull(line);
    if (isHeader(value)) continue;
    const snapshot = snapshotOf(value);
    if (snapshot) snapshots.push(snapshot);
    else damagedLines++;
  }
  return { snapshots, damagedLines, endsMidLine: text.length > 0 && !text.endsWith('\n') };
}

function parsedOrNull(line: string): unknown {
  try {
    return JSON.parse(line) as unknown;
  } catch {
    return null;
  }
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function isHeader(value: unknown): boolean {
  return isObject(value) && value.v === 1;
}

function isNumberList(value: unknown): value is number[] {
  return Array.isArray(value) && value.every((item) => typeof item === 'number');
}

function snapshotOf(value: unknown): TimelapseSnapshot | null {
  if (!isObject(value)) return null;
  const { t, w, h, palette, rle } = value;
  if (typeof t !== 'number' || typeof w !== 'number' || typeof h !== 'number') return null;
  if (!isNumberList(palette) || !isNumberList(rle) || palette.length > 256) return null;
  // A size no canvas can have is damage, not a picture to make room for.
  if (!isCanvasSide(w) || !isCanvasSide(h)) return null;
  return { t, w, h, palette, rle };
}
