/** The nine places the current picture can keep when the canvas changes size. */
export const canvasAnchors = ['nw', 'n', 'ne', 'w', 'c', 'e', 'sw', 's', 'se'] as const;
export type CanvasAnchor = (typeof canvasAnchors)[number];

/** The canvas sides the size dialog offers. */
export const canvasSizeLimits = { min: 1, max: 200 } as const;

/** How far across the anchor's column and down its row the picture moves with a change of size. */
function anchorFractions(anchor: CanvasAnchor): { fx: number; fy: number } {
  const index = canvasAnchors.indexOf(anchor);
  return { fx: (index % 3) / 2, fy: Math.floor(index / 3) / 2 };
}

function sideOf(text: string): number | null {
  if (text.trim() === '') return null;
  const value = Number(text);
  if (!Number.isFinite(value)) return null;
  return Math.min(canvasSizeLimits.max, Math.max(canvasSizeLimits.min, Math.round(value)));
}

/** What applying the size dialog does. */
export type CanvasSizeChange =
  | { kind: 'nothing' }
  | { kind: 'unchanged' }
  | { kind: 'resize'; width: number; height: number; offsetX: number; offsetY: number };

/**
 * The new canvas from the two fields and the anchor: a blank or unreadable field does nothing;
 * each side is rounded and kept within 1..200; the picture moves by the anchor's share of the
 * growth, truncated toward zero.
 */
export function canvasSizeChange(
  current: { width: number; height: number },
  widthText: string,
  heightText: string,
  anchor: CanvasAnchor,
): CanvasSizeChange {
  const width = sideOf(widthText);
  const height = sideOf(heightText);
  if (width === null || height === null) return { kind: 'nothing' };
  if (width === current.width && height === current.height) return { kind: 'unchanged' };
  const { fx, fy } = anchorFractions(anchor);
  return {
    kind: 'resize',
    width,
    height,
    // "|| 0" turns a shrink's -0 into 0.
    offsetX: Math.trunc((width - current.width) * fx) || 0,
    offsetY: Math.trunc((height - current.height) * fy) || 0,
  };
}
