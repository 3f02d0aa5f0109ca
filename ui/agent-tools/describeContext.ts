import { isTabDirty, type DocumentTab } from '../editor/documentTabs';

/** What an agent's describe call learns of the window: the active document and every open tab. */
export interface DescribeContext {
  document: { path: string | null; dirty: boolean };
  tabs: { id: string; title: string; active: boolean; path: string | null; dirty: boolean }[];
  /** The reference picture placed under the canvas, once one can be placed. */
  reference: null;
}

export function describeContext(tabs: readonly DocumentTab[], active: DocumentTab): DescribeContext {
  return {
    document: { path: active.filePath, dirty: isTabDirty(active) },
    tabs: tabs.map((tab) => ({
      id: tab.id,
      title: tab.title,
      active: tab.id === active.id,
      path: tab.filePath,
      dirty: isTabDirty(tab),
    })),
    reference: null,
  };
}
