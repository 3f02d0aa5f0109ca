import type { Placement } from './clip';
import type { CelMap, Frame } from './document';
import type { CelRecord, FrameRecord, LayerRecord, PathRecord, PlacementRecord } from './documentFile';
import type { Layer } from './layer';
import type { TweenPath } from './tweenSpan';

/*
 * The records that a document and each of its parts write alike: frames,
 * layers with their placements, and the image and cel tables. Frames and
 * layers are numbered by their position in the lists they belong to.
 */

/** Each id to the position of its first record. */
export function positionsById(records: readonly { id: string }[]): Map<string, number> {
  const positions = new Map<string, number>();
  records.forEach((record, position) => {
    if (!positions.has(record.id)) positions.set(record.id, position);
  });
  return positions;
}

export function frameRecords(frames: readonly Frame[]): FrameRecord[] {
  return frames.map((frame) =>
    frame.layerOrder ? { durationMs: frame.durationMs, layerOrder: frame.layerOrder.slice() } : { durationMs: frame.durationMs },
  );
}

export function pathRecord(path: TweenPath): PathRecord {
  return {
    points: path.points.map((point) => ({ x: point.x, y: point.y })),
    smooth: path.smooth,
    closed: path.closed,
  };
}

/** The placement with its ends as frame positions; null when an end is not among the frames. */
function placementRecord(placement: Placement, framePositions: ReadonlyMap<string, number>): PlacementRecord | null {
  const from = framePositions.get(placement.fromFrameId);
  const to = framePositions.get(placement.toFrameId);
  if (from === undefined || to === undefined) return null;
  return {
    clipId: placement.clipId,
    from,
    to,
    phase: placement.phase,
    repeat: placement.repeat,
    x: placement.x,
    y: placement.y,
    ...(placement.path ? { path: pathRecord(placement.path) } : {}),
    easing: placement.easing,
  };
}

/**
 * The layers of one list, their placements against the frames of the same
 * list. A part layer whose placement does not resolve is written as an image
 * layer, so that the file never names a frame it does not hold.
 */
export function layerRecords(layers: readonly Layer[], framePositions: ReadonlyMap<string, number>): LayerRecord[] {
  return layers.map((layer) => {
    const record: LayerRecord = { id: layer.id, name: layer.name, visible: layer.visible, opacity: layer.opacity };
    if (layer.kind === 'group') {
      record.kind = 'group';
    } else if (layer.kind === 'clip' && layer.placement) {
      const placement = placementRecord(layer.placement, framePositions);
      if (placement) {
        record.kind = 'clip';
        record.placement = placement;
      }
    }
    if (layer.parentId !== undefined) record.parentId = layer.parentId;
    if (layer.collapsed) record.collapsed = true;
    if (layer.label !== undefined) record.label = layer.label;
    if (layer.locked) record.locked = true;
    if (layer.alphaLocked) record.alphaLocked = true;
    if (layer.clipped) record.clipped = true;
    if (layer.outline) {
      const { color, width, shape, place } = layer.outline;
      record.outline = { color, width, shape, place };
    }
    return record;
  });
}

export interface ImageCelTables<Image> {
  images: Image[];
  cels: CelRecord[];
}

/**
 * The image and cel tables of one cel map, in the map's order. Each image
 * is written once, at its first use; linked cels name the same entry. A cel
 * whose layer or frame is not in the lists is left out. `imageOf` gives the
 * entry of an image's pixels.
 */
export function imageCelTables<Image>(
  cels: CelMap,
  layerPositions: ReadonlyMap<string, number>,
  framePositions: ReadonlyMap<string, number>,
  imageOf: (pixels: Uint8Array) => Image,
): ImageCelTables<Image> {
  const images: Image[] = [];
  const imagePositions = new Map<string, number>();
  const records: CelRecord[] = [];
  for (const cel of cels.values()) {
    const layer = layerPositions.get(cel.layerId);
    const frame = framePositions.get(cel.frameId);
    if (layer === undefined || frame === undefined) continue;
    let image = imagePositions.get(cel.imageId);
    if (image === undefined) {
      image = images.length;
      images.push(imageOf(cel.pixels));
      imagePositions.set(cel.imageId, image);
    }
    records.push({ layer, frame, image });
  }
  return { images, cels: records };
}
