import { expect, test } from '@playwright/test';
import { exposeRootObjects } from './rootObjects';
import { stageCells } from './stageCells';
import { until } from './waitUntil';
import { WebDriverSession } from './webDriverSession';
import { menuRowAt, menuTitleAt, middleOf, pressAtPoint, pressKeyX, xdotool, type PagePoint } from './windowInput';

/*
 * What the user must reach or read is never covered or cut off, in the real window: a mode bar
 * leaves the canvas and its handles free, the tool rail shows that it holds more than fits, and
 * dialogs show all of their own content.
 */

let editor: WebDriverSession;

test.beforeAll(async () => {
  editor = await WebDriverSession.start();
  await exposeRootObjects(editor);
});
test.afterAll(async () => {
  await editor?.close();
});

async function windowSize(width: number, height: number): Promise<void> {
  await editor.resizeWindow(width, height);
  await until(() => editor.run<number[]>(`return [window.innerWidth, window.innerHeight];`), ([w]) => w === width);
}

async function chooseMenuRow(menu: string, row: string): Promise<void> {
  pressAtPoint(await menuTitleAt(editor, menu));
  pressAtPoint(await menuRowAt(editor, row));
}

/** A drag of the left button from one window point to another, through the X server. */
function dragBetween(from: PagePoint, to: PagePoint): void {
  const at = (point: PagePoint) => [String(Math.round(point.x)), String(Math.round(point.y))];
  xdotool('mousemove', '--sync', ...at(from), 'mousedown', '1');
  xdotool('mousemove', '--sync', ...at({ x: (from.x + to.x) / 2, y: (from.y + to.y) / 2 }));
  xdotool('mousemove', '--sync', ...at(to), 'mouseup', '1');
}

/**
 * The handles of the open overlay whose shown part (inside the picture area; the rest is scrolled
 * out of view) overlaps the mode bar, and how many handles there are.
 */
function handlesUnderBar(selector: string): Promise<{ covered: string[]; handles: number }> {
  return editor.run(
    `const bar = document.querySelector('[data-mode-bar]').getBoundingClientRect();
     const area = document.querySelector('[data-stage-scroll]').getBoundingClientRect();
     const handles = [...document.querySelectorAll(args[0])];
     const covered = handles.filter((handle) => {
       const box = handle.getBoundingClientRect();
       const [left, right] = [Math.max(box.left, area.left), Math.min(box.right, area.right)];
       const [top, bottom] = [Math.max(box.top, area.top), Math.min(box.bottom, area.bottom)];
       return left < right && top < bottom && right > bar.left && left < bar.right && bottom > bar.top && top < bar.bottom;
     });
     return { covered: covered.map((handle) => handle.getAttribute('data-handle')), handles: handles.length };`,
    selector,
  );
}

/** Whether the element at the middle of the first match is that element (nothing covers or clips it there). */
function reachable(selector: string): Promise<boolean> {
  return editor.run<boolean>(
    `const element = document.querySelector(args[0]);
     const box = element.getBoundingClientRect();
     return document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2) === element;`,
    selector,
  );
}

test.describe('a mode bar leaves the canvas and its handles free', () => {
  test.beforeAll(async () => {
    await windowSize(1400, 900);
    pressKeyX('ctrl+0');
  });

  test('Resize Canvas by Drag: every handle can be pressed; the bottom one drags the edge instead of applying', async () => {
    const canvasHeight = () => editor.run<number>(`return window.__root.editor.canvasSize.height;`);
    const height = await canvasHeight();
    await chooseMenuRow('Edit', 'Resize Canvas by Drag');
    await until(() => editor.run<boolean>(`return document.querySelector('[data-mode-bar]') !== null;`), Boolean);
    const handles = '[data-handle]';
    const shown = await until(() => handlesUnderBar(handles), ({ covered, handles: count }) => count === 8 && covered.length === 0);
    expect(shown).toEqual({ covered: [], handles: 8 });

    // The picture area may scroll to show the bottom edge; the wheel does that as the user would.
    const stage = await middleOf(editor, '[data-stage-scroll]');
    for (let turn = 0; turn < 20 && !(await reachable('[data-handle=s]')); turn++) {
      xdotool('mousemove', '--sync', String(Math.round(stage.x)), String(Math.round(stage.y)), 'click', '5');
    }
    expect(await reachable('[data-handle=s]')).toBe(true);
    const bottom = await middleOf(editor, '[data-handle=s]');
    dragBetween(bottom, { x: bottom.x, y: bottom.y - 60 });
    const moved = await until(() => middleOf(editor, '[data-handle=s]'), (now) => now.y < bottom.y - 20);
    expect(moved.y).toBeLessThan(bottom.y - 20);
    // Still resizing: nothing was applied.
    expect(await editor.run<boolean>(`return document.querySelector('[data-mode-bar]') !== null;`)).toBe(true);
    expect(await canvasHeight()).toBe(height);
    pressKeyX('Escape');
    await until(() => editor.run<boolean>(`return document.querySelector('[data-mode-bar]') === null;`), Boolean);
  });

  test('Free Transform of the whole canvas: no handle and no row of the selection lies under the bar', async () => {
    // Pixels in the last row, so that there is something to transform down there.
    const width = await editor.run<number>(`return window.__root.editor.canvasSize.width;`);
    const cell = await stageCells(editor, width);
    pressKeyX('b');
    pressAtPoint(cell(1, 0));
    pressAtPoint(cell(width - 2, width - 1));
    pressKeyX('ctrl+a');
    await chooseMenuRow('Edit', 'Free Transform');
    await until(() => editor.run<boolean>(`return document.querySelector('[data-mode-bar]') !== null;`), Boolean);
    const handles = 'svg [data-handle^="side-"], svg [data-handle^="corner-"]';
    const shown = await until(() => handlesUnderBar(handles), ({ covered, handles: count }) => count === 8 && covered.length === 0);
    expect(shown).toEqual({ covered: [], handles: 8 });
    // The picture area, and so every row of the canvas it shows, ends above the bar.
    const [areaBottom, barTop] = await editor.run<number[]>(
      `return [document.querySelector('[data-stage-scroll]').getBoundingClientRect().bottom,
               document.querySelector('[data-mode-bar]').getBoundingClientRect().top];`,
    );
    expect(areaBottom).toBeLessThanOrEqual(barTop);
    pressKeyX('Escape');
    await until(() => editor.run<boolean>(`return document.querySelector('[data-mode-bar]') === null;`), Boolean);
  });
});

