/** A guide line in document pixels (fractional allowed); the painter scales it by the pixel size. */
export interface GuideLine {
  x0: number;
  y0: number;
  x1: number;
  y1: number;
}

/**
 * A base grid or iso guide that would need more lines than this draws none: a tiny tile on a big
 * canvas would otherwise flood every repaint with lines too dense to read anyway.
 */
export const maxGuideLines = 4000;

/** The diamond proportions of an iso base grid: twice as wide as high. */
export const baseGridIsoRatio = { ratioW: 2, ratioH: 1 } as const;

export interface IsoGuideSpec {
  tileW: number;
  ratioW: number;
  ratioH: number;
}

/**
 * The two families of diagonal lines that cut the canvas into diamonds `tileW` wide, their height
 * set by the ratio. Both families meet on the left edge at every multiple of the diamond height,
 * and every line runs far enough past its anchor to cross the whole canvas.
 */
export function isoGuideLines(width: number, height: number, spec: IsoGuideSpec): GuideLine[] {
  const { tileW, ratioW, ratioH } = spec;
  if (!(width > 0 && height > 0 && tileW > 0 && ratioW > 0 && ratioH > 0)) return [];
  const hw = tileW / 2;
  const hh = (tileW * ratioH) / ratioW / 2;
  if (!(Number.isFinite(hw) && hw > 0 && Number.isFinite(hh) && hh > 0)) return [];
  const c = Math.ceil((width / hw + height / hh) / 2) + 2;
  const count = 2 * (2 * c + 1);
  if (!Number.isFinite(count) || count > maxGuideLines) return [];
  const length = Math.hypot(hw, hh);
  const reach = width + height;
  // Unit directions down-right (d) and down-left (e), stretched to the reach.
  const dx = (hw / length) * reach;
  const dy = (hh / length) * reach;
  const lines: GuideLine[] = [];
  for (let k = -c; k <= c; k++) {
    const downRightX = -k * hw;
    const anchorY = k * hh;
    lines.push({ x0: downRightX - dx, y0: anchorY - dy, x1: downRightX + dx, y1: anchorY + dy });
    const downLeftX = k * hw;
    lines.push({ x0: downLeftX + dx, y0: anchorY - dy, x1: downLeftX - dx, y1: anchorY + dy });
  }
  return lines;
}

export interface BaseGridSpec {
  baseSize: number;
  /** The document is drawn in iso perspective: the grid becomes diamonds of the base size. */
  iso: boolean;
}

/**
 * The lines of the document's declared base size: square cells of `baseSize` (lines on the canvas
 * border left out), or for an iso document the 2:1 diamonds that size wide.
 */
export function baseGridLines(width: number, height: number, spec: BaseGridSpec): GuideLine[] {
  const { baseSize, iso } = spec;
  if (!(width > 0 && height > 0) || !Number.isFinite(baseSize) || baseSize < 1) return [];
  if (iso) return isoGuideLines(width, height, { tileW: baseSize, ...baseGridIsoRatio });
  const count = Math.floor((width - 1) / baseSize) + Math.floor((height - 1) / baseSize);
  if (count > maxGuideLines) return [];
  const lines: GuideLine[] = [];
  for (let x = baseSize; x < width; x += baseSize) lines.push({ x0: x, y0: 0, x1: x, y1: height });
  for (let y = baseSize; y < height; y += baseSize) lines.push({ x0: 0, y0: y, x1: width, y1: y });
  return lines;
}
