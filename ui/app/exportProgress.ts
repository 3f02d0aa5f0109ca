/** How far a running export has come: files written out of all it writes. */
export interface ExportProgressState {
  done: number;
  total: number;
}

/**
 * The progress of the window's one running export, for the bar that shows it. Exports run one at
 * a time from the menus, so a single value is enough.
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
  report(done: number, total: number): void {
    this.state = { done, total };
    this.listeners.forEach((listener) => listener());
  }

  /** The export ended, one way or another. */
  end(): void {
    if (this.state === null) return;
    this.state = null;
    this.listeners.forEach((listener) => listener());
  }

  /** Runs an export of `total` files with its progress shown while it runs, and ended however it ends. */
  async run<Result>(total: number, work: (step: (done: number, all: number) => void) => Promise<Result>): Promise<Result> {
    this.report(0, total);
    // The bar gets its chance to show before the first file is drawn.
    await new Promise((resolve) => setTimeout(resolve, 0));
    try {
      return await work((done, all) => this.report(done, all));
    } finally {
      this.end();
    }
  }
}
