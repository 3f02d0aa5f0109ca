import { celKey } from '../core/document/cel';
import type { SnapshotImage } from '../editor/editorSnapshot';

/** A run of one layer's cels being dragged, and the cel the pointer is over. */
export interface CelMoveDrag {
  layerId: string;
  start: number;
  end: number;
  press: number;
  startX: number;
  startY: number;
  active: boolean;
  copy: boolean;
  over: { layerId: string; fi: number } | null;
}

/** Where a dragged run would land: the target layer and its first frame, the pressed cel kept under the pointer. */
export function celMoveTarget(drag: Pick<CelMoveDrag, 'start' | 'end' | 'press'>, over: { layerId: string; fi: number }) {
  return { layerId: over.layerId, first: Math.max(0, over.fi - (drag.press - drag.start)), length: drag.end - drag.start + 1 };
}

/**
 * Whether the drop may happen: the target layer exists and is not locked (by itself or a group);
 * a move also needs the source layer free, a copy does not.
 */
export function celDropAllowed(
  sourceLayerId: string,
  targetLayerId: string,
  copy: boolean,
  layerExists: (layerId: string) => boolean,
  locked: ReadonlySet<string>,
): boolean {
  if (!layerExists(targetLayerId) || locked.has(targetLayerId)) return false;
  return copy || (layerExists(sourceLayerId) && !locked.has(sourceLayerId));
}

/**
 * The target cels a drop would write (frames first … first + length − 1 within the frames) and
 * those of them that hold a picture which the drop would replace (never one of the source cels
 * of a move onto its own layer).
 */
export function celDropCells(
  drag: Pick<CelMoveDrag, 'layerId' | 'start' | 'end' | 'copy'>,
  target: { layerId: string; first: number; length: number },
  frameIds: readonly string[],
  cels: ReadonlyMap<string, SnapshotImage | null>,
): { targets: Set<string>; replaced: number[] } {
  const targets = new Set<string>();
  const replaced: number[] = [];
  const last = Math.min(target.first + target.length, frameIds.length) - 1;
  for (let fi = target.first; fi <= last; fi++) {
    const key = celKey(target.layerId, frameIds[fi]);
    targets.add(key);
    const isSource = target.layerId === drag.layerId && fi >= drag.start && fi <= drag.end;
    if (cels.get(key) && !isSource) replaced.push(fi);
  }
  return { targets, replaced };
}
