import { describe, expect, it } from 'vitest';
import { History } from '../core/document/history';
import { fixtureDocument } from '../core/document/documentFixtures';
import type { DocumentTab } from '../editor/documentTabs';
import { describeContext } from './describeContext';

const tab = (id: string, filePath: string | null, dirty = false): DocumentTab => {
  const editor = new History(fixtureDocument());
  if (dirty) editor.touch();
  return { id, title: filePath ?? id, filePath, editor, savedRevision: 0, view: null };
};

describe('describeContext', () => {
  it('tells the active document, every tab in order, dirty or not, and the reference picture', () => {
    const tabs = [tab('tab-1', null, true), tab('tab-2', '/art/a.ulo'), tab('tab-3', '/art/b.ulo', true)];
    expect(describeContext(tabs, tabs[2], null)).toEqual({
      document: { path: '/art/b.ulo', dirty: true },
      tabs: [
        { id: 'tab-1', title: 'tab-1', active: false, path: null, dirty: true },
        { id: 'tab-2', title: '/art/a.ulo', active: false, path: '/art/a.ulo', dirty: false },
        { id: 'tab-3', title: '/art/b.ulo', active: true, path: '/art/b.ulo', dirty: true },
      ],
      reference: null,
    });
    const reference = { name: 'rough', imageWidth: 4, imageHeight: 2, placed: { x: 1 } };
    expect(describeContext(tabs, tabs[0], reference).reference).toBe(reference);
  });
});
