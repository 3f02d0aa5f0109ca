import type { DeformerParams } from '../document/deformer';
import { bezierMeshWarp } from './bezierMeshWarp';
import { freeTransformWarp } from './freeTransformWarp';
import { gridPoints, uniformSplitLines } from './meshGrid';
import { meshWarp } from './meshWarp';
import { puppetWarp } from './puppetWarp';
import { rotatePixels } from './rotatePixels';

/**
 * The whole buffer warped by parameters that `validateDeformerParams` and
 * `validateWarpWork` accepted, with the parameters' jitter. The output has
 * the size of the input and never blends indices.
 */
export function warpPixels(pixels: Uint8Array, width: number, height: number, params: DeformerParams): Uint8Array {
  const { jitter } = params;
  switch (params.kind) {
    case 'rotate':
      return rotatePixels(pixels, width, height, (params.degrees * Math.PI) / 180, jitter);
    case 'mesh': {
      const xs = params.xs ?? uniformSplitLines(width, params.cols);
      const ys = params.ys ?? uniformSplitLines(height, params.rows);
      const mesh = { cols: params.cols, rows: params.rows, sources: gridPoints(xs, ys), destinations: params.points };
      return meshWarp(pixels, width, height, mesh, jitter);
    }
    case 'bezierMesh':
      return bezierMeshWarp(pixels, width, height, params.mesh, params.subdiv, jitter);
    case 'puppet':
      return puppetWarp(pixels, width, height, params.pins, jitter);
    case 'freeTransform':
      return freeTransformWarp(pixels, width, height, params.corners, params.srcCorners, jitter);
  }
}
