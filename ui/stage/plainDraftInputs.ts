import type { HexColor } from '../core/document/color';
import type { DraftInputs } from './draftCells';

/** Draft inputs with every option off: no symmetry, tiling, dither, outline or iso settings beyond the defaults. */
export function plainDraftInputs(width: number, height: number, currentTool: string, currentColor: HexColor): DraftInputs {
  return {
    width,
    height,
    currentTool,
    currentColor,
    symmetry: null,
    tile: null,
    shapeDither: null,
    shapeOutline: null,
    isoSnap: null,
    isoShapeKind: 'cube',
    isoFaces: null,
    isoEdges: null,
    isoChamfer: 0,
    isoRatio: { ratioW: 2, ratioH: 1 },
  };
}
