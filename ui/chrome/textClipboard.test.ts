import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setShellPort, type ShellPort } from '../shell';
import { createFakeShell, type FakeShell } from '../shell/fakeShell';
import { copySelectedText, pasteClipboardText, readClipboardText, selectAllText } from './textClipboard';

/** A text field as far as the clipboard functions read it. */
class FakeInput {
  selected = false;
  constructor(
    public value: string,
    public selectionStart: number | null,
    public selectionEnd: number | null,
  ) {}
  select(): void {
    this.selected = true;
  }
}

/** The page: its focused element, its text selection and the editing commands run on it. */
function fakePage(focused: unknown, pageSelection = '') {
  const commands: unknown[][] = [];
  vi.stubGlobal('HTMLInputElement', FakeInput);
  vi.stubGlobal('HTMLTextAreaElement', class {});
  vi.stubGlobal('document', {
    activeElement: focused,
    getSelection: () => ({ toString: () => pageSelection }),
    execCommand: (...args: unknown[]) => commands.push(args),
  });
  return commands;
}

describe('the text clipboard inside the application', () => {
  let host: FakeShell;
  let previous: ShellPort | undefined;
  beforeEach(() => {
    host = createFakeShell();
    host.reply('plugin:clipboard|write_text', { result: null });
    previous = setShellPort(host);
  });
  afterEach(() => {
    if (previous) setShellPort(previous);
    vi.unstubAllGlobals();
  });
  const writes = () => host.calls.filter((call) => call.cmd === 'plugin:clipboard|write_text').map((call) => call.args.text);

  it('copying in a field with nothing selected leaves the clipboard alone', async () => {
    fakePage(new FakeInput('hello', 2, 2), 'page text');
    await copySelectedText(false);
    expect(writes()).toEqual([]);
  });

  it('copies the field’s selected range, and cutting then deletes it', async () => {
    const commands = fakePage(new FakeInput('hello world', 6, 11));
    await copySelectedText(false);
    expect(commands).toEqual([]);
    await copySelectedText(true);
    expect(writes()).toEqual(['world', 'world']);
    expect(commands).toEqual([['delete']]);
  });

  it('outside a field copies the page’s selected text, if any', async () => {
    fakePage(null, 'a caption');
    await copySelectedText(false);
    fakePage(null, '');
    await copySelectedText(false);
    expect(writes()).toEqual(['a caption']);
  });

  it('reads an empty clipboard as "" and pastes nothing then', async () => {
    host.reply('plugin:clipboard|read_text', { result: null });
    const commands = fakePage(new FakeInput('', 0, 0));
    expect(await readClipboardText()).toBe('');
    await pasteClipboardText();
    expect(commands).toEqual([]);
  });

  it('pastes the clipboard’s text as typed input', async () => {
    host.reply('plugin:clipboard|read_text', { result: 'tile-3' });
    const commands = fakePage(new FakeInput('', 0, 0));
    await pasteClipboardText();
    expect(commands).toEqual([['insertText', false, 'tile-3']]);
  });

  it('hands a failed read to the caller', async () => {
    host.reply('plugin:clipboard|read_text', { error: 'clipboard unavailable' });
    await expect(readClipboardText()).rejects.toBe('clipboard unavailable');
  });

  it('selects all of a field, else all the page lets be selected', () => {
    const field = new FakeInput('abc', 0, 0);
    const commands = fakePage(field);
    selectAllText(field as unknown as Element);
    selectAllText(null);
    expect(field.selected).toBe(true);
    expect(commands).toEqual([['selectAll']]);
  });
});
