import { useCallback, useEffect, useLayoutEffect, useRef, type RefObject } from 'react';
import type { TileMode } from '../core/document/document';
import type { FloatingPixels } from '../editor/pixelBlocks';
import type { CellRegion } from './cellRegion';
import { paintFloatingOverflow } from './paintFloatingPixels';
import { paintLiveLayer, type LiveLayerResources, type LiveLayerScene } from './paintLiveLayer';
import { whiffMs, whiffShift } from './paintSelection';
import type { PointerCell } from './pointerCell';

/** The live layer's scene as the component knows it; the pointer, the time and the ants are added per paint. */
export type LiveSceneInputs = Omit<LiveLayerScene, 'hover' | 'now' | 'selectionLook'>;

/** The floating pixels' overflow canvas and the cells it covers, while floating pixels exist. */
export interface OverflowInputs {
  floating: FloatingPixels;
  tile: TileMode | null;
  /** In document cells. */
  region: CellRegion;
  /** The block shows its own frame (no move frame stands in for it). */
  framed: boolean;
}

export interface LiveLayerOptions {
  canvasRef: RefObject<HTMLCanvasElement | null>;
  overflowRef: RefObject<HTMLCanvasElement | null>;
  scene: LiveSceneInputs;
  overflow: OverflowInputs | null;
  resources: LiveLayerResources;
  /** The marching ants (or the usage blink) move: repaint every animation frame. */
  animating: boolean;
  /** What the layer shows follows the pointer (brush outline, text preview). */
  followsPointer: boolean;
  whiffNonce: number;
  reducedMotion: boolean;
}

/**
 * Paints the stage's upper layer and the floating pixels' overflow canvas: again whenever their
 * scene changes, every animation frame while something on them moves by itself (the ants advance
 * 0.4 px a frame), and at the next frame after the pointer moves when what they show follows it.
 * Nothing here repaints the picture underneath. Returns the hover setter for pointer moves.
 */
export function useLiveLayer(options: LiveLayerOptions): (hover: PointerCell | null) => void {
  const latest = useRef(options);
  const hover = useRef<PointerCell | null>(null);
  const phase = useRef(0);
  const whiffStart = useRef<number | null>(null);
  const pendingFrame = useRef<number | null>(null);

  const paint = useCallback(() => {
    const { canvasRef, overflowRef, scene, overflow, resources, reducedMotion } = latest.current;
    const started = whiffStart.current;
    const elapsed = started === null ? whiffMs : performance.now() - started;
    const whiff = elapsed < whiffMs;
    const selectionLook = { phase: phase.current, whiff, shift: whiff && !reducedMotion ? whiffShift(elapsed) : 0 };
    const ctx = canvasRef.current?.getContext('2d');
    if (ctx) paintLiveLayer(ctx, { ...scene, hover: hover.current, now: Date.now(), selectionLook }, resources);
    const overflowCtx = overflowRef.current?.getContext('2d');
    if (overflow && overflowCtx) {
      const picture = resources.floating.of(overflow.floating);
      paintFloatingOverflow(
        overflowCtx,
        overflow.floating,
        picture,
        { width: scene.width, height: scene.height, tile: overflow.tile },
        overflow.region,
        scene.pixelSize,
        { phase: phase.current, framed: overflow.framed },
      );
    }
  }, []);

  const { scene, overflow, animating, whiffNonce } = options;
  const shownNonce = useRef(whiffNonce);
  useLayoutEffect(() => {
    latest.current = options;
    // A refusal is shown from the moment its nonce changes.
    if (whiffNonce !== shownNonce.current) {
      shownNonce.current = whiffNonce;
      if (whiffNonce > 0) whiffStart.current = performance.now();
    }
  });
  useLayoutEffect(paint, [paint, scene, overflow, whiffNonce]);

  useEffect(() => {
    if (!animating) return;
    let frame = requestAnimationFrame(function advance() {
      phase.current = (phase.current + 0.4) % 8;
      paint();
      frame = requestAnimationFrame(advance);
    });
    return () => cancelAnimationFrame(frame);
  }, [animating, paint]);

  useEffect(
    () => () => {
      if (pendingFrame.current !== null) cancelAnimationFrame(pendingFrame.current);
    },
    [],
  );

  return useCallback(
    (cell: PointerCell | null) => {
      const old = hover.current;
      hover.current = cell;
      const { followsPointer, animating: running } = latest.current;
      if (!followsPointer || running || pendingFrame.current !== null) return;
      const moved = !old || !cell || old.x !== cell.x || old.y !== cell.y || !latest.current.scene.cursorSnap;
      if (!moved) return;
      pendingFrame.current = requestAnimationFrame(() => {
        pendingFrame.current = null;
        paint();
      });
    },
    [paint],
  );
}
