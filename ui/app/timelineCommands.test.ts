import { describe, expect, it } from 'vitest';
import { timelineCommands, type TimelineCommandInputs } from './timelineCommands';

function commands(overrides: Partial<TimelineCommandInputs> = {}) {
  const calls: unknown[][] = [];
  const notices: string[] = [];
  const errors: string[] = [];
  const record = (name: string, answer: string | null) => (...args: unknown[]) => {
    calls.push([name, ...args]);
    return answer;
  };
  const wrapped = timelineCommands({
    frames: [{ id: 'f1' }, { id: 'f2' }, { id: 'f3' }],
    loopIdx: null,
    addTag: record('addTag', 'tag-1'),
    renameTag: record('renameTag', 'Name taken'),
    setTagRange: record('setTagRange', null),
    removeFrameFromTag: record('removeFrameFromTag', null),
    moveFrames: record('moveFrames', null),
    dropCels: record('dropCels', 'Layer locked'),
    copyFramesTo: record('copyFramesTo', null),
    copyLayerTo: record('copyLayerTo', null),
    showNotice: (message) => notices.push(message),
    showOpError: (message) => errors.push(message),
    ...overrides,
  });
  return { wrapped, calls, notices, errors };
}

describe('timeline command wrappers', () => {
  it.each([
    ['f1', -1, null],
    ['f2', -1, 0],
    ['f2', 1, 3],
    ['f3', 1, null],
    ['gone', 1, null],
  ])('nudging %s by %i moves it to index %s', (frameId, direction, target) => {
    const { wrapped, calls } = commands();
    wrapped.handleNudgeFrame(frameId, direction);
    expect(calls).toEqual(target === null ? [] : [['moveFrames', [frameId], target]]);
  });

  it('adds a tag over the loop range only when there is one', () => {
    expect(commands().wrapped.handleAddTagFromLoop()).toBeUndefined();
    const { wrapped, calls } = commands({ loopIdx: { start: 0, end: 2 } });
    expect(wrapped.handleAddTagFromLoop()).toBe('tag-1');
    expect(calls).toEqual([['addTag', 'f1', 'f3']]);
  });

  it('shows a rename refusal as a plain notice and other refusals as operation errors', () => {
    const { wrapped, notices, errors } = commands();
    wrapped.handleRenameTag('tag-1', 'x');
    wrapped.handleDropCels({ layerId: 'a', frameIds: ['f1'] }, { layerId: 'b', frameIndex: 0 }, false);
    wrapped.handleMoveFrames(['f1'], 2);
    expect([notices, errors]).toEqual([['Name taken'], ['Layer locked']]);
  });
});
