/** One conversion an import made to fit the file into a document, shown to the user afterwards. */
export type ImportReportItem =
  | { kind: 'skippedLayer'; name: string }
  | { kind: 'normalizedBlend'; name: string; blendMode: string }
  | { kind: 'flattenedGroup'; name: string; childCount: number }
  | { kind: 'clampedOpacity'; name: string; from: number }
  | { kind: 'clippingIgnored'; name: string }
  | { kind: 'quantized'; fromColors: number; toColors: number }
  | { kind: 'frameOpacityDropped'; name: string }
  | { kind: 'foldedAnimation'; name: string; layerCount: number };
