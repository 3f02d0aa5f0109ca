import type { FrameScheduler } from './frameScheduler';

/**
 * A refresh that runs at most once per animation frame however often it is
 * asked for: a drag changes the document many times between two paints, and
 * only the last state is ever seen.
 */
export class DeferredRefresh {
  private cancelPending: (() => void) | null = null;

  constructor(
    private readonly scheduler: FrameScheduler,
    private readonly refresh: () => void,
  ) {}

  get pending(): boolean {
    return this.cancelPending !== null;
  }

  schedule(): void {
    if (this.cancelPending) return;
    this.cancelPending = this.scheduler.request(() => {
      this.cancelPending = null;
      this.refresh();
    });
  }

  cancel(): void {
    this.cancelPending?.();
    this.cancelPending = null;
  }
}
