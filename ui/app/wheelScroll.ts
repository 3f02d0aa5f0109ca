/**
 * Scroll deltas of a wheel or trackpad, applied in whole pixels: the fractions are carried over
 * to the next event so that slow trackpad movement still adds up.
 */
export class WheelScroll {
  private restX = 0;
  private restY = 0;

  /** The whole pixels to scroll for one wheel event; Shift turns a vertical-only wheel sideways. */
  take(deltaX: number, deltaY: number, shift: boolean): { x: number; y: number } {
    const sideways = shift && deltaX === 0;
    this.restX += sideways ? deltaY : deltaX;
    this.restY += sideways ? 0 : deltaY;
    // `|| 0` keeps a negative fraction from giving -0.
    const x = Math.trunc(this.restX) || 0;
    const y = Math.trunc(this.restY) || 0;
    this.restX -= x;
    this.restY -= y;
    return { x, y };
  }
}

/** How far one wheel event zooms: the delta, clamped, turned into a factor of the fractional size. */
export function wheelZoomSize(size: number, deltaY: number, min: number, max: number): number {
  const delta = Math.min(20, Math.max(-20, deltaY));
  return Math.min(max, Math.max(min, size * Math.exp(-0.01 * delta)));
}
