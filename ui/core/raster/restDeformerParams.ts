import type { DeformerParams } from '../document/deformer';
import { gridBezierMesh } from './bezierMeshGrid';
import { canvasQuad } from './canvasQuad';
import { copyPoint, copyQuad } from './copyPoints';
import { gridPoints, uniformSplitLines } from './meshGrid';

/**
 * The identity pose of the same structure: what a warp looks like before
 * anything moved, and where a parameter tween starts. It carries no jitter.
 */
export function restDeformerParams(params: DeformerParams, width: number, height: number): DeformerParams {
  switch (params.kind) {
    case 'rotate':
      return { kind: 'rotate', degrees: 0 };
    case 'mesh': {
      const xs = params.xs ?? uniformSplitLines(width, params.cols);
      const ys = params.ys ?? uniformSplitLines(height, params.rows);
      const rest: DeformerParams = { kind: 'mesh', cols: params.cols, rows: params.rows, points: gridPoints(xs, ys) };
      if (params.xs) rest.xs = params.xs.slice();
      if (params.ys) rest.ys = params.ys.slice();
      return rest;
    }
    case 'bezierMesh': {
      const { mesh } = params;
      const restMesh = gridBezierMesh(
        mesh.xs ?? uniformSplitLines(width, mesh.cols),
        mesh.ys ?? uniformSplitLines(height, mesh.rows),
      );
      if (mesh.xs) restMesh.xs = mesh.xs.slice();
      if (mesh.ys) restMesh.ys = mesh.ys.slice();
      const rest: DeformerParams = { kind: 'bezierMesh', mesh: restMesh };
      if (params.subdiv !== undefined) rest.subdiv = params.subdiv;
      return rest;
    }
    case 'puppet':
      return { kind: 'puppet', pins: params.pins.map((pin) => ({ src: copyPoint(pin.src), dst: copyPoint(pin.src) })) };
    case 'freeTransform': {
      const source = params.srcCorners ?? canvasQuad(width, height);
      const rest: DeformerParams = { kind: 'freeTransform', corners: copyQuad(source) };
      if (params.srcCorners) rest.srcCorners = copyQuad(params.srcCorners);
      return rest;
    }
  }
}
