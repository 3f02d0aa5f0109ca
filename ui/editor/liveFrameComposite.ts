import { noteImageWrite } from '../core/document/imageWrites';
import type { Document } from '../core/document/document';
import type { Rect } from '../core/document/rect';
import { flattenFrameViewInRect } from '../core/raster/blendFrame';
import { noteCompositeUpdate } from '../core/raster/compositeUpdates';

/** Copies the rectangle's rows of one RGBA picture into another of the same width. */
function copyRect(from: Uint8Array, to: Uint8Array, width: number, rect: Rect): void {
  for (let y = rect.y; y < rect.y + rect.h; y++) {
    const start = (y * width + rect.x) * 4;
    to.set(from.subarray(start, start + rect.w * 4), start);
  }
}

/**
 * The composite of the frame being drawn in, kept up to date while a stroke
 * is open: each showing blends again only the rectangle written since the
 * last one. The view tells pictures apart by identity, so two buffers take
 * turns: the one not shown catches up by copying the previous rectangle from
 * the shown one, then takes the new rectangle. The composite the stroke
 * started from is never written to.
 */
export class LiveFrameComposite {
  /** The picture shown last. */
  private shown: Uint8Array;
  /** The other buffer, null until a second showing, and where it lags the shown one. */
  private spare: Uint8Array | null = null;
  private spareBehind: Rect | null = null;

  constructor(
    /** The composite the stroke started from, as the snapshot holds it. */
    readonly base: Uint8Array,
    private readonly width: number,
    /** A buffer of the canvas size that nothing shows any more, taken instead of a new one. */
    private recycled: Uint8Array | null = null,
  ) {
    this.shown = base;
  }

  /** The picture shown last: the base until the first update. */
  get pixels(): Uint8Array {
    return this.shown;
  }

  /** The buffer that is not the picture shown last (nor the base), free for another stroke. */
  get unused(): Uint8Array | null {
    return this.spare ?? this.recycled;
  }

  /**
   * The frame of `source` as the stage shows it, when only the pixels inside
   * `written` (on the canvas) were written since the picture shown last: a
   * buffer other than the last one, made by blending only that rectangle
   * again.
   */
  update(source: Document, frameId: string, written: Rect): Uint8Array {
    // Outline rings reach past the pixels that make them: with an outlined layer the whole frame may change.
    const outlined = source.layers.some((layer) => layer.outline);
    const changed = outlined ? { x: 0, y: 0, w: source.width, h: source.height } : written;
    const previous = this.shown;
    let next = this.spare;
    if (next === null) {
      const recycled = this.recycled;
      this.recycled = null;
      if (recycled?.length === previous.length) {
        noteImageWrite(recycled);
        recycled.set(previous);
        next = recycled;
      } else {
        next = previous.slice();
      }
    } else {
      // Written again in place: views that hold it from before must not take it as unchanged.
      noteImageWrite(next);
      if (this.spareBehind) copyRect(previous, next, this.width, this.spareBehind);
    }
    flattenFrameViewInRect(source, frameId, changed, next);
    this.spare = previous === this.base ? null : previous;
    this.spareBehind = changed;
    this.shown = next;
    noteCompositeUpdate(next, previous, changed);
    return next;
  }
}
