import { useState, useSyncExternalStore } from 'react';
import type { History } from '../core/document/history';
import { DocumentTabs, type TabHost } from './documentTabs';

/**
 * The window's tabs, made once over the editor's first history; the component re-renders with
 * every change of the tabs. The host and the maker of new documents are read when they are used,
 * so they may close over state that changes.
 */
export function useTabs(initial: History, host: TabHost, newHistory: () => History): DocumentTabs {
  const [tabs] = useState(() => new DocumentTabs(initial, host, newHistory));
  useSyncExternalStore(tabs.subscribe, () => tabs.version);
  return tabs;
}
