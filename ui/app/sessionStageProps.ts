import type { EditorApi } from '../editor/editorApi';
import type { CanvasStageProps } from '../stage/canvasStageProps';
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
>;

export function sessionStageProps(editor: EditorApi, flows: SessionFlows, springHeld: boolean): SessionStageProps {
  const moveFrame = editor.currentTool === 'move' && !springHeld ? editor.moveFrameBounds : null;
  return {
    transformOpen: editor.transformKind !== null,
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
