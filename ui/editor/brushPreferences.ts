import { clampBrushSize, maxBrushSize, type BrushSpec, type CustomBrushMode } from '../core/raster/brushDefinition';

/** A brush drawn by its shape and size. */
export interface SizedBrush {
  kind: 'round' | 'square';
  size: number;
}

/** The pen's pick from the custom brush library, painted in its own colours or as a mask. */
export interface LibraryBrush {
  kind: 'custom';
  brushId: string;
  mode: CustomBrushMode;
}

/** The brush of each brush tool; only the pen can hold a custom brush. */
export interface BrushTable {
  pen: SizedBrush | LibraryBrush;
  eraser: SizedBrush;
}

/** A brush the user made: w × h cells row by row, each a colour text or null where it is empty. */
export interface CustomBrush {
  id: string;
  name: string;
  w: number;
  h: number;
  cells: (string | null)[];
}

export type BrushTool = keyof BrushTable;

export function defaultBrushTable(): BrushTable {
  return { pen: { kind: 'round', size: 1 }, eraser: { kind: 'round', size: 1 } };
}

type StoredRecord = Record<string, unknown>;

function asRecord(value: unknown): StoredRecord {
  return value !== null && typeof value === 'object' ? (value as StoredRecord) : {};
}

function sizedBrushOf(stored: StoredRecord): SizedBrush {
  const size = typeof stored.size === 'number' ? clampBrushSize(stored.size) : 1;
  return { kind: stored.kind === 'square' ? 'square' : 'round', size };
}

/** The brush table as stored, each brush repaired on its own. */
export function repairBrushTable(stored: unknown): BrushTable {
  const record = asRecord(stored);
  const pen = asRecord(record.pen);
  return {
    pen:
      pen.kind === 'custom' && typeof pen.brushId === 'string'
        ? { kind: 'custom', brushId: pen.brushId, mode: pen.mode === 'mask' ? 'mask' : 'colors' }
        : sizedBrushOf(pen),
    eraser: sizedBrushOf(asRecord(record.eraser)),
  };
}

function isBrushSide(value: unknown): value is number {
  return Number.isInteger(value) && (value as number) >= 1 && (value as number) <= maxBrushSize;
}

/**
 * The custom brush library as stored: entries that are not whole brushes go, cells that are not
 * colour texts become empty.
 */
export function repairCustomBrushes(stored: unknown): CustomBrush[] {
  if (!Array.isArray(stored)) return [];
  const brushes: CustomBrush[] = [];
  for (const entry of stored) {
    const { id, name, w, h, cells } = asRecord(entry);
    if (typeof id !== 'string' || typeof name !== 'string' || !isBrushSide(w) || !isBrushSide(h)) continue;
    if (!Array.isArray(cells) || cells.length !== w * h) continue;
    brushes.push({ id, name, w, h, cells: cells.map((cell) => (typeof cell === 'string' ? cell : null)) });
  }
  return brushes;
}

/** A change of one tool's brush, as the tool options ask for it. */
export interface BrushPatch {
  kind?: 'round' | 'square' | 'custom';
  size?: number;
  brushId?: string;
  mode?: CustomBrushMode;
}

/**
 * The table after one change of a tool's brush; the same table when the patch does not apply. A
 * custom brush is for the pen only and needs a library id; a shape chosen over a custom brush
 * starts at size 1; a size alone does not touch a custom brush, a mode alone only touches one.
 */
export function applyBrushPatch(table: BrushTable, tool: BrushTool, patch: BrushPatch): BrushTable {
  const current = table[tool];
  const next = patchedBrush(tool, current, patch);
  return next === current ? table : { ...table, [tool]: next };
}

function patchedBrush(
  tool: BrushTool,
  current: SizedBrush | LibraryBrush,
  patch: BrushPatch,
): SizedBrush | LibraryBrush {
  if (patch.kind === 'custom') {
    if (tool !== 'pen' || patch.brushId === undefined) return current;
    const mode = patch.mode ?? (current.kind === 'custom' ? current.mode : 'colors');
    return { kind: 'custom', brushId: patch.brushId, mode };
  }
  if (patch.kind === 'round' || patch.kind === 'square') {
    const size =
      patch.size !== undefined ? clampBrushSize(patch.size) : current.kind === 'custom' ? 1 : current.size;
    return { kind: patch.kind, size };
  }
  if (patch.kind !== undefined) return current;
  if (patch.mode !== undefined && patch.size === undefined) {
    return current.kind === 'custom' ? { ...current, mode: patch.mode } : current;
  }
  if (patch.size !== undefined && patch.mode === undefined) {
    return current.kind === 'custom' ? current : { ...current, size: clampBrushSize(patch.size) };
  }
  return current;
}

/** The brush to stamp with: a library pick becomes its cells, or a 1-pixel round brush once it is gone. */
export function resolveBrush(brush: SizedBrush | LibraryBrush, library: readonly CustomBrush[]): BrushSpec {
  if (brush.kind !== 'custom') return brush;
  const entry = library.find((candidate) => candidate.id === brush.brushId);
  if (!entry) return { kind: 'round', size: 1 };
  return { kind: 'custom', w: entry.w, h: entry.h, cells: entry.cells, mode: brush.mode };
}
