import { ChevronLeft, ChevronRight, Link, Minus, Play, Plus, Square } from 'lucide-react';
import { useEffect, useMemo, useRef, useState, type PointerEvent } from 'react';
import { classNames } from '../chrome/classNames';
import { useContextMenu, type ContextMenuItem } from '../chrome/contextMenu';
import type { Document } from '../core/document/document';
import { imageWriteCount } from '../core/document/imageWrites';
import type { PlayDirection } from '../core/document/frameTag';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import { flattenFrameView } from '../core/raster/blendFrame';
import { pickFrameColor } from '../core/raster/pickFrameColor';
import { wrapCoord } from '../core/raster/tileWrap';
import type { HexColor } from '../core/document/color';
import { stepPlayback, type FrameRange, type PingpongDirection } from '../editor/playbackSteps';
import { useUiText } from '../editor/uiLanguage';
import { drawFloatPicture } from './drawFloatPicture';
import { FloatWindowFrame } from './FloatWindowFrame';
import { FlipButtons, OrientationResetButton, orientationMenuItems } from './floatOrientationControls';
import { previewLayout, sliceFit, tileRepeats, viewPointToContent } from './floatViewGeometry';
import type { FloatViewActions } from './floatViewActions';
import { defaultPreviewZoom, type DocFloatView } from './floatWindowModel';
import frameStyles from './floatWindowFrame.module.css';
import { orientationText } from './orientationText';
import { useBoxResize } from './useBoxResize';
import { useDragMove } from './useDragMove';
import { usePanDrag } from './usePanDrag';
import { useRenderOnSignal } from './useRenderOnSignal';

export interface PreviewWindowProps {
  title: string;
  view: DocFloatView;
  /** The tab's document and its revision, which says when it changed. */
  document: Document;
  revision: number;
  /** The canvas's live composite of the frame shown, when this window shows the canvas's frame. */
  livePixels: (() => Uint8Array) | null;
  /** Calls the listener when the live composite changed alone (an open stroke shown). */
  subscribeLive?: (listener: () => void) => () => void;
  /** The frame shown, already clamped to the frames. */
  frameIdx: number;
  synced: boolean;
  hidden: boolean;
  playbackLoop: FrameRange | null;
  playbackDir: PlayDirection;
  /** Offered only while the window's tab is active. */
  canSync: boolean;
  eyedropActive: boolean;
  actions: FloatViewActions;
}

/** A picture held as a canvas of the document's size. */
function pictureCanvas(rgba: Uint8Array, width: number, height: number, reuse: HTMLCanvasElement | null): HTMLCanvasElement {
  const canvas = reuse && reuse.width === width && reuse.height === height ? reuse : document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const pixels = new Uint8ClampedArray(width * height * 4);
  pixels.set(rgba.subarray(0, pixels.length));
  canvas.getContext('2d')?.putImageData(new ImageData(pixels, width, height), 0, 0);
  return canvas;
}

/**
 * A live view of a document tab beside the canvas: at its own zoom, orientation and colour variant,
 * following the canvas's frame or playing by itself, inside a view box that can be resized and
 * panned. Nothing it does changes the document.
 */
