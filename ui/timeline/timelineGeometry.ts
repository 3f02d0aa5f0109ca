/** The timeline grid's fixed sizes, in CSS pixels. */
export const frameColumnWidth = 40;
export const layerRowHeight = 38;
export const headerRowHeight = 34;
export const previewRowHeight = 38;
export const tagLaneHeight = 16;
/** Space under the last tag lane. */
export const tagLaneFoot = 3;
export const defaultNameWidth = 186;
export const minNameWidth = 90;
export const maxNameWidth = 320;
export const framePreviewSize = 34;
export const celPictureSize = 28;
/** Pointer travel before a press on a cel, frame or tag becomes a drag. */
export const dragThreshold = 4;
/** Rows and columns built beyond each side of the view, so a quick scroll finds them ready. */
export const overscan = 4;

export function clampNameWidth(width: number): number {
  return Math.min(maxNameWidth, Math.max(minNameWidth, width));
}

/** A 1-based frame number padded to two digits. */
export function frameNumber(index: number): string {
  return String(index + 1).padStart(2, '0');
}

/** Two frame numbers joined by an en dash. */
export function frameRangeText(from: number, to: number): string {
  return `${frameNumber(from)}–${frameNumber(to)}`;
}
