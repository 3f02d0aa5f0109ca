import { describe, expect, it } from 'vitest';
import { hintSessionOf } from './windowStatusHint';

const noEditorSession = { transformKind: null, transformTweenPending: false, transformTweenId: null, pathSession: null, waveSession: null } as const;
const none = { resizing: false, orderingFrame: false, adjustingUnderlay: false };

describe('hintSessionOf', () => {
  it.each([
    [{ ...noEditorSession, transformKind: 'bezierMesh' }, { ...none, resizing: true }, { kind: 'transform', warp: 'bezierMesh' }],
    [{ ...noEditorSession, transformKind: 'freeTransform' }, none, { kind: 'transform', warp: 'free' }],
    [{ ...noEditorSession, transformKind: 'mesh', transformTweenPending: true }, none, { kind: 'transform', warp: 'tweenPending' }],
    [{ ...noEditorSession, transformKind: 'puppet', transformTweenId: 'tween-1' }, none, { kind: 'transform', warp: 'tweenEditing' }],
    [{ ...noEditorSession, waveSession: {} }, { ...none, adjustingUnderlay: true }, { kind: 'underlay' }],
    [{ ...noEditorSession, pathSession: {}, waveSession: {} }, none, { kind: 'wave' }],
    [noEditorSession, { ...none, resizing: true, orderingFrame: true }, { kind: 'resize' }],
    [noEditorSession, { ...none, orderingFrame: true }, { kind: 'frameOrder' }],
    [{ ...noEditorSession, transformKind: 'rotate' }, none, null],
    [noEditorSession, none, null],
  ] as const)('%j with %j → %j', (editor, sessions, expected) => {
    expect(hintSessionOf(editor as never, sessions)).toEqual(expected);
  });
});
