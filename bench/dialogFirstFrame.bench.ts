/*
 * How soon a dialog shows after the click that asks for it, in the real window (the executable
 * under Xvfb when there is no display), with an animator's document open (256² × 120 frames × 16
 * layers, every cel its own picture, and a colour ramp): Canvas Size (Edit menu), Export Sprite
 * Sheet and Settings (File menu), and the colour-cycling dialog (a ramp's context menu, opened
 * with the right button through the X server). Each is asked for by a real click on its menu row;
 * what is timed is the click event's time stamp to the first animation frame after the dialog's
 * element is in the page, the frame that shows it. Beside it, in the same page and run, a plain
 * reference: a click of the same row that the page never sees, on which a plain element of the
 * dialog's size is appended, timed the same way. The dialog is closed with Escape between rounds.
 * ULO_BENCH_ROUNDS changes the number of rounds (5).
 * Run with `make bench NAME=dialogFirstFrame`; never part of the test run.
 */
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { writeAnimationFile } from '../e2e/host/animationFile';
import { exposeRootObjects } from '../e2e/host/rootObjects';
import { scratchFolder } from '../e2e/host/uloeditor';
import { until } from '../e2e/host/waitUntil';
import { WebDriverSession } from '../e2e/host/webDriverSession';
import { clickOpenMenuRow, xClick, xKeys } from '../e2e/host/windowInput';
import { editorEnvironment } from './processPeaks';
import { windowConditions } from './windowConditions';

const rounds = Number(process.env.ULO_BENCH_ROUNDS ?? 5);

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

/**
 * Runs in the page: watches for the next click and then for `selector`; resolves with the click's
 * time stamp and the time of the first animation frame after the element is in the page. With
 * `plain` set, the click is kept from the page and a plain element of that size is appended instead.
 */
function watchNextClick([selector, plain]: [string, { width: number; height: number } | null]): void {
  const shown = new Promise<{ clicked: number; framed: number }>((resolve) => {
    let clicked = 0;
    const framed = () => requestAnimationFrame(() => resolve({ clicked, framed: performance.now() }));
    const observer = new MutationObserver(() => {
      if (!document.querySelector(selector)) return;
      observer.disconnect();
      framed();
    });
    const onClick = (event: MouseEvent) => {
      clicked = event.timeStamp;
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
const dialogSelector = (title: string) => `[role=dialog][aria-label="${title}"]`;

async function shownAfterClick(editor: WebDriverSession, road: DialogRoad, plain: { width: number; height: number } | null): Promise<number> {
  await road.openMenu(editor);
  await editor.run(inPage(watchNextClick), [plain === null ? dialogSelector(road.title) : '#plain-dialog', plain]);
  await clickOpenMenuRow(editor, road.row);
  const { clicked, framed } = await editor.run<{ clicked: number; framed: number }>('return await window.__shown;');
  return framed - clicked;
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
  await exposeRootObjects(editor);
  await editor.run(`window.__root.editor.runOp({ op: 'addRamp', name: 'sky', indices: [1, 2, 3, 4] });`);
  await until(() => editor.run<boolean>(`return document.querySelector('[data-ramp-id]') !== null;`), (there) => there);
  console.log(`dialogs of a 256² document of 120 frames × 16 layers, click to the first frame showing them; ${windowConditions(editor)}`);
  console.log('dialog                 first frame (median, each round)            plain element    ratio');
  for (const road of roads) {
    const times: number[] = [];
    const plainTimes: number[] = [];
    let size = { width: 0, height: 0 };
    for (let round = 0; round < rounds; round++) {
      times.push(await shownAfterClick(editor, road, null));
      size = await editor.run<{ width: number; height: number }>(
        `const box = document.querySelector(args[0]).getBoundingClientRect(); return { width: box.width, height: box.height };`,
        dialogSelector(road.title),
      );
      await closeDialog(editor, road, false);
      plainTimes.push(await shownAfterClick(editor, road, size));
      await closeDialog(editor, road, true);
    }
    const dialog = median(times);
    const plain = median(plainTimes);
    console.log(
      `${road.title.padEnd(22)} ${dialog.toFixed(0).padStart(5)} ms (${times.map((time) => time.toFixed(0)).join(', ')})`.padEnd(66) +
        `${plain.toFixed(0).padStart(5)} ms   ×${(dialog / plain).toFixed(1)}; aim 100 ms`,
    );
  }
  console.log(`  ${windowConditions(editor)}`);
} finally {
  await editor.close();
  rmSync(folder, { recursive: true, force: true });
}
