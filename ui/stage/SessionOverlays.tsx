import type { Quad } from '../core/document/deformer';
import type { Rect } from '../core/document/rect';
import { CanvasResizeOverlay } from './CanvasResizeOverlay';
import type { CanvasStageProps } from './canvasStageProps';
import { MeshOverlay } from './MeshOverlay';
import { PathOverlay } from './PathOverlay';
import { PuppetPinsOverlay } from './PuppetPinsOverlay';
import { TransformHandles } from './TransformHandles';
import { UnderlayFrame } from './UnderlayFrame';

/** The quad of a box: its corners clockwise from the top-left. */
function boxCorners({ x, y, w, h }: Rect): Quad {
  return [
    { x, y },
    { x: x + w, y },
    { x: x + w, y: y + h },
    { x, y: y + h },
  ];
}

/**
 * The overlays of the edits that wait for Apply or Cancel, laid over the canvas: each shows only
 * while its inputs and callbacks are there.
 */
export function SessionOverlays({ props, pixelSize }: { props: CanvasStageProps; pixelSize: number }) {
  const { width, height } = props.canvasSize;
  const widthPx = width * pixelSize;
  const heightPx = height * pixelSize;
  const { transformCorners, transformPivot, onTransformCornersChange, onTransformPivotChange } = props;
  const moveFrame = props.currentTool === 'move' && !transformCorners ? (props.moveFrame ?? null) : null;
  return (
    <>
      {transformCorners && transformPivot && onTransformCornersChange && onTransformPivotChange && (
        <TransformHandles
          widthPx={widthPx}
          heightPx={heightPx}
          pixelSize={pixelSize}
          corners={transformCorners}
          pivot={transformPivot}
          onCornersChange={onTransformCornersChange}
          onPivotChange={onTransformPivotChange}
          onGestureStart={props.onWarpEditStart}
          onOutsideDown={props.onCommitTransform}
        />
      )}
      {moveFrame && props.onMoveFrameActivate && onTransformCornersChange && onTransformPivotChange && (
        <TransformHandles
          widthPx={widthPx}
          heightPx={heightPx}
          pixelSize={pixelSize}
          corners={boxCorners(moveFrame)}
          pivot={{ x: moveFrame.x + moveFrame.w / 2, y: moveFrame.y + moveFrame.h / 2 }}
          onCornersChange={onTransformCornersChange}
          onPivotChange={onTransformPivotChange}
          dormant
          onActivate={props.onMoveFrameActivate}
          showHandles={props.moveFrameHandles ?? true}
        />
      )}
      {props.puppetPins && props.onAddPin && props.onMovePin && (
        <PuppetPinsOverlay
          widthPx={widthPx}
          heightPx={heightPx}
          pixelSize={pixelSize}
          pins={props.puppetPins}
          onAddPin={props.onAddPin}
          onMovePin={props.onMovePin}
          onGestureStart={props.onWarpEditStart}
        />
      )}
      {props.meshData && props.onMoveAnchors && props.onMoveHandle && (
        <MeshOverlay
          widthPx={widthPx}
          heightPx={heightPx}
          pixelSize={pixelSize}
          {...props.meshData}
          onGestureStart={props.onWarpEditStart}
          onMoveAnchors={props.onMoveAnchors}
          onMoveHandle={props.onMoveHandle}
          onSplitEdge={props.onSplitEdge}
          onDeleteLine={props.onDeleteLine}
        />
      )}
      {props.pathOverlay && props.onPathAddPoint && props.onPathMovePoint && props.onPathRemoveLast && (
        <PathOverlay
          widthPx={widthPx}
          heightPx={heightPx}
          pixelSize={pixelSize}
          {...props.pathOverlay}
          onAddPoint={props.onPathAddPoint}
          onMovePoint={props.onPathMovePoint}
          onRemoveLast={props.onPathRemoveLast}
        />
      )}
      {props.underlayAdjust && props.underlay && props.onUnderlayRect && props.onUnderlayDone && (
        <UnderlayFrame rect={props.underlay.rect} pixelSize={pixelSize} onRect={props.onUnderlayRect} onDone={props.onUnderlayDone} />
      )}
      {props.canvasResizeDraft && props.onCanvasResizeDraftChange && (
        <CanvasResizeOverlay
          draft={props.canvasResizeDraft}
          canvasSize={props.canvasSize}
          pixelSize={pixelSize}
          onChange={props.onCanvasResizeDraftChange}
        />
      )}
    </>
  );
}
