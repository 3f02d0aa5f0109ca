/** A cursor the stage draws itself: strokes on a 24 × 24 grid, first as a white halo, then dark. */
export interface ImageCursorSpec {
  /** SVG path data and other shape elements, drawn in order. */
  shapes: string;
  haloWidth: number;
  lineWidth: number;
  /** Round line joins as well as round caps. */
  roundJoins: boolean;
  hotspot: { x: number; y: number };
  /** The cursor keyword used where the image cannot be shown. */
  fallback: string;
}

/** The CSS `cursor` value of an image cursor: an inline SVG with its hotspot, and the keyword as fallback. */
export function imageCursor(spec: ImageCursorSpec): string {
  const joins = spec.roundJoins ? ' stroke-linejoin="round"' : '';
  const layer = (color: string, width: number) =>
    `<g fill="none" stroke="${color}" stroke-width="${width}" stroke-linecap="round"${joins}>${spec.shapes}</g>`;
  const svg =
    '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">' +
    layer('#FFFFFF', spec.haloWidth) +
    layer('#14141A', spec.lineWidth) +
    '</svg>';
  return `url("data:image/svg+xml,${encodeURIComponent(svg)}") ${spec.hotspot.x} ${spec.hotspot.y}, ${spec.fallback}`;
}
