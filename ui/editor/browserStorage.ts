/**
 * The page's local storage, or null where the browser keeps it from the page (private modes,
 * storage switched off): callers then fall back to defaults and drop writes.
 */
export function browserStorage(): Storage | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}
