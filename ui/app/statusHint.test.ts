import { describe, expect, it } from 'vitest';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import { computeStatusHint, renderStatusHint, type StatusHintInput } from './statusHint';

const idle: StatusHintInput = {
  tool: 'pen',
  floating: null,
  hasSelection: false,
  symmetryOn: false,
  isoStage: null,
  focusArea: 'canvas',
  celRangeKind: false,
  celMove: null,
  frameMove: null,
  session: null,
};

const shown = (patch: Partial<StatusHintInput>) => renderStatusHint(uiTextCatalog.en, computeStatusHint({ ...idle, ...patch }));

describe('the status hint', () => {
  it.each<[string, Partial<StatusHintInput>, string | null]>([
    ['the pen alone', {}, null],
    ['the pen with symmetry', { symmetryOn: true }, 'Drag an axis to move it — ⇧ centers, double-click resets'],
    ['the rectangle select', { tool: 'select-rect' }, uiTextCatalog.en['hint.selectRect']],
    ['the lasso with a selection', { tool: 'select-lasso', hasSelection: true }, uiTextCatalog.en['hint.selectInside']],
    ['the iso solid lifting its height', { tool: 'isoShape', isoStage: 'height' }, 'Move = height / click = commit / Esc = cancel'],
    ['pasted pixels over any tool', { tool: 'move', floating: 'pasted' }, uiTextCatalog.en['hint.floatingPaste']],
    ['lifted pixels', { floating: 'moved' }, uiTextCatalog.en['hint.floatingMove']],
    ['the timeline without a range', { focusArea: 'timeline', tool: 'move' }, uiTextCatalog.en['hint.frameHead']],
    ['a multi-layer cel range', { focusArea: 'timeline', celRangeKind: 'rect' }, uiTextCatalog.en['hint.celRectRange']],
    ['a transform session over the tool', { tool: 'move', session: { kind: 'transform', warp: 'puppet' } }, 'Click to add pins · drag to move them'],
    ['a resize session', { session: { kind: 'resize' } }, uiTextCatalog.en['hint.resize']],
  ])('%s', (_name, patch, expected) => {
    expect(shown(patch)).toBe(expected);
  });

  it.each<[string, StatusHintInput['frameMove'], string]>([
    ['onto its own place', { gap: 3, count: 1, copy: false, from: 2, total: 6 }, 'Dropping here leaves the order unchanged'],
    ['before another frame', { gap: 5, count: 1, copy: false, from: 2, total: 6 }, 'Drop: move before cel 06 / ⌥=duplicate'],
    ['two frames to the end', { gap: 6, count: 2, copy: false, from: 0, total: 6 }, 'Drop: move 2 frames to the end / ⌥=duplicate'],
    ['a copy onto its own place', { gap: 2, count: 1, copy: true, from: 2, total: 6 }, 'Drop: duplicate before cel 03'],
  ])('a frame dragged %s', (_name, frameMove, expected) => {
    expect(shown({ frameMove, session: { kind: 'wave' } })).toBe(expected);
  });

  it.each<[string, StatusHintInput['celMove'], string | null]>([
    ['onto an empty cel', { copy: false, replaced: 0, over: { frameIndex: 0 }, blocked: false }, 'Drop: move to cel 01 / ⌥=copy'],
    ['replacing one', { copy: true, replaced: 1, replacedAt: 8, over: { frameIndex: 2 }, blocked: false }, 'Drop: replaces cel 09 (original stays, undo restores)'],
    ['replacing three', { copy: false, replaced: 3, over: { frameIndex: 2 }, blocked: false }, 'Drop: replaces 3 cels (undo restores) / ⌥=copy'],
    ['where it cannot go', { copy: false, replaced: 0, over: { frameIndex: 2 }, blocked: true }, null],
  ])('a cel dragged %s', (_name, celMove, expected) => {
    expect(shown({ celMove })).toBe(expected);
  });
});
