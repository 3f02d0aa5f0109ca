import { createCel, getCel } from '../core/document/cel';
import { celEditRefusal } from '../core/document/celEditRefusal';
import { compositeCommand } from '../core/document/compositeCommand';
import type { Cel, Document, Frame } from '../core/document/document';
import { addFramesCommand } from '../core/document/frameCommands';
import type { HistoryCommand } from '../core/document/historyCommand';
import { effectiveLocked, findLayer } from '../core/document/layerTree';
import { pixelDeltaCommand } from '../core/document/pixelCommands';
import { newId } from '../core/document/recordId';
import { setPaletteCommand } from '../core/document/snapshotCommands';
import { removingCreatedCel } from '../core/ops/removingCreatedCel';
import { fitClipboardImage, mapClipboardColors } from './clipboardColorMap';
import type { CelClipboardPayload } from './timelineClipboard';

/** A paste ready to record: its step (null when it changes nothing), the frames it appends and the entries pasted. */
export interface PasteSteps {
  command: HistoryCommand | null;
  framesAdded: number;
  count: number;
}

/** A cel paste, with the existing frames whose cel pixels it writes. */
export interface CelPasteSteps extends PasteSteps {
  writtenFrameIds: string[];
}

/** Why the layer takes no pasted cels, or null. */
function layerRefusal(document: Document, layerId: string): string | null {
  const layer = findLayer(document, layerId);
  if (!layer) return `unknown layer: ${layerId}`;
  if (layer.kind === 'group') return `cannot paste cels into a group: ${layer.name}`;
  if (layer.locked) return `layer is locked: ${layer.name}`;
  if (effectiveLocked(document, layer)) return `layer is locked by a parent group: ${layer.name}`;
  return null;
}

/** The positions where two images differ, with the values on either side, in typed arrays sized to the difference. */
function pixelDifference(before: Uint8Array, after: Uint8Array) {
  let count = 0;
  for (let i = 0; i < after.length; i++) if (before[i] !== after[i]) count++;
  const indices = new Uint32Array(count);
  const was = new Uint8Array(count);
  const becomes = new Uint8Array(count);
  for (let i = 0, at = 0; at < count; i++) {
    if (before[i] === after[i]) continue;
    indices[at] = i;
    was[at] = before[i];
    becomes[at++] = after[i];
  }
  return { indices, was, becomes };
}

/**
 * The steps that paste copied cels into a layer from the frame at
 * `startIndex` on: an entry over an existing frame overwrites that cel (an
 * entry without pixels clears it), entries beyond the last frame append new
 * frames with the copied durations. Colours are mapped onto the target
 * palette, adding the missing ones first.
 */
export function buildCelPaste(
  document: Document,
  payload: CelClipboardPayload,
  layerId: string,
  startIndex: number,
): CelPasteSteps | { error: string } {
  const refusal = layerRefusal(document, layerId);
  if (refusal) return { error: refusal };
  const { frames, width, height } = document;
  if (!Number.isInteger(startIndex) || startIndex < 0 || startIndex >= frames.length) {
    return { error: `paste start out of range: ${startIndex}` };
  }
  const overwritten = frames.slice(startIndex, startIndex + payload.entries.length);
  for (const frame of overwritten) {
    const celRefusal = celEditRefusal(document, layerId, frame.id);
    if (celRefusal) return { error: celRefusal };
  }

  const buffers = payload.entries.flatMap((entry) => entry.pixels ?? []);
  const mapped = mapClipboardColors(payload.colors, buffers, document.palette.colors);
  if ('error' in mapped) return mapped;
  const steps: HistoryCommand[] = [];
  if (mapped.colors.length > document.palette.colors.length) {
    steps.push(setPaletteCommand(document.palette.colors, mapped.colors));
  }
  const fit = (pixels: Uint8Array | null) =>
    pixels ? fitClipboardImage(pixels, payload.width, payload.height, mapped.slots, width, height) : null;

  const added: Frame[] = [];
  const addedCels: Cel[] = [];
  const writtenFrameIds: string[] = [];
  payload.entries.forEach((entry, offset) => {
    const frame = frames[startIndex + offset];
    const pasted = fit(entry.pixels);
    if (!frame) {
      const made: Frame = { id: newId('frame'), durationMs: entry.durationMs };
      added.push(made);
      if (pasted) addedCels.push(createCel(layerId, made.id, pasted));
      return;
    }
    const cel = getCel(document, layerId, frame.id);
    if (!cel && !pasted) return;
    const blank = new Uint8Array(width * height);
    const { indices, was, becomes } = pixelDifference(cel?.pixels ?? blank, pasted ?? blank);
    if (indices.length === 0) return;
    const delta = pixelDeltaCommand(layerId, frame.id, indices, was, becomes);
    // Undo takes away a cel the paste had to make, so the document is exactly as it was.
    steps.push(cel ? delta : removingCreatedCel(layerId, frame.id, delta));
    writtenFrameIds.push(frame.id);
  });
  if (added.length > 0) steps.push(addFramesCommand(added, addedCels, frames.length));

  const command = steps.length === 0 ? null : steps.length === 1 ? steps[0] : compositeCommand(steps, 'pasteCels');
  return { command, framesAdded: added.length, count: payload.entries.length, writtenFrameIds };
}
