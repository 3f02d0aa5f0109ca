import type { Document } from '../core/document/document';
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
