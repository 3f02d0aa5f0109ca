/** How long an agent has to end its turn after Stop before its program is ended. */
export const stopGraceMs = 8000;

/**
 * Stop asks an agent to end its turn; one that prints nonsense, floods its output or has stopped
 * answering never does. The guard gives each asked conversation a grace period and calls `onIgnored`
 * for those whose turn has not ended by then.
 */
export class AgentStopGuard {
  private readonly waiting = new Map<string, ReturnType<typeof setTimeout>>();

  constructor(private readonly onIgnored: (conversationId: string) => void) {}

  /** Stop was asked for; a second Stop while waiting keeps the first deadline. */
  asked(id: string): void {
    if (this.waiting.has(id)) return;
    this.waiting.set(
      id,
      setTimeout(() => {
        this.waiting.delete(id);
        this.onIgnored(id);
      }, stopGraceMs),
    );
  }

  isWaiting(id: string): boolean {
    return this.waiting.has(id);
  }

  /** The turn ended, or the program did: nothing more to wait for. */
  settled(id: string): void {
    const timer = this.waiting.get(id);
    if (timer === undefined) return;
    clearTimeout(timer);
    this.waiting.delete(id);
  }

  settleAll(): void {
    for (const timer of this.waiting.values()) clearTimeout(timer);
    this.waiting.clear();
  }
}
