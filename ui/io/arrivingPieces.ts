/**
 * Pieces of bytes that arrive from elsewhere (another thread), taken in order as an async
 * iterable: the taker waits for each one that has not come yet, and a failure reaches it after
 * the pieces that came before. Pieces that arrive before they are taken wait here.
 */
export class ArrivingPieces {
  private readonly pieces: Uint8Array[] = [];
  private ended = false;
  private failure: { error: Error } | null = null;
  private wake: (() => void) | null = null;

  add(piece: Uint8Array): void {
    this.pieces.push(piece);
    this.wakeTaker();
  }

  end(): void {
    this.ended = true;
    this.wakeTaker();
  }

  fail(error: Error): void {
    this.failure ??= { error };
    this.wakeTaker();
  }

  async *taken(): AsyncGenerator<Uint8Array> {
    for (;;) {
      const piece = this.pieces.shift();
      if (piece !== undefined) {
        yield piece;
        continue;
      }
      if (this.failure !== null) throw this.failure.error;
      if (this.ended) return;
      await new Promise<void>((resolve) => (this.wake = resolve));
    }
  }

  private wakeTaker(): void {
    const wake = this.wake;
    this.wake = null;
    wake?.();
  }
}
