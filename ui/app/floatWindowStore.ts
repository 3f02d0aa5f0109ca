import type { PlacedReference } from '../core/document/floatingViews';
import {
  clearReference,
  closeFloat,
  patchPlacement,
  placedImageOf,
  placeFloat,
  placeReference,
  unplaceFloat,
  type FloatList,
  type ImageFloatView,
} from '../stage/floatWindowModel';

/**
 * The floating windows of the editor window, held outside React: every change takes effect at once,
 * so an agent that places a reference picture and reads it back in the next breath finds it, whether
 * or not the window has repainted in between. The changes themselves are the model's pure actions.
 */
export class FloatWindowStore {
  private list: FloatList = [];
  private changes = 0;
  private readonly listeners = new Set<() => void>();

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => void this.listeners.delete(listener);
  };

  /** A number that changes with every change of the list. */
  get version(): number {
    return this.changes;
  }

  get floats(): FloatList {
    return this.list;
  }

  /** Applies one model action; listeners hear of it only when the list changed. */
  apply(action: (list: FloatList) => FloatList): void {
    const next = action(this.list);
    if (next === this.list) return;
    this.list = next;
    this.changes++;
    for (const listener of [...this.listeners]) listener();
  }

  /** The picture laid on the tab's canvas, as it is now. */
  placedOf(tabId: string): ImageFloatView | null {
    return placedImageOf(this.list, tabId);
  }

  placeFloat(id: string, placed: PlacedReference): void {
    this.apply((list) => placeFloat(list, id, placed));
  }

  unplaceFloat(id: string): void {
    this.apply((list) => unplaceFloat(list, id));
  }

  patchPlacement(id: string, patch: Partial<PlacedReference>): void {
    this.apply((list) => patchPlacement(list, id, patch));
  }

  closeFloat(id: string): void {
    this.apply((list) => closeFloat(list, id));
  }

  /** Lays an agent's picture on the tab's canvas, replacing an agent's picture laid there before. */
  placeReference(tabId: string, name: string, image: HTMLCanvasElement, placed: PlacedReference): string {
    let id = '';
    this.apply((list) => {
      const next = placeReference(list, tabId, name, image, placed);
      id = next.id;
      return next.list;
    });
    return id;
  }

  /** Takes the laid picture of the tab away; true when there was one. */
  clearReference(tabId: string): boolean {
    const had = this.placedOf(tabId) !== null;
    this.apply((list) => clearReference(list, tabId));
    return had;
  }
}
