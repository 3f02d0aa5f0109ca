import type { Psd } from 'ag-psd';
import { writePsdUint8Array } from './psdLibrary';
import type { Document } from '../core/document/document';
import type { PsdFrameMode } from '../core/document/exportRecipe';
import { flattenFrameExport } from '../core/raster/blendFrame';
import { explodeParts } from './explodeParts';
import type { PartModeOf } from './partExportModes';
import { animationLayerTree, frameGroupsLayerTree, frameLayerTree, numberPsdLayers } from './psdLayerTree';
import { appendImageResource, timelineResourceBlock } from './psdTimelineResource';

export interface PsdExportOptions {
  /** The frame whose picture is the composite and which is shown; absent or unknown = the first. */
  frameId?: string;
  /** Absent = "current". A one-frame document is always written as "current". */
  frames?: PsdFrameMode;
  /** How each placed part is written, by part id; absent = every part exploded into a group. */
  parts?: PartModeOf;
}

/**
 * The document as a Photoshop file: its layer tree with names, visibility, opacity, label
 * colours, clipping and groups, placed parts as groups or single layers, and the chosen frame's
 * picture as the composite. "current" writes that frame's layers, "groups" one group per frame,
 * "animation" every layer once with per-frame visibility and the frame timeline with its delays.
 */
export function encodePsd(document: Document, options: PsdExportOptions = {}): Uint8Array {
  const flat = explodeParts(document, options.parts ?? (() => 'explode'));
  const chosen = Math.max(
    0,
    flat.frames.findIndex((frame) => frame.id === options.frameId),
  );
  const frameId = flat.frames[chosen].id;
  const mode: PsdFrameMode = flat.frames.length > 1 ? (options.frames ?? 'current') : 'current';
  const children =
    mode === 'animation'
      ? animationLayerTree(flat)
      : mode === 'groups'
        ? frameGroupsLayerTree(flat, chosen)
        : frameLayerTree(flat, frameId);
  numberPsdLayers(children);
  const composite = flattenFrameExport(document, frameId);
  const psd: Psd = {
    width: document.width,
    height: document.height,
    children,
    imageData: {
      width: document.width,
      height: document.height,
      data: new Uint8ClampedArray(composite.buffer, composite.byteOffset, composite.byteLength),
    },
  };
  const bytes = writePsdUint8Array(psd, { trimImageData: true, noBackground: true });
  if (mode !== 'animation') return bytes;
  const durations = flat.frames.map((frame) => frame.durationMs);
  return appendImageResource(bytes, timelineResourceBlock(durations, chosen));
}
