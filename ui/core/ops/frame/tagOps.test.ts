import { describe, expect, it } from 'vitest';
import { cloneDocument } from '../../document/cloneDocument';
import type { Document } from '../../document/document';
import { fixtureDocument, frame, layer } from '../../document/documentFixtures';
import type { FrameTag } from '../../document/frameTag';
import { History } from '../../document/history';
import { executeOp } from '../executeOp';

const walk: FrameTag = {
  id: 'tag-walk',
  name: 'walk',
  fromFrameId: 'f2',
  toFrameId: 'f6',
  direction: 'forward',
  color: '#6E7074',
};

/** Frames f1..f7 with the tag "walk" over f2..f6. */
function tagHistory(fields: Partial<Document> = {}): History {
  return new History(
    fixtureDocument({
      layers: [layer('ink')],
      frames: ['f1', 'f2', 'f3', 'f4', 'f5', 'f6', 'f7'].map((id) => frame(id)),
      tags: [walk],
      ...fields,
    }),
  );
}

const frameIds = (history: History) => history.doc.frames.map((entry) => entry.id);

describe('adding, setting and deleting tags', () => {
  it('adds tags with the colours in turn, ends in the given order and the trimmed name', () => {
    const history = tagHistory({ tags: [] });
    const colors: string[] = [];
    for (let n = 1; n <= 7; n++) {
      const result = executeOp(history, { op: 'addTag', name: ` tag ${n} `, fromFrameId: 'f3', toFrameId: 'f1' });
      expect(result).toMatchObject({ ok: true, changed: 0, tagId: history.doc.tags[n - 1].id });
      colors.push(history.doc.tags[n - 1].color);
    }
    expect(colors[3]).toBe('#7A5B6E');
    expect(colors[6]).toBe('#6E7074');
    expect(history.doc.tags[0]).toMatchObject({
      name: 'tag 1',
      fromFrameId: 'f3',
      toFrameId: 'f1',
      direction: 'forward',
    });
    history.undo();
    expect(history.doc.tags).toHaveLength(6);
  });

  it('sets a tag partially and records nothing when nothing differs', () => {
    const history = tagHistory();
    expect(executeOp(history, { op: 'setTag', tagId: 'tag-walk', name: 'walk', direction: 'forward' })).toEqual({
      ok: true,
      changed: 0,
      tagId: 'tag-walk',
    });
    expect(history.canUndo).toBe(false);
    executeOp(history, { op: 'setTag', tagId: 'tag-walk', direction: 'pingpong', toFrameId: 'f7' });
    expect(history.doc.tags[0]).toEqual({ ...walk, direction: 'pingpong', toFrameId: 'f7' });
    history.undo();
    expect(history.doc.tags[0]).toEqual(walk);
  });

  it('deletes a tag as one undo step', () => {
    const history = tagHistory();
    expect(executeOp(history, { op: 'deleteTag', tagId: 'tag-walk' })).toEqual({ ok: true, changed: 0 });
    expect(history.doc.tags).toEqual([]);
    history.undo();
    expect(history.doc.tags).toEqual([walk]);
  });

  it.each([
    [{ op: 'addTag', name: '  ', fromFrameId: 'f1', toFrameId: 'f1' }, 'tag name must not be empty'],
    [{ op: 'addTag', name: 3, fromFrameId: 'f1', toFrameId: 'f1' }, 'tag name must not be empty'],
    [{ op: 'addTag', name: ' walk', fromFrameId: 'f1', toFrameId: 'f1' }, 'duplicate tag name: walk'],
    [{ op: 'addTag', name: 'run', direction: 'sideways', fromFrameId: 'f1' }, 'unknown direction: sideways'],
    [{ op: 'addTag', name: 'run', fromFrameId: 'f0', toFrameId: 'f1' }, 'unknown frame: f0'],
    [{ op: 'addTag', name: 'run', fromFrameId: 'f1' }, 'unknown frame: undefined'],
    [{ op: 'setTag', tagId: 'tag-x' }, 'unknown tag: tag-x'],
    [{ op: 'setTag', tagId: 'tag-walk', name: 'idle' }, 'duplicate tag name: idle'],
    [{ op: 'setTag', tagId: 'tag-walk', fromFrameId: 'fa', toFrameId: 'fb' }, 'unknown frame: fa'],
    [{ op: 'deleteTag', tagId: 'tag-x' }, 'unknown tag: tag-x'],
    [{ op: 'removeFrameFromTag', tagId: 'tag-walk', frameId: 'f7' }, 'frame is not in tag "walk": f7'],
    [{ op: 'removeFrameFromTag', tagId: 'tag-idle', frameId: 'f7' }, 'cannot empty tag "idle": delete the tag instead'],
    [
      { op: 'removeFrameFromTag', tagId: 'tag-walk', frameId: 'f5' },
      'removeFrameFromTag would change tween span tween-1: bake it first',
    ],
    [
      { op: 'removeFrameFromTag', tagId: 'tag-walk', frameId: 'f3' },
      'removeFrameFromTag would split tag "pair": drop the block outside it',
    ],
  ])('refuses %j, changing nothing', (op, error) => {
    const history = tagHistory({
      tags: [
        walk,
        { ...walk, id: 'tag-idle', name: 'idle', fromFrameId: 'f7', toFrameId: 'f7' },
        { ...walk, id: 'tag-pair', name: 'pair', fromFrameId: 'f1', toFrameId: 'f2' },
      ],
      tweens: [
        {
          id: 'tween-1',
          layerId: 'ink',
          fromFrameId: 'f5',
          toFrameId: 'f7',
          easing: 'linear',
          params: { kind: 'rotate', degrees: 0 },
        },
      ],
    });
    const before = cloneDocument(history.doc);
    expect(executeOp(history, op)).toEqual({ ok: false, error });
    expect(history.doc).toEqual(before);
  });
});

describe('removeFrameFromTag', () => {
  it.each([
    ['the second of five before the tag', 'f3', ['f1', 'f3', 'f2', 'f4', 'f5', 'f6', 'f7']],
    ['the fourth after it', 'f5', ['f1', 'f2', 'f3', 'f4', 'f6', 'f5', 'f7']],
    ['the third, a tie, before it', 'f4', ['f1', 'f4', 'f2', 'f3', 'f5', 'f6', 'f7']],
  ])('moves %s', (_, frameId, order) => {
    const history = tagHistory();
    const before = cloneDocument(history.doc);
    expect(executeOp(history, { op: 'removeFrameFromTag', tagId: 'tag-walk', frameId })).toEqual({
      ok: true,
      changed: 0,
    });
    expect(frameIds(history)).toEqual(order);
    expect(history.doc.tags[0]).toMatchObject({ fromFrameId: 'f2', toFrameId: 'f6' });
    history.undo();
    expect(history.doc).toEqual(before);
  });

  it('only re-points the tag for its first frame', () => {
    const history = tagHistory({ tags: [{ ...walk, fromFrameId: 'f6', toFrameId: 'f2' }] });
    executeOp(history, { op: 'removeFrameFromTag', tagId: 'tag-walk', frameId: 'f2' });
    expect(frameIds(history)).toEqual(['f1', 'f2', 'f3', 'f4', 'f5', 'f6', 'f7']);
    expect(history.doc.tags[0]).toMatchObject({ fromFrameId: 'f3', toFrameId: 'f6' });
  });
});
