/**
 * Fixed hints for keys that callers commonly send to the wrong op; a hint
 * replaces the list of accepted keys in the refusal. Keyed by op, then key.
 */
const hintRows: readonly (readonly [string, string, string])[] = [
  ['addFrame', 'copyFrom', "to copy a frame's pixels use op 'duplicateFrame'"],
  ['addLayer', 'copyFrom', "to copy a layer (pixels included) use op 'duplicateLayer'"],
  ['setPlacement', 'width', "a placement has no size of its own \u2014 resize the part's paper with op 'resizeClip'"],
  ['setPlacement', 'height', "a placement has no size of its own \u2014 resize the part's paper with op 'resizeClip'"],
  ['resizeCanvas', 'factor', "resizeCanvas takes width/height; to scale the ARTWORK up use op 'scaleDocument'"],
  ['addPaletteColor', 'name', "to name a slot use op 'setPaletteColorName'"],
  [
    'setFrameLayerOrder',
    'layerId',
    "setFrameLayerOrder takes the WHOLE stack: order:[layerId, \u2026] bottom\u2192top (or null to clear); to move one layer in the BASE order use op 'moveLayer'",
  ],
  ['setFrameLayerOrder', 'layerIds', "the parameter is 'order' \u2014 the whole layer-id stack bottom\u2192top"],
  ['paintTerrain', 'pixels', 'paintTerrain takes CELL coordinates: cells:[{x,y}] | rect:{x,y,w,h} | fill:{x,y}'],
  ['paintTerrain', 'color', 'a terrain has no color of its own \u2014 the colors come from its base block'],
  ['paintTerrain', 'layerId', 'paintTerrain targets a terrain (terrainId from ulo_describe.terrains), not a layer'],
  [
    'paintTerrain',
    'frameId',
    'a terrain has one cell table for every frame \u2014 the base block is read per frame at display time',
  ],
  ['addVariant', 'colors', "to set a variant's colors use op 'setVariantColor' per slot, or 'shiftVariantColors'"],
  [
    'setVariantColor',
    'indices',
    "setVariantColor takes one slot; for a range use op 'shiftVariantColors' with target:{indices}",
  ],
];

const hintsByOp = new Map<string, Map<string, string>>();
for (const [op, key, hint] of hintRows) {
  const hints = hintsByOp.get(op) ?? new Map<string, string>();
  hints.set(key, hint);
  hintsByOp.set(op, hints);
}

/** The hint for the key sent to that op, when there is one. */
export function parameterHint(op: string, key: string): string | undefined {
  return hintsByOp.get(op)?.get(key);
}

/** How many hints there are. */
export const parameterHintCount = hintRows.length;
