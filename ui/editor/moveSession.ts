import { getCel } from '../core/document/cel';
import type { Document } from '../core/document/document';
import { beforeImageWrite, noteImageWrite } from '../core/document/imageWrites';
import { runsOfAscendingIndices, type PixelRuns } from '../core/document/pixelRuns';
import { writePixelValues } from '../core/document/pixelValues';
import type { Rect } from '../core/document/rect';
import type { SelectionSet } from '../core/document/selectionSet';

/** The pixels a move lifted out of one layer's cel. */
export interface LiftedLayer {
  layerId: string;
  /**
   * Pixel indices of the cel that were lifted, ascending: as runs, so that
   * lifting a whole large canvas keeps a few bytes a row rather than four
   * a pixel, or one by one.
   */
  positions: PixelRuns | ArrayLike<number>;
  /** The slots they held, in the same order. */
  before: ArrayLike<number>;
  /** The lifted block, width × height slots, 0 where nothing was lifted. */
  indices: Uint8Array;
  /** The box of the lifted pixels on the canvas, when it was kept. */
  bounds?: Rect;
}

/** Pixels lifted out of their cels by a move and not yet committed. */
export interface MoveSession {
  frameId: string;
  /** The move began from a selection, so the pixels it lands on become the selection. */
  fromSelection: boolean;
  /** The selection before the move, given back when the move is folded. */
  prevSelection: SelectionSet | null;
  layers: LiftedLayer[];
}

/** The lifted pixels' indices as runs and their slots one byte each, however the lift kept them. */
export function liftedPixels(lifted: LiftedLayer): { runs: PixelRuns; before: Uint8Array } {
  const { positions, before } = lifted;
  const runs = 'forEachRun' in positions ? positions : runsOfAscendingIndices(positions);
  return { runs, before: before instanceof Uint8Array ? before : Uint8Array.from(before) };
}

/** Writes every lifted pixel back into its cel with the slot it held. */
export function restoreLiftedPixels(document: Document, session: MoveSession): void {
  for (const lifted of session.layers) {
    const cel = getCel(document, lifted.layerId, session.frameId);
    if (!cel) continue;
    const { runs, before } = liftedPixels(lifted);
    beforeImageWrite(cel.pixels);
    writePixelValues(cel.pixels, runs, before);
    noteImageWrite(cel.pixels);
  }
}
