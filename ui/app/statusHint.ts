import type { UiTextTable } from '../resources/uiTextCatalog';

/** A frame dragged in the timeline: `gap` is the gap it would drop into, `from` its first index. */
export interface FrameDragHint {
  gap: number;
  count: number;
  copy: boolean;
  from: number;
  total: number;
}

/** A cel dragged in the timeline and what dropping it would replace. */
export interface CelDragHint {
  copy: boolean;
  replaced: number;
  replacedAt?: number;
  over: { frameIndex: number };
  blocked: boolean;
}

/** The editing session under way, in the order they take precedence. */
export type HintSession =
  | { kind: 'transform'; warp: 'tweenPending' | 'tweenEditing' | 'puppet' | 'mesh' | 'bezierMesh' | 'free' }
  | { kind: 'underlay' | 'wave' | 'path' | 'resize' | 'frameOrder' };

export interface StatusHintInput {
  tool: string;
  /** Floating pixels: lifted by a move (or copy drag), or pasted. */
  floating: 'moved' | 'pasted' | null;
  hasSelection: boolean;
  symmetryOn: boolean;
  /** Which stage the iso-solid tool is in, while it draws. */
  isoStage: 'base' | 'height' | null;
  focusArea: 'canvas' | 'timeline';
  /** The timeline's cel range spans several layers ("rect") or one ("row"), or there is none. */
  celRangeKind: 'rect' | 'row' | false;
  celMove: CelDragHint | null;
  frameMove: FrameDragHint | null;
  session: HintSession | null;
}

type HintArgs = readonly (string | number | boolean | null)[];

/** A text of the catalogue and the arguments a parameterised text is called with. */
export interface StatusHint {
  key: keyof UiTextTable;
  args?: HintArgs;
}

const twoDigits = (n: number) => String(n).padStart(2, '0');

const warpHints = {
  tweenPending: 'hint.warpTweenPending',
  tweenEditing: 'hint.warpTweenEditing',
  puppet: 'hint.warpPuppet',
  mesh: 'hint.warpMesh',
  bezierMesh: 'hint.warpBezier',
  free: 'hint.warpFree',
} as const;

const sessionHints = {
  underlay: 'hint.underlay',
  wave: 'hint.wave',
  path: 'hint.path',
  resize: 'hint.resize',
  frameOrder: 'hint.frameOrder',
} as const;

function frameMoveHint({ gap, count, copy, from, total }: FrameDragHint): StatusHint {
  if (!copy && gap >= from && gap <= from + count) return { key: 'hint.frameMoveNoop' };
  return { key: 'hint.frameMove', args: [gap < total ? twoDigits(gap + 1) : null, count, copy] };
}

function celMoveHint({ copy, replaced, replacedAt, over, blocked }: CelDragHint): StatusHint | null {
  if (blocked) return null;
  if (replaced === 0) return { key: 'hint.celMoveEmpty', args: [twoDigits(over.frameIndex + 1), copy] };
  if (replaced === 1) return { key: 'hint.celMoveReplace1', args: [twoDigits((replacedAt ?? over.frameIndex) + 1), copy] };
  return { key: 'hint.celMoveReplaceN', args: [replaced, copy] };
}

function toolHint(input: StatusHintInput): StatusHint | null {
  const { tool, floating, hasSelection, focusArea, celRangeKind } = input;
  if (floating) return { key: floating === 'moved' ? 'hint.floatingMove' : 'hint.floatingPaste' };
  if (focusArea === 'timeline') {
    if (celRangeKind === 'rect') return { key: 'hint.celRectRange' };
    if (celRangeKind === 'row') return { key: 'hint.celRange' };
    return { key: 'hint.frameHead' };
  }
  switch (tool) {
    case 'move':
      return { key: 'hint.move' };
    case 'slice':
      return { key: 'hint.slice' };
    case 'text':
      return { key: 'hint.text' };
    case 'isoShape':
      return { key: input.isoStage === 'height' ? 'hint.isoShapeHeight' : 'hint.isoShapeBase' };
    case 'select-wand':
      return { key: 'hint.selectWand' };
  }
  if ((tool === 'select-rect' || tool === 'select-lasso') && hasSelection) return { key: 'hint.selectInside' };
  if (tool === 'select-rect') return { key: 'hint.selectRect' };
  if (tool === 'select-lasso') return { key: 'hint.select' };
  return input.symmetryOn ? { key: 'hint.symmetry' } : null;
}

/** The status bar's one-line hint: a drag in the timeline first, then the session, then the tool. */
export function computeStatusHint(input: StatusHintInput): StatusHint | null {
  if (input.frameMove) return frameMoveHint(input.frameMove);
  if (input.celMove) return celMoveHint(input.celMove);
  const session = input.session;
  if (session) return { key: session.kind === 'transform' ? warpHints[session.warp] : sessionHints[session.kind] };
  return toolHint(input);
}

/** The hint's text in the current language. */
export function renderStatusHint(text: UiTextTable, hint: StatusHint | null): string | null {
  if (!hint) return null;
  const entry: unknown = text[hint.key];
  if (typeof entry === 'function') return String((entry as (...args: HintArgs) => unknown)(...(hint.args ?? [])));
  return typeof entry === 'string' ? entry : null;
}
