import type { EditorApi } from '../editor/editorApi';
import type { CanvasStageProps } from '../stage/canvasStageProps';
import type { CanvasResizeSession } from './useCanvasResizeSession';
import type { SessionFlows } from './useSessionFlows';

/** What the stage shows of the open sessions and where their handles report. */
export type SessionStageProps = Pick<
  CanvasStageProps,
  | 'transformOpen'
  | 'onCommitTransform'
  | 'transformCorners'
  | 'transformPivot'
  | 'onTransformCornersChange'
  | 'onTransformPivotChange'
  | 'onWarpEditStart'
  | 'onMoveFrameActivate'
  | 'moveFrame'
  | 'moveFrameHandles'
  | 'canvasResizeDraft'
  | 'onCanvasResizeDraftChange'
  | 'onBeginCanvasResize'
  | 'canvasResizeOpen'
  | 'puppetPins'
  | 'onAddPin'
  | 'onMovePin'
  | 'meshData'
  | 'onMoveAnchors'
  | 'onMoveHandle'
  | 'onSplitEdge'
  | 'onDeleteLine'
  | 'pathOverlay'
  | 'onPathAddPoint'
  | 'onPathMovePoint'
  | 'onPathRemoveLast'
>;

export function sessionStageProps(
  editor: EditorApi,
  flows: SessionFlows,
  resize: CanvasResizeSession,
  springHeld: boolean,
): SessionStageProps {
  const moveFrame = editor.currentTool === 'move' && !springHeld ? editor.moveFrameBounds : null;
  const path = editor.pathSession;
  return {
    puppetPins: editor.puppetPins,
    onAddPin: (x, y) => editor.addPin(x, y),
    onMovePin: (index, x, y) => editor.movePin(index, x, y),
    meshData: editor.meshData,
    onMoveAnchors: (moves) => editor.moveMeshAnchors(moves),
    onMoveHandle: (edgeType, edgeIndex, which, x, y) => editor.moveMeshHandle(edgeType, edgeIndex, which, x, y),
    onSplitEdge: (edgeType, index, t) => editor.splitMeshEdge(edgeType, index, t),
    onDeleteLine: (edgeType, index) => editor.deleteMeshLine(edgeType, index),
    canvasResizeDraft: resize.resizeDraft,
    onCanvasResizeDraftChange: resize.updateCanvasResizeDraft,
    onBeginCanvasResize: resize.beginCanvasResize,
    canvasResizeOpen: resize.resizeDraft !== null,
    pathOverlay: path && { points: path.points, smooth: path.smooth, closed: path.closed, easing: path.easing, steps: path.steps },
    onPathAddPoint: (x, y) => editor.addPathPoint({ x, y }),
    onPathMovePoint: (index, x, y) => editor.movePathPoint(index, { x, y }),
    onPathRemoveLast: () => editor.removeLastPathPoint(),
    // Only a free transform is committed by a press outside it; puppet and mesh sessions wait for Apply.
    transformOpen: editor.transformCorners !== null,
    onCommitTransform: flows.commitTransform,
    transformCorners: editor.transformCorners,
    transformPivot: editor.transformPivot,
    onTransformCornersChange: (corners) => editor.setTransformCorners(corners),
    onTransformPivotChange: (x, y) => editor.setTransformPivot(x, y),
    onWarpEditStart: () => editor.armWarpCheckpoint(),
    onMoveFrameActivate: flows.beginFromMoveFrame,
    moveFrame,
    moveFrameHandles: editor.floating === null,
  };
}
