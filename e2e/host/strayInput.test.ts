import { expect, test } from '@playwright/test';
import { exposeRootObjects } from './rootObjects';
import { stageCells } from './stageCells';
import { until } from './waitUntil';
import { WebDriverSession } from './webDriverSession';
import { menuRowAt, menuTitleAt, middleOf, pressAtPoint, pressKeyX, xdotool, type PagePoint } from './windowInput';

/*
 * Input goes only where the user aims it, with presses and keys through the X server into the real
 * window: a press that closes a menu or a popover does nothing else, and once a field or a button
 * has been used the window's keys work again.
 */

let editor: WebDriverSession;
let cell: (x: number, y: number) => PagePoint;

test.beforeAll(async () => {
  editor = await WebDriverSession.start();
  await editor.resizeWindow(1280, 900);
  await exposeRootObjects(editor);
  await until(() => editor.run<number>(`return window.innerWidth;`), (width) => width === 1280);
  const width = await editor.run<number>(`return window.__root.editor.canvasSize.width;`);
  cell = await stageCells(editor, width);
});
test.afterAll(async () => {
  await editor?.close();
});

const openMenuTitle = () =>
  editor.run<string | null>(`return document.querySelector('[data-slot=menubar] [role=menu]')?.getAttribute('aria-label') ?? null;`);

const present = (selector: string) => editor.run<boolean>(`return document.querySelector(args[0]) !== null;`, selector);
const currentTool = () => editor.run<string>(`return window.__root.editor.currentTool;`);

/** The alpha of the picture's pixel (x, y) as the stage shows it. */
function alphaAt(x: number, y: number): Promise<number> {
  return editor.run<number>(
    `const { editor } = window.__root;
     return editor.compositePixels[(args[1] * editor.canvasSize.width + args[0]) * 4 + 3];`,
    x,
    y,
  );
}

test.describe('a press that closes what is open does nothing else', () => {
  const openers: { what: string; open: () => Promise<void>; shown: string }[] = [
    {
      what: 'the View menu',
      open: async () => pressAtPoint(await menuTitleAt(editor, 'View')),
      shown: '[data-slot=menubar] [role=menu]',
    },
    {
      what: "a tab's context menu",
      open: async () => pressAtPoint(await middleOf(editor, '[role=tablist][aria-label="Document tabs"] [role=tab]'), 3),
      shown: 'body > [data-commit-shield] [role=menu]',
    },
    {
      what: 'the palette’s columns-and-rows popover',
      open: async () => {
        pressAtPoint(await middleOf(editor, '[data-palette-panel] button[aria-label="Palette actions"]'));
        const row = await menuRowAt(editor, 'Columns and rows');
        pressAtPoint(row);
      },
      shown: '[role=dialog][aria-label="Columns and rows"]',
    },
  ];

  openers.forEach(({ what, open, shown }, index) => {
    test(`with ${what} open, a click on the canvas only closes it`, async () => {
      const [closing, drawing] = [cell(3 + index, 3), cell(3 + index, 8)];
      await open();
      expect(await until(() => present(shown), Boolean)).toBe(true);
      pressAtPoint(closing);
      expect(await until(() => present(shown), (open) => !open)).toBe(false);
      // The same click with nothing open draws; once it has, the one before has been handled too.
      pressAtPoint(drawing);
      expect(await until(() => alphaAt(3 + index, 8), (alpha) => alpha > 0)).toBeGreaterThan(0);
      expect(await alphaAt(3 + index, 3)).toBe(0);
    });
  });

  test('with one menu of the bar open, a press on another title opens that menu', async () => {
    pressAtPoint(await menuTitleAt(editor, 'View'));
    expect(await until(openMenuTitle, (label) => label === 'View')).toBe('View');
    pressAtPoint(await menuTitleAt(editor, 'Edit'));
    expect(await until(openMenuTitle, (label) => label === 'Edit')).toBe('Edit');
    pressKeyX('Escape');
    expect(await until(openMenuTitle, (label) => label === null)).toBeNull();
  });
});

test.describe('after a field or a button has been used, the window’s keys work again', () => {
  const hexField = 'input[aria-label="Hex color"]';
  const fieldValue = () => editor.run<string>(`return document.querySelector(args[0]).value;`, hexField);

  for (const { ending, tool, key: toolKey, left } of [
    { ending: 'Return', tool: 'eraser', key: 'e', left: (_before: string) => '3060A0' },
    { ending: 'Escape', tool: 'pen', key: 'b', left: (before: string) => before },
  ]) {
    test(`${ending} in the hex colour field leaves the field: the next key chooses a tool`, async () => {
      pressKeyX(toolKey === 'e' ? 'b' : 'e');
      await until(currentTool, (now) => now !== tool);
      const before = await fieldValue();
      pressAtPoint(await middleOf(editor, hexField));
      await until(() => editor.run<boolean>(`return document.activeElement?.matches(args[0]) ?? false;`, hexField), Boolean);
      pressKeyX('ctrl+a');
      xdotool('type', '--delay', '20', ending === 'Return' ? '3060a0' : '123456');
      pressKeyX(ending);
      expect(await until(fieldValue, (value) => value === left(before))).toBe(left(before));
      pressKeyX(toolKey);
      expect(await until(currentTool, (now) => now === tool)).toBe(tool);
      expect(await fieldValue()).toBe(left(before));
    });
  }

  test('after a click on the Round brush button, + grows the brush', async () => {
    pressKeyX('b');
    await until(currentTool, (now) => now === 'pen');
    const size = () => editor.run<number>(`return window.__root.editor.brushes.pen.size;`);
    const before = await size();
    pressAtPoint(await middleOf(editor, 'button[aria-label="Square brush"]'));
    await until(() => editor.run<string>(`return window.__root.editor.brushes.pen.kind;`), (kind) => kind === 'square');
    pressAtPoint(await middleOf(editor, 'button[aria-label="Round brush"]'));
    await until(() => editor.run<string>(`return window.__root.editor.brushes.pen.kind;`), (kind) => kind === 'round');
    pressKeyX('plus');
    expect(await until(size, (now) => now === before + 1)).toBe(before + 1);
    pressKeyX('minus');
    expect(await until(size, (now) => now === before)).toBe(before);
  });

  test('text stamped with Enter lets go of the keyboard: the next key chooses a tool', async () => {
    pressKeyX('t');
    await until(currentTool, (now) => now === 'text');
    const box = '[data-stage-text-box]';
    pressAtPoint(cell(2, 2));
    await until(() => editor.run<boolean>(`return document.activeElement?.matches(args[0]) ?? false;`, box), Boolean);
    xdotool('type', '--delay', '20', 'Hi');
    pressKeyX('Return');
    expect(await until(() => present(box), (shown) => !shown)).toBe(false);
    pressKeyX('m');
    expect(await until(currentTool, (now) => now === 'select-rect')).toBe('select-rect');
  });
});
