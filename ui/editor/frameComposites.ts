import type { Document } from '../core/document/document';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import { blendEntries } from '../core/raster/blendEntries';
import { framePaintEntries } from '../core/raster/framePaintEntries';
import { paintListKey } from '../core/raster/paintListKey';
import { pickPixels, sampledFrameView, samplePositions, type SampledPicture } from '../core/raster/sampledFrame';
import { isolateLayer } from '../io/isolateLayer';
import type { RenderCache } from './renderCache';

/** The transparent composite of the cache's canvas size, made once per size. */
export function emptyComposite(cache: RenderCache): Uint8Array {
  cache.emptyComposite ??= new Uint8Array(cache.width * cache.height * 4);
  return cache.emptyComposite;
}

/**
 * The frame as shown, flattened on first request and kept until its cels change; empty for a frame
 * that is gone. A frame that shows the very pictures another kept frame shows takes its composite.
 */
export function frameComposite(cache: RenderCache, frameId: string): Uint8Array {
  const source = cache.compositeSource;
  if (!source || !cache.frameIds.has(frameId)) return emptyComposite(cache);
  let composite = cache.composites.get(frameId);
  if (!composite) {
    const entries = framePaintEntries(source, frameId, null);
    const key = paintListKey(entries);
    composite = cache.composites.withContent(key) ?? blendEntries(entries, source.width * source.height, source.palette.colors, true);
    cache.composites.set(frameId, composite, key);
  }
  return composite;
}

/** The size of a picture of the canvas whose longer side is at most `longest` pixels, reduced by nearest pixels. */
function previewSize(width: number, height: number, longest: number): { width: number; height: number } {
  const longer = Math.max(width, height, 1);
  if (longer <= longest) return { width, height };
  return { width: Math.max(1, Math.round((width * longest) / longer)), height: Math.max(1, Math.round((height * longest) / longer)) };
}

/**
 * The frame as shown, reduced by nearest pixels to at most `longest` pixels on its longer side (a
 * smaller canvas stays as it is): read from the frame's composite when that is kept, else blended
 * at the pixels it reads only. Kept per frame and size until the frame's cels change, like the
 * composites, so a timeline's previews cost their own size rather than a composite each.
 */
export function framePreview(cache: RenderCache, frameId: string, longest: number): SampledPicture {
  const { width, height } = previewSize(cache.width, cache.height, longest);
  const key = `${frameId} ${width}x${height}`;
  const kept = cache.previews.get(key);
  if (kept) return kept;
  const source = cache.compositeSource;
  let preview: SampledPicture;
  if (!source || !cache.frameIds.has(frameId)) preview = { width, height, rgba: new Uint8Array(width * height * 4) };
  else if (width === cache.width && height === cache.height) preview = { width, height, rgba: frameComposite(cache, frameId) };
  else {
    const composite = cache.composites.peek(frameId);
    preview = composite
      ? { width, height, rgba: pickPixels(composite, samplePositions(cache.width, cache.height, width, height)) }
      : sampledFrameView(source, frameId, width, height);
  }
  cache.previews.set(key, preview);
  return preview;
}

/** Forgets the previews of the frames that fail `keep`. */
function dropPreviews(cache: RenderCache, keep: (frameId: string) => boolean): void {
  for (const key of cache.previews.keys()) if (!keep(key.slice(0, key.indexOf(' ')))) cache.previews.delete(key);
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
  if (everyFrameChanged) cache.previews.clear();
  // With the frames kept and none changed (a step of playback) every preview still holds.
  else if (cache.previews.size > 0 && (changedFrames.size > 0 || !framesKept)) {
    dropPreviews(cache, (frameId) => !changedFrames.has(frameId) && frameIds.has(frameId));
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
