import type { HexColor } from '../core/document/color';
import type { History } from '../core/document/history';
import type { Point } from '../core/document/point';
import type { Rect } from '../core/document/rect';
import type { CustomBrush } from './brushPreferences';

/**
 * What the agent-request listener reaches of the editor. The agent tools
 * touch the document, the selection, the colours, the reference picture and
 * the agent host only through it. The describe context, the reference and
 * the host are the root's own; the editor hands them on as they are.
 */
export interface BridgeContext {
  /** The attached history. */
  readonly editor: History;
  /** Re-validates the active layer and frame at once after an agent's change; the view follows at the next frame. */
  afterChange(): void;
  getActive(): { layerId: string; frameId: string };
  getSelection(): { points: Point[]; bounds: Rect } | null;
  getDescribeContext(): unknown;
  getCustomBrushes(): readonly CustomBrush[];
  getColors(): { fg: HexColor; bg: HexColor };
  /** Puts a pending move back, so that a request sees the pixels where they were. */
  foldMoveSession(): void;
  /** Records an open stroke as its own step, so that a request never lands in the middle of it. */
  finishOpenStroke(): void;
  /** Places or removes the reference picture under the active document (the agent's arguments); its answer, maybe later. */
  setReference(args: unknown): unknown;
  /** The active document's reference picture scaled to fit the side, or null when it has none. */
  getReference(maxSide: number): unknown;
  getHost(): unknown;
}