export function PreviewWindow(props: PreviewWindowProps) {
  const { view, document: doc, revision, livePixels, frameIdx, synced, hidden, actions } = props;
  const text = useUiText();
  const openMenu = useContextMenu();
  const frames = doc.frames;
  const frameCount = frames.length;
  const { rx, ry } = tileRepeats(doc.tile, view.tiled);
  const tiledView = rx * ry > 1;
  const layout = previewLayout({
    width: doc.width,
    height: doc.height,
    rx,
    ry,
    zoom: view.zoom,
    rot: view.rot,
    viewW: view.viewW,
    viewH: view.viewH,
    panX: view.panX,
    panY: view.panY,
  });
  const frameId = frames[frameIdx]?.id ?? frames[0]?.id;

  // The picture: the canvas's live composite while it shows the same frame in the same colours,
  // else the frame flattened in the chosen variant.
  const useLive = livePixels !== null && view.variantId === undefined;
  useRenderOnSignal(props.subscribeLive);
  const livePicture = useLive ? livePixels() : null;
  const picture = useMemo(
    () => livePicture ?? (frameId ? flattenFrameView(applyPaletteVariant(doc, view.variantId), frameId) : null),
    // The revision says when the document changed in place.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [livePicture, doc, frameId, view.variantId, revision],
  );

  // A stroke's live picture may come back as a buffer shown before, written again in place.
  const pictureWrites = picture ? imageWriteCount(picture) : 0;
  const held = useRef<HTMLCanvasElement | null>(null);
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const ratio = typeof window === 'undefined' ? 1 : window.devicePixelRatio || 1;
  useEffect(() => {
    const canvas = canvasRef.current;
    if (!canvas || !picture) return;
    held.current = pictureCanvas(picture, doc.width, doc.height, held.current);
    canvas.width = Math.round(layout.bw * ratio);
    canvas.height = Math.round(layout.bh * ratio);
    drawFloatPicture(canvas, held.current, { ...view, smooth: false }, { rx, ry, panX: layout.panX, panY: layout.panY, ratio });
  }, [picture, pictureWrites, doc.width, doc.height, view, layout.bw, layout.bh, layout.panX, layout.panY, rx, ry, ratio]);

  // Playback: never while synced, hidden or with one frame.
  const [playing, setPlaying] = useState(view.autoplay);
  const pingpong = useRef<PingpongDirection>(1);
  const canPlay = !synced && !hidden && frameCount > 1;
  const running = playing && canPlay;
  useEffect(() => {
    if (!running) return;
    const delay = Math.max(20, frames[frameIdx]?.durationMs || 100);
    const timer = window.setTimeout(() => {
      const step = stepPlayback(frameIdx, frameCount, props.playbackLoop, props.playbackDir, pingpong.current);
      pingpong.current = step.pingpongDir;
      actions.setFrame(step.next);
    }, delay);
    return () => window.clearTimeout(timer);
  }, [running, frameIdx, frameCount, frames, props.playbackLoop, props.playbackDir, actions]);
  // Playing stops by itself once the window cannot play, and stays stopped after.
  if (playing && !canPlay) setPlaying(false);

  const dragMove = useDragMove(view.x, view.y, actions.move, actions.commitGeometry);
  const resizeHandle = useBoxResize({
    boxW: layout.bw,
    boxH: layout.bh,
    x: view.x,
    y: view.y,
    min: 32,
    onResize: actions.resizeBox,
    onEnd: actions.commitGeometry,
  });
  const pan = usePanDrag({
    enabled: layout.pannable && !props.eyedropActive,
    panX: layout.panX,
    panY: layout.panY,
    onPan: actions.pan,
    onEnd: actions.commitGeometry,
  });

  const pick = (event: PointerEvent<HTMLElement>) => {
    if (!props.eyedropActive || event.button !== 0 || !frameId) return false;
    const box = event.currentTarget.getBoundingClientRect();
    const px = event.clientX - box.left - layout.bw / 2 - layout.panX;
    const py = event.clientY - box.top - layout.bh / 2 - layout.panY;
    let { x, y } = viewPointToContent(px, py, view, doc.width * rx, doc.height * ry);
    if (tiledView) {
      x = wrapCoord(x, doc.width);
      y = wrapCoord(y, doc.height);
    }
    const color: HexColor | null = pickFrameColor(applyPaletteVariant(doc, view.variantId), frameId, x, y);
    if (color !== null && color !== 'transparent') actions.eyedrop(color);
    return true;
  };

  const zoomBy = (delta: number) => {
    const next = Math.min(20, Math.max(1, Math.round(view.zoom) + delta));
    actions.zoom(next, { w: layout.bw, h: layout.bh });
  };
  const resetZoom = defaultPreviewZoom(doc.width, doc.height, doc.width * rx, doc.height * ry);
  const orientation = orientationText(text, view);

  const menu = (event: Parameters<typeof openMenu>[0]) => {
    const items: ContextMenuItem[] = [
      { label: text['float.pin'], checked: view.pinned, onSelect: actions.togglePin },
      {
        label: text['float.zoomReset'](resetZoom),
        disabled: view.zoom === resetZoom,
        onSelect: () => {
          actions.zoom(resetZoom);
          actions.commitGeometry();
        },
      },
      { label: text['float.editTab'], onSelect: actions.activate },
      { label: text['float.showOnAllTabs'], checked: !view.tabOnly, onSelect: () => actions.setTabOnly(!view.tabOnly) },
      { kind: 'separator' },
      ...orientationMenuItems(text, view, orientation, actions),
    ];
    if (doc.tile !== undefined) items.push({ label: text['float.tiled'], checked: tiledView, onSelect: () => actions.setTiled(!tiledView) });
    if (doc.slices.length > 0) {
      items.push(
        { kind: 'separator' },
        { kind: 'label', label: text['float.fitSlice'] },
        ...doc.slices.map((slice): ContextMenuItem => ({
          label: slice.name,
          onSelect: () => {
            const fit = sliceFit(slice, doc, view);
            actions.resizeBox(fit.w, fit.h, view.x, view.y);
            actions.pan(fit.panX, fit.panY);
            actions.commitGeometry();
          },
        })),
      );
    }
    const variants = doc.palette.variants ?? [];
    if (variants.length > 0) {
      items.push(
        { kind: 'separator' },
        { kind: 'label', label: text['float.variantLabel'] },
        { label: text['float.variantFollow'], checked: view.variantId === undefined, onSelect: () => actions.setVariant(undefined) },
        { label: text['palette.variantBase'], checked: view.variantId === null, onSelect: () => actions.setVariant(null) },
        ...variants.map((variant): ContextMenuItem => ({
          label: variant.name,
          checked: view.variantId === variant.id,
          onSelect: () => actions.setVariant(variant.id),
        })),
      );
    }
    items.push({ kind: 'separator' }, { label: text['float.closeWindow'], onSelect: actions.close });
    openMenu(event, items);
  };

  const button = frameStyles.footButton;
  return (
    <FloatWindowFrame
      title={props.title}
      ariaLabel={text['float.windowAria'](props.title)}
      barHint={text['float.barHint']}
      closeHint={text['float.closeHint']}
      view={view}
      width={layout.bw + 2}
      hidden={hidden}
      dragMove={dragMove}
      resizeHandle={resizeHandle}
      actions={actions}
      onBarDoubleClick={actions.activate}
      onContextMenu={(event) => {
        event.preventDefault();
        menu(event);
      }}
      foot={
        <>
          <OrientationResetButton text={text} orientation={orientation} actions={actions} />
          {frameCount > 1 && (
            <>
              {props.canSync && (
                <button
                  type="button"
                  className={button}
                  aria-label={text['float.sync']}
                  aria-pressed={synced}
                  title={synced ? text['float.syncOnHint'] : text['float.syncOffHint']}
                  onClick={() => actions.setSync(!synced, frameIdx)}
                >
                  <Link size={12} />
                </button>
              )}
              {!synced && (
                <>
                  <button
                    type="button"
                    className={button}
                    aria-label={playing ? text['float.playStop'] : text['float.play']}
                    title={text['float.playHint']}
                    onClick={() => setPlaying(!playing)}
                  >
                    {playing ? <Square size={12} /> : <Play size={12} />}
                  </button>
                  <button
                    type="button"
                    className={button}
                    aria-label={text['float.prevFrame']}
                    disabled={frameIdx <= 0}
                    onClick={() => actions.setFrame(frameIdx - 1)}
                  >
                    <ChevronLeft size={12} />
                  </button>
                </>
              )}
              <span className={frameStyles.readout} aria-label={text['float.frameCtl']}>
                {frameIdx + 1}/{frameCount}
              </span>
              {!synced && (
                <button
                  type="button"
                  className={button}
                  aria-label={text['float.nextFrame']}
                  disabled={frameIdx >= frameCount - 1}
                  onClick={() => actions.setFrame(frameIdx + 1)}
                >
                  <ChevronRight size={12} />
                </button>
              )}
            </>
          )}
          <button type="button" className={button} aria-label={text['float.zoomOut']} disabled={view.zoom <= 1} onClick={() => zoomBy(-1)}>
            <Minus size={12} />
          </button>
          <span className={frameStyles.readout} aria-label={text['float.zoomCtl']}>
            {Math.round(view.zoom * 100)}%
          </span>
          <button type="button" className={button} aria-label={text['float.zoomIn']} disabled={view.zoom >= 20} onClick={() => zoomBy(1)}>
            <Plus size={12} />
          </button>
          <span className={frameStyles.spring} />
          <FlipButtons text={text} view={view} actions={actions} />
        </>
      }
    >
      <div style={{ width: layout.bw, height: layout.bh }} className={frameStyles.picture}>
        <div
          className={classNames('checker', frameStyles.field)}
          style={{
            left: layout.bw / 2 - layout.dw / 2 + layout.panX,
            top: layout.bh / 2 - layout.dh / 2 + layout.panY,
            width: layout.dw,
            height: layout.dh,
          }}
        />
        <canvas
          ref={canvasRef}
          className={classNames(
            frameStyles.picture,
            frameStyles.pixelated,
            props.eyedropActive ? frameStyles.eyedrop : layout.pannable ? frameStyles.grab : undefined,
          )}
          style={{ width: layout.bw, height: layout.bh }}
          data-preview-picture=""
          onPointerDown={(event) => {
            if (!pick(event)) pan.onPointerDown(event);
          }}
          onPointerMove={pan.onPointerMove}
          onPointerUp={pan.onPointerUp}
          onPointerCancel={pan.onPointerCancel}
        />
      </div>
    </FloatWindowFrame>
  );
}
