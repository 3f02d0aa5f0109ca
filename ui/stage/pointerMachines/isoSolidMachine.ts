import { isoRatioFor, isoSolidSpec, snapToIsoLattice } from '../isoSolidGeometry';
import type { PointerMachine, PointerMachineContext, StagePointerInput, StagePointerView } from './pointerMachine';

/**
 * Iso solids in two stages: the press starts the base (on the iso guide's lattice while the guide
 * is shown), which follows the pointer until the left button comes up; then the height follows the
 * pointer, and the next left press anywhere draws the solid (that press starts nothing else).
 * Escape or a right press cancels; a draft of another tab or canvas size is dropped.
 */
export class IsoSolidMachine implements PointerMachine {
  /** The left press that drew a solid reaches the canvas after it, and must not start the next one. */
  private pressIgnored = false;
  private shownKey: string | null = null;

  constructor(private readonly context: PointerMachineContext) {}

  press({ cell }: StagePointerInput): void {
    if (this.pressIgnored) {
      this.pressIgnored = false;
      return;
    }
    const { view, callbacks } = this.context.source();
    if (!isoRatioFor(view.isoRatio.ratioW, view.isoRatio.ratioH)) {
      callbacks.onIsoRatioUnsupported?.();
      return;
    }
    const lattice = view.isoLattice;
    const anchor = lattice ? snapToIsoLattice(cell.x, cell.y, lattice.tileW, lattice.ratioW, lattice.ratioH) : cell;
    this.context.setDrafts({ iso: { key: view.isoDraftKey, anchor, cursor: cell, height: null, releaseY: cell.y } });
  }

  windowMove(input: StagePointerInput): void {
    const iso = this.context.drafts().iso;
    if (!iso) return;
    if (iso.height === null) this.context.setDrafts({ iso: { ...iso, cursor: input.cell } });
    else this.context.setDrafts({ iso: { ...iso, height: Math.max(1, iso.releaseY - input.cell.y) } });
  }

  windowUp(input: StagePointerInput): void {
    const iso = this.context.drafts().iso;
    if (iso && iso.height === null && input.button === 0) {
      this.context.setDrafts({ iso: { ...iso, height: 1, releaseY: input.cell.y } });
    }
  }

  pressAnywhere(): boolean {
    const iso = this.context.drafts().iso;
    if (!iso || iso.height === null) return false;
    const { view, callbacks } = this.context.source();
    this.pressIgnored = true;
    this.context.setDrafts({ iso: null });
    const ratio = isoRatioFor(view.isoRatio.ratioW, view.isoRatio.ratioH);
    if (iso.key === view.isoDraftKey && ratio) {
      callbacks.onDrawIsoShape?.(isoSolidSpec(view.isoShapeKind, iso, ratio, view.isoChamfer));
    }
    return true;
  }

  endDraft(): boolean {
    if (!this.context.drafts().iso) return false;
    this.context.setDrafts({ iso: null });
    return true;
  }

  key(key: string, down: boolean): boolean {
    return key === 'Escape' && down && this.endDraft();
  }

  sync(view: StagePointerView, toolChanged: boolean): void {
    const otherKey = this.shownKey !== null && view.isoDraftKey !== this.shownKey;
    if ((toolChanged && view.tool !== 'isoShape') || otherKey) this.endDraft();
    this.shownKey = view.isoDraftKey;
  }
}
