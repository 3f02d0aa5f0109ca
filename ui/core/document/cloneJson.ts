/**
 * A deep copy of plain JSON data through its JSON text. Records that come
 * from files unchecked (warp parameters, for one) are copied this way, so a
 * copy never depends on their shape.
 */
export function cloneJson<T>(value: T): T {
  const text = JSON.stringify(value);
  return text === undefined ? value : (JSON.parse(text) as T);
}
