import type { Document } from '../core/document/document';
import type { ExportRecipe } from '../core/document/exportRecipe';
import { tagFrameIds } from '../core/document/frameRange';
import { effectiveVisible } from '../core/document/layerTree';
import { isolateLayer } from './isolateLayer';

/** One group of files a recipe makes: a document to render, the frames to take and the names for the template. */
export interface ExportUnit {
  doc: Document;
  tagName?: string;
  layerName?: string;
  /** Absent: every frame of `doc`. */
  frameIds?: string[];
}

/** The units a recipe expands to over the document, with what it had to ignore. */
export function exportUnits(
  document: Document,
  recipe: Pick<ExportRecipe, 'tag' | 'split'>,
): { units: ExportUnit[]; warnings: string[] } {
  const warnings: string[] = [];
  let tagged: Pick<ExportUnit, 'tagName' | 'frameIds'> = {};
  if (recipe.tag !== undefined) {
    const tag = document.tags.find((candidate) => candidate.name === recipe.tag);
    if (tag) tagged = { tagName: tag.name, frameIds: tagFrameIds(document, tag) };
    else warnings.push(`tag '${recipe.tag}' not found — exporting every frame`);
  }
  if (recipe.split === 'tags') {
    if (document.tags.length === 0) {
      warnings.push('document has no tags — exporting every frame as one unit');
      return { units: [{ doc: document }], warnings };
    }
    const units = document.tags.map((tag) => ({
      doc: document,
      tagName: tag.name,
      frameIds: tagFrameIds(document, tag),
    }));
    return { units, warnings };
  }
  if (recipe.split === 'layers') {
    const layers = document.layers.filter((layer) => layer.kind !== 'group' && effectiveVisible(document, layer));
    if (layers.length === 0) warnings.push('document has no visible image layer — nothing to export');
    const units = layers.map((layer) => ({ doc: isolateLayer(document, layer.id), layerName: layer.name, ...tagged }));
    return { units, warnings };
  }
  return { units: [{ doc: document, ...tagged }], warnings };
}
