import type { Placement } from '../../document/clip';
import { reachableClipIds } from '../../document/clipGraph';
import { addClipCommand } from '../../document/clipCommands';
import type { Color } from '../../document/color';
import { compositeCommand } from '../../document/compositeCommand';
import type { CelMap, Document } from '../../document/document';
import type { HistoryCommand } from '../../document/historyCommand';
import type { Layer } from '../../document/layer';
import { addLayerCommand } from '../../document/layerCommands';
import { paletteSlotLimit } from '../../document/palette';
import { nearestColorIndex } from '../../document/paletteColorLookup';
import { newId } from '../../document/recordId';
import { setPaletteCommand } from '../../document/snapshotCommands';
import { createClipView } from '../../raster/clipView';
import { documentAsClip } from '../../raster/documentAsClip';
import { scopeCommandToClip } from '../clipViewWriteBack';
import { indexAfterSubtree } from '../layer/layerInsertIndex';

export interface ImportClipOptions {
  /** The part to place the new part in; null: the document itself. */
  containerClipId: string | null;
  name: string;
  /** The new instance layer goes directly above this layer of the container (and its subtree); at the top without one. */
  aboveLayerId?: string | null;
  /** Colours that no longer fit in a full palette take the nearest colour instead of refusing. */
  nearest?: boolean;
}

export type ImportClipResult =
  | { ok: true; command: HistoryCommand; clipId: string; layerId: string; name: string; addedColors: number }
  | { ok: false; reason: 'unknownContainer' }
  | { ok: false; reason: 'paletteFull'; missing: number };

const alphaOf = (color: Color) => color & 0xff;

/** Marks every slot the cels paint with. */
function markUsedSlots(cels: CelMap, used: Uint8Array): void {
  for (const cel of cels.values()) for (const slot of cel.pixels) used[slot] = 1;
}

/** A part name the document's parts do not have yet: the name, then "name 2", "name 3", … */
function freePartName(document: Document, wanted: string): string {
  const taken = new Set(document.clips.map((clip) => clip.name));
  const stem = wanted.trim() || 'Part';
  if (!taken.has(stem)) return stem;
  let n = 2;
  while (taken.has(`${stem} ${n}`)) n++;
  return `${stem} ${n}`;
}

/**
 * A whole document brought into another as a new part with an instance layer,
 * as one step that is not applied yet: the source's colours are matched to
 * the target's palette (appended where missing), the parts it places come
 * along under new ids. Refuses when the container part does not exist, and
 * when the palette is full and `nearest` is off.
 */
export function importClip(target: Document, source: Document, options: ImportClipOptions): ImportClipResult {
  const container = options.containerClipId === null ? target : createClipView(target, options.containerClipId);
  if (!container) return { ok: false, reason: 'unknownContainer' };

  const carried = new Set(reachableClipIds(source, source.layers));
  const used = new Uint8Array(256);
  markUsedSlots(source.cels, used);
  for (const clip of source.clips) if (carried.has(clip.id)) markUsedSlots(clip.cels, used);

  const colors = [...target.palette.colors];
  const slotOf = new Uint8Array(256);
  const missing: number[] = [];
  for (let slot = 1; slot < 256; slot++) {
    if (!used[slot]) continue;
    const color = source.palette.colors[slot];
    if (color === undefined || alphaOf(color) === 0) continue;
    const exact = colors.indexOf(color, 1);
    if (exact >= 1) slotOf[slot] = exact;
    else if (colors.length < paletteSlotLimit) {
      colors.push(color);
      slotOf[slot] = colors.length - 1;
    } else missing.push(slot);
  }
  if (missing.length > 0 && !options.nearest) return { ok: false, reason: 'paletteFull', missing: missing.length };
  const grown = { ...target.palette, colors };
  for (const slot of missing) slotOf[slot] = nearestColorIndex(grown, source.palette.colors[slot]);

  // Each source image is remapped once; cels that shared it share the copy.
  const remappedImages = new Map<Uint8Array, Uint8Array>();
  const remap = (cels: CelMap): CelMap =>
    new Map(
      [...cels].map(([key, cel]) => {
        let pixels = remappedImages.get(cel.pixels);
        if (!pixels) {
          pixels = cel.pixels.map((slot) => slotOf[slot]);
          remappedImages.set(cel.pixels, pixels);
        }
        return [key, { ...cel, pixels }];
      }),
    );
  const remapped: Document = {
    ...source,
    cels: remap(source.cels),
    clips: source.clips.map((clip) => (carried.has(clip.id) ? { ...clip, cels: remap(clip.cels) } : clip)),
  };

  const name = freePartName(target, options.name);
  const { clip, dependencies } = documentAsClip(remapped, name);
  const placement: Placement = {
    clipId: clip.id,
    fromFrameId: container.frames[0]?.id ?? '',
    toFrameId: container.frames[container.frames.length - 1]?.id ?? '',
    phase: 0,
    repeat: 'loop',
    x: 0,
    y: 0,
    easing: 'linear',
  };
  const layer: Layer = { id: newId('layer'), name, visible: true, opacity: 1, kind: 'clip', placement };
  const above = options.aboveLayerId ? container.layers.find((candidate) => candidate.id === options.aboveLayerId) : undefined;
  if (above?.parentId) layer.parentId = above.parentId;
  const index = above ? indexAfterSubtree(container, above) : container.layers.length;
  const addLayer = addLayerCommand(layer, [], index);

  const addedColors = colors.length - target.palette.colors.length;
  const commands: HistoryCommand[] = [];
  if (addedColors > 0) commands.push(setPaletteCommand(target.palette.colors, colors));
  for (const dependency of dependencies) commands.push(addClipCommand(dependency));
  commands.push(addClipCommand(clip));
  commands.push(options.containerClipId === null ? addLayer : scopeCommandToClip(options.containerClipId, addLayer));
  return { ok: true, command: compositeCommand(commands, 'importClip'), clipId: clip.id, layerId: layer.id, name, addedColors };
}
