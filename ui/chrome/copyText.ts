import { invoke, shell } from '../shell';

/*
 * Text onto the system clipboard. Inside the application the web view offers the page no
 * clipboard of its own, so the text goes through the host's clipboard service; in a plain browser
 * through the browser's clipboard.
 */

export function insideApplication(): boolean {
  return shell().kind !== 'browser';
}

export async function writeClipboardText(text: string): Promise<void> {
  if (!insideApplication()) return navigator.clipboard.writeText(text);
  await invoke('plugin:clipboard|write_text', { text });
}

/** Copies a text; where the clipboard refuses, through a hidden text area and the page's copy command. */
export async function copyText(text: string): Promise<void> {
  try {
    await writeClipboardText(text);
  } catch {
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.append(area);
    area.select();
    document.execCommand('copy');
    area.remove();
  }
}
