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
