import { insideApplication, writeClipboardText } from './copyText';
import { invoke } from '../shell';

/*
 * Copy, cut, paste and select-all for text fields. Inside the application the web view offers no
 * clipboard of its own to the page, so the text goes through the host's clipboard service; in a
 * plain browser through the browser's clipboard. Failures reach the caller as rejections.
 */

/** The clipboard's text; "" when it holds none. */
export async function readClipboardText(): Promise<string> {
  if (!insideApplication()) return navigator.clipboard.readText();
  const text = await invoke('plugin:clipboard|read_text');
  return typeof text === 'string' ? text : '';
}

/** Types the clipboard's text into the focused field, so that the field's own undo covers it. */
export async function pasteClipboardText(): Promise<void> {
  const text = await readClipboardText();
  if (text !== '') document.execCommand('insertText', false, text);
}

function isTextField(element: Element | null): element is HTMLInputElement | HTMLTextAreaElement {
  return element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement;
}

/** Copies the selected text (of the focused field, else of the page); with `cut` it is then deleted. */
export async function copySelectedText(cut: boolean): Promise<void> {
  const focused = document.activeElement;
  let text: string;
  if (isTextField(focused)) {
    const { selectionStart: start, selectionEnd: end } = focused;
    if (start === null || end === null || start === end) return;
    text = focused.value.slice(start, end);
  } else {
    text = document.getSelection()?.toString() ?? '';
  }
  if (text === '') return;
  await writeClipboardText(text);
  if (cut) document.execCommand('delete');
}

/** Selects all of a field's text, or everything the page lets be selected. */
export function selectAllText(element: Element | null): void {
  if (isTextField(element)) element.select();
  else document.execCommand('selectAll');
}
