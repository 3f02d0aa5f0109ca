import { getCel } from '../core/document/cel';
import type { Document } from '../core/document/document';
import { noteImageWrite } from '../core/document/imageWrites';
import type { Rect } from '../core/document/rect';
import type { SelectionSet } from '../core/document/selectionSet';

/** The pixels a move lifted out of one layer's cel. */
export interface LiftedLayer {
  layerId: string;
  /** Pixel indices of the cel that were lifted, ascending. */
  positions: ArrayLike<number>;
  /** The slots they held. */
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

/** Writes every lifted pixel back into its cel with the slot it held. */
export function restoreLiftedPixels(document: Document, session: MoveSession): void {
  for (const lifted of session.layers) {
    const cel = getCel(document, lifted.layerId, session.frameId);
    if (!cel) continue;
    const { positions, before } = lifted;
    for (let i = 0; i < positions.length; i++) cel.pixels[positions[i]] = before[i];
    noteImageWrite(cel.pixels);
  }
}
