import type { Color } from './color';
import type { Document } from './document';
import type { HistoryCommand } from './historyCommand';
import type { Layer } from './layer';
import type { PaletteCell } from './palette';
import { cloneVariants, type PaletteVariant } from './paletteVariant';
import { cloneRamp, type Ramp } from './ramp';
import { cloneTerrain, type Terrain } from './terrain';

/**
 * A step that writes one of two stored states into the document. The states
 * are copied when the step is built and again at every do and undo, so what
 * the document holds is never the step's own and later edits cannot reach it.
 */
function snapshotCommand<Given, Copy extends Given>(
  name: string,
  before: Given,
  after: Given,
  copy: (state: Given) => Copy,
  write: (document: Document, state: Copy) => void,
): HistoryCommand {
  const stored = { before: copy(before), after: copy(after) };
  return {
    name,
    do: (document) => write(document, copy(stored.after)),
    undo: (document) => write(document, copy(stored.before)),
  };
}

interface GivenPaletteContents {
  colors: readonly Color[];
  names?: readonly (string | null)[];
  positions?: readonly (PaletteCell | null)[];
}

interface PaletteContents extends GivenPaletteContents {
  colors: Color[];
  names?: (string | null)[];
  positions?: (PaletteCell | null)[];
}

function clonePaletteContents(contents: GivenPaletteContents): PaletteContents {
  const copy: PaletteContents = { colors: contents.colors.slice() };
  if (contents.names) copy.names = contents.names.slice();
  if (contents.positions) copy.positions = contents.positions.map((cell) => (cell ? { x: cell.x, y: cell.y } : null));
  return copy;
}

/**
 * Sets the palette's colours, and its slot names and grid positions where
 * they were given. A list given for one side only is the change of a palette
 * that had none on the other side: writing that side removes the list, so
 * undo gives back a palette without names or cells.
 */
export function setPaletteCommand(
  colorsBefore: readonly Color[],
  colorsAfter: readonly Color[],
  namesBefore?: readonly (string | null)[],
  namesAfter?: readonly (string | null)[],
  positionsBefore?: readonly (PaletteCell | null)[],
  positionsAfter?: readonly (PaletteCell | null)[],
): HistoryCommand {
  const namesGiven = namesBefore !== undefined || namesAfter !== undefined;
  const positionsGiven = positionsBefore !== undefined || positionsAfter !== undefined;
  return snapshotCommand(
    'setPalette',
    { colors: colorsBefore, names: namesBefore, positions: positionsBefore },
    { colors: colorsAfter, names: namesAfter, positions: positionsAfter },
    clonePaletteContents,
    (document, contents) => {
      const { palette } = document;
      palette.colors = contents.colors;
      if (contents.names) palette.names = contents.names;
      else if (namesGiven) delete palette.names;
      if (contents.positions) palette.positions = contents.positions;
      else if (positionsGiven) delete palette.positions;
    },
  );
}

export function setRampsCommand(before: readonly Ramp[], after: readonly Ramp[]): HistoryCommand {
  return snapshotCommand(
    'setRamps',
    before,
    after,
    (ramps) => ramps.map(cloneRamp),
    (document, ramps) => (document.ramps = ramps),
  );
}

export function setTerrainsCommand(
  before: readonly Terrain[],
  after: readonly Terrain[],
  name = 'setTerrains',
): HistoryCommand {
  return snapshotCommand(
    name,
    before,
    after,
    (terrains) => terrains.map(cloneTerrain),
    (document, terrains) => (document.terrains = terrains),
  );
}

/** Sets the palette's variants; which variant is active is left alone. */
export function setVariantsCommand(
  before: readonly PaletteVariant[],
  after: readonly PaletteVariant[],
): HistoryCommand {
  return snapshotCommand('setVariants', before, after, cloneVariants, (document, variants) => {
    document.palette.variants = variants;
  });
}

/**
 * Replaces the layer list. Each layer record is copied one level deep: its
 * outline and placement objects stay shared with the stored state.
 */
export function setLayersCommand(
  before: readonly Layer[],
  after: readonly Layer[],
  name = 'setLayers',
): HistoryCommand {
  return snapshotCommand(
    name,
    before,
    after,
    (layers) => layers.map((layer) => ({ ...layer })),
    (document, layers) => (document.layers = layers),
  );
}
