import type { Rect } from '../core/document/rect';
import type { EditingContext } from './editingContext';

/** The fields of a slice that can be changed at once. */
export interface SlicePatch extends Partial<Rect> {
  name?: string;
  export?: boolean;
}

/** The first free default slice name: "slice-{n}", n from the number of slices plus one. */
export function defaultSliceName(taken: readonly { name: string }[]): string {
  const names = new Set(taken.map((slice) => slice.name));
  let n = taken.length + 1;
  while (names.has(`slice-${n}`)) n++;
  return `slice-${n}`;
}

/**
 * Slices made and changed on the stage: the selected one is plain state of the editor, creation
 * and edits go through the slice ops.
 */
export class SliceActions {
  selectedSliceId: string | null = null;

  constructor(private readonly context: EditingContext) {}

  setSelectedSliceId(sliceId: string | null): void {
    if (this.selectedSliceId === sliceId) return;
    this.selectedSliceId = sliceId;
    this.context.notify();
  }

  /** Adds a slice with the next default name and selects it; its id, or null when refused. */
  addSlice(rect: Rect): string | null {
    const name = defaultSliceName(this.context.document.slices);
    const result = this.context.runOp({ op: 'addSlice', name, ...rect });
    if (!result.ok) return null;
    const sliceId = typeof result.sliceId === 'string' ? result.sliceId : null;
    this.setSelectedSliceId(sliceId);
    return sliceId;
  }

  /** Moves, resizes, renames or flags a slice; the op's error text, or null. */
  updateSlice(sliceId: string, patch: SlicePatch): string | null {
    const result = this.context.runOp({ op: 'setSlice', sliceId, ...patch });
    return result.ok ? null : result.error;
  }

  /** Removes a slice; it is no longer selected. */
  deleteSlice(sliceId: string): void {
    const result = this.context.runOp({ op: 'deleteSlice', sliceId });
    if (result.ok && this.selectedSliceId === sliceId) this.setSelectedSliceId(null);
  }
}

/** The slice actions as the editor offers them. */
export const sliceMembers = [
  'selectedSliceId',
  'setSelectedSliceId',
  'addSlice',
  'updateSlice',
  'deleteSlice',
] as const satisfies readonly (keyof SliceActions)[];
