import { getCel } from '../core/document/cel';
import type { Document, TileMode } from '../core/document/document';
import { flattenFrameWithOverrides } from '../core/raster/blendFrame';
import { wavePhase, wavePixels } from '../core/raster/waveTween';
import type { WaveSession } from './pathWaveSessions';

/** What the wave preview reads of the editor each step. */
export interface WavePreviewHost {
  session(): WaveSession | null;
  /** The document as shown (variant, order preview), or null before the first snapshot. */
  shown(): Document | null;
  tile(): TileMode | null;
  /** Tells the view that the preview picture changed. */
  notify(): void;
}

/** The timer the preview steps with; the page's own by default. */
export interface StepTimer {
  set(callback: () => void, ms: number): unknown;
  clear(handle: unknown): void;
}

export const pageTimer: StepTimer = {
  set: (callback, ms) => setTimeout(callback, ms),
  clear: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};

/** A frame without a duration of its own shows this long; no step is shorter than the floor. */
const defaultStepMs = 100;
const shortestStepMs = 20;

/**
 * Plays a wave session while it is tuned: the start frame with the layer's start cel swayed for
 * step k, k going 0, 1, …, steps and round again, each step as long as the frame it stands for.
 * It reads the session at every step, so a change of the wave shows at the next one, and stops
 * when the session ends or its start frame is gone. Nothing is recorded.
 */
export class WavePreview {
  /** The frame to show in place of the active one, or null. */
  pixels: Uint8Array | null = null;
  private step = 0;
  private timer: unknown = null;

  constructor(
    private readonly host: WavePreviewHost,
    private readonly timer_: StepTimer = pageTimer,
  ) {}

  /** Starts playing when a session is open and nothing plays yet. */
  ensureRunning(): void {
    if (this.timer !== null || !this.host.session()) return;
    this.step = 0;
    this.tick();
  }

  stop(): void {
    if (this.timer !== null) this.timer_.clear(this.timer);
    this.timer = null;
    this.pixels = null;
  }

  private tick(): void {
    this.timer = null;
    const session = this.host.session();
    const shown = this.host.shown();
    const startIndex = shown?.frames.findIndex((frame) => frame.id === session?.fromFrameId) ?? -1;
    const cel = session && shown ? getCel(shown, session.layerId, session.fromFrameId) : undefined;
    if (!session || !shown || startIndex < 0 || !cel) {
      this.stop();
      this.host.notify();
      return;
    }
    const { width, height } = shown;
    const phase = wavePhase(session.wave, this.step, session.steps, session.easing);
    const swayed = wavePixels(cel.pixels, width, height, session.wave, phase, this.host.tile());
    this.pixels = flattenFrameWithOverrides(shown, session.fromFrameId, [{ layerId: session.layerId, pixels: swayed }]);
    const duration = Math.max(shortestStepMs, shown.frames[startIndex + this.step]?.durationMs ?? defaultStepMs);
    this.step = (this.step + 1) % (session.steps + 1);
    this.host.notify();
    this.timer = this.timer_.set(() => this.tick(), duration);
  }
}
