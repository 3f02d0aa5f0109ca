/** Which side of its anchor a tooltip shows on. */
export type TooltipSide = 'top' | 'right' | 'bottom' | 'left';

/** The part of an anchor's rectangle a tooltip is placed by. */
export interface AnchorRect {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

/** Fixed-position style values of a tooltip; the stylesheet's side classes shift it into place. */
export interface TooltipPlacement {
  left: number;
  top: number;
  right?: 'auto';
  bottom?: 'auto';
}

/** How far a tooltip stands off its anchor. */
export const tooltipGap = 7;

/**
 * Where a fixed tooltip goes beside its anchor: left and right ones are centred vertically on it,
 * top and bottom ones horizontally, each `tooltipGap` px off its edge.
 */
export function tooltipPosition(rect: AnchorRect, side: TooltipSide): TooltipPlacement {
  const middleX = (rect.left + rect.right) / 2;
  const middleY = (rect.top + rect.bottom) / 2;
  switch (side) {
    case 'right':
      return { left: rect.right + tooltipGap, top: middleY };
    case 'left':
      return { left: rect.left - tooltipGap, top: middleY, right: 'auto' };
    case 'bottom':
      return { left: middleX, top: rect.bottom + tooltipGap };
    case 'top':
      return { left: middleX, top: rect.top - tooltipGap, bottom: 'auto' };
  }
}
