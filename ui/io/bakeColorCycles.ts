import type { Color } from '../core/document/color';
import type { Document } from '../core/document/document';
import { activeCycles, cycleLengthSteps, cyclePaletteAt } from './colorCycles';

/** One frame of a baked animation: which document frame shows, for how long, in which colours. */
export interface BakedCycleFrame {
  frameId: string;
  delayMs: number;
  colors: Color[];
}

export interface BakedColorCycles {
  frames: BakedCycleFrame[];
  /**
   * The length of the loop in which animation and cycles both come round again. Exact; a loop
   * longer than 2^53 ms, which only a capped bake can have, reads as Infinity.
   */
  totalMs: number;
  /** The loop needs too many frames; `frames` is then empty. */
  capped: boolean;
}

/** The most frames a bake may estimate before it gives up. */
export const maxBakedFrames = 4096;

const shortestFrameMs = 10;

function gcd(a: bigint, b: bigint): bigint {
  while (b !== 0n) [a, b] = [b, a % b];
  return a;
}

function lcm(a: bigint, b: bigint): bigint {
  return (a / gcd(a, b)) * b;
}

function ceilDivide(a: bigint, b: bigint): bigint {
  return (a + b - 1n) / b;
}

/** To the nearest 10 ms, halves up: GIF delays are counted in hundredths of a second. */
function roundToTen(ms: number): number {
  const rest = ms % 10;
  return ms - rest + (rest >= 5 ? 10 : 0);
}

/**
 * The animation with its colour cycles played into frames: a new frame wherever a document frame
 * starts or any cycle steps, over the loop after which both repeat. Null when nothing cycles.
 * Loops are measured in BigInt: the common multiple of many cycle periods can pass 2^53.
 */
export function bakeColorCycles(document: Pick<Document, 'frames' | 'ramps' | 'palette'>): BakedColorCycles | null {
  const cycles = activeCycles(document);
  if (cycles.length === 0) return null;
  const durations = document.frames.map((frame) => Math.max(shortestFrameMs, Math.round(frame.durationMs)));
  const loopMs = durations.reduce((sum, ms) => sum + ms, 0);
  const loop = BigInt(loopMs);
  let total = loop;
  for (const active of cycles) total = lcm(total, BigInt(cycleLengthSteps(active) * active.cycle.stepMs));
  let estimate = ceilDivide(total, loop) * BigInt(durations.length);
  for (const { cycle } of cycles) estimate += ceilDivide(total, BigInt(cycle.stepMs));
  if (estimate > BigInt(maxBakedFrames)) {
    const totalMs = total <= BigInt(Number.MAX_SAFE_INTEGER) ? Number(total) : Infinity;
    return { frames: [], totalMs, capped: true };
  }
  // Below the cap every time fits a double exactly: the loop is at most 4096 animation loops long.
  const totalMs = Number(total);
  const frameStarts: number[] = [];
  for (let start = 0, k = 0; k < durations.length; start += durations[k], k++) frameStarts.push(start);
  const cuts = new Set<number>();
  for (let repeat = 0; repeat * loopMs < totalMs; repeat++) {
    for (const start of frameStarts) if (repeat * loopMs + start < totalMs) cuts.add(repeat * loopMs + start);
  }
  for (const { cycle } of cycles) for (let time = 0; time < totalMs; time += cycle.stepMs) cuts.add(time);
  const times = [...cuts].sort((a, b) => a - b);

  const frames: BakedCycleFrame[] = [];
  times.forEach((time, j) => {
    const next = j + 1 < times.length ? times[j + 1] : totalMs;
    const delayMs = roundToTen(next) - roundToTen(time);
    if (delayMs <= 0) return;
    const inLoop = time % loopMs;
    // The first frame starts at 0, so some frame always holds the time.
    const shown = frameStarts.findLastIndex((start) => start <= inLoop);
    const colors = cyclePaletteAt(document, time) ?? document.palette.colors.slice();
    frames.push({ frameId: document.frames[shown].id, delayMs, colors });
  });
  return { frames, totalMs, capped: false };
}
