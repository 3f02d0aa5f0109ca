import { jsonValueText } from '../../document/plainValueText';
import { opField, type Op } from '../op';

/** The longest side a canvas or a part's paper may be resized to. */
export const maxResizeSide = 200;

/** A new canvas size and where the old top-left corner lands on it. */
export interface CanvasResize {
  width: number;
  height: number;
  offsetX: number;
  offsetY: number;
}

const isSide = (value: unknown): value is number =>
  Number.isInteger(value) && (value as number) >= 1 && (value as number) <= maxResizeSide;

/** The op's width, height and offsets (0 when absent), or the message that refuses them. */
export function canvasResizeParams(op: Op): CanvasResize | string {
  const width = opField(op, 'width');
  const height = opField(op, 'height');
  if (!isSide(width) || !isSide(height)) {
    return `invalid canvas size (integers 1\u2013${maxResizeSide}): ${jsonValueText(width)}x${jsonValueText(height)}`;
  }
  const offsetX = opField(op, 'offsetX');
  const offsetY = opField(op, 'offsetY');
  const offset = (value: unknown) => (value === undefined ? 0 : value);
  if (!Number.isInteger(offset(offsetX)) || !Number.isInteger(offset(offsetY))) {
    return `invalid offsets (integers): ${jsonValueText(offsetX)},${jsonValueText(offsetY)}`;
  }
  return { width, height, offsetX: offset(offsetX) as number, offsetY: offset(offsetY) as number };
}

/** Whether the resize would leave the canvas as it is. */
export function isIdleResize(resize: CanvasResize, width: number, height: number): boolean {
  return resize.width === width && resize.height === height && resize.offsetX === 0 && resize.offsetY === 0;
}
