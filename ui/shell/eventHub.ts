import type { EventHandler, UnlistenFn } from './shellPort';

/** Handlers per event name; a handler that throws does not stop the others. */
export class EventHub {
  private readonly handlers = new Map<string, Set<EventHandler>>();

  listen(event: string, handler: EventHandler): UnlistenFn {
    let set = this.handlers.get(event);
    if (!set) {
      set = new Set();
      this.handlers.set(event, set);
    }
    // Wrap so that the same function listening twice gets two subscriptions.
    const entry: EventHandler = (payload) => handler(payload);
    set.add(entry);
    return () => {
      set.delete(entry);
      if (set.size === 0 && this.handlers.get(event) === set) this.handlers.delete(event);
    };
  }

  /** Whether any handler listens to the event. */
  has(event: string): boolean {
    return this.handlers.has(event);
  }

  emit(event: string, payload: unknown): void {
    const set = this.handlers.get(event);
    if (!set) return;
    for (const handler of [...set]) {
      try {
        handler(payload);
      } catch (error) {
        console.error(`listener of ${event} failed:`, error);
      }
    }
  }
}
