/** The colour under the pointer, as the status bar reads it out. */
export interface CursorColor {
  r: number;
  g: number;
  b: number;
  a: number;
  hex: string;
  /** The palette slot of that colour; 0 when it is in no slot. */
  index: number;
}

export type TileAxes = 'x' | 'y' | 'both';

export function positionText(cursor: { x: number; y: number } | null): string {
  return cursor ? `pos ${cursor.x}, ${cursor.y}` : 'pos —, —';
}

/** Red, green and blue (alpha too when the colour is translucent), then the palette slot. */
export function cursorColorText({ r, g, b, a, index }: CursorColor): string {
  const channels = a < 255 ? [r, g, b, a] : [r, g, b];
  return `${channels.join(' ')} (idx${index})`;
}

export function sizeText(width: number, height: number): string {
  return `${width}×${height}`;
}

export function tileText(tile: TileAxes): string {
  return `tile ${tile === 'both' ? 'x+y' : tile}`;
}
