/** Kinds of file content an import leaves out, each reported at most once per file. */
export type SkippedDataKind = 'tilemap' | 'iccProfile' | 'tagRepeat' | 'userData' | 'externalFile' | 'celOpacity';

/** One conversion an import made to fit the file into a document, shown to the user afterwards. */
export type ImportReportItem =
  | { kind: 'skippedLayer'; name: string }
  | { kind: 'normalizedBlend'; name: string; blendMode: string }
  | { kind: 'flattenedGroup'; name: string; childCount: number }
  | { kind: 'clampedOpacity'; name: string; from: number }
  | { kind: 'clippingIgnored'; name: string }
  | { kind: 'quantized'; fromColors: number; toColors: number }
  | { kind: 'frameOpacityDropped'; name: string }
  | { kind: 'foldedAnimation'; name: string; layerCount: number }
  | { kind: 'skippedData'; what: SkippedDataKind }
  | { kind: 'sliceKeysDropped'; name: string }
  | { kind: 'normalizedTagDirection'; name: string };
