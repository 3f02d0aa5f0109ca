/** A document pixel. */
export interface PixelPoint {
  x: number;
  y: number;
}

/** The size of a selection being dragged. */
export interface DragSize {
  w: number;
  h: number;
}

export interface PointerStatusState {
  hover: PixelPoint | null;
  selectionDrag: DragSize | null;
}

/**
 * What the pointer is over, kept out of the component tree: the stage writes it on every move and
 * only the status bar reads it, so a mouse move re-renders the status bar and nothing else.
 */
export class PointerStatus {
  private state: PointerStatusState = { hover: null, selectionDrag: null };
  private readonly listeners = new Set<() => void>();

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => void this.listeners.delete(listener);
  };

  getSnapshot = (): PointerStatusState => this.state;

  /** The pixel under the pointer, null when it left the canvas. */
  setHover = (hover: PixelPoint | null): void => {
    const old = this.state.hover;
    if (old === hover || (old && hover && old.x === hover.x && old.y === hover.y)) return;
    this.update({ hover });
  };

  setSelectionDrag = (selectionDrag: DragSize | null): void => {
    const old = this.state.selectionDrag;
    if (old === selectionDrag || (old && selectionDrag && old.w === selectionDrag.w && old.h === selectionDrag.h)) return;
    this.update({ selectionDrag });
  };

  private update(patch: Partial<PointerStatusState>): void {
    this.state = { ...this.state, ...patch };
    for (const listener of this.listeners) listener();
  }
}