test.describe('the tool rail in a low window', () => {
  test.beforeAll(async () => {
    await windowSize(800, 600);
  });

  /** Whether the rail's button of a tool lies wholly inside the rail's shown part. */
  const inView = (tool: string) =>
    editor.run<boolean>(
      `const rail = document.querySelector('[data-rail-scroll]').getBoundingClientRect();
       const button = document.querySelector('[data-slot=toolbox] [data-rail-tool="' + args[0] + '"]').getBoundingClientRect();
       return button.top >= rail.top && button.bottom <= rail.bottom;`,
      tool,
    );
  const more = (edge: 'above' | 'below') =>
    editor.run<boolean>(`return document.querySelector('[data-slot=toolbox] [data-rail-more="' + args[0] + '"]') !== null;`, edge);

  test('shows that more tools lie beyond its cut edge, and keeps the chosen tool in view', async () => {
    pressKeyX('b');
    expect(await until(() => inView('pen'), Boolean)).toBe(true);
    expect(await until(() => more('below'), Boolean)).toBe(true);
    for (const [key, tool] of [
      ['h', 'hand'],
      ['b', 'pen'],
      ['z', 'zoom'],
    ]) {
      pressKeyX(key);
      expect(await until(() => editor.run<string>(`return window.__root.editor.currentTool;`), (now) => now === tool)).toBe(tool);
      expect(await until(() => inView(tool), Boolean)).toBe(true);
    }
    expect(await until(() => more('above'), Boolean)).toBe(true);
  });
});

test.describe('dialogs show all of their own content', () => {
  test.beforeAll(async () => {
    await windowSize(1400, 900);
  });

  test('the colour-cycling dialog shows Ping-pong without a sideways scroll bar', async () => {
    // A ramp of two new colours to cycle; made through the editor, as the panel's own buttons would.
    await editor.run(`const { editor } = window.__root;
      editor.importPalette(['#203040', '#c0d0e0']);
      const slots = ['#203040', '#c0d0e0'].map((hex) => editor.palette.indexOf(hex));
      editor.addRamp(slots);`);
    pressAtPoint(await middleOf(editor, '[data-ramp-id]'), 3);
    pressAtPoint(await menuRowAt(editor, 'Cycle'));
    const dialog = '[role=dialog][aria-label="Color cycling"]';
    await middleOf(editor, dialog);
    const shown = await editor.run<{ overflow: number[]; pingPong: boolean }>(
      `const dialog = document.querySelector(args[0]);
       const overflow = [dialog, ...dialog.querySelectorAll('*')]
         .filter((element) => element.scrollWidth > element.clientWidth + 1 && getComputedStyle(element).overflowX !== 'visible')
         .map((element) => element.scrollWidth - element.clientWidth);
       const button = [...dialog.querySelectorAll('button')].find((each) => each.textContent.includes('Ping-pong'));
       const box = button.getBoundingClientRect();
       const inside = dialog.getBoundingClientRect();
       const whole = box.left >= inside.left && box.right <= inside.right && box.top >= inside.top && box.bottom <= inside.bottom;
       const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
       return { overflow, pingPong: whole && button.contains(hit) };`,
      dialog,
    );
    expect(shown).toEqual({ overflow: [], pingPong: true });
    pressKeyX('Escape');
  });
});
