/*
 * How soon a dialog shows after the click that asks for it, in the real window (the executable
 * under Xvfb when there is no display), with an animator's document open (256² × 120 frames × 16
 * layers, every cel its own picture, and a colour ramp): Canvas Size (Edit menu), Export Sprite
 * Sheet and Settings (File menu), and the colour-cycling dialog (a ramp's context menu, opened
 * with the right button through the X server), in a 1280 × 1000 window. Each is asked for by a
 * click on its menu row through the X server's pointer;
 * what is timed is the click event's time stamp to the first animation frame after the dialog's
 * element is in the page, the frame that shows it. Beside it, in the same page and run, a plain
 * reference: a click of the same row that the page never sees, on which a plain element of the
 * dialog's size is appended, timed the same way. The dialog is closed with Escape between rounds.
 * ULO_BENCH_ROUNDS changes the number of rounds (5), ULO_BENCH_DIALOGS names the dialogs measured
 * and their order ("Canvas Size,Settings"; all of them).
 * Run with `make bench NAME=dialogFirstFrame`; never part of the test run.
 */
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { writeAnimationFile } from '../e2e/host/animationFile';
import { exposeRootObjects } from '../e2e/host/rootObjects';
import { scratchFolder } from '../e2e/host/uloeditor';
import { until } from '../e2e/host/waitUntil';
import { WebDriverSession } from '../e2e/host/webDriverSession';
import { type PagePoint, xClick, xKeys } from '../e2e/host/windowInput';
import { editorEnvironment } from './processPeaks';
import { windowConditions } from './windowConditions';

const rounds = Number(process.env.ULO_BENCH_ROUNDS ?? 5);
const only = process.env.ULO_BENCH_DIALOGS?.split(',');

/** A dialog, how its title names it, and how a user opens the menu that holds its row. */
interface DialogRoad {
  title: string;
  row: string;
  openMenu: (editor: WebDriverSession) => Promise<void>;
}

const menuBar = (menu: string) => async (editor: WebDriverSession) => {
  await editor.click(`//*[@data-slot='menubar']//button[normalize-space(.)='${menu}']`);
};

/** The ramp's context menu, through the X server: a right-click through WebDriver would leave later presses without pointer events. */
async function rampMenu(editor: WebDriverSession): Promise<void> {
  const point = await editor.run<{ x: number; y: number }>(
    `const box = document.querySelector('[data-ramp-id]').getBoundingClientRect();
     return { x: box.left + box.width / 2, y: box.top + box.height / 2 };`,
  );
  xClick(point, { button: 3 });
}

const roads: DialogRoad[] = [
  { title: 'Canvas Size', row: 'Canvas Size', openMenu: menuBar('Edit') },
  { title: 'Export Sprite Sheet', row: 'Export Sprite Sheet', openMenu: menuBar('File') },
  { title: 'Settings', row: 'Settings', openMenu: menuBar('File') },
  { title: 'Color cycling', row: 'Cycle', openMenu: rampMenu },
];

/** When a click was made, when the page took it, when the dialog was in the page and when the next frame came. */
interface Shown {
  clicked: number;
  taken: number;
  inPage: number;
  framed: number;
}

/**
 * Runs in the page: watches for the next click and then for `selector`; resolves with the click's
 * time stamp, when the page took it, when the element was in the page and the time of the first
 * animation frame after that. With `plain` set, the click is kept from the page and a plain element
 * of that size is appended instead.
 */
function watchNextClick([selector, plain]: [string, { width: number; height: number } | null]): void {
  const shown = new Promise<Shown>((resolve) => {
    const times = { clicked: 0, taken: 0, inPage: 0 };
    const framed = () => {
      times.inPage = performance.now();
      requestAnimationFrame(() => resolve({ ...times, framed: performance.now() }));
    };
    const observer = new MutationObserver(() => {
      if (!document.querySelector(selector)) return;
      observer.disconnect();
      framed();
    });
    const onClick = (event: MouseEvent) => {
      times.clicked = event.timeStamp;
      times.taken = performance.now();
      if (plain === null) {
        observer.observe(document.body, { childList: true, subtree: true });
        return;
      }
      event.stopPropagation();
      event.preventDefault();
      const element = document.createElement('div');
      element.id = 'plain-dialog';
      Object.assign(element.style, {
        position: 'fixed',
        left: '50%',
        top: '50%',
        width: `${plain.width}px`,
        height: `${plain.height}px`,
        transform: 'translate(-50%, -50%)',
        background: '#333',
        border: '1px solid #888',
        zIndex: '100',
      });
      document.body.append(element);
      framed();
    };
    window.addEventListener('click', onClick, { capture: true, once: true });
  });
  (window as unknown as { __shown: typeof shown }).__shown = shown;
}

