import { celKey, getCel } from '../core/document/cel';
import type { History } from '../core/document/history';
import type { Point } from '../core/document/point';
import type { LiveFrameComposite } from './liveFrameComposite';
import { PixelPerfectFilter } from './pixelPerfectFilter';
import { PixelWriteLog } from './pixelWriteLog';
import { recordPixelDelta } from './recordPixelDelta';

/** What a stroke of the shade ink met, for the notice at its end. */
export interface ShadeRecord {
  /** Whether it shaded toward the light end of the ramp (at its last point). */
  toLight: boolean;
  sawRamp: boolean;
  sawOutside: boolean;
}

/**
 * A freehand stroke while the pointer is down: its points write straight
 * into its cel, the log remembers each pixel's slot from before the stroke,
 * and the whole stroke becomes one undo step of the history it was drawn in
 * when it is recorded.
 */
export class OpenStroke {
  readonly log: PixelWriteLog;
  /** The last point fed. */
  last: Point | null;
  /** Set for the first point of a line continued from the previous stroke. */
  line: boolean;
  readonly filter = new PixelPerfectFilter();
  /** The erase and alt flags of the point the filter holds back. */
  pendingErase = false;
  pendingAlt = false;
  /** Set once a point was painted with the shade ink. */
  shade: ShadeRecord | null = null;
  /** A blended colour could not be added to a full palette. */
  blendPaletteFull = false;
  /** The frame's composite as the stroke is shown, made at its first showing. */
  liveComposite: LiveFrameComposite | null = null;
  /** Whether the cel was there before the stroke; one the stroke makes goes again with its undo. */
  private readonly hadCel: boolean;

  constructor(
    readonly editor: History,
    readonly layerId: string,
    readonly frameId: string,
    continuedFrom: Point | null = null,
  ) {
    const { width, height } = editor.doc;
    this.log = new PixelWriteLog(width, height);
    this.last = continuedFrom;
    this.line = continuedFrom !== null;
    this.hadCel = getCel(editor.doc, layerId, frameId) !== undefined;
  }

  /** Records the pixels that end up changed as one step; false, recording nothing, when none did. */
  record(): boolean {
    const document = this.editor.doc;
    const cel = getCel(document, this.layerId, this.frameId);
    if (!cel) return false;
    const created = this.hadCel ? undefined : { imageId: cel.imageId, pixels: cel.pixels };
    const changes = this.log.touched ? this.log.changes(cel.pixels) : null;
    if (!changes || changes.indices.length === 0) {
      // A stroke that changed nothing leaves no cel behind either.
      if (created) document.cels.delete(celKey(this.layerId, this.frameId));
      return false;
    }
    const { indices, before, after } = changes;
    recordPixelDelta(this.editor, this.layerId, this.frameId, indices, before, after, created);
    return true;
  }
}
