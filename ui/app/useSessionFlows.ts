import { useCallback, useEffect, useRef } from 'react';
import type { EditorApi } from '../editor/editorApi';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { applyQuadEdits, type QuadEdits } from '../core/raster/quadEdits';
import type { TweenPoseKind } from '../editor/tweenSpanActions';
import type { Easing } from '../core/document/tweenSpan';
import { isTextField } from './textFieldTarget';
import { toolOfWarpKind, warpKindOfTool, warpTools } from './warpTools';

export type ShowNotice = (message: string, kind?: 'info' | 'error') => void;

/** What the session flows give the root: tool switching, the transform's commit and dismiss, and its keys. */
export interface SessionFlows {
  /** Chooses a tool, ending or starting the transform session that belongs to warp tools. */
  switchTool(tool: string): void;
  /** Apply: records the transform; an error text becomes a notice and the session stays open. */
  commitTransform(): void;
  /** Cancel: drops the transform and goes back to the tool it came from. */
  dismissTransform(): void;
  /** Turns the move tool's frame into a free transform; false when nothing could be taken. */
  beginFromMoveFrame(): boolean;
  /** The bar's Save: keeps the deformation as a saved deformer; a refusal becomes a notice. */
  saveDeformer(): void;
  /**
   * A size, position or angle typed into the properties panel for what the move tool would take:
   * a free transform starts on it and takes the typed values. False when nothing could be taken.
   */
  numericTransform(patch: QuadEdits, lockRatio: boolean): boolean;
  /**
   * Before another document is attached: a running transform is cancelled with a notice and the
   * pen is chosen, since the session belongs to the document left.
   */
  flushTransform(): void;
  /** Opens a saved deformer in the session and tool of its kind. */
  editDeformer(deformerId: string): void;
  /** Opens a tween span in the session of its kind, with its prompt. */
  openTweenSpan(tweenId: string): void;
  bakeTweenSpan(tweenId: string): void;
  setTweenEasing(tweenId: string, easing: Easing): void;
  /** Starts the end pose of a span over the frames (at least two) of one layer. */
  keyframeRange(layerId: string, frameIds: readonly string[], kind: TweenPoseKind): void;
  /** Starts a path tween over the frames (at least two) of one layer. */
  pathOverRange(layerId: string, frameIds: readonly string[]): void;
  /** Opens the motion path of an instance layer's placement, or says why it cannot be drawn. */
  placementPath(layerId: string): void;
  /** Starts a wave tween over the frames (at least two) of one layer. */
  waveOverRange(layerId: string, frameIds: readonly string[]): void;
  /** The transform bar's keyframe button: the open transform becomes a span over the range. */
  keyframeFromTransform(layerId: string, frameIds: readonly string[]): void;
  applyPath(): void;
  applyWave(): void;
  /**
   * Enter, Escape and undo or redo while a session is open; true when the key was taken. A global
   * keyboard handler calls it first; the flows also listen in the capture phase themselves.
   */
  sessionKeyDown(event: KeyboardEvent): boolean;
}

/**
 * The root's rules for editing sessions: which tool is current when a transform begins and ends,
 * the tool a finished transform returns to, and the keys a session takes before anything else.
 */
