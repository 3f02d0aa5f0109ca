/** The families whose executors run the ops; each op belongs to exactly one. */
export type OpFamily = 'drawing' | 'deform' | 'layer' | 'terrain' | 'frame' | 'tween' | 'palette' | 'document' | 'part';

export interface OpRegistryEntry {
  readonly name: string;
  readonly family: OpFamily;
  /** The parameter names the op accepts besides "op", in the order refusals list them. */
  readonly parameters: readonly string[];
}

/**
 * Every op the engine knows, in the order that messages show them (a hint
 * names the other ops that accept a key in this order).
 */
const registryRows: readonly (readonly [string, OpFamily, readonly string[]])[] = [
  ['drawPixels', 'drawing', ['layerId', 'frameId', 'pixels', 'palette']],
  ['fill', 'drawing', ['layerId', 'frameId', 'x', 'y', 'color', 'palette', 'mask', 'sampleAllLayers', 'symmetry', 'dither', 'wrap']],
  ['drawShape', 'drawing', ['layerId', 'frameId', 'shape', 'x0', 'y0', 'x1', 'y1', 'filled', 'outline', 'color', 'palette', 'iso', 'symmetry', 'dither', 'wrap']],
  ['drawPolygon', 'drawing', ['layerId', 'frameId', 'points', 'filled', 'color', 'palette', 'dither', 'symmetry', 'wrap']],
  ['drawIsoShape', 'drawing', ['layerId', 'frameId', 'shape', 'x', 'y', 'size', 'ratio', 'faces', 'edges', 'chamfer', 'color', 'palette']],
  ['drawStroke', 'drawing', ['layerId', 'frameId', 'points', 'brush', 'color', 'erase', 'palette', 'symmetry', 'wrap']],
  ['drawText', 'drawing', ['layerId', 'frameId', 'text', 'font', 'x', 'y', 'scale', 'color', 'letterSpacing', 'lineHeight', 'palette', 'mask']],
  ['drawGradient', 'drawing', ['layerId', 'frameId', 'shape', 'from', 'to', 'source', 'bands', 'palette', 'mask']],
  ['mirrorHalf', 'drawing', ['layerId', 'frameId', 'direction', 'symmetry']],
  ['clearLayer', 'drawing', ['layerId', 'frameId']],
  ['translatePixels', 'drawing', ['layerId', 'frameId', 'dx', 'dy', 'mask', 'wrap']],
  ['flipPixels', 'drawing', ['layerId', 'frameId', 'axis', 'mask']],
  ['rotateLayer', 'drawing', ['layerId', 'frameId', 'degrees', 'mask', 'jitter']],
  ['meshWarpLayer', 'deform', ['layerId', 'frameId', 'mesh', 'mask', 'jitter']],
  ['bezierMeshWarpLayer', 'deform', ['layerId', 'frameId', 'mesh', 'subdiv', 'mask', 'jitter']],
  ['puppetWarpLayer', 'deform', ['layerId', 'frameId', 'pins', 'mask', 'jitter']],
  ['freeTransformLayer', 'deform', ['layerId', 'frameId', 'corners', 'srcCorners', 'mask', 'jitter']],
  ['addLayer', 'layer', ['name', 'kind', 'parentId', 'clipId', 'intoClipId']],
  ['duplicateLayer', 'layer', ['layerId', 'name']],
  ['deleteLayer', 'layer', ['layerId']],
  ['moveLayer', 'layer', ['layerId', 'to', 'parentId']],
  ['setLayerVisible', 'layer', ['layerId', 'visible']],
  ['setLayerLocked', 'layer', ['layerId', 'locked']],
  ['setLayerAlphaLocked', 'layer', ['layerId', 'alphaLocked']],
  ['setLayerOpacity', 'layer', ['layerId', 'opacity']],
  ['setLayerClipped', 'layer', ['layerId', 'clipped']],
  ['setLayerOutline', 'layer', ['layerId', 'outline']],
  ['renameLayer', 'layer', ['layerId', 'name']],
  ['groupLayers', 'layer', ['layerIds', 'name']],
  ['ungroupLayers', 'layer', ['groupId']],
  ['mergeLayers', 'layer', ['layerIds', 'name']],
  ['setLayerLabel', 'layer', ['layerId', 'label']],
  ['setLayerCollapsed', 'layer', ['groupId', 'collapsed']],
  ['addTerrain', 'terrain', ['name', 'tile', 'baseLayerId', 'baseX', 'baseY', 'cols', 'rows']],
  ['setTerrain', 'terrain', ['terrainId', 'name', 'tile', 'baseLayerId', 'baseX', 'baseY', 'cols', 'rows']],
  ['deleteTerrain', 'terrain', ['terrainId']],
  ['paintTerrain', 'terrain', ['terrainId', 'cells', 'rect', 'fill', 'on', 'mode']],
  ['bakeTerrain', 'terrain', ['terrainId', 'frameId', 'name']],
  ['saveDeformer', 'deform', ['name', 'params']],
  ['deleteDeformer', 'deform', ['deformerId']],
  ['renameDeformer', 'deform', ['deformerId', 'name']],
  ['duplicateDeformer', 'deform', ['deformerId', 'name']],
  ['applyDeformer', 'deform', ['layerId', 'frameId', 'deformerId', 'params', 'mask']],
  ['applyDeformerTween', 'deform', ['layerId', 'frameId', 'from', 'to', 't', 'mask']],
  ['addFrame', 'frame', ['afterFrameId', 'durationMs']],
  ['duplicateFrame', 'frame', ['frameId']],
  ['deleteFrame', 'frame', ['frameId']],
  ['moveFrame', 'frame', ['frameId', 'to']],
  ['moveFrames', 'frame', ['frameIds', 'to']],
  ['copyFrames', 'frame', ['frameIds', 'to']],
  ['setFrameDuration', 'frame', ['frameId', 'durationMs']],
  ['setFrameLayerOrder', 'frame', ['frameId', 'order']],
  ['moveCels', 'frame', ['layerId', 'frameIds', 'targetLayerId', 'targetFrameIndex']],
  ['copyCels', 'frame', ['layerId', 'frameIds', 'targetLayerId', 'targetFrameIndex']],
  ['clearCels', 'frame', ['layerId', 'frameIds']],
  ['linkCels', 'frame', ['layerId', 'frameIds', 'sourceFrameId']],
  ['unlinkCels', 'frame', ['layerId', 'frameIds']],
  ['generateInbetweens', 'frame', ['layerId', 'baseFrameId', 'params', 'count', 'mask']],
  ['addTweenSpan', 'tween', ['layerId', 'fromFrameId', 'toFrameId', 'deformerId', 'params', 'path', 'wave', 'easing']],
  ['setTweenSpan', 'tween', ['tweenId', 'deformerId', 'params', 'path', 'wave', 'easing']],
  ['bakeTweenSpan', 'tween', ['tweenId']],
  ['addTag', 'tween', ['name', 'fromFrameId', 'toFrameId', 'direction']],
  ['setTag', 'tween', ['tagId', 'name', 'fromFrameId', 'toFrameId', 'direction']],
  ['deleteTag', 'tween', ['tagId']],
  ['removeFrameFromTag', 'tween', ['tagId', 'frameId']],
  ['setPaletteColor', 'palette', ['index', 'color']],
  ['addPaletteColor', 'palette', ['color']],
  ['removePaletteColor', 'palette', ['index', 'onUsed']],
  ['movePaletteColor', 'palette', ['from', 'to']],
  ['importPalette', 'palette', ['colors', 'names']],
  ['setPaletteColorName', 'palette', ['index', 'name']],
  ['placePaletteColor', 'palette', ['index', 'cell']],
  ['sortPaletteColors', 'palette', ['indices', 'by']],
  ['setPaletteGridCols', 'palette', ['cols']],
  ['setPaletteGridRows', 'palette', ['rows']],
  ['addVariant', 'palette', ['name', 'from']],
  ['setVariant', 'palette', ['variantId', 'name', 'order']],
  ['deleteVariant', 'palette', ['variantId']],
  ['setVariantColor', 'palette', ['variantId', 'index', 'color']],
  ['shiftVariantColors', 'palette', ['variantId', 'target', 'dh', 'ds', 'dl']],
  ['addRamp', 'palette', ['name', 'indices']],
  ['setRamp', 'palette', ['rampId', 'name', 'indices']],
  ['deleteRamp', 'palette', ['rampId']],
  ['setRampCycle', 'palette', ['rampId', 'cycle']],
  ['shadePixels', 'drawing', ['layerId', 'frameId', 'points', 'mask', 'ramp', 'step']],
  ['addSlice', 'document', ['name', 'x', 'y', 'w', 'h', 'export']],
  ['setSlice', 'document', ['sliceId', 'name', 'x', 'y', 'w', 'h', 'export']],
  ['deleteSlice', 'document', ['sliceId']],
  ['saveSelection', 'document', ['name', 'mask']],
  ['renameSelection', 'document', ['selectionId', 'name']],
  ['deleteSelection', 'document', ['selectionId']],
  ['setDocMeta', 'document', ['meta']],
  ['setTileMode', 'document', ['tile']],
  ['resizeCanvas', 'document', ['width', 'height', 'offsetX', 'offsetY']],
  ['scaleDocument', 'document', ['factor']],
  ['makeClip', 'part', ['layerIds', 'fromFrameId', 'toFrameId', 'name']],
  ['setPlacement', 'part', ['layerId', 'fromFrameId', 'toFrameId', 'phase', 'repeat', 'x', 'y', 'path', 'easing']],
  ['bakePlacement', 'part', ['layerId']],
  ['detachClip', 'part', ['layerId', 'name']],
  ['resizeClip', 'part', ['clipId', 'width', 'height', 'offsetX', 'offsetY']],
  ['renameClip', 'part', ['clipId', 'name']],
];

export const opRegistry: readonly OpRegistryEntry[] = registryRows.map(([name, family, parameters]) => ({
  name,
  family,
  parameters,
}));

// Looked up through a Map so that an op called "constructor" or "__proto__" is just unknown.
const entriesByName = new Map(opRegistry.map((entry) => [entry.name, entry]));

/** The registry entry of the op with that name; undefined for a name the registry lacks. */
export function opRegistryEntry(name: string): OpRegistryEntry | undefined {
  return entriesByName.get(name);
}

/** The names of the ops that accept the parameter, in registry order. */
export function opsAcceptingParameter(name: string): string[] {
  return opRegistry.filter((entry) => entry.parameters.includes(name)).map((entry) => entry.name);
}
