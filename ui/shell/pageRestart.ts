/**
 * Whether the host loaded this page again because the web view's process died: it then adds this
 * query to the start page's address.
 */
export function pageRestartedAfterCrash(search: string = typeof location === 'undefined' ? '' : location.search): boolean {
  return new URLSearchParams(search).has('restarted');
}
