import type { EditorApi } from '../editor/editorApi';
import type { UiTextTable } from '../resources/uiTextCatalog';
import type { TimelineReports } from '../timeline/useTimelineWiring';
import { computeStatusHint, renderStatusHint, type HintSession } from './statusHint';

/** The sessions that can be open beside the editor's own: canvas resize, a frame's layer order, the underlay frame. */
export interface WindowSessions {
  resizing: boolean;
  orderingFrame: boolean;
  adjustingUnderlay: boolean;
}

const warpOfKind = new Map([
  ['freeTransform', 'free'],
  ['puppet', 'puppet'],
  ['mesh', 'mesh'],
  ['bezierMesh', 'bezierMesh'],
] as const);

/** The session the hint speaks of, in the order they take precedence; a transform that makes a tween pose says so. */
export function hintSessionOf(
  editor: Pick<EditorApi, 'transformKind' | 'transformTweenPending' | 'transformTweenId' | 'pathSession' | 'waveSession'>,
  sessions: WindowSessions,
): HintSession | null {
  const warp = editor.transformKind === null ? undefined : warpOfKind.get(editor.transformKind as 'freeTransform');
  if (warp && editor.transformTweenPending) return { kind: 'transform', warp: 'tweenPending' };
  if (warp && editor.transformTweenId !== null) return { kind: 'transform', warp: 'tweenEditing' };
  if (warp) return { kind: 'transform', warp };
  if (sessions.adjustingUnderlay) return { kind: 'underlay' };
  if (editor.waveSession !== null) return { kind: 'wave' };
  if (editor.pathSession !== null) return { kind: 'path' };
  if (sessions.resizing) return { kind: 'resize' };
  if (sessions.orderingFrame) return { kind: 'frameOrder' };
  return null;
}

/** The status bar's hint for the window as it stands: a timeline drag, a session or the tool, in the user's language. */
export function windowStatusHint(
  text: UiTextTable,
  editor: EditorApi,
  focusArea: 'canvas' | 'timeline',
  reports: TimelineReports,
  sessions: WindowSessions,
  isoStage: 'base' | 'height' | null,
): string | null {
  const { floating } = editor;
  const { celRange } = reports;
  return renderStatusHint(
    text,
    computeStatusHint({
      tool: editor.currentTool,
      floating: floating === null ? null : floating.kind === undefined ? 'pasted' : 'moved',
      hasSelection: editor.hasSelection,
      symmetryOn: editor.symmetry !== null,
      isoStage,
      focusArea,
      celRangeKind: celRange === null ? false : celRange.layerIds.length > 1 ? 'rect' : 'row',
      celMove: reports.celMove && { ...reports.celMove, replacedAt: reports.celMove.replacedAt ?? undefined },
      frameMove: reports.frameMove,
      session: hintSessionOf(editor, sessions),
    }),
  );
}
