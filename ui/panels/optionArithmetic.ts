import { clampBrushSize } from '../core/raster/brushDefinition';
import { roundHalfUp } from '../core/raster/roundHalfUp';

/** The brush size while its number is dragged: a step per 4 pixels from the press, held to 1..64. */
export function scrubbedBrushSize(sizeAtPress: number, pressX: number, pointerX: number): number {
  return clampBrushSize(sizeAtPress + (pointerX - pressX) / 4);
}

/** The chamfer moved to the nearest whole number of ratio steps of the new width. */
export function chamferForRatioWidth(chamfer: number, ratioWidth: number): number {
  return roundHalfUp(chamfer / ratioWidth) * ratioWidth;
}
