import { describe, expect, it } from 'vitest';
import { fixtureDocument } from './documentFixtures';
import { addFrameTagCommand, removeFrameTagCommand, updateFrameTagCommand } from './frameTagCommands';
import type { FrameTag } from './frameTag';

function tag(id: string, name = id): FrameTag {
  return { id, name, fromFrameId: 'f1', toFrameId: 'f1', direction: 'forward', color: '#6E7074' };
}

describe('frame tag commands', () => {
  it('appends a copy of the tag, never the caller record', () => {
    const document = fixtureDocument();
    const added = tag('t1');
    const command = addFrameTagCommand(added);
    command.do(document);
    expect(document.tags).toEqual([added]);
    expect(document.tags[0]).not.toBe(added);
    command.undo(document);
    expect(document.tags).toEqual([]);
  });

  it('removes a tag and puts it back at its index; updates by id and skips a tag that is gone', () => {
    const document = fixtureDocument({ tags: [tag('t0'), tag('t1'), tag('t2')] });
    const middle = document.tags[1];
    const remove = removeFrameTagCommand(middle, 1);
    remove.do(document);
    expect(document.tags.map((entry) => entry.id)).toEqual(['t0', 't2']);
    remove.undo(document);
    expect(document.tags[1]).toBe(middle);

    const renamed = tag('t2', 'walk');
    const update = updateFrameTagCommand('t2', document.tags[2], renamed);
    update.do(document);
    expect(document.tags[2]).toBe(renamed);
    update.undo(document);
    expect(document.tags[2].name).toBe('t2');
    updateFrameTagCommand('gone', tag('gone'), tag('gone', 'x')).do(document);
    expect(document.tags).toHaveLength(3);
  });
});
