import type { Clip, Placement } from '../../document/clip';
import type { Document } from '../../document/document';
import type { Layer } from '../../document/layer';
import { findLayer } from '../../document/layerTree';
import { plainValueText } from '../../document/plainValueText';

export interface PlacementLayer {
  layer: Layer;
  placement: Placement;
  clip: Clip;
}

/** The part layer with that id, its placement and its part, or the message that refuses it. */
export function findPlacementLayer(document: Document, layerId: unknown): PlacementLayer | string {
  const layer = typeof layerId === 'string' ? findLayer(document, layerId) : undefined;
  if (!layer) return `unknown layer: ${plainValueText(layerId)}`;
  const { placement } = layer;
  if (layer.kind !== 'clip' || !placement) return `not a placement layer: ${layer.name}`;
  const clip = document.clips.find((candidate) => candidate.id === placement.clipId);
  if (!clip) return `placement points at a missing part: ${placement.clipId}`;
  return { layer, placement, clip };
}
