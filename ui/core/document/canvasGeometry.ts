import type { Clip } from './clip';
import type { CelMap, Document, Symmetry } from './document';
import type { HistoryCommand } from './historyCommand';
import type { Layer } from './layer';
import type { SavedSelection } from './savedSelection';
import type { Slice } from './slice';
import type { Terrain } from './terrain';
import type { TweenSpan } from './tweenSpan';

/**
 * What resizing or scaling the canvas changes: the size, the cels, and the
 * records that live in canvas coordinates. `clips` is present only where
 * the parts change with it.
 */
export interface CanvasGeometry {
  width: number;
  height: number;
  cels: CelMap;
  selections: SavedSelection[];
  tweens: TweenSpan[];
  slices: Slice[];
  terrains: Terrain[];
  layers: Layer[];
  symmetry: Symmetry | undefined;
  clips?: Clip[];
}

/** The document's present canvas geometry, without the parts. */
export function canvasGeometryOf(document: Document): CanvasGeometry {
  return {
    width: document.width,
    height: document.height,
    cels: document.cels,
    selections: document.selections ?? [],
    tweens: document.tweens,
    slices: document.slices,
    terrains: document.terrains ?? [],
    layers: document.layers,
    symmetry: document.symmetry,
  };
}

/**
 * Puts the present symmetry's axes where the geometry has them, or, when it
 * had none, keeps them on its canvas. Whether symmetry is on and which
 * mirrors it uses are edits of their own and stay as they are.
 */
function placeSymmetryAxes(document: Document, state: CanvasGeometry): void {
  const present = document.symmetry;
  if (!present) return;
  document.symmetry = {
    ...present,
    ax2: state.symmetry?.ax2 ?? Math.min(present.ax2, 2 * state.width),
    by2: state.symmetry?.by2 ?? Math.min(present.by2, 2 * state.height),
    mirrors: present.mirrors.slice(),
  };
}

/**
 * Writes a geometry into the document. Lists, maps and their records are
 * copied one level deep, so later edits of the document never reach the
 * stored state.
 */
function writeCanvasGeometry(document: Document, state: CanvasGeometry, withLayers: boolean): void {
  document.width = state.width;
  document.height = state.height;
  document.cels = new Map(state.cels);
  document.selections = state.selections.map((selection) => ({ ...selection }));
  document.tweens = state.tweens.map((span) => ({ ...span }));
  document.slices = state.slices.map((slice) => ({ ...slice }));
  document.terrains = state.terrains.map((terrain) => ({ ...terrain }));
  if (withLayers) document.layers = state.layers.map((layer) => ({ ...layer }));
  placeSymmetryAxes(document, state);
  if (state.clips) {
    document.clips = state.clips.map((clip) => ({
      ...clip,
      layers: clip.layers.slice(),
      frames: clip.frames.slice(),
      cels: new Map(clip.cels),
    }));
  }
}

/**
 * Sets the after geometry; undo sets the before one. Both must carry the same
 * fields. A layer list the change leaves as it is (no placement moved) stays
 * out of the step, so undoing it keeps later renames, visibility and lock changes.
 */
export function canvasGeometryCommand(name: string, before: CanvasGeometry, after: CanvasGeometry): HistoryCommand {
  const withLayers = before.layers !== after.layers;
  return {
    name,
    do: (document) => writeCanvasGeometry(document, after, withLayers),
    undo: (document) => writeCanvasGeometry(document, before, withLayers),
  };
}
