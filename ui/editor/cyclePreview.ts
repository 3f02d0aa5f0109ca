import type { Document } from '../core/document/document';
import { flattenFrameView } from '../core/raster/blendFrame';
import { cyclePaletteAt, msUntilNextCycleStep } from '../io/colorCycles';
import type { StepTimer } from './wavePreview';

/** What the cycle preview reads of the editor each step. */
export interface CyclePreviewHost {
  shown(): Document | null;
  activeFrameId(): string;
  notify(): void;
  /** Milliseconds of a steady clock. */
  now(): number;
}

/**
 * Plays the palette's colour cycles on the active frame without touching the document: each step
 * shows the frame in the colours the cycles give at the time since the preview was switched on,
 * and waits until the next cycle steps. With no enabled cycle the frame shows as it is.
 */
export class CyclePreview {
  pixels: Uint8Array | null = null;
  private startedAt: number | null = null;
  private timer: unknown = null;

  constructor(
    private readonly host: CyclePreviewHost,
    private readonly steps: StepTimer,
  ) {}

  get on(): boolean {
    return this.startedAt !== null;
  }

  toggle(): void {
    if (this.startedAt !== null) {
      if (this.timer !== null) this.steps.clear(this.timer);
      this.timer = null;
      this.startedAt = null;
      this.pixels = null;
    } else {
      this.startedAt = this.host.now();
      this.tick();
    }
    this.host.notify();
  }

  private tick(): void {
    this.timer = null;
    if (this.startedAt === null) return;
    const shown = this.host.shown();
    const frameId = this.host.activeFrameId();
    const elapsed = this.host.now() - this.startedAt;
    const colors = shown && cyclePaletteAt(shown, elapsed);
    this.pixels =
      shown && colors && shown.frames.some((frame) => frame.id === frameId)
        ? flattenFrameView({ ...shown, palette: { ...shown.palette, colors } }, frameId)
        : null;
    this.host.notify();
    this.timer = this.steps.set(() => this.tick(), shown ? msUntilNextCycleStep(shown, elapsed) : 1000);
  }
}
