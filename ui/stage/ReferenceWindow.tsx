import { FlipHorizontal2, RotateCcw, RotateCw } from 'lucide-react';
import { useEffect, useRef, type PointerEvent } from 'react';
import { classNames } from '../chrome/classNames';
import { useContextMenu } from '../chrome/contextMenu';
import { useUiText } from '../editor/uiLanguage';
import { drawFloatPicture } from './drawFloatPicture';
import { FloatWindowFrame } from './FloatWindowFrame';
import { FlipButtons, OrientationResetButton, orientationMenuItems } from './floatOrientationControls';
import { viewPointToContent } from './floatViewGeometry';
import { referencePixelColor } from './referencePixelColor';
import type { FloatViewActions } from './floatViewActions';
import { defaultImageViewZoom, zoomRanges, type ImageFloatView } from './floatWindowModel';
import frameStyles from './floatWindowFrame.module.css';
import { orientationText } from './orientationText';
import { useDragMove } from './useDragMove';
import { useZoomResize } from './useZoomResize';

export interface ReferenceWindowProps {
  view: ImageFloatView;
  hidden: boolean;
  eyedropActive: boolean;
  actions: FloatViewActions;
}

/** A reference picture beside the canvas, scaled smoothly or pixelated, with an eyedropper. */
export function ReferenceWindow({ view, hidden, eyedropActive, actions }: ReferenceWindowProps) {
  const text = useUiText();
  const openMenu = useContextMenu();
  const turned = view.rot % 2 === 1;
  const ew = turned ? view.height : view.width;
  const eh = turned ? view.width : view.height;
  const cssW = ew * view.zoom;
  const cssH = eh * view.zoom;
  const ratio = typeof window === 'undefined' ? 1 : window.devicePixelRatio || 1;
  const canvasRef = useRef<HTMLCanvasElement>(null);
  useEffect(() => {
    const canvas = canvasRef.current;
    if (!canvas) return;
    canvas.width = Math.max(1, Math.round(cssW * ratio));
    canvas.height = Math.max(1, Math.round(cssH * ratio));
    drawFloatPicture(canvas, view.source, view, { ratio });
  }, [view, cssW, cssH, ratio]);

  const dragMove = useDragMove(view.x, view.y, actions.move, actions.commitGeometry);
  const resizeHandle = useZoomResize({
    effW: ew,
    effH: eh,
    x: view.x,
    y: view.y,
    zoom: view.zoom,
    minZoom: zoomRanges.image.min,
    maxZoom: zoomRanges.image.max,
    detent: Math.min(0.08, 4 / Math.max(ew, eh)),
    onZoom: (zoom) => actions.zoom(zoom),
    onMove: actions.move,
    onEnd: actions.commitGeometry,
  });

  const pick = (event: PointerEvent<HTMLCanvasElement>) => {
    if (!eyedropActive || event.button !== 0) return;
    const box = event.currentTarget.getBoundingClientRect();
    const point = viewPointToContent(event.clientX - box.left - cssW / 2, event.clientY - box.top - cssH / 2, view, view.width, view.height);
    const color = referencePixelColor(view.source, point.x, point.y);
    if (color !== null) actions.eyedrop(color);
  };

  const orientation = orientationText(text, view);
  const resetZoom = defaultImageViewZoom(view.width, view.height);
  const button = frameStyles.footButton;
  return (
    <FloatWindowFrame
      title={view.name}
      ariaLabel={text['float.refWindowAria'](view.name)}
      barHint={text['float.refBarHint']}
      closeHint={text['float.refCloseHint']}
      view={view}
      width={cssW + 2}
      hidden={hidden}
      dragMove={dragMove}
      resizeHandle={resizeHandle}
      actions={actions}
      onContextMenu={(event) => {
        event.preventDefault();
        openMenu(event, [
          { label: text['float.pin'], checked: view.pinned, onSelect: actions.togglePin },
          { label: text['float.showOnAllTabs'], checked: !view.tabOnly, onSelect: () => actions.setTabOnly(!view.tabOnly) },
          { label: text['float.zoomReset'](resetZoom), disabled: view.zoom === resetZoom, onSelect: () => actions.zoom(resetZoom) },
          { label: text['float.smooth'], checked: view.smooth, onSelect: () => actions.setSmooth(!view.smooth) },
          { kind: 'separator' },
          { label: text['float.placeUnderlay'], onSelect: actions.place },
          { kind: 'separator' },
          ...orientationMenuItems(text, view, orientation, actions),
          { kind: 'separator' },
          { label: text['float.closeWindow'], onSelect: actions.close },
        ]);
      }}
      foot={
        <>
          <OrientationResetButton text={text} orientation={orientation} actions={actions} />
          <span className={frameStyles.spring} />
          <button type="button" className={button} aria-label={text['float.rotateLeft']} onClick={() => actions.rotate(-1)}>
            <RotateCcw size={12} />
          </button>
          <button type="button" className={button} aria-label={text['float.rotateRight']} onClick={() => actions.rotate(1)}>
            <RotateCw size={12} />
          </button>
          <FlipButtons text={text} view={view} actions={actions} />
          <button type="button" className={button} aria-label={text['float.flipDiagMain']} onClick={() => actions.flipDiag('main')}>
            <FlipHorizontal2 size={12} style={{ transform: 'rotate(45deg)' }} />
          </button>
          <button type="button" className={button} aria-label={text['float.flipDiagAnti']} onClick={() => actions.flipDiag('anti')}>
            <FlipHorizontal2 size={12} style={{ transform: 'rotate(-45deg)' }} />
          </button>
        </>
      }
    >
      <canvas
        ref={canvasRef}
        className={classNames(frameStyles.picture, !view.smooth && frameStyles.pixelated, eyedropActive && frameStyles.eyedrop)}
        style={{ width: cssW, height: cssH }}
        data-reference-picture=""
        onPointerDown={pick}
      />
    </FloatWindowFrame>
  );
}
