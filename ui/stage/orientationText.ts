import type { UiTextTable } from '../resources/uiTextCatalog';

/** How a view is turned and mirrored, in words; null for the plain orientation. */
export function orientationText(text: UiTextTable, view: { rot: number; flipH: boolean; flipV: boolean }): string | null {
  const parts = [
    [null, text['float.orientRight90'], '180°', text['float.orientLeft90']][view.rot],
    view.flipH ? text['float.orientFlipH'] : null,
    view.flipV ? text['float.orientFlipV'] : null,
  ].filter((part): part is string => part !== null);
  return parts.length > 0 ? parts.join(text['float.orientJoin']) : null;
}