const inPage = <A>(fn: (args: A) => unknown) => `return (${fn.toString()})(args[0]);`;
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const dialogSelector = (title: string) => `:is([role=dialog], [role=alertdialog])[aria-label="${title}"]`;

async function shownAfterClick(editor: WebDriverSession, road: DialogRoad, plain: { width: number; height: number } | null): Promise<Shown> {
  await road.openMenu(editor);
  await editor.run(inPage(watchNextClick), [plain === null ? dialogSelector(road.title) : '#plain-dialog', plain]);
  const row = await until(
    () =>
      editor.run<PagePoint | null>(
        `const row = [...document.querySelectorAll('[role=menuitem]')].find((item) => item.textContent.trim().startsWith(args[0]));
         if (!row) return null;
         const box = row.getBoundingClientRect();
         return { x: box.left + box.width / 2, y: box.top + box.height / 2 };`,
        road.row,
      ),
    (point) => point !== null,
  );
  xClick(row!);
  return editor.run<Shown>('return await window.__shown;');
}

/** The median of each step of the rounds: click to taken, taken to in the page, in the page to the frame, and the whole. */
function steps(rounds: Shown[]): string {
  const step = (of: (shown: Shown) => number) => median(rounds.map(of)).toFixed(0);
  return `${step((shown) => shown.taken - shown.clicked)} + ${step((shown) => shown.inPage - shown.taken)} + ${step((shown) => shown.framed - shown.inPage)}`;
}

async function closeDialog(editor: WebDriverSession, road: DialogRoad, plain: boolean): Promise<void> {
  if (plain) {
    // The menu stays open under the plain element, which the click never reached.
    await editor.run(`document.getElementById('plain-dialog').remove();`);
    xKeys('Escape');
    return;
  }
  xKeys('Escape');
  await until(
    () => editor.run<boolean>(`return document.querySelector(args[0]) !== null;`, dialogSelector(road.title)),
    (open) => !open,
  );
}

const folder = scratchFolder();
const path = join(folder, 'walk.ulo');
writeAnimationFile(path);
const editor = await WebDriverSession.start([path], { env: editorEnvironment });
try {
  await until(
    () => editor.run<string | null>(`return document.querySelector('[data-frame-counter]')?.textContent ?? null;`),
    (counter) => counter?.replace(/\s/g, '').endsWith('/120') ?? false,
    1200,
  );
  await editor.resizeWindow(1280, 1000);
  await exposeRootObjects(editor);
  await editor.run(`window.__root.editor.runOp({ op: 'addRamp', name: 'sky', indices: [1, 2, 3, 4] });`);
  await until(() => editor.run<boolean>(`return document.querySelector('[data-ramp-id]') !== null;`), (there) => there);
  console.log(`dialogs of a 256² document of 120 frames × 16 layers, click to the first frame showing them; ${windowConditions(editor)}`);
  console.log('dialog                first frame: median (each round)      plain element    ratio   steps: taken + rendered + framed (plain)');
  const measured = only === undefined ? roads : only.map((title) => roads.find((road) => road.title === title)!);
  for (const road of measured) {
    const shown: Shown[] = [];
    const plainShown: Shown[] = [];
    for (let round = 0; round < rounds; round++) {
      shown.push(await shownAfterClick(editor, road, null));
      const size = await editor.run<{ width: number; height: number }>(
        `const box = document.querySelector(args[0]).getBoundingClientRect(); return { width: box.width, height: box.height };`,
        dialogSelector(road.title),
      );
      await closeDialog(editor, road, false);
      plainShown.push(await shownAfterClick(editor, road, size));
      await closeDialog(editor, road, true);
    }
    const whole = (of: Shown) => of.framed - of.clicked;
    const dialog = median(shown.map(whole));
    const plain = median(plainShown.map(whole));
    const [first] = shown;
    console.log(
      `${road.title.padEnd(20)} ${dialog.toFixed(0).padStart(5)} ms (${shown.map((time) => whole(time).toFixed(0)).join(', ')})`.padEnd(60) +
        `${plain.toFixed(0).padStart(5)} ms    ×${(dialog / plain).toFixed(2)}   ${steps(shown)} (${steps(plainShown)}); aim 100 ms`,
    );
    console.log(`${''.padEnd(20)} first round's steps: ${steps([first])}`);
  }
  console.log(`  ${windowConditions(editor)}`);
} finally {
  await editor.close();
  rmSync(folder, { recursive: true, force: true });
}
