import type { EditorSnapshot } from './editorSnapshot';

/**
 * The snapshot's views of the pictures: the frames as shown, the cels' pictures and what is read
 * off them. The rest (rows of layers, frames and tweens, the palette, the canvas size, the undo
 * state) is what the window's panels, bars and menus show besides the pictures.
 */
const pictureViews: ReadonlySet<string> = new Set<keyof EditorSnapshot>([
  'compositePixels',
  'compositeOf',
  'previewOf',
  'compositeRevision',
  'cels',
  'layerCrops',
  'celLinks',
]);

/**
 * The same plain data: equal texts, numbers and flags, arrays and plain objects of equal items.
 * Anything else (a typed array, a map, a function) is the same only when it is the very object.
 */
function sameData(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  if (Array.isArray(a) || Array.isArray(b)) {
    return Array.isArray(a) && Array.isArray(b) && a.length === b.length && a.every((item, index) => sameData(item, b[index]));
  }
  if (Object.getPrototypeOf(a) !== Object.prototype || Object.getPrototypeOf(b) !== Object.prototype) return false;
  const before = a as Record<string, unknown>;
  const after = b as Record<string, unknown>;
  const keys = Object.keys(after);
  return keys.length === Object.keys(before).length && keys.every((key) => Object.hasOwn(before, key) && sameData(before[key], after[key]));
}

/** Whether anything but the pictures differs between two snapshots of the editor. */
export function chromeDiffers(before: EditorSnapshot, after: EditorSnapshot): boolean {
  const keys = Object.keys(after).filter((key) => !pictureViews.has(key));
  if (keys.length !== Object.keys(before).filter((key) => !pictureViews.has(key)).length) return true;
  const was = before as unknown as Record<string, unknown>;
  const now = after as unknown as Record<string, unknown>;
  return keys.some((key) => !Object.hasOwn(was, key) || !sameData(was[key], now[key]));
}
