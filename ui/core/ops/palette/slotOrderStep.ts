import { compositeCommand } from '../../document/compositeCommand';
import type { Document } from '../../document/document';
import type { HistoryCommand } from '../../document/historyCommand';
import { slotNames, slotPositions } from '../../document/palette';
import { listVariants, variantOverrides } from '../../document/paletteVariant';
import type { Ramp } from '../../document/ramp';
import { setPaletteCommand, setRampsCommand, setVariantsCommand } from '../../document/snapshotCommands';
import { remapDocumentImages } from './remapDocumentImages';
import { remapLayerOutlines } from './remapLayerOutlines';

/** How a change of slot order rearranges one per-slot list read at the palette's length. */
export type SlotListEdit = <Entry>(list: readonly Entry[]) => Entry[];

/** The one step of a slot reorder and how many pixel bytes it rewrites. */
export interface SlotOrderStep {
  command: HistoryCommand;
  changed: number;
}

function sameRamps(first: readonly Ramp[], second: readonly Ramp[]): boolean {
  return JSON.stringify(first) === JSON.stringify(second);
}

/**
 * The step that renumbers slots without changing how the artwork looks:
 * every image goes through the slot table, then the colours, names and cells
 * (travelling together), the ramps (to the given list, when it differs),
 * every variant's overrides and the layer outlines' colours follow alike.
 * A single change is its own step; several make one composite under the
 * op's name.
 */
export function slotOrderStep(
  document: Document,
  map: Uint8Array,
  editSlots: SlotListEdit,
  rampsAfter: readonly Ramp[],
  name: string,
): SlotOrderStep {
  const { palette } = document;
  const remap = remapDocumentImages(document, map);
  const commands = [...remap.commands];
  commands.push(
    setPaletteCommand(
      palette.colors,
      editSlots(palette.colors),
      palette.names,
      editSlots(slotNames(palette)),
      palette.positions,
      editSlots(slotPositions(palette)),
    ),
  );
  if (!sameRamps(document.ramps, rampsAfter)) commands.push(setRampsCommand(document.ramps, rampsAfter));
  const variants = listVariants(palette);
  if (variants.length > 0) {
    const variantsAfter = variants.map((variant) => ({
      ...variant,
      colors: editSlots(variantOverrides(palette, variant)),
    }));
    commands.push(setVariantsCommand(variants, variantsAfter));
  }
  commands.push(...remapLayerOutlines(document, map));
  const command = commands.length === 1 ? commands[0] : compositeCommand(commands, name);
  return { command, changed: remap.changed };
}
