import { describe, expect, it } from 'vitest';
import { addClipCommand, dropUnreferencedClipsCommand, renameClipCommand } from './clipCommands';
import { fixtureDocument, part, placing } from './documentFixtures';

const ids = (records: { id: string }[]) => records.map((record) => record.id);

describe('part commands', () => {
  it('drops the unreferenced parts and puts them back at their old indices, in their old order', () => {
    const document = fixtureDocument({
      layers: [placing('u0', 'c0'), placing('u2', 'c2'), placing('u4', 'c4')],
      clips: ['c0', 'c1', 'c2', 'c3', 'c4'].map((id) => part(id)),
    });
    const clips = document.clips;
    const [, c1, , c3] = clips;
    const command = dropUnreferencedClipsCommand();
    command.do(document);
    expect(ids(document.clips)).toEqual(['c0', 'c2', 'c4']);
    expect(document.clips).toBe(clips);
    command.undo(document);
    expect(ids(document.clips)).toEqual(['c0', 'c1', 'c2', 'c3', 'c4']);
    expect([document.clips[1], document.clips[3]]).toEqual([c1, c3]);
  });

  it('works out what to drop anew at each do', () => {
    const document = fixtureDocument({ layers: [placing('u', 'c0')], clips: [part('c0'), part('c1')] });
    const command = dropUnreferencedClipsCommand();
    command.do(document);
    command.undo(document);
    document.layers = [];
    command.do(document);
    expect(document.clips).toEqual([]);
    command.undo(document);
    expect(ids(document.clips)).toEqual(['c0', 'c1']);
  });

  it('renames a part and back, skipping a part that is gone', () => {
    const document = fixtureDocument({ clips: [part('c0')] });
    const command = renameClipCommand('c0', 'Blink');
    command.do(document);
    expect(document.clips[0].name).toBe('Blink');
    command.undo(document);
    expect(document.clips[0].name).toBe('c0');
    const missing = renameClipCommand('gone', 'x');
    missing.do(document);
    missing.undo(document);
    expect(document.clips[0].name).toBe('c0');
  });

  it('appends a copy of the part, removes it by id, and appends the part as given at each redo', () => {
    const document = fixtureDocument({ clips: [part('c0')] });
    const added = part('c1');
    const given = structuredClone(added);
    const command = addClipCommand(added);
    added.width = 99;
    command.do(document);
    expect(document.clips[1]).toEqual(given);
    document.clips[1].layers = [];
    command.undo(document);
    expect(ids(document.clips)).toEqual(['c0']);
    command.do(document);
    expect(document.clips[1]).toEqual(given);
  });
});
