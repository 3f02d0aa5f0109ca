/** What the frame composites of one editor may hold, unless the frames shown need more. */
export const defaultCompositeBudgetBytes = 32 * 1024 * 1024;

interface Entry {
  pixels: Uint8Array;
  /** The build in which the composite was last asked for. */
  askedIn: number;
}

/** A picture held for one or more frames, and what it was blended from. */
interface Held {
  frames: number;
  contentKey: string | null;
}

/**
 * Frame composites by frame id, kept within a byte budget: playing an
 * animation asks for every frame in turn, and keeping each would hold a
 * picture per frame for as long as the document stays unchanged. Past the
 * budget the composite asked for longest ago goes first, but never one asked
 * for since the build before the latest: those are what the stage, the onion
 * skins and the previews show now or showed a moment ago. Frames that show
 * the very same pictures (held drawings, a loop of linked cels) share one
 * composite, found by what it was blended from, and its bytes count once.
 */
export class CompositeCache {
  // A map keeps its insertion order: an entry is moved to the end whenever it is asked for.
  private readonly entries = new Map<string, Entry>();
  /** Each distinct picture held, with the number of frames holding it. */
  private readonly held = new Map<Uint8Array, Held>();
  private readonly byContent = new Map<string, Uint8Array>();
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

  /** A composite held for some frame that was blended from the same paint list, if any. */
  withContent(contentKey: string): Uint8Array | undefined {
    return this.byContent.get(contentKey);
  }

  /**
   * Keeps the frame's composite as asked for now, then lets older ones go while over the budget.
   * `contentKey` says what it was blended from, so that a frame with the same paint list can share it.
   */
  set(frameId: string, pixels: Uint8Array, contentKey: string | null = null): void {
    this.delete(frameId);
    const held = this.held.get(pixels);
    if (held) held.frames++;
    else {
      this.held.set(pixels, { frames: 1, contentKey });
      this.bytes += pixels.byteLength;
      if (contentKey !== null) this.byContent.set(contentKey, pixels);
    }
    this.entries.set(frameId, { pixels, askedIn: this.build });
    this.evict();
  }

  delete(frameId: string): void {
    const entry = this.entries.get(frameId);
    if (!entry) return;
    this.entries.delete(frameId);
    const held = this.held.get(entry.pixels);
    if (!held || --held.frames > 0) return;
    this.held.delete(entry.pixels);
    this.bytes -= entry.pixels.byteLength;
    if (held.contentKey !== null && this.byContent.get(held.contentKey) === entry.pixels) this.byContent.delete(held.contentKey);
  }

  clear(): void {
    this.entries.clear();
    this.held.clear();
    this.byContent.clear();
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
