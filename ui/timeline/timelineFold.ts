import { useSyncExternalStore } from 'react';

/**
 * Whether the timeline is folded down to its bar. It lives outside the window's React state, so
 * folding or unfolding renders the timeline and the few pieces of the window that follow it (its
 * slot and the resize edge), never the whole editor around them.
 */
export class TimelineFold {
  private folded = false;
  private readonly listeners = new Set<() => void>();

  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  readonly isFolded = (): boolean => this.folded;

  readonly toggle = (): void => {
    this.folded = !this.folded;
    for (const listener of [...this.listeners]) listener();
  };
}

/** Whether the timeline is folded, rendering the caller again when that changes. */
export function useTimelineFolded(fold: TimelineFold): boolean {
  return useSyncExternalStore(fold.subscribe, fold.isFolded);
}
