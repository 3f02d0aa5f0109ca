import { ensureCel } from '../core/document/cel';
import type { History } from '../core/document/history';
import { noteImageWrite } from '../core/document/imageWrites';
import type { Point } from '../core/document/point';
import { recordPixelDelta } from './recordPixelDelta';

/**
 * A freehand stroke while the pointer is down: it writes straight into its
 * cel, remembering each pixel's slot from before its first write and after
 * its last, and becomes one undo step of the history it was drawn in when it
 * is recorded.
 */
export class OpenStroke {
  /** Pixel index → the slot it held before the stroke, in first-write order. */
  private readonly before = new Map<number, number>();
  /** Pixel index → the slot written last. */
  private readonly after = new Map<number, number>();
  /** The last point fed. */
  last: Point | null;
  /** Set for the first point of a line continued from the previous stroke. */
  line: boolean;

  /**
   * `painted` is told after each write that changes a pixel, so that the view
   * can show the stroke while it is drawn.
   */
  constructor(
    readonly editor: History,
    readonly layerId: string,
    readonly frameId: string,
    private readonly painted: () => void,
    continuedFrom: Point | null = null,
  ) {
    this.last = continuedFrom;
    this.line = continuedFrom !== null;
  }

  /** Writes the slot at the pixel index of the stroke's cel, making the cel when it is missing. */
  paint(pixelIndex: number, slot: number): void {
    const { pixels } = ensureCel(this.editor.doc, this.layerId, this.frameId);
    const old = pixels[pixelIndex];
    if (old === slot) return;
    if (!this.before.has(pixelIndex)) this.before.set(pixelIndex, old);
    this.after.set(pixelIndex, slot);
    pixels[pixelIndex] = slot;
    noteImageWrite(pixels);
    this.painted();
  }

  /** Whether the stroke wrote any pixel, even one it later gave its old slot back. */
  get touched(): boolean {
    return this.before.size > 0;
  }

  /** Records the pixels that end up changed as one step; false, recording nothing, when none did. */
  record(): boolean {
    const indices: number[] = [];
    const before: number[] = [];
    const after: number[] = [];
    for (const [index, old] of this.before) {
      const written = this.after.get(index) as number;
      if (written === old) continue;
      indices.push(index);
      before.push(old);
      after.push(written);
    }
    if (indices.length === 0) return false;
    recordPixelDelta(this.editor, this.layerId, this.frameId, indices, before, after);
    return true;
  }
}
