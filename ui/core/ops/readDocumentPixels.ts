import { blankPixels, getCel } from '../document/cel';
import { formatHexColor, type HexColor } from '../document/color';
import type { Document } from '../document/document';
import { createClipView } from '../raster/clipView';
import { flattenFrameIndices } from '../raster/flattenFrameIndices';
import { renderPlacementPixels } from '../raster/renderPlacements';
import { fieldsOf } from '../raster/uncheckedFields';
import { plainValueText } from '../document/plainValueText';

export interface PixelReadout {
  ok: true;
  width: number;
  height: number;
  format: string;
  palette: HexColor[];
  pixels: (number | HexColor)[][];
}

export type PixelReadoutResult = PixelReadout | { ok: false; error: string };

const indexFormat = 'index';

/**
 * One frame of the document, or of a part in it, as rows of palette indices
 * or of colour texts: the frame composite, or one layer's cel as stored. It
 * only reads; the request arrives unchecked and its other keys are ignored.
 */
export function readDocumentPixels(document: Document, request: unknown): PixelReadoutResult {
  const fields = fieldsOf(request);
  const { clipId, frameId, layerId, format } = {
    clipId: Object.hasOwn(fields, 'clipId') ? fields.clipId : undefined,
    frameId: Object.hasOwn(fields, 'frameId') ? fields.frameId : undefined,
    layerId: Object.hasOwn(fields, 'layerId') ? fields.layerId : undefined,
    format: Object.hasOwn(fields, 'format') ? fields.format : undefined,
  };
  if (format !== undefined && format !== null && typeof format !== 'string') {
    return failure(`format must be a string, got: ${plainValueText(format)}`);
  }

  let source = document;
  if (clipId !== undefined && clipId !== null) {
    const view = typeof clipId === 'string' ? createClipView(document, clipId) : null;
    if (!view) return failure(`unknown clip: ${plainValueText(clipId)}`);
    source = view;
  }

  const frame =
    frameId === undefined || frameId === null
      ? source.frames[0]
      : source.frames.find((candidate) => candidate.id === frameId);
  if (!frame) return failure(`unknown frame: ${plainValueText(frameId)}`);

  let indices: Uint8Array;
  if (layerId === undefined || layerId === null) {
    indices = flattenFrameIndices(source, frame.id);
  } else {
    const layer = source.layers.find((candidate) => candidate.id === layerId);
    if (!layer) return failure(`unknown layer: ${plainValueText(layerId)}`);
    indices =
      layer.kind === 'clip'
        ? (renderPlacementPixels(source, layer.id, frame.id) ?? blankPixels(source.width, source.height))
        : (getCel(source, layer.id, frame.id)?.pixels ?? blankPixels(source.width, source.height));
  }

  const palette = source.palette.colors.map((color, slot) => (slot === 0 ? 'transparent' : formatHexColor(color)));
  const asColours = format !== undefined && format !== null && format !== indexFormat;
  const entryOf = asColours
    ? (index: number): number | HexColor => palette[index] ?? 'transparent'
    : (index: number): number | HexColor => index;
  const pixels: (number | HexColor)[][] = [];
  for (let y = 0; y < source.height; y++) {
    const row: (number | HexColor)[] = [];
    // A stored cel shorter than the paper reads as transparent past its end.
    for (let x = 0; x < source.width; x++) row.push(entryOf(indices[y * source.width + x] ?? 0));
    pixels.push(row);
  }
  return {
    ok: true,
    width: source.width,
    height: source.height,
    format: asColours ? (format as string) : indexFormat,
    palette,
    pixels,
  };
}

function failure(error: string): { ok: false; error: string } {
  return { ok: false, error };
}
