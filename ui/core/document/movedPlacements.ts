import type { Placement } from './clip';
import type { Layer } from './layer';

/**
 * The layer list with the placement of every part layer that passes the
 * filter replaced by the change's result; the very same list when no
 * placement changed.
 */
export function withPlacements(
  layers: Layer[],
  change: (placement: Placement) => Placement,
  filter: (placement: Placement) => boolean = () => true,
): Layer[] {
  let changed = false;
  const result = layers.map((layer) => {
    if (layer.kind !== 'clip' || !layer.placement || !filter(layer.placement)) return layer;
    changed = true;
    return { ...layer, placement: change(layer.placement) };
  });
  return changed ? result : layers;
}

/** The placement with its part's top-left corner moved by (dx, dy). */
export function movedPlacement(placement: Placement, dx: number, dy: number): Placement {
  return { ...placement, x: placement.x + dx, y: placement.y + dy };
}

/** The placement on a canvas scaled by the factor: its position and its path's offsets. */
export function scaledPlacement(placement: Placement, factor: number): Placement {
  const scaled = { ...placement, x: placement.x * factor, y: placement.y * factor };
  if (placement.path) {
    scaled.path = {
      ...placement.path,
      points: placement.path.points.map((point) => ({ x: point.x * factor, y: point.y * factor })),
    };
  }
  return scaled;
}
