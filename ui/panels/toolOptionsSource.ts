import type { EditorApi } from '../editor/editorApi';

/** What the tool options bar reads and sets on the editor. */
export type ToolOptionsSource = Pick<
  EditorApi,
  | 'brushes'
  | 'setToolBrush'
  | 'customBrushes'
  | 'renameCustomBrush'
  | 'deleteCustomBrush'
  | 'inks'
  | 'setToolInk'
  | 'ditherPattern'
  | 'setDitherPattern'
  | 'ditherBg'
  | 'setDitherBg'
  | 'shadeDir'
  | 'setShadeDir'
  | 'gradientOpts'
  | 'setGradientOpts'
  | 'pixelPerfect'
  | 'setPixelPerfect'
  | 'moveScope'
  | 'setMoveScope'
  | 'lassoFillMode'
  | 'setLassoFillMode'
  | 'lassoSelectMode'
  | 'setLassoSelectMode'
  | 'fillSampleAllLayers'
  | 'setFillSampleAllLayers'
  | 'selectionMode'
  | 'setSelectionMode'
  | 'wandContiguous'
  | 'setWandContiguous'
  | 'wandSampleAllLayers'
  | 'setWandSampleAllLayers'
  | 'symmetry'
  | 'toggleMirror'
  | 'tile'
  | 'toggleTileAxis'
  | 'isoShapeKind'
  | 'setIsoShapeKind'
  | 'isoShapeEdges'
  | 'setIsoShapeEdges'
  | 'isoShapeChamfer'
  | 'setIsoShapeChamfer'
  | 'shapeOutline'
  | 'setShapeOutline'
  | 'currentColor'
  | 'activeRampId'
  | 'ramps'
>;

/** The members of `ToolOptionsSource` that are values rather than setters. */
type ToolOptionReading = {
  [K in keyof ToolOptionsSource]: ToolOptionsSource[K] extends (...args: never[]) => unknown ? never : K;
}[keyof ToolOptionsSource];

/** Every value the tool options bar reads: while each is the same, the bar shows the same. */
export const toolOptionReadings = [
  'brushes',
  'customBrushes',
  'inks',
  'ditherPattern',
  'ditherBg',
  'shadeDir',
  'gradientOpts',
  'pixelPerfect',
  'moveScope',
  'lassoFillMode',
  'lassoSelectMode',
  'fillSampleAllLayers',
  'selectionMode',
  'wandContiguous',
  'wandSampleAllLayers',
  'symmetry',
  'tile',
  'isoShapeKind',
  'isoShapeEdges',
  'isoShapeChamfer',
  'shapeOutline',
  'currentColor',
  'activeRampId',
  'ramps',
] as const satisfies readonly ToolOptionReading[];

// A value added to the source must be added to the list: the bar would not show its changes.
type UnlistedReading = Exclude<ToolOptionReading, (typeof toolOptionReadings)[number]>;
export const everyToolOptionReadingListed: [UnlistedReading] extends [never] ? true : UnlistedReading = true;

/** The text tool's options, which live only as long as the window. */
export interface TextToolOptions {
  text: string;
  font: string;
  scale: number;
  letterSpacing: number;
  /** null: the font's own line height. */
  lineHeight: number | null;
}

export const defaultTextToolOptions: TextToolOptions = { text: '', font: 'k5x7', scale: 1, letterSpacing: 0, lineHeight: null };
