import type { Point } from '../core/document/point';
import { contentBoxOrigin } from './contentBoxOrigin';

/**
 * Where the canvas's first cell starts on the screen, for the stage whose scroll area is `scrollHost`;
 * null before the stage shows a canvas. Zooming around a point needs it to find the document point
 * under the pointer and to put it back there afterwards.
 */
export function stageDocumentOrigin(scrollHost: HTMLElement): Point | null {
  const sheet = scrollHost.querySelector('[data-stage-canvas]');
  return sheet ? contentBoxOrigin(sheet) : null;
}
