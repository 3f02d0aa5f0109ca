import { execFileSync } from 'node:child_process';
import { editorWindowTitle, type WebDriverSession } from './webDriverSession';

/*
 * Real input to the editor's window and to the system's file dialogs it opens: menu rows and
 * dialog buttons clicked through WebDriver, the GTK file chooser answered with xdotool.
 */

export function xdotool(...args: string[]): string {
  return execFileSync('xdotool', args, { encoding: 'utf8' });
}

/** Focuses the first window whose title matches, once it is there. */
function focusWindow(title: RegExp | string): void {
  const pattern = typeof title === 'string' ? title : title.source;
  const window = xdotool('search', '--sync', '--name', pattern).trim().split('\n')[0];
  xdotool('windowfocus', '--sync', window);
}

/** Types a path into the open save dialog and accepts it. */
export function answerSaveDialog(path: string): void {
  focusWindow('^Save$');
  xdotool('key', '--clearmodifiers', 'ctrl+a');
  xdotool('type', '--delay', '20', path);
  xdotool('key', 'Return');
}

/**
 * Types a file's path into the open dialog's location field and accepts it. The field is made when
 * asked for, and keys typed while it is made can go astray, so the path is typed again over
 * whatever arrived; the Open button accepts it even while the field offers completions. The key
 * that accepts it can still be taken by a completion being made, so it is pressed again while the
 * dialog stays open (for at most about ten seconds).
 */
export function answerOpenDialog(path: string): void {
  focusWindow('^Open$');
  xdotool('key', '--clearmodifiers', 'ctrl+l');
  xdotool('type', '--delay', '20', path);
  xdotool('key', '--clearmodifiers', 'ctrl+a');
  xdotool('type', '--delay', '20', path);
  xdotool('key', '--clearmodifiers', 'alt+o');
  for (let attempt = 0; attempt < 50 && windowOpen('Open'); attempt++) {
    xdotool('sleep', '0.2');
    acceptOpenDialogAgain();
  }
}

/** Presses the open dialog's Open button again, if the dialog is still there. */
function acceptOpenDialogAgain(): void {
  try {
    const window = xdotool('search', '--name', '^Open$').trim().split('\n')[0];
    xdotool('windowfocus', '--sync', window);
    xdotool('key', '--clearmodifiers', 'alt+o');
  } catch {
    // The dialog has closed meanwhile.
  }
}

/** Accepts the folder the open folder dialog starts in. */
export function acceptFolderDialog(): void {
  focusWindow('^Choose a Folder$');
  xdotool('key', '--clearmodifiers', 'alt+o');
}

/** An XPath text literal of any text. */
function literal(text: string): string {
  if (!text.includes("'")) return `'${text}'`;
  return `concat(${text
    .split("'")
    .map((part) => `'${part}'`)
    .join(`, "'", `)})`;
}

/** Clicks the row of the open menu whose label starts with `label`. */
export async function clickOpenMenuRow(editor: WebDriverSession, label: string): Promise<void> {
  await editor.click(`//*[@role='menuitem'][starts-with(normalize-space(.), ${literal(label)})]`);
}

/** Opens a menu of the window's menu bar and clicks the row whose label starts with `label`. */
export async function clickMenuRow(editor: WebDriverSession, menu: string, label: string): Promise<void> {
  await editor.click(`//*[@data-slot='menubar']//button[normalize-space(.)=${literal(menu)}]`);
  await clickOpenMenuRow(editor, label);
}

/** Clicks a button of the open dialog titled `dialog`, by its label (or its accessible name). */
export async function clickDialogButton(editor: WebDriverSession, dialog: string, label: string): Promise<void> {
  await editor.click(
    `//*[(@role='dialog' or @role='alertdialog') and @aria-label=${literal(dialog)}]` +
      `//button[normalize-space(.)=${literal(label)} or @aria-label=${literal(label)}]`,
  );
}

/** Chooses an option of a select of the open dialog, by the select's accessible name and the option's text. */
export async function chooseDialogOption(editor: WebDriverSession, dialog: string, select: string, option: string): Promise<void> {
  await editor.click(
    `//*[(@role='dialog' or @role='alertdialog') and @aria-label=${literal(dialog)}]` +
      `//select[@aria-label=${literal(select)}]/option[normalize-space(.)=${literal(option)}]`,
  );
}

/** Types into a text field of the open dialog, found by its accessible name. */
export async function typeIntoDialogField(editor: WebDriverSession, dialog: string, field: string, text: string): Promise<void> {
  await editor.type(
    `//*[(@role='dialog' or @role='alertdialog') and @aria-label=${literal(dialog)}]//input[@aria-label=${literal(field)}]`,
    text,
  );
}

/** Whether a window with exactly this title is open on the display. */
export function windowOpen(title: string): boolean {
  try {
    return xdotool('search', '--name', `^${title}$`).trim() !== '';
  } catch {
    return false;
  }
}

/** The notice the status bar shows, or null. */
export function noticeText(editor: WebDriverSession): Promise<string | null> {
  return editor.run<string | null>(`return document.querySelector('footer [role=status]')?.textContent ?? null;`);
}

/** Waits until the status bar shows a notice that `holds`; the last notice seen comes back either way. */
export async function noticeWhen(editor: WebDriverSession, holds: (notice: string) => boolean): Promise<string | null> {
  let notice = await noticeText(editor);
  for (let attempt = 0; attempt < 300 && (notice === null || !holds(notice)); attempt++) {
    await new Promise((r) => setTimeout(r, 100));
    notice = await noticeText(editor);
  }
  return notice;
}

