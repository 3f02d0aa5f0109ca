import { celKey } from '../core/document/cel';
import type { FrameRow, LayerRow, TweenRow } from '../editor/editorSnapshot';
import type { DisplayColumn } from './displayColumns';
import { frameColumnWidth } from './timelineGeometry';

/** A band of frames a cel belongs to, in frame indices. */
export interface CelSpan {
  kind: 'part' | 'tween' | 'link';
  from: number;
  to: number;
}

/** A run of consecutive frames whose cels on one layer share an image. */
export interface LinkRun {
  from: number;
  to: number;
}

/** Where a cel sits in a tween span. */
export interface TweenPlace {
  span: TweenRow;
  idx: number;
}

/** Cel key → its tween span and its position in it. */
export function tweenMembership(tweens: readonly TweenRow[]): Map<string, TweenPlace> {
  const places = new Map<string, TweenPlace>();
  for (const span of tweens) span.frameIds.forEach((frameId, idx) => places.set(celKey(span.layerId, frameId), { span, idx }));
  return places;
}

/** The link run of each frame of one layer (null for a frame whose cel is not linked). */
export function layerLinkRuns(
  layerId: string,
  frames: readonly FrameRow[],
  celLinks: ReadonlyMap<string, string>,
): (LinkRun | null)[] {
  const runs: (LinkRun | null)[] = new Array<LinkRun | null>(frames.length).fill(null);
  let fi = 0;
  while (fi < frames.length) {
    const group = celLinks.get(celKey(layerId, frames[fi].id));
    if (group === undefined) {
      fi++;
      continue;
    }
    let to = fi;
    while (to + 1 < frames.length && celLinks.get(celKey(layerId, frames[to + 1].id)) === group) to++;
    const run = { from: fi, to };
    for (let at = fi; at <= to; at++) runs[at] = run;
    fi = to + 1;
  }
  return runs;
}

/**
 * The band a cel belongs to, first match winning: the part placement's range (or the range being
 * dragged), the tween span holding the cel, its link run of two frames or more.
 */
export function celSpan(
  layer: Pick<LayerRow, 'kind' | 'placement'>,
  fi: number,
  tween: TweenPlace | undefined,
  linkRun: LinkRun | null,
  draggedPartRange: { from: number; to: number } | null,
): CelSpan | null {
  const placement = layer.kind === 'clip' ? layer.placement : undefined;
  if (placement) {
    const range = draggedPartRange ?? (placement.from >= 0 ? placement : null);
    if (range && fi >= range.from && fi <= range.to) return { kind: 'part', from: range.from, to: range.to };
  }
  if (tween) {
    const from = fi - tween.idx;
    return { kind: 'tween', from, to: from + tween.span.frameIds.length - 1 };
  }
  if (linkRun && linkRun.to > linkRun.from) return { kind: 'link', from: linkRun.from, to: linkRun.to };
  return null;
}

/**
 * Where a frame of a part band stands in the part's loop: a hold once the part has played its
 * repeats (a whole repeat count of at least 1), a seam where the part starts over.
 */
export function partBandMark(
  offset: number,
  clipFrames: number,
  phase: number,
  repeat: 'loop' | number,
): { hold: boolean; seam: boolean } {
  const repeats = typeof repeat === 'number' && Number.isInteger(repeat) && repeat >= 1 ? repeat : null;
  const hold = repeats !== null && offset > repeats * clipFrames - 1;
  const seam = !hold && offset > 0 && clipFrames > 0 && (offset + phase) % clipFrames === 0;
  return { hold, seam };
}

/** The frame of the first frame column at or after the scroll position; 0 when there is none. */
export function firstVisibleFrame(columns: readonly DisplayColumn[], scrollLeft: number): number {
  for (let index = Math.max(0, Math.floor(scrollLeft / frameColumnWidth)); index < columns.length; index++) {
    const column = columns[index];
    if (column.kind === 'frame') return column.fi;
  }
  return 0;
}

/** The cel of a span that draws its picture and label: the first visible frame, held inside the span. */
export function spanAnchor(span: Pick<CelSpan, 'from' | 'to'>, firstVisible: number): number {
  return Math.min(span.to, Math.max(span.from, firstVisible));
}

/**
 * The first visible frame as the cels of frame `fi` see it. A cel only asks whether its span's
 * anchor (the first visible frame, kept within the span) is its own frame, which depends only on
 * whether the first visible frame lies before, at or after it: clamped to the neighbouring frames
 * the answer stays the same, and a column scrolled past keeps its props.
 */
export function columnFirstVisible(firstVisible: number, fi: number): number {
  return Math.min(fi + 1, Math.max(fi - 1, firstVisible));
}
