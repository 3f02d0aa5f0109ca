import { cloneLayers } from '../core/document/cloneDocument';
import { compositeCommand } from '../core/document/compositeCommand';
import type { Cel, Document, Frame } from '../core/document/document';
import { addFramesCommand } from '../core/document/frameCommands';
import type { HistoryCommand } from '../core/document/historyCommand';
import type { Layer } from '../core/document/layer';
import { addLayersCommand } from '../core/document/layerCommands';
import { newId } from '../core/document/recordId';
import { setPaletteCommand } from '../core/document/snapshotCommands';
import { fitClipboardImage, mapClipboardColors } from './clipboardColorMap';
import type { PasteSteps } from './celPaste';
import { topLevelIndexAbove } from './topLevelIndexAbove';
import type { LayerClipboardPayload } from './timelineClipboard';

/**
 * The steps that paste copied layers with their cels: colours mapped onto
 * the target palette (added first where missing), frames appended when the
 * copy had more, new ids for every layer and image, images shared as they
 * were in the source.
 */
export function buildLayerPaste(
  document: Document,
  payload: LayerClipboardPayload,
  aboveLayerId: string | null,
): PasteSteps | { error: string } {
  const mapped = mapClipboardColors(payload.colors, payload.images, document.palette.colors);
  if ('error' in mapped) return mapped;
  const steps: HistoryCommand[] = [];
  if (mapped.colors.length > document.palette.colors.length) {
    steps.push(setPaletteCommand(document.palette.colors, mapped.colors));
  }

  const added: Frame[] = payload.frameDurations
    .slice(document.frames.length)
    .map((durationMs) => ({ id: newId('frame'), durationMs }));
  if (added.length > 0) steps.push(addFramesCommand(added, [], document.frames.length));
  const frames = [...document.frames, ...added];

  const { width, height } = document;
  const images = new Map<number, Omit<Cel, 'layerId' | 'frameId'>>();
  const imageAt = (index: number) => {
    let image = images.get(index);
    if (!image) {
      const pixels = fitClipboardImage(payload.images[index], payload.width, payload.height, mapped.slots, width, height);
      image = { imageId: newId('image'), pixels };
      images.set(index, image);
    }
    return image;
  };

  const ids = payload.layers.map(() => newId('layer'));
  const layers: Layer[] = cloneLayers(payload.layers.map((entry, position) => ({ ...entry.props, id: ids[position] })));
  const cels: Cel[] = [];
  payload.layers.forEach((entry, position) => {
    const layer = layers[position];
    if (entry.parentIndex !== null && ids[entry.parentIndex] !== undefined) layer.parentId = ids[entry.parentIndex];
    if (layer.kind === 'group') return;
    const count = Math.min(entry.cels.length, frames.length);
    for (let k = 0; k < count; k++) {
      const index = entry.cels[k];
      if (index === null || payload.images[index] === undefined) continue;
      cels.push({ layerId: layer.id, frameId: frames[k].id, ...imageAt(index) });
    }
  });
  steps.push(addLayersCommand(layers, cels, topLevelIndexAbove(document, aboveLayerId)));

  const command = steps.length === 1 ? steps[0] : compositeCommand(steps, 'pasteLayers');
  return { command, framesAdded: added.length, count: payload.layers.length };
}