/** A point of the page's viewport, in CSS pixels. */
export interface PagePoint {
  x: number;
  y: number;
}

/** The screen point of a viewport point: the page fills the editor's window, wherever that lies. */
function onScreen(point: PagePoint): [string, string] {
  const geometry = execFileSync('xwininfo', ['-name', editorWindowTitle], { encoding: 'utf8' });
  const left = Number(/Absolute upper-left X:\s+(-?\d+)/.exec(geometry)![1]);
  const top = Number(/Absolute upper-left Y:\s+(-?\d+)/.exec(geometry)![1]);
  return [String(Math.round(left + point.x)), String(Math.round(top + point.y))];
}

/** Gives the editor's window the keyboard, as a click on its title would. */
export function focusEditorWindow(): void {
  focusWindow(`^${editorWindowTitle}$`);
}

/**
 * A drag by hand through the X server: presses the left button at the first point, moves through
 * the others one motion each and lets go at the last; `alt` holds Alt down the whole time.
 */
export function xDrag(points: readonly PagePoint[], options: { alt?: boolean } = {}): void {
  focusEditorWindow();
  xdotool('mousemove', '--sync', ...onScreen(points[0]));
  if (options.alt) xdotool('keydown', 'alt');
  xdotool('mousedown', '1');
  for (const point of points.slice(1)) xdotool('mousemove', '--sync', ...onScreen(point));
  xdotool('mouseup', '1');
  if (options.alt) xdotool('keyup', 'alt');
}

/** A click through the X server: `button` 3 is the right button, `count` 2 a double-click. */
export function xClick(point: PagePoint, options: { button?: number; count?: number } = {}): void {
  focusEditorWindow();
  xdotool('mousemove', '--sync', ...onScreen(point));
  xdotool('click', '--repeat', String(options.count ?? 1), '--delay', '80', String(options.button ?? 1));
}

/** Keys pressed through the X server into the editor's window, in xdotool's names ("ctrl+z", "Return"). */
export function xKeys(...keys: string[]): void {
  focusEditorWindow();
  xdotool('key', '--clearmodifiers', ...keys);
}

/** Where the first element the CSS selector finds lies: its middle, or a point at fractions of its box. */
export async function pointOf(editor: WebDriverSession, selector: string, at: { x?: number; y?: number } = {}): Promise<PagePoint> {
  const box = await editor.run<{ left: number; top: number; width: number; height: number } | null>(
    `for (let attempt = 0; attempt < 100; attempt++) {
       const found = document.querySelector(args[0]);
       if (found) { const { left, top, width, height } = found.getBoundingClientRect(); return { left, top, width, height }; }
       await new Promise((r) => setTimeout(r, 50));
     }
     return null;`,
    selector,
  );
  if (!box) throw new Error(`nothing on the page matches ${selector}`);
  return { x: box.left + box.width * (at.x ?? 0.5), y: box.top + box.height * (at.y ?? 0.5) };
}

/**
 * A press of the left (1) or right (3) button at a window point, through the X server, into the
 * window as it is: nothing is focused first, so an open menu or a focused field stays as it was.
 */
export function pressAtPoint({ x, y }: PagePoint, button = 1): void {
  xdotool('mousemove', '--sync', String(Math.round(x)), String(Math.round(y)), 'click', String(button));
}

/** A key pressed through the X server into the focused window, by xdotool's name ("Return", "plus"). */
export function pressKeyX(name: string): void {
  xdotool('key', '--clearmodifiers', name);
}

/** The middle of the first element the selector finds once it is shown (null if it never is). */
export async function middleOf(editor: WebDriverSession, selector: string): Promise<PagePoint> {
  for (let attempt = 0; attempt < 300; attempt++) {
    const found = await editor.run<PagePoint | null>(
      `const box = document.querySelector(args[0])?.getBoundingClientRect();
       return box && box.width > 0 ? { x: box.left + box.width / 2, y: box.top + box.height / 2 } : null;`,
      selector,
    );
    if (found) return found;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`nothing on the page matches ${selector}`);
}

/** The middle of the menu bar's title that reads `label`. */
export function menuTitleAt(editor: WebDriverSession, label: string): Promise<PagePoint> {
  return middleOfText(editor, '[data-slot=menubar] button[aria-haspopup=menu]', label, true);
}

/** The middle of the open menu's row whose label starts with `label`, once it is there. */
export function menuRowAt(editor: WebDriverSession, label: string): Promise<PagePoint> {
  return middleOfText(editor, '[role=menuitem]', label, false);
}

async function middleOfText(editor: WebDriverSession, selector: string, label: string, whole: boolean): Promise<PagePoint> {
  for (let attempt = 0; attempt < 300; attempt++) {
    const found = await editor.run<PagePoint | null>(
      `const match = [...document.querySelectorAll(args[0])].find((each) =>
         args[2] ? each.textContent === args[1] : each.textContent.startsWith(args[1]));
       const box = match?.getBoundingClientRect();
       return box ? { x: box.left + box.width / 2, y: box.top + box.height / 2 } : null;`,
      selector,
      label,
      whole,
    );
    if (found) return found;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`no ${selector} reads ${label}`);
}
