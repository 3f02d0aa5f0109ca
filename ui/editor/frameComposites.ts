import type { Document } from '../core/document/document';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import { flattenFrameView } from '../core/raster/blendFrame';
import { isolateLayer } from '../io/isolateLayer';
import type { RenderCache } from './renderCache';

/** The transparent composite of the cache's canvas size, made once per size. */
export function emptyComposite(cache: RenderCache): Uint8Array {
  cache.emptyComposite ??= new Uint8Array(cache.width * cache.height * 4);
  return cache.emptyComposite;
}

/** The frame as shown, flattened on first request and kept until its cels change; empty for a frame that is gone. */
export function frameComposite(cache: RenderCache, frameId: string): Uint8Array {
  const source = cache.compositeSource;
  if (!source || !cache.frameIds.has(frameId)) return emptyComposite(cache);
  let composite = cache.composites.get(frameId);
  if (!composite) {
    composite = flattenFrameView(source, frameId);
    cache.composites.set(frameId, composite);
  }
  return composite;
}

/**
 * The composites after a build: all of them dropped when every frame may
 * look otherwise, else those of the changed frames and of frames that are gone.
 * Composites are flattened from the document with its palette variant and,
 * while a solo layer is set, with only that layer showing. A composite drawn
 * while a stroke was open is kept for its frame when that frame is the only
 * one changed and the colours, size and structure stayed: it is then what
 * flattening would give. The frame list is taken as the last build found it
 * when the caller knows no frame came or went (`framesKept`).
 */
export function refreshComposites(
  document: Document,
  cache: RenderCache,
  changedFrames: ReadonlySet<string>,
  everyFrameChanged: boolean,
  soloLayerId: string | null,
  colorsOrSizeChanged: boolean,
  framesKept = false,
): void {
  const drawn = cache.drawnComposite;
  cache.drawnComposite = null;
  cache.composites.nextBuild();
  const frameIds = framesKept ? cache.frameIds : new Set(document.frames.map((frame) => frame.id));
  if (everyFrameChanged || colorsOrSizeChanged || changedFrames.size > 0) cache.compositeRevision++;
  if (everyFrameChanged) cache.composites.clear();
  for (const frameId of cache.composites.keys()) {
    if (changedFrames.has(frameId) || !frameIds.has(frameId)) cache.composites.delete(frameId);
  }
  const shown = applyPaletteVariant(document);
  cache.compositeSource = soloLayerId === null ? shown : isolateLayer(shown, soloLayerId);
  cache.frameIds = frameIds;
  const keepDrawn =
    drawn !== null &&
    !everyFrameChanged &&
    !colorsOrSizeChanged &&
    frameIds.has(drawn.frameId) &&
    [...changedFrames].every((frameId) => frameId === drawn.frameId) &&
    drawn.pixels.length === document.width * document.height * 4;
  if (keepDrawn) cache.composites.set(drawn.frameId, drawn.pixels);
}
