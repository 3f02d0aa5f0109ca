/** What the frame composites of one editor may hold, unless the frames shown need more. */
export const defaultCompositeBudgetBytes = 32 * 1024 * 1024;

interface Entry {
  pixels: Uint8Array;
  /** The build in which the composite was last asked for. */
  askedIn: number;
}

/**
 * Frame composites by frame id, kept within a byte budget: playing an
 * animation asks for every frame in turn, and keeping each would hold a
 * picture per frame for as long as the document stays unchanged. Past the
 * budget the composite asked for longest ago goes first, but never one asked
 * for since the build before the latest: those are what the stage, the onion
 * skins and the previews show now or showed a moment ago.
 */
export class CompositeCache {
  // A map keeps its insertion order: an entry is moved to the end whenever it is asked for.
  private readonly entries = new Map<string, Entry>();
  private bytes = 0;
  private build = 0;

  constructor(readonly budgetBytes: number = defaultCompositeBudgetBytes) {}

  /** The bytes of the composites held. */
  get byteSize(): number {
    return this.bytes;
  }

  get size(): number {
    return this.entries.size;
  }

  keys(): IterableIterator<string> {
    return this.entries.keys();
  }

  /** The frame's composite, marked as asked for now. */
  get(frameId: string): Uint8Array | undefined {
    const entry = this.entries.get(frameId);
    if (!entry) return undefined;
    this.entries.delete(frameId);
    this.entries.set(frameId, entry);
    entry.askedIn = this.build;
    return entry.pixels;
  }

  /** The frame's composite when it is kept, without marking it as asked for. */
  peek(frameId: string): Uint8Array | undefined {
    return this.entries.get(frameId)?.pixels;
  }

  /** Keeps the frame's composite as asked for now, then lets older ones go while over the budget. */
  set(frameId: string, pixels: Uint8Array): void {
    this.delete(frameId);
    this.entries.set(frameId, { pixels, askedIn: this.build });
    this.bytes += pixels.byteLength;
    this.evict();
  }

  delete(frameId: string): void {
    const entry = this.entries.get(frameId);
    if (!entry) return;
    this.entries.delete(frameId);
    this.bytes -= entry.pixels.byteLength;
  }

  clear(): void {
    this.entries.clear();
    this.bytes = 0;
  }

  /** A new build: what was asked for before the last one is no longer shown and may go. */
  nextBuild(): void {
    this.build++;
    this.evict();
  }

  private evict(): void {
    if (this.bytes <= this.budgetBytes) return;
    for (const [frameId, entry] of this.entries) {
      if (this.bytes <= this.budgetBytes) return;
      if (entry.askedIn >= this.build - 1) continue;
      this.delete(frameId);
    }
  }
}
