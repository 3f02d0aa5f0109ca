import type { Frame, TileMode } from '../document/document';
import type { TweenSpan } from '../document/tweenSpan';
import { ease } from './easing';
import { interpolateDeformerParams } from './interpolateDeformerParams';
import { pathOffsetAt, pathProgress, samplePath } from './motionPath';
import { restDeformerParams } from './restDeformerParams';
import { shiftPixels } from './shiftPixels';
import { validateDeformerParams } from './validateDeformerParams';
import { validateTweenPath } from './validateTweenPath';
import { validateTweenWave } from './validateTweenWave';
import { warpPixels } from './warpPixels';
import { validateWarpWork } from './warpWorkLimits';
import { wavePhase, wavePixels } from './waveTween';

/** The full canvas a derived frame of a span must hold. */
export interface DerivedFrame {
  frameId: string;
  pixels: Uint8Array;
}

type DerivableSpan = Pick<TweenSpan, 'fromFrameId' | 'toFrameId' | 'easing' | 'params' | 'path' | 'wave' | 'loop'>;

/**
 * The pixels of every frame after the span's first, in frame order, derived
 * from the source drawing: moved along the path (through the loop material
 * when there is some), swung by the wave, or warped from the rest pose toward
 * the span's parameters. Null when the span cannot be derived: an end is
 * missing or both are one frame, or its path, wave or parameters do not hold
 * (records from files are not checked before they get here).
 */
export function deriveTweenFrames(
  tween: DerivableSpan,
  frames: readonly Pick<Frame, 'id'>[],
  source: Uint8Array,
  width: number,
  height: number,
  tile?: TileMode | null,
  material?: readonly Uint8Array[] | null,
): DerivedFrame[] | null {
  const from = frames.findIndex((frame) => frame.id === tween.fromFrameId);
  const to = frames.findIndex((frame) => frame.id === tween.toFrameId);
  if (from < 0 || to < 0 || from === to) return null;
  const low = Math.min(from, to);
  const steps = Math.abs(to - from);
  const pixelsAt = derivedStep(tween, source, width, height, tile, material, steps);
  if (!pixelsAt) return null;
  const derived: DerivedFrame[] = [];
  for (let o = 1; o <= steps; o++) {
    const pixels = pixelsAt(o);
    if (!pixels) return null;
    derived.push({ frameId: frames[low + o].id, pixels });
  }
  return derived;
}

/** What step o of the span holds, or null (for the whole span, or at a step) when it cannot be derived. */
function derivedStep(
  tween: DerivableSpan,
  source: Uint8Array,
  width: number,
  height: number,
  tile: TileMode | null | undefined,
  material: readonly Uint8Array[] | null | undefined,
  steps: number,
): ((o: number) => Uint8Array | null) | null {
  const { path, wave, params, easing } = tween;
  if (path) {
    if (validateTweenPath(path) !== null) return null;
    const samples = samplePath(path);
    const looped = material && material.length > 0 ? material : null;
    const phase = Number.isInteger(tween.loop?.phase) ? (tween.loop?.phase as number) : 0;
    return (o) => {
      const offset = pathOffsetAt(samples, pathProgress(o, steps, path.closed, easing));
      const moved = looped ? looped[(((o + phase) % looped.length) + looped.length) % looped.length] : source;
      return shiftPixels(moved, width, height, offset.dx, offset.dy, null, tile);
    };
  }
  if (wave) {
    if (validateTweenWave(wave) !== null) return null;
    return (o) => wavePixels(source, width, height, wave, wavePhase(wave, o, steps, easing), tile);
  }
  if (!params || validateDeformerParams(params) !== null || validateWarpWork(params) !== null) return null;
  const rest = restDeformerParams(params, width, height);
  return (o) => {
    // The last frame carries the span's own parameters, exactly.
    const pose = o === steps ? params : interpolateDeformerParams(rest, params, ease(o / steps, easing));
    return pose && warpPixels(source, width, height, pose);
  };
}
