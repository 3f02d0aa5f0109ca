import type { Point } from '../document/point';

/** Squared distance within which a point sits on a control point. */
const onControlPoint = 1e-8;
const vanishing = 1e-12;

/**
 * Where v goes under the rigid moving-least-squares deformation (Schaefer,
 * McPhail and Warren) that carries the control points `from` onto `to`, each
 * weighed by 1 / d². The map is as rigid as the control points allow: it
 * reproduces any rotation plus shift of them exactly, and a point on a
 * control point goes exactly to its partner.
 */
export function mlsRigidPoint(v: Point, from: readonly Point[], to: readonly Point[]): Point {
  const count = from.length;
  if (count === 0) return { x: v.x, y: v.y };
  if (count === 1) return { x: v.x - from[0].x + to[0].x, y: v.y - from[0].y + to[0].y };
  let weightSum = 0;
  let px = 0;
  let py = 0;
  let qx = 0;
  let qy = 0;
  for (let i = 0; i < count; i++) {
    const squared = (from[i].x - v.x) ** 2 + (from[i].y - v.y) ** 2;
    if (squared < onControlPoint) return { x: to[i].x, y: to[i].y };
    const weight = 1 / squared;
    weightSum += weight;
    px += weight * from[i].x;
    py += weight * from[i].y;
    qx += weight * to[i].x;
    qy += weight * to[i].y;
  }
  px /= weightSum;
  py /= weightSum;
  qx /= weightSum;
  qy /= weightSum;
  const dx = v.x - px;
  const dy = v.y - py;
  let fx = 0;
  let fy = 0;
  for (let i = 0; i < count; i++) {
    const weight = 1 / ((from[i].x - v.x) ** 2 + (from[i].y - v.y) ** 2);
    const phx = from[i].x - px;
    const phy = from[i].y - py;
    const qhx = to[i].x - qx;
    const qhy = to[i].y - qy;
    const along = phx * dx + phy * dy;
    const across = phx * dy - phy * dx;
    fx += weight * (qhx * along - qhy * across);
    fy += weight * (qhx * across + qhy * along);
  }
  const fLength = Math.hypot(fx, fy);
  const dLength = Math.hypot(dx, dy);
  if (fLength < vanishing || dLength < vanishing) return { x: qx, y: qy };
  return { x: (fx / fLength) * dLength + qx, y: (fy / fLength) * dLength + qy };
}
