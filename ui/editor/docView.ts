import type { SelectionSet } from '../core/document/selectionSet';

/** The editor's share of a tab's view, captured when the tab is left and given back when it is shown again. */
export interface DocView {
  activeLayerId: string;
  activeFrameId: string;
  selection: SelectionSet | null;
}
