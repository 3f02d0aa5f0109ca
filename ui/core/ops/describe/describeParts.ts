import type { PartExportMode } from '../../document/exportRecipe';
import type { Document } from '../../document/document';
import { clipDepth } from '../../document/clipDependencyOrder';
import type { Layer } from '../../document/layer';
import { createClipView } from '../../raster/clipView';
import { describeLayers, type LayerRow } from './describeLayers';
import { describeLinks, type LinkGroup } from './describeLinks';

/** One placement of a part: the layer, and the part whose layers hold it (null for the root's layers). */
export interface PartUse {
  layerId: string;
  inClipId: string | null;
}

export interface PartRow {
  id: string;
  name: string;
  width: number;
  height: number;
  frames: { id: string; durationMs: number }[];
  layers: LayerRow[];
  links: LinkGroup[];
  usedBy: PartUse[];
  exportMode: PartExportMode;
}

export interface PartsDescription {
  clips: PartRow[];
  clipDepth: number;
  clipDepthWarning?: string;
}

/** Nesting deeper than this still works, but compositing may get slow. */
const comfortableClipDepth = 8;

/** Every placement by the part it places: the root's layers first, then each part's in the order of the parts. */
function partUses(document: Document): Map<string, PartUse[]> {
  const uses = new Map<string, PartUse[]>();
  const collect = (layers: readonly Layer[], inClipId: string | null): void => {
    for (const layer of layers) {
      if (layer.kind !== 'clip' || !layer.placement) continue;
      const use = { layerId: layer.id, inClipId };
      const list = uses.get(layer.placement.clipId);
      if (list) list.push(use);
      else uses.set(layer.placement.clipId, [use]);
    }
  };
  collect(document.layers, null);
  for (const clip of document.clips) collect(clip.layers, clip.id);
  return uses;
}

/** The part rows, each with its layers and links read on its own view, and how deep the parts nest. */
export function describeClips(document: Document): PartRow[] {
  const uses = partUses(document);
  return document.clips.map((clip) => {
    const view = createClipView(document, clip.id)!;
    return {
      id: clip.id,
      name: clip.name,
      width: clip.width,
      height: clip.height,
      frames: clip.frames.map((frame) => ({ id: frame.id, durationMs: frame.durationMs })),
      layers: describeLayers(view),
      links: describeLinks(view),
      usedBy: uses.get(clip.id) ?? [],
      exportMode: clip.exportMode ?? 'explode',
    };
  });
}

export function describeParts(document: Document): PartsDescription {
  const depth = clipDepth(document);
  const description: PartsDescription = { clips: describeClips(document), clipDepth: depth };
  if (depth > comfortableClipDepth) {
    description.clipDepthWarning =
      `parts are nested ${depth} deep (over ${comfortableClipDepth}): allowed, but compositing may get slow`;
  }
  return description;
}
