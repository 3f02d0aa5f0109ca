import type { CustomBrushMode } from '../raster/brushDefinition';
import type { Op } from './op';
import { opField, opName } from './op';
import { plainValueText } from '../document/plainValueText';

/** A brush of the user's custom brush library. */
export interface SavedCustomBrush {
  id: string;
  w: number;
  h: number;
  cells: (string | null)[];
}

/**
 * A stroke drawn with a pattern brush, which only names a saved brush, with
 * that brush written out in full so the engine needs no brush library; the
 * message when no saved brush has the id. Other ops come back unchanged.
 */
export function inlinePatternBrush(op: Op, brushes: readonly SavedCustomBrush[]): Op | string {
  if (opName(op) !== 'drawStroke') return op;
  const brush = opField(op, 'brush');
  if (typeof brush !== 'object' || brush === null) return op;
  const fields = brush as { kind?: unknown; brushId?: unknown; mode?: unknown };
  if (fields.kind !== 'pattern') return op;
  const saved = brushes.find((candidate) => candidate.id === fields.brushId);
  if (!saved) return `unknown brushId: ${plainValueText(fields.brushId)} (see describe.brushes for the library)`;
  const mode = (fields.mode ?? 'colors') as CustomBrushMode;
  return { ...op, brush: { kind: 'custom', w: saved.w, h: saved.h, cells: saved.cells.slice(), mode } };
}
