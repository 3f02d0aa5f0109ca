import { execFileSync } from 'node:child_process';

export function xdotool(...args: string[]): string {
  return execFileSync('xdotool', args, { encoding: 'utf8' });
}

/** Types a path into the open save dialog and accepts it. */
export function answerSaveDialog(path: string): void {
  const dialog = xdotool('search', '--sync', '--name', '^Save$').trim().split('\n')[0];
  xdotool('windowfocus', '--sync', dialog);
  xdotool('key', '--clearmodifiers', 'ctrl+a');
  xdotool('type', '--delay', '20', path);
  xdotool('key', 'Return');
}

/** Names a folder in the open folder dialog and chooses it. */
export function answerFolderDialog(path: string): void {
  const dialog = xdotool('search', '--sync', '--name', '^Choose a Folder$').trim().split('\n')[0];
  xdotool('windowfocus', '--sync', dialog);
  // The dialog opens on the recent files, where a typed path leads nowhere: first to the home
  // folder, then to the typed folder; with the location field emptied, the dialog's own button
  // chooses the folder it shows.
  xdotool('key', '--clearmodifiers', 'alt+Home');
  xdotool('key', '--clearmodifiers', 'ctrl+l');
  xdotool('key', '--clearmodifiers', 'ctrl+a');
  xdotool('type', '--delay', '20', `${path}/`);
  xdotool('key', 'Return');
  xdotool('key', '--clearmodifiers', 'ctrl+a');
  xdotool('key', 'BackSpace');
  xdotool('key', 'Return');
}
