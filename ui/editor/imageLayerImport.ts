import { createCel } from '../core/document/cel';
import type { Color } from '../core/document/color';
import { compositeCommand } from '../core/document/compositeCommand';
import type { HistoryCommand } from '../core/document/historyCommand';
import { addLayerCommand } from '../core/document/layerCommands';
import { paletteSlotLimit } from '../core/document/palette';
import { newId } from '../core/document/recordId';
import { setPaletteCommand } from '../core/document/snapshotCommands';
import { collectUniqueColors } from '../io/buildImportPalette';
import { tallyColors } from '../io/colorStatistics';
import { medianCut } from '../io/medianCut';
import { rgbaPixelColor } from '../io/rgbaPixelColor';
import type { EditingContext } from './editingContext';
import { topLevelIndexAbove } from './topLevelIndexAbove';

/** How a picture's colours were reduced to fit the free palette slots, or null when they fitted. */
export type ImportQuantized = { from: number; to: number } | null;

export type ImageLayerImportResult = { ok: true; quantized: ImportQuantized } | { ok: false; error: 'paletteFull' };

/** The picture's colours, reduced by median cut when they outnumber the free slots. */
function fitColors(rgba: Uint8Array, freeSlots: number): { remap: Map<Color, Color> | null; quantized: ImportQuantized } {
  const colors = collectUniqueColors([rgba]);
  if (colors.length <= freeSlots) return { remap: null, quantized: null };
  const reduced = medianCut(colors, tallyColors([rgba]).counts, freeSlots);
  return { remap: reduced.map, quantized: { from: colors.length, to: reduced.palette.length } };
}

/**
 * A picture as a new layer above the active one, centred on the canvas (grown first to hold it
 * when asked). Its colours take the slots of equal palette colours or new slots; when they do
 * not fit they are reduced to the free slots first. Nothing changes when no slot is free.
 */
export function importImageAsLayer(
  context: EditingContext,
  rgba: Uint8Array,
  width: number,
  height: number,
  name: string,
  growCanvas: boolean,
): ImageLayerImportResult {
  context.endStroke();
  [width, height] = [Math.max(0, Math.floor(width)), Math.max(0, Math.floor(height))];
  const freeSlots = paletteSlotLimit - context.document.palette.colors.length;
  // Refused before the canvas grows, so that a refused import leaves the document as it was.
  if (freeSlots <= 0) return { ok: false, error: 'paletteFull' };
  // Only the pixels the buffer really holds are read.
  const pixelCount = Math.min(width * height, Math.floor(rgba.length / 4));
  const picture = rgba.subarray(0, pixelCount * 4);
  const { remap, quantized } = fitColors(picture, freeSlots);

  if (growCanvas && (width > context.document.width || height > context.document.height)) {
    const grown = { width: Math.max(width, context.document.width), height: Math.max(height, context.document.height) };
    context.runOp({ op: 'resizeCanvas', ...grown, offsetX: 0, offsetY: 0 });
  }
  const { document, activeFrameId } = context;
  const colorsBefore = document.palette.colors;
  const working = colorsBefore.slice();
  const slotOf = new Map<Color, number>();
  working.forEach((color, slot) => {
    if (slot > 0 && !slotOf.has(color)) slotOf.set(color, slot);
  });
  const pixels = new Uint8Array(document.width * document.height);
  const left = Math.floor((document.width - width) / 2);
  const top = Math.floor((document.height - height) / 2);
  for (let i = 0; i < pixelCount; i++) {
    const x = left + (i % width);
    const y = top + Math.floor(i / width);
    if (x < 0 || y < 0 || x >= document.width || y >= document.height) continue;
    const original = rgbaPixelColor(picture, i * 4);
    if (original === 0) continue;
    const color = remap?.get(original) ?? original;
    let slot = slotOf.get(color);
    if (slot === undefined && working.length < paletteSlotLimit) {
      slot = working.push(color) - 1;
      slotOf.set(color, slot);
    }
    if (slot !== undefined) pixels[y * document.width + x] = slot;
  }

  const layer = { id: newId('layer'), name, visible: true, opacity: 1 };
  const steps: HistoryCommand[] = [];
  if (working.length > colorsBefore.length) steps.push(setPaletteCommand(colorsBefore, working));
  steps.push(addLayerCommand(layer, [createCel(layer.id, activeFrameId, pixels)], topLevelIndexAbove(document, context.activeLayerId)));
  context.runCommand(steps.length === 1 ? steps[0] : compositeCommand(steps, 'importImage'));
  context.setActiveLayer(layer.id);
  return { ok: true, quantized };
}
