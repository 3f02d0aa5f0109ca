import type { HexColor } from '../core/document/color';

/** What a floating window asks of its view; the root carries each request to the model. */
export interface FloatViewActions {
  focus(): void;
  move(x: number, y: number): void;
  /** `box` keeps a preview without a view box at its present size. */
  zoom(zoom: number, box?: { w: number; h: number }): void;
  resizeBox(w: number, h: number, x: number, y: number): void;
  pan(x: number, y: number): void;
  /** A drag, resize or pan finished: a preview's geometry is remembered. */
  commitGeometry(): void;
  setFrame(index: number): void;
  setSync(on: boolean, frameIdx: number): void;
  setTabOnly(tabOnly: boolean): void;
  setVariant(variantId: string | null | undefined): void;
  setTiled(tiled: boolean): void;
  setSmooth(smooth: boolean): void;
  togglePin(): void;
  rotate(delta: number): void;
  flip(axis: 'h' | 'v'): void;
  flipDiag(diagonal: 'main' | 'anti'): void;
  resetOrient(): void;
  /** Shows the window's tab on the canvas. */
  activate(): void;
  /** Lays a reference picture under the canvas. */
  place(): void;
  eyedrop(color: HexColor): void;
  close(): void;
}
