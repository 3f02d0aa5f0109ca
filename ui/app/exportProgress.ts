/** What the bar's words say runs: an export, or a save of a document. */
export type ProgressKind = 'export' | 'save';

/** How far a running export has come: files written out of all it writes (a save: images written out of all). */
export interface ExportProgressState {
  done: number;
  total: number;
  kind: ProgressKind;
}

/**
 * The progress of the window's one running export or save, for the bar that shows it. They run
 * one at a time from the menus, so a single value is enough.
 */
export class ExportProgress {
  private state: ExportProgressState | null = null;
  private readonly listeners = new Set<() => void>();

  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  readonly current = (): ExportProgressState | null => this.state;

  /** Reports an export of `total` files under way, `done` of them written. */
  report(done: number, total: number, kind: ProgressKind = this.state?.kind ?? 'export'): void {
    this.state = { done, total, kind };
    this.listeners.forEach((listener) => listener());
  }

  /** The export ended, one way or another. */
  end(): void {
    if (this.state === null) return;
    this.state = null;
    this.listeners.forEach((listener) => listener());
  }

  /** Runs an export of `total` files (or a save) with its progress shown while it runs, and ended however it ends. */
  async run<Result>(total: number, work: (step: (done: number, all: number) => void) => Promise<Result>, kind: ProgressKind = 'export'): Promise<Result> {
    this.report(0, total, kind);
    // The bar gets its chance to show before the first file is drawn.
    await new Promise((resolve) => setTimeout(resolve, 0));
    try {
      return await work((done, all) => this.report(done, all));
    } finally {
      this.end();
    }
  }
}
