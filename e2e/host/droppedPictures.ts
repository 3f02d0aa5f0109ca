import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { WebDriverSession } from './webDriverSession';

/**
 * The folder to drop pictures from: the drop itself cannot be made on this display, so the host's
 * drop event is given for a file in the editor's own folder of records, which the page may read
 * as it may a dropped file.
 */
export function droppedPicturesFolder(editor: WebDriverSession): string {
  const folder = join(editor.home, '.ulo', 'dropped');
  mkdirSync(folder, { recursive: true });
  return folder;
}

/** Gives the host's drop event for the files, as a drop on the window would. */
export async function dropFiles(editor: WebDriverSession, ...paths: string[]): Promise<void> {
  await editor.run(`window.__uloShellEmit('ulo://drag-drop', JSON.stringify({ type: 'drop', paths: args[0], position: { x: 10, y: 10 } }));`, paths);
}
