import type { PlacedReference, QuarterTurns } from '../core/document/floatingViews';

/** A reference picture of a tab: the image window's picture and, when laid on the canvas, its placement. */
export interface ReferenceFloat {
  id: string;
  tabId: string;
  name: string;
  image: HTMLCanvasElement;
  rot: QuarterTurns;
  flipH: boolean;
  flipV: boolean;
  smooth: boolean;
  placed?: PlacedReference;
}

/** What the underlay controller asks of the window's reference pictures. */
export interface ReferenceFloatModel {
  readonly floats: readonly ReferenceFloat[];
  /** The picture laid on the tab's canvas, as it is now. */
  placedOf(tabId: string): ReferenceFloat | null;
  placeFloat(id: string, placed: PlacedReference): void;
  unplaceFloat(id: string): void;
  patchPlacement(id: string, patch: Partial<PlacedReference>): void;
  closeFloat(id: string): void;
  /** Lays a picture on the tab's canvas, replacing the picture laid there before. */
  placeReference(tabId: string, name: string, image: HTMLCanvasElement, placed: PlacedReference): void;
  /** Takes the laid picture of the tab away; true when there was one. */
  clearReference(tabId: string): boolean;
}

let nextFloatNumber = 1;

/**
 * The reference pictures of the window's tabs, kept in memory: what agents and the user lay under
 * (or over) the canvas. Every change takes effect at once, so an agent that places a picture and
 * reads it back in the next breath finds it, whether or not the window has repainted in between.
 * Plain TypeScript: React reads it through `subscribe` and `version`.
 */
export class ReferenceFloats implements ReferenceFloatModel {
  private list: readonly ReferenceFloat[] = [];
  private changes = 0;
  private readonly listeners = new Set<() => void>();

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => void this.listeners.delete(listener);
  };

  /** A number that changes with every change of the pictures. */
  get version(): number {
    return this.changes;
  }

  get floats(): readonly ReferenceFloat[] {
    return this.list;
  }

  placedOf(tabId: string): ReferenceFloat | null {
    return this.list.find((float) => float.tabId === tabId && float.placed) ?? null;
  }

  placeFloat(id: string, placed: PlacedReference): void {
    this.change(id, (float) => ({ ...float, placed }));
  }

  unplaceFloat(id: string): void {
    this.change(id, (float) => {
      const kept = { ...float };
      delete kept.placed;
      return kept;
    });
  }

  patchPlacement(id: string, patch: Partial<PlacedReference>): void {
    this.change(id, (float) => (float.placed ? { ...float, placed: { ...float.placed, ...patch } } : float));
  }

  closeFloat(id: string): void {
    this.change(id, () => null);
  }

  placeReference(tabId: string, name: string, image: HTMLCanvasElement, placed: PlacedReference): void {
    const id = `reference-${nextFloatNumber++}`;
    this.replace([
      ...this.withoutPlaced(tabId),
      { id, tabId, name, image, rot: 0, flipH: false, flipV: false, smooth: true, placed },
    ]);
  }

  clearReference(tabId: string): boolean {
    const had = this.placedOf(tabId) !== null;
    if (had) this.replace(this.withoutPlaced(tabId));
    return had;
  }

  private withoutPlaced(tabId: string): ReferenceFloat[] {
    return this.list.filter((float) => !(float.tabId === tabId && float.placed));
  }

  private change(id: string, update: (float: ReferenceFloat) => ReferenceFloat | null): void {
    if (!this.list.some((float) => float.id === id)) return;
    this.replace(this.list.flatMap((float) => (float.id !== id ? [float] : (update(float) ?? []))));
  }

  private replace(list: readonly ReferenceFloat[]): void {
    this.list = list;
    this.changes++;
    for (const listener of [...this.listeners]) listener();
  }
}
