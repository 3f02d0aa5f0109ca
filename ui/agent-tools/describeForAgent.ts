import { describeDocument } from '../core/ops/describe/describeDocument';
import type { BridgeContext } from '../editor/bridgeContext';
import { describeContextView, type TabSummary } from './describeContextView';
import { describeStyle } from './describeStyle';
import { findStyleFiles } from './styleFiles';
import { resolveTarget } from './resolveTarget';

type Params = Readonly<Record<string, unknown>>;

/** The file that style files are looked up from: the tab's, else the active document's; null when never saved. */
export function styleAnchor(context: BridgeContext, documentId: unknown): string | null {
  const view = describeContextView(context.getDescribeContext());
  if (!view) return null;
  const tab = describedTab(view.tabs, documentId);
  return tab?.path ?? view.document.path ?? null;
}

function describedTab(tabs: readonly TabSummary[], documentId: unknown): TabSummary | undefined {
  return documentId === undefined || documentId === null
    ? tabs.find((tab) => tab.active)
    : tabs.find((tab) => tab.id === documentId);
}

/**
 * The document summary an agent aims with: the engine's description of the target document, what
 * the user is looking at and has selected, the user's brushes and colours, the window's tabs and
 * reference picture, and the project's style contract when style files apply.
 */
export async function describeForAgent(context: BridgeContext, params: Params): Promise<Record<string, unknown>> {
  const { documentId } = params;
  const target = resolveTarget(context, documentId);
  const document = target.editor.doc;
  const selection = target.active ? context.getSelection() : null;
  const view = describeContextView(context.getDescribeContext());
  const active = target.active
    ? context.getActive()
    : { layerId: document.layers[0]?.id ?? '', frameId: document.frames[0]?.id ?? '' };

  const result: Record<string, unknown> = {
    ...describeDocument(document),
    activeLayerId: active.layerId,
    activeFrameId: active.frameId,
    selection: selection && { count: selection.points.length, bounds: selection.bounds, points: selection.points },
    brushes: context.getCustomBrushes().map(({ id, name, w, h }) => ({ id, name, w, h })),
    activeColor: context.getColors(),
  };
  if (view) {
    const tab = describedTab(view.tabs, documentId);
    result.document = tab ? { path: tab.path, dirty: tab.dirty } : view.document;
    if (tab) result.documentId = tab.id;
    result.tabs = view.tabs;
    result.reference = view.reference;
  }
  // Style files are a help, never a reason to fail a describe.
  try {
    const style = describeStyle(await findStyleFiles(styleAnchor(context, documentId)));
    if (style) result.style = style;
  } catch (failure) {
    console.error('describe: the style files could not be read:', failure);
  }
  return result;
}
