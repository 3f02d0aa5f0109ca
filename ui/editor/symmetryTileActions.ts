import type { Symmetry, SymmetryMirror, TileMode } from '../core/document/document';
import { createSymmetry, fitDiagonalSymmetry, orderMirrors } from '../core/raster/symmetry';
import { tileModeFromAxes, wrapsX, wrapsY } from '../core/raster/tileMode';
import type { EditingContext } from './editingContext';

/**
 * Symmetry and tile mode. Both live in the document, so they travel with it
 * and every edit reads them from there: symmetry is written in without an
 * undo step, the tile mode through its op. What was on before switching off
 * is remembered here, so switching back on brings it back.
 */
export class SymmetryTileActions {
  private rememberedMirrors: SymmetryMirror[] = ['x'];
  private rememberedTile: TileMode = 'both';

  constructor(private readonly context: EditingContext) {}

  get symmetry(): Symmetry | null {
    return this.context.document.symmetry ?? null;
  }

  /** Off: the mirrors are remembered. On: the remembered mirrors about the canvas centre. */
  toggleSymmetry(): void {
    const { symmetry } = this;
    if (symmetry) {
      this.rememberedMirrors = symmetry.mirrors.slice();
      this.setSymmetry(null);
      return;
    }
    const mirrors: SymmetryMirror[] = this.rememberedMirrors.length > 0 ? this.rememberedMirrors.slice() : ['x'];
    this.setFitted({ ...this.centre(), mirrors });
  }

  /** Turns one mirror on or off; the last one off turns symmetry off, remembering it. */
  toggleMirror(kind: SymmetryMirror): void {
    const base = this.symmetry ?? this.centre();
    const mirrors = base.mirrors.includes(kind)
      ? base.mirrors.filter((mirror) => mirror !== kind)
      : orderMirrors([...base.mirrors, kind]);
    if (mirrors.length === 0) {
      this.rememberedMirrors = base.mirrors.slice();
      this.setSymmetry(null);
      return;
    }
    this.setFitted({ ax2: base.ax2, by2: base.by2, mirrors });
  }

  /** Moves the axes (doubled pixel units), kept on the canvas; nothing while symmetry is off. */
  moveSymmetryCenter(ax2: number, by2: number): void {
    const { symmetry } = this;
    if (!symmetry || !Number.isFinite(ax2) || !Number.isFinite(by2)) return;
    const { width, height } = this.context.document;
    const clamp = (value: number, limit: number) => Math.min(limit, Math.max(0, Math.round(value)));
    this.setFitted({ ax2: clamp(ax2, 2 * width), by2: clamp(by2, 2 * height), mirrors: symmetry.mirrors.slice() });
  }

  resetSymmetryCenter(): void {
    const { symmetry } = this;
    if (symmetry) this.setFitted({ ...this.centre(), mirrors: symmetry.mirrors.slice() });
  }

  clearSymmetry(): void {
    if (this.symmetry) this.setSymmetry(null);
  }

  get tile(): TileMode | null {
    return this.context.document.tile ?? null;
  }

  /** Off: the mode is remembered. On: the remembered mode. */
  toggleTileMode(): void {
    const { tile } = this;
    if (tile) this.rememberedTile = tile;
    this.setTile(tile ? null : this.rememberedTile);
  }

  /** Flips wrapping on one axis; when that leaves neither, the mode before is remembered. */
  toggleTileAxis(axis: 'x' | 'y'): void {
    const { tile } = this;
    const wrapX = axis === 'x' ? !wrapsX(tile) : wrapsX(tile);
    const wrapY = axis === 'y' ? !wrapsY(tile) : wrapsY(tile);
    const next = tileModeFromAxes(wrapX, wrapY) ?? null;
    if (!next && tile) this.rememberedTile = tile;
    this.setTile(next);
  }

  private centre(): Symmetry {
    const { width, height } = this.context.document;
    return createSymmetry(width, height);
  }

  /** A diagonal mirror needs both axes on pixel centres or both between pixels. */
  private setFitted(symmetry: Symmetry): void {
    this.setSymmetry(fitDiagonalSymmetry(symmetry, this.context.document.height));
  }

  /** Symmetry is a drawing aid: it changes the document without an undo step, but the document counts as changed. */
  private setSymmetry(symmetry: Symmetry | null): void {
    const { document, history } = this.context;
    if (symmetry) document.symmetry = symmetry;
    else delete document.symmetry;
    history.touch();
    this.context.notify();
  }

  private setTile(tile: TileMode | null): void {
    this.context.runOp({ op: 'setTileMode', tile });
  }
}

/** The symmetry and tile-mode actions as the editor offers them. */
export const symmetryTileMembers = [
  'symmetry',
  'toggleSymmetry',
  'toggleMirror',
  'moveSymmetryCenter',
  'resetSymmetryCenter',
  'clearSymmetry',
  'tile',
  'toggleTileMode',
  'toggleTileAxis',
] as const satisfies readonly (keyof SymmetryTileActions)[];
