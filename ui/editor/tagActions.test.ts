import { describe, expect, it } from 'vitest';
import { fixtureDocument, frame, layer } from '../core/document/documentFixtures';
import { editorWith } from './editorFixtures';
import { defaultTagName } from './tagActions';

describe('tags', () => {
  it.each<[string[], string]>([
    [[], 'tag-1'],
    [['tag-2'], 'tag-3'],
    [['walk', 'tag-3'], 'tag-4'],
    [['tag-1', 'tag-3'], 'tag-4'],
    [['tag-2', 'x'], 'tag-3'],
  ])('after %j the next default name is %s', (names, expected) => {
    expect(defaultTagName(names)).toBe(expected);
  });

  it('adds a named tag and edits it through the members that report errors', () => {
    const { editor, history } = editorWith(
      fixtureDocument({ layers: [layer('A')], frames: [frame('f1'), frame('f2'), frame('f3')] }),
    );
    const tagId = editor.addTag('f1', 'f2');
    expect(history.doc.tags).toMatchObject([{ id: tagId, name: 'tag-1', fromFrameId: 'f1', toFrameId: 'f2' }]);
    expect(editor.renameTag(tagId!, 'walk')).toBeNull();
    expect(editor.setTagRange(tagId!, 'f2', 'f3')).toBeNull();
    editor.setTagDirection(tagId!, 'pingpong');
    expect(history.doc.tags[0]).toMatchObject({ name: 'walk', fromFrameId: 'f2', toFrameId: 'f3', direction: 'pingpong' });
    expect(editor.setTagRange(tagId!, 'f2', 'gone')).toMatch(/gone/);
    expect(editor.addTag('f1', 'gone')).toBeNull();
    editor.deleteTag(tagId!);
    expect(history.doc.tags).toEqual([]);
  });
});
