import { isTabDirty, type DocumentTab } from '../editor/documentTabs';

/** What an agent's describe call learns of the window: the active document and every open tab. */
export interface DescribeContext {
  document: { path: string | null; dirty: boolean };
  tabs: { id: string; title: string; active: boolean; path: string | null; dirty: boolean }[];
  /** The reference picture laid on the active tab's canvas, or null. */
  reference: unknown;
}

/** The window as describe calls see it now: every tab, the active one's file and its reference picture. */
export function describeContext(tabs: readonly DocumentTab[], active: DocumentTab, reference: unknown): DescribeContext {
  return {
    document: { path: active.filePath, dirty: isTabDirty(active) },
    tabs: tabs.map((tab) => ({
      id: tab.id,
      title: tab.title,
      active: tab.id === active.id,
      path: tab.filePath,
      dirty: isTabDirty(tab),
    })),
    reference,
  };
}
