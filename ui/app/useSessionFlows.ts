import { useCallback, useEffect, useRef } from 'react';
import type { EditorApi } from '../editor/editorApi';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { warpKindOfTool, warpTools } from './warpTools';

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
export function useSessionFlows(editor: EditorApi, text: UiTextTable, showNotice: ShowNotice): SessionFlows {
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

  const sessionKeyDown = useCallback(
    (event: KeyboardEvent) => {
      if (editor.transformKind === null) return false;
      const mod = event.ctrlKey || event.metaKey;
      if (event.key === 'Enter' && !mod && !event.altKey) {
        commitTransform();
        return true;
      }
      if (event.key === 'Escape') {
        dismissTransform();
        return true;
      }
      if (mod && !event.altKey && event.key.toLowerCase() === 'z') {
        if (event.shiftKey) editor.redo();
        else editor.undo();
        // The last undo closes the session; the tool it was opened with goes with it.
        if (editor.transformKind === null) dismissTransform();
        return true;
      }
      return false;
    },
    [editor, commitTransform, dismissTransform],
  );

  const open = editor.transformKind !== null;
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

  return { switchTool, commitTransform, dismissTransform, beginFromMoveFrame, sessionKeyDown };
}
