/**
 * Shows a cursor over the whole page while a drag lasts, whatever the pointer is over; null gives
 * the page its own cursors back.
 */
export function setPageCursor(cursor: string | null): void {
  document.documentElement.style.cursor = cursor ?? '';
  document.body.style.cursor = cursor ?? '';
}
