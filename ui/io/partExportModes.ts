import type { Document } from '../core/document/document';
import { reachableClipIds } from '../core/document/clipGraph';
import type { PartExportMode } from '../core/document/exportRecipe';

/** How a layered export treats each part, by part id. */
export type PartModeOf = (partId: string) => PartExportMode;

/**
 * Each part's export mode: the override given for its name, else the part's own setting, else
 * "explode". An id that names no part explodes.
 */
export function resolvePartExportModes(
  document: Pick<Document, 'clips'>,
  overrides?: ReadonlyMap<string, PartExportMode>,
): PartModeOf {
  const modes = new Map<string, PartExportMode>();
  for (const part of document.clips) {
    if (modes.has(part.id)) continue;
    modes.set(part.id, overrides?.get(part.name) ?? part.exportMode ?? 'explode');
  }
  return (partId) => modes.get(partId) ?? 'explode';
}

/** Whether any layer places a part, directly or through parts placed inside parts. */
export function hasPlacedParts(document: Pick<Document, 'clips' | 'layers'>): boolean {
  return reachableClipIds(document, document.layers).length > 0;
}

/**
 * The rows (in tree order, each with its depth) that lie below a baked part: baking a part
 * flattens everything it places, so their own choice no longer matters.
 */
export function findBakedDescendants(rows: readonly { id: string; depth: number }[], modeOf: PartModeOf): Set<string> {
  const below = new Set<string>();
  // The depth of the nearest baked part above the current row, or none.
  let bakedDepth: number | null = null;
  for (const row of rows) {
    if (bakedDepth !== null && row.depth <= bakedDepth) bakedDepth = null;
    if (bakedDepth !== null) {
      below.add(row.id);
      continue;
    }
    if (modeOf(row.id) === 'bake') bakedDepth = row.depth;
  }
  return below;
}
