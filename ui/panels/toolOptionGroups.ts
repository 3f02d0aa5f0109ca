import type { InkGroup } from '../editor/inkPreferences';

/** One group of controls in the tool options bar, named by the option it sets. */
export type OptionGroupId =
  | 'name'
  | 'brushShape'
  | 'brushSize'
  | 'ink'
  | 'shadeDir'
  | 'ditherPattern'
  | 'ditherBg'
  | 'alpha'
  | 'pixelPerfect'
  | 'symmetry'
  | 'tile'
  | 'tileScope'
  | 'fillAllLayers'
  | 'lassoFillMode'
  | 'gradientSource'
  | 'gradientBands'
  | 'gradientReverse'
  | 'text'
  | 'textFont'
  | 'textScale'
  | 'textSpacing'
  | 'textLeading'
  | 'isoKind'
  | 'isoRatio'
  | 'isoEdges'
  | 'isoChamfer'
  | 'selectionMode'
  | 'lassoSelectMode'
  | 'wandContiguous'
  | 'wandAllLayers'
  | 'moveScope'
  | 'stairs'
  | 'shapeOutline';

const mirrorAndWrap: readonly OptionGroupId[] = ['symmetry', 'tile', 'tileScope'];
const dither: readonly OptionGroupId[] = ['ditherPattern', 'ditherBg'];
const filledShape: readonly OptionGroupId[] = ['ink', ...dither, 'shapeOutline', ...mirrorAndWrap];
const selection: readonly OptionGroupId[] = ['name', 'selectionMode'];

/**
 * What the bar shows for each tool, in order. Some groups appear only while they apply: the size
 * without a custom brush, the shade direction while shading, the dither groups with the dither
 * ink, the tile source while wrapping, the chamfer for the cube. Tools not listed show nothing.
 */
export const toolOptionGroups: ReadonlyMap<string, readonly OptionGroupId[]> = new Map<string, readonly OptionGroupId[]>([
  ['pen', ['name', 'brushShape', 'brushSize', 'ink', 'shadeDir', ...dither, 'alpha', 'pixelPerfect', ...mirrorAndWrap]],
  ['eraser', ['name', 'brushShape', 'brushSize', ...mirrorAndWrap]],
  ['fill', ['name', 'fillAllLayers', 'ink', ...dither, ...mirrorAndWrap]],
  ['lasso-fill', ['name', 'lassoFillMode']],
  ['gradient', ['name', 'gradientSource', 'gradientBands', 'gradientReverse']],
  ['text', ['name', 'text', 'textFont', 'textScale', 'textSpacing', 'textLeading']],
  ['isoShape', ['name', 'isoKind', 'isoRatio', 'isoEdges', 'isoChamfer']],
  ['select-rect', selection],
  ['select-lasso', [...selection, 'lassoSelectMode']],
  ['select-wand', [...selection, 'wandContiguous', 'wandAllLayers']],
  ['move', ['name', 'moveScope']],
  ['line', ['stairs', ...mirrorAndWrap]],
  ['polyline', ['stairs', ...mirrorAndWrap]],
  ['rect', mirrorAndWrap],
  ['ellipse', mirrorAndWrap],
  ['rect-fill', filledShape],
  ['ellipse-fill', filledShape],
]);

/** The ink each painting tool uses. */
export const toolInkGroups: ReadonlyMap<string, InkGroup> = new Map<string, InkGroup>([
  ['pen', 'pen'],
  ['fill', 'fill'],
  ['rect-fill', 'shape'],
  ['ellipse-fill', 'shape'],
]);
