import type { Clip } from '../core/document/clip';
import type { Cel, CelMap, Document } from '../core/document/document';
import { celKey } from '../core/document/cel';
import { fnv1aPixels, samePixels } from '../core/document/fnv1aPixels';
import type { Layer } from '../core/document/layer';
import { blitPixels } from '../core/raster/blitPixels';
import { allZero } from '../core/raster/bytesEqual';
import { createClipView } from '../core/raster/clipView';
import { layerPixels } from '../core/raster/layerPixels';
import { placementFrame, placementPathOffset } from '../core/raster/placementTiming';
import { renderPlacementPixels } from '../core/raster/renderPlacements';
import type { PartModeOf } from './partExportModes';

/** A document or a part seen from the root: which of its frames each root frame shows, and how its pixels reach the root canvas. */
interface ViewWalk {
  view: Document;
  /** Prepended to the ids of the view's layers, so a part placed twice gives distinct layers. */
  prefix: string;
  /** The group that holds the view's top-level layers; none for the root. */
  parentId?: string;
  /** The view frame shown at each root frame, or null when the view is not on show there. */
  frameAt: (rootFrame: number) => number | null;
  /** The view-size pixels shown at that root frame, put down on the root canvas. */
  carryOut: (pixels: Uint8Array, rootFrame: number) => Uint8Array;
  /** The parts being walked on the way here; a part placed inside itself is not walked again. */
  partsOnPath: ReadonlySet<string>;
}

/** Hands out one image per distinct pixel buffer of a layer, with ids that count up over the whole export. */
class GeneratedImages {
  private count = 0;

  /** A sharer of images for one layer: equal pixels give the one image first made of them. */
  forLayer(): (pixels: Uint8Array) => { imageId: string; pixels: Uint8Array } {
    const byHash = new Map<number, { imageId: string; pixels: Uint8Array }[]>();
    return (pixels) => {
      const hash = fnv1aPixels(pixels);
      const bucket = byHash.get(hash) ?? [];
      const found = bucket.find((image) => samePixels(image.pixels, pixels));
      if (found) return found;
      const image = { imageId: `export-part-image-${++this.count}`, pixels };
      bucket.push(image);
      byHash.set(hash, bucket);
      return image;
    };
  }
}

/**
 * A document without parts: each placed part becomes a group holding its own layers ("explode")
 * or one image layer of its rendered frames ("bake"). Layers of the document itself keep their
 * cels; layers that come out of parts get a cel for every root frame in which they show
 * something. A document that places no part is returned as it is.
 */
export function explodeParts(document: Document, modeOf: PartModeOf): Document {
  if (!document.layers.some((layer) => layer.kind === 'clip')) return document;
  const rootFrames = document.frames;
  const layers: Layer[] = [];
  const cels: CelMap = new Map();
  const images = new GeneratedImages();
  const partsById = new Map<string, Clip>();
  for (const part of document.clips) if (!partsById.has(part.id)) partsById.set(part.id, part);

  /** Stores the generated cels of one layer, one per root frame that shows pixels. */
  const storeGenerated = (layerId: string, pixelsAt: (rootFrame: number) => Uint8Array | null) => {
    const share = images.forLayer();
    rootFrames.forEach((frame, rootFrame) => {
      const pixels = pixelsAt(rootFrame);
      if (!pixels || allZero(pixels)) return;
      const image = share(pixels);
      const cel: Cel = { layerId, frameId: frame.id, imageId: image.imageId, pixels: image.pixels };
      cels.set(celKey(layerId, frame.id), cel);
    });
  };

  const walk = (walked: ViewWalk) => {
    const { view, prefix } = walked;
    const isRoot = prefix === '';
    const viewFrameId = (rootFrame: number): string | null => {
      const at = walked.frameAt(rootFrame);
      return at === null ? null : (view.frames[at]?.id ?? null);
    };
    for (const layer of view.layers) {
      const id = prefix + layer.id;
      const parentId = layer.parentId === undefined ? walked.parentId : prefix + layer.parentId;
      const copy: Layer = { ...layer, id };
      if (parentId === undefined) delete copy.parentId;
      else copy.parentId = parentId;

      if (layer.kind !== 'clip') {
        layers.push(copy);
        if (isRoot) {
          for (const frame of rootFrames) {
            const cel = view.cels.get(celKey(layer.id, frame.id));
            if (cel) cels.set(celKey(id, frame.id), cel);
          }
        } else if (layer.kind === undefined) {
          storeGenerated(id, (rootFrame) => {
            const frameId = viewFrameId(rootFrame);
            const pixels = frameId === null ? null : layerPixels(view, layer, frameId);
            return pixels ? walked.carryOut(pixels, rootFrame) : null;
          });
        }
        continue;
      }

      const placement = layer.placement;
      const part = placement ? partsById.get(placement.clipId) : undefined;
      delete copy.kind;
      delete copy.placement;
      if (!placement || !part || walked.partsOnPath.has(part.id)) {
        // Nothing to show (or a part inside itself): an empty image layer keeps the name and place.
        layers.push(copy);
        continue;
      }
      if (modeOf(part.id) === 'bake') {
        layers.push(copy);
        storeGenerated(id, (rootFrame) => {
          const frameId = viewFrameId(rootFrame);
          const pixels = frameId === null ? null : renderPlacementPixels(view, layer.id, frameId);
          return pixels ? walked.carryOut(pixels, rootFrame) : null;
        });
        continue;
      }
      copy.kind = 'group';
      delete copy.outline;
      layers.push(copy);
      const partView = createClipView(document, part.id);
      if (!partView) continue;
      const shownAt = (rootFrame: number) => {
        const frameId = viewFrameId(rootFrame);
        return frameId === null ? null : placementFrame(placement, view.frames, frameId, part.frames.length);
      };
      walk({
        view: partView,
        prefix: `${id}/`,
        parentId: id,
        frameAt: (rootFrame) => shownAt(rootFrame)?.frame ?? null,
        carryOut: (pixels, rootFrame) => {
          const shown = shownAt(rootFrame);
          const offset = shown ? placementPathOffset(placement, shown.i, shown.k) : { dx: 0, dy: 0 };
          const placed = blitPixels(
            pixels,
            part.width,
            part.height,
            view.width,
            view.height,
            placement.x + offset.dx,
            placement.y + offset.dy,
            isRoot ? document.tile : undefined,
          );
          return walked.carryOut(placed, rootFrame);
        },
        partsOnPath: new Set([...walked.partsOnPath, part.id]),
      });
    }
  };

  walk({
    view: document,
    prefix: '',
    frameAt: (rootFrame) => rootFrame,
    carryOut: (pixels) => pixels,
    partsOnPath: new Set(),
  });
  return { ...document, layers, cels, clips: [] };
}
