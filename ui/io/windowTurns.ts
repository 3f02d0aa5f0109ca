/** Long work holds the window at most about this long before it lets input and painting through. */
const sliceMs = 12;

/**
 * For work that runs in many steps on the window's thread: `turn()` after each step hands the
 * window a turn once the work has held it for a slice, so a long export never freezes it.
 */
export class WindowTurns {
  private since = performance.now();

  async turn(): Promise<void> {
    if (performance.now() - this.since < sliceMs) return;
    await new Promise<void>((resolve) => setTimeout(resolve, 0));
    this.since = performance.now();
  }
}

/** Told after each frame of an export: how many are done of how many. */
export type ExportProgress = (done: number, total: number) => void;
