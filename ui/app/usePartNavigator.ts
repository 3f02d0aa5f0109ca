import { useEffect, useState } from 'react';
import type { AppView } from '../editor/appView';
import type { DocView } from '../editor/docView';
import type { EditorApi } from '../editor/editorApi';
import { PartNavigation, type PartLevel } from '../editor/partNavigation';
import { PartUnderlayCache } from '../stage/partUnderlayPicture';
import type { PartUnderlay } from '../stage/underlays';
import type { AppViewControl } from './useAppView';

export interface PartNavigatorInput {
  /** Says that an export left the part to run from the root document. */
  onLeftForExport: () => void;
  editor: EditorApi;
  appView: Pick<AppViewControl, 'captureAppView' | 'restoreAppView'>;
  /** Finishes what is open on the document shown (the root's flush: a stroke, floating pixels, a transform). */
  flushPendingEdits: () => void;
  /** The part of a level was taken away (by an undo or an agent): the window says so. */
  onPartGone: () => void;
}

export interface PartNavigator {
  path: readonly PartLevel[];
  enter: (layerId: string) => boolean;
  reveal: (clipId: string) => boolean;
  leave: (level?: number) => void;
  leaveAll: () => void;
  /** The parent's picture behind the part, or null at the root. */
  underlay: PartUnderlay | null;
  /**
   * What the tabs call before they switch, close or check a document: inside a part it leaves
   * every level and, until the current task ends, answers the view captures with the root's views.
   */
  flushForTabs: () => void;
  captureDocView: () => DocView;
  captureAppView: () => AppView;
  /**
   * Inside a part: leaves to the root, remembers the menu command and returns true; the window runs
   * the command once the root is shown (`pendingExport`). At the root: false.
   */
  leaveForExport: (name: string) => boolean;
  pendingExport: string | null;
  clearPendingExport: () => void;
}

/** A value the navigation's callbacks read when called, replaced after each render. */
class Box<Value> {
  constructor(public current: Value) {}

  set(value: Value): void {
    this.current = value;
  }
}

/**
 * The stack of entered parts over the window's one editor: entering, revealing and leaving, a
 * level left by itself once the root loses its part, and the parent's picture under the part.
 */
export function usePartNavigator(input: PartNavigatorInput): PartNavigator {
  const { editor } = input;
  const [, setVersion] = useState(0);
  const [pendingExport, setPendingExport] = useState<string | null>(null);
  // A box of the latest input, made once, that the navigation's host reads when called.
  const [latest] = useState(() => new Box(input));
  useEffect(() => latest.set(input));
  // While a tab switch is under way after leaving every level, the root's views stand in for the captures.
  const [rootViews] = useState(() => new Box<{ doc: DocView; app: AppView } | null>(null));
  const [navigation] = useState(
    () =>
      new PartNavigation({
        editor: () => editor.editor,
        attachEditor: (history, view) => {
          editor.attachEditor(history, view);
          setVersion((version) => version + 1);
        },
        captureDocView: () => editor.captureDocView(),
        captureAppView: () => latest.current.appView.captureAppView(),
        restoreAppView: (view) => latest.current.appView.restoreAppView(view),
        flushPendingEdits: () => latest.current.flushPendingEdits(),
      }),
  );

  const revision = editor.editor.revision;
  useEffect(() => {
    if (navigation.path.length > 0 && navigation.leaveGoneLevel()) latest.current.onPartGone();
  }, [navigation, latest, revision]);

  const flushForTabs = () => {
    const first = navigation.path[0];
    if (!first) {
      latest.current.flushPendingEdits();
      return;
    }
    navigation.leaveAll();
    rootViews.set({ doc: first.parentView, app: first.parentApp });
    queueMicrotask(() => rootViews.set(null));
  };

  const innermost = navigation.path[navigation.path.length - 1];
  const clipFrames = editor.frames.length;
  const [underlayCache] = useState(() => new PartUnderlayCache());
  const underlay = innermost
    ? underlayCache.of(innermost.parentEditor.doc, innermost.layerId, innermost.parentFrameId, clipFrames, revision)
    : null;

  return {
    path: navigation.path,
    enter: (layerId) => navigation.enter(layerId),
    reveal: (clipId) => navigation.reveal(clipId),
    leave: (level) => navigation.leave(level),
    leaveAll: () => navigation.leaveAll(),
    underlay,
    leaveForExport: (name) => {
      if (navigation.path.length === 0) return false;
      navigation.leaveAll();
      latest.current.onLeftForExport();
      setPendingExport(name);
      return true;
    },
    pendingExport,
    clearPendingExport: () => setPendingExport(null),
    flushForTabs,
    captureDocView: () => rootViews.current?.doc ?? editor.captureDocView(),
    captureAppView: () => rootViews.current?.app ?? latest.current.appView.captureAppView(),
  };
}
