/** One open tab as agents see it. */
export interface TabSummary {
  id: string;
  title: string;
  active: boolean;
  path: string | null;
  dirty: boolean;
}

/**
 * What the window tells agents about itself, as the editor's describe context hands it on: the
 * active document's file and state, every open tab, and the reference picture under the canvas.
 */
export interface DescribeContextView {
  document: { path: string | null; dirty: boolean };
  tabs: TabSummary[];
  reference: unknown;
}

/** The window's describe context, when it gave one of the expected shape. */
export function describeContextView(value: unknown): DescribeContextView | null {
  const view = value as Partial<DescribeContextView> | null;
  if (typeof view !== 'object' || view === null || !Array.isArray(view.tabs) || typeof view.document !== 'object') return null;
  return view as DescribeContextView;
}
