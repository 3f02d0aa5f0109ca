/**
 * A local storage held in memory, for tests under Node. `refuse` makes every access throw, as
 * a browser does when the page may not use its storage.
 */
export function createMemoryStorage(entries: Record<string, string> = {}, refuse = false): Storage & {
  entries: Map<string, string>;
} {
  const map = new Map(Object.entries(entries));
  const check = () => {
    if (refuse) throw new DOMException('The operation is insecure.', 'SecurityError');
  };
  return {
    entries: map,
    get length() {
      check();
      return map.size;
    },
    clear: () => (check(), map.clear()),
    getItem: (key) => (check(), map.get(key) ?? null),
    key: (index) => (check(), [...map.keys()][index] ?? null),
    removeItem: (key) => (check(), void map.delete(key)),
    setItem: (key, value) => (check(), void map.set(key, String(value))),
  };
}