export function useSessionFlows(
  editor: EditorApi,
  text: UiTextTable,
  showNotice: ShowNotice,
  showOpError: (message: string) => void,
): SessionFlows {
  // The tool a transform goes back to: the move tool when it began from the move frame.
  const returnTool = useRef<'pen' | 'move'>('pen');

  const switchTool = useCallback(
    (tool: string) => {
      if (editor.floating) editor.commitFloating();
      const current = editor.currentTool;
      if (warpTools.has(current) && current !== tool) editor.cancelTransform();
      const kind = warpKindOfTool(tool);
      if (kind && tool !== current) {
        returnTool.current = 'pen';
        editor.beginTransform(kind);
      }
      editor.setCurrentTool(tool);
    },
    [editor],
  );

  const commitTransform = useCallback(() => {
    const tweenPending = editor.transformTweenPending;
    const error = editor.commitTransform();
    if (error !== null) {
      showNotice(error);
      return;
    }
    if (tweenPending) showNotice(text['notice.tweenCreated']);
    if (returnTool.current === 'move') editor.disarmMoveTarget();
    editor.setCurrentTool(returnTool.current);
    returnTool.current = 'pen';
  }, [editor, text, showNotice]);

  const dismissTransform = useCallback(() => {
    editor.cancelTransform();
    editor.setCurrentTool(returnTool.current);
    returnTool.current = 'pen';
  }, [editor]);

  const beginFromMoveFrame = useCallback(() => {
    if (editor.floating) editor.commitFloating();
    if (!editor.beginTransformFromMoveFrame()) return false;
    editor.armWarpCheckpoint();
    returnTool.current = 'move';
    editor.setCurrentTool('transform');
    return true;
  }, [editor]);

  /** Commits floating pixels and ends the sessions a new one replaces. */
  const clearFor = useCallback(
    (keep: 'path' | 'wave' | 'none') => {
      if (editor.floating) editor.commitFloating();
      if (editor.transformKind !== null) {
        editor.cancelTransform();
        returnTool.current = 'pen';
      }
      if (keep !== 'path') editor.cancelPathSession();
      if (keep !== 'wave') editor.cancelWaveSession();
    },
    [editor],
  );

  const editDeformer = useCallback(
    (deformerId: string) => {
      if (editor.floating) editor.commitFloating();
      if (!editor.editDeformer(deformerId)) return;
      returnTool.current = 'pen';
      editor.setCurrentTool(toolOfWarpKind(editor.transformKind ?? 'freeTransform'));
    },
    [editor],
  );

  const openTweenSpan = useCallback(
    (tweenId: string) => {
      clearFor('none');
      if (!editor.openTweenSpan(tweenId)) return;
      if (editor.pathSession) showNotice(text['notice.pathPrompt']);
      else if (editor.waveSession) showNotice(text['notice.wavePrompt']);
      else {
        returnTool.current = 'pen';
        editor.setCurrentTool(toolOfWarpKind(editor.transformKind ?? 'freeTransform'));
      }
    },
    [editor, text, showNotice, clearFor],
  );

  const bakeTweenSpan = useCallback(
    (tweenId: string) => {
      const result = editor.bakeTweenSpan(tweenId);
      if (!result.ok) showOpError(result.error);
      else showNotice(text['notice.tweenBaked']);
    },
    [editor, text, showNotice, showOpError],
  );

  const setTweenEasing = useCallback(
    (tweenId: string, easing: Easing) => {
      const result = editor.setTweenEasing(tweenId, easing);
      if (!result.ok) showOpError(result.error);
    },
    [editor, showOpError],
  );

  const keyframeRange = useCallback(
    (layerId: string, frameIds: readonly string[], kind: TweenPoseKind) => {
      if (frameIds.length < 2) return;
      clearFor('wave');
      editor.beginTweenSpanSession(layerId, frameIds[0], frameIds[frameIds.length - 1], kind);
      returnTool.current = 'pen';
      editor.setCurrentTool(toolOfWarpKind(kind));
      showNotice(text['notice.tweenPosePrompt']);
    },
    [editor, text, showNotice, clearFor],
  );

  const pathOverRange = useCallback(
    (layerId: string, frameIds: readonly string[]) => {
      if (frameIds.length < 2) return;
      clearFor('path');
      const opened = editor.beginTweenPathSession(layerId, frameIds[0], frameIds[frameIds.length - 1]);
      showNotice(opened ? text['notice.pathPrompt'] : text['notice.pathEmptyStart']);
    },
    [editor, text, showNotice, clearFor],
  );

  /** Draws or redraws the motion path of an instance layer's placement. */
  const placementPath = useCallback(
    (layerId: string) => {
      clearFor('path');
      const opened = editor.beginPlacementPathSession(layerId);
      showNotice(opened ? text['notice.pathPrompt'] : text['notice.pathNeedPoints']);
    },
    [editor, text, showNotice, clearFor],
  );

  const waveOverRange = useCallback(
    (layerId: string, frameIds: readonly string[]) => {
      if (frameIds.length < 2) return;
      clearFor('wave');
      const opened = editor.beginTweenWaveSession(layerId, frameIds[0], frameIds[frameIds.length - 1]);
      showNotice(opened ? text['notice.wavePrompt'] : text['notice.pathEmptyStart']);
    },
    [editor, text, showNotice, clearFor],
  );

  const keyframeFromTransform = useCallback(
    (layerId: string, frameIds: readonly string[]) => {
      if (frameIds.length < 2) return;
      const error = editor.createTweenSpan(layerId, frameIds[0], frameIds[frameIds.length - 1]);
      if (error !== null) {
        showNotice(error);
        return;
      }
      editor.setCurrentTool('pen');
      returnTool.current = 'pen';
      showNotice(text['notice.tweenCreated']);
    },
    [editor, text, showNotice],
  );

  const applyPath = useCallback(() => {
    const session = editor.pathSession;
    if (!session) return;
    if (session.points.length < 2) {
      showNotice(text['notice.pathNeedPoints']);
      return;
    }
    const error = editor.applyPathSession();
    if (error !== null) showNotice(error);
    else if (session.placementLayerId) showNotice(text['notice.placementPathSet']);
    else if (session.tweenId !== undefined) showNotice(text['notice.pathUpdated']);
    else showNotice(text['notice.pathCreated']);
  }, [editor, text, showNotice]);

  const applyWave = useCallback(() => {
    const session = editor.waveSession;
    if (!session) return;
    const error = editor.applyWaveSession();
    if (error !== null) showNotice(error);
    else showNotice(session.tweenId !== undefined ? text['notice.waveUpdated'] : text['notice.waveCreated']);
  }, [editor, text, showNotice]);

  const saveDeformer = useCallback(() => {
    const result = editor.saveCurrentDeformer();
    if (result && !result.ok) showOpError(result.error);
  }, [editor, showOpError]);

  const numericTransform = useCallback(
    (patch: QuadEdits, lockRatio: boolean) => {
      if (editor.transformKind === null && !beginFromMoveFrame()) return false;
      const corners = editor.transformCorners;
      const pivot = editor.transformPivot;
      if (corners && pivot) editor.setTransformCorners(applyQuadEdits(corners, patch, { pivot, lockRatio }));
      return true;
    },
    [editor, beginFromMoveFrame],
  );

  const flushTransform = useCallback(() => {
    if (editor.floating) editor.commitFloating();
    if (editor.transformKind === null) return;
    editor.cancelTransform();
    editor.setCurrentTool('pen');
    returnTool.current = 'pen';
    showNotice(text['notice.warpCancelled']);
  }, [editor, text, showNotice]);

  const sessionKeyDown = useCallback(
    (event: KeyboardEvent) => {
      const mod = event.ctrlKey || event.metaKey;
      if (editor.transformKind !== null && mod && !event.altKey && event.key.toLowerCase() === 'z') {
        if (event.shiftKey) editor.redo();
        else editor.undo();
        // The last undo closes the session; the tool it was opened with goes with it.
        if (editor.transformKind === null) dismissTransform();
        return true;
      }
      // Typing in a field (a typed size, a name) keeps its Enter, Escape and Backspace.
      if (isTextField(event.target)) return false;
      const plainEnter = event.key === 'Enter' && !event.ctrlKey && !event.metaKey && !event.altKey;
      for (const [open, apply, cancel] of [
        [editor.pathSession !== null, applyPath, () => editor.cancelPathSession()],
        [editor.waveSession !== null, applyWave, () => editor.cancelWaveSession()],
      ] as const) {
        if (!open || editor.transformKind !== null) continue;
        if (plainEnter) apply();
        else if (event.key === 'Escape') cancel();
        else continue;
        return true;
      }
      if (editor.pathSession !== null && editor.transformKind === null && event.key === 'Backspace') {
        editor.removeLastPathPoint();
        return true;
      }
      if (editor.transformKind === null) return false;
      if (event.key === 'Enter' && !mod && !event.altKey) {
        commitTransform();
        return true;
      }
      if (event.key === 'Escape') {
        dismissTransform();
        return true;
      }
      return false;
    },
    [editor, commitTransform, dismissTransform, applyPath, applyWave],
  );

  const open = editor.transformKind !== null || editor.pathSession !== null || editor.waveSession !== null;
  useEffect(() => {
    if (!open) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.isComposing || !sessionKeyDown(event)) return;
      event.preventDefault();
      event.stopPropagation();
    };
    window.addEventListener('keydown', onKeyDown, true);
    return () => window.removeEventListener('keydown', onKeyDown, true);
  }, [open, sessionKeyDown]);

  return {
    switchTool,
    commitTransform,
    dismissTransform,
    beginFromMoveFrame,
    saveDeformer,
    numericTransform,
    flushTransform,
    editDeformer,
    openTweenSpan,
    bakeTweenSpan,
    setTweenEasing,
    keyframeRange,
    pathOverRange,
    placementPath,
    waveOverRange,
    keyframeFromTransform,
    applyPath,
    applyWave,
    sessionKeyDown,
  };
}
