import type { EditorApi } from '../editor/editorApi';

/** What the palette panel and its sections read and set on the editor. */
export type PaletteSource = Pick<
  EditorApi,
  | 'palette'
  | 'palettePositions'
  | 'paletteNames'
  | 'paletteGridCols'
  | 'paletteGridRows'
  | 'setPaletteGridCols'
  | 'setPaletteGridRows'
  | 'paletteBase'
  | 'paletteOverrides'
  | 'paletteUsage'
  | 'variants'
  | 'activeVariantId'
  | 'addVariant'
  | 'renameVariant'
  | 'deleteVariant'
  | 'setActiveVariant'
  | 'shiftVariantColors'
  | 'cancelVariantShift'
  | 'setVariantColor'
  | 'currentColor'
  | 'backgroundColor'
  | 'setCurrentColor'
  | 'setBackgroundColor'
  | 'swapColors'
  | 'colorUsageOn'
  | 'setColorUsageOn'
  | 'setColorUsageIndices'
  | 'selectionMode'
  | 'selectPaletteIndex'
  | 'addPaletteColor'
  | 'setPaletteColor'
  | 'setPaletteColorName'
  | 'removePaletteColor'
  | 'removePaletteColors'
  | 'placePaletteColor'
  | 'sortPaletteColors'
  | 'generatePaletteRamp'
  | 'importPalette'
  | 'setSlotColor'
  | 'cancelSlotEdit'
  | 'ramps'
  | 'activeRampId'
  | 'setActiveRampId'
  | 'addRamp'
  | 'renameRamp'
  | 'deleteRamp'
  | 'setRampCycle'
  | 'frames'
>;

/** The members of `PaletteSource` that are values rather than actions. */
type PaletteReading = {
  [K in keyof PaletteSource]: PaletteSource[K] extends (...args: never[]) => unknown ? never : K;
}[keyof PaletteSource];

/** Every value the palette panel reads: while each is the same, the panel shows the same. */
export const paletteReadings = [
  'palette',
  'palettePositions',
  'paletteNames',
  'paletteGridCols',
  'paletteGridRows',
  'paletteBase',
  'paletteOverrides',
  'variants',
  'activeVariantId',
  'currentColor',
  'backgroundColor',
  'colorUsageOn',
  'selectionMode',
  'ramps',
  'activeRampId',
  'frames',
] as const satisfies readonly PaletteReading[];

// A value added to the source must be added to the list: the panel would not show its changes.
type UnlistedReading = Exclude<PaletteReading, (typeof paletteReadings)[number]>;
export const everyPaletteReadingListed: [UnlistedReading] extends [never] ? true : UnlistedReading = true;
