import type { EditorSnapshot } from './editorSnapshot';
import { samePlainData } from './samePlainData';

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

/** Whether anything but the pictures differs between two snapshots of the editor. */
export function chromeDiffers(before: EditorSnapshot, after: EditorSnapshot): boolean {
  const keys = Object.keys(after).filter((key) => !pictureViews.has(key));
  if (keys.length !== Object.keys(before).filter((key) => !pictureViews.has(key)).length) return true;
  const was = before as unknown as Record<string, unknown>;
  const now = after as unknown as Record<string, unknown>;
  return keys.some((key) => !Object.hasOwn(was, key) || !samePlainData(was[key], now[key]));
}
