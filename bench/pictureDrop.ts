/*
 * A picture dropped on the real window, timed from inside the page: from the host's drop event to
 * the import dialog, and to the last of the picture's bytes in the page.
 */
import { dropFiles } from '../e2e/host/droppedPictures';
import type { WebDriverSession } from '../e2e/host/webDriverSession';

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

/** The import dialog's element in the page, as a script expression. */
export const importDialogShown = `document.querySelector('[role=dialog][aria-label="Import Image"]')`;

/** Notes in the page when a host event named `event` arrives, from now on. */
export async function noteEventArrival(editor: WebDriverSession, event: string): Promise<void> {
  await editor.run(`
    window.__timing = {};
    const deliver = window.__uloShellEmit;
    window.__uloShellEmit = (name, payload) => {
      if (name === ${JSON.stringify(event)}) window.__timing.arrived = performance.now();
      deliver(name, payload);
    };`);
}

/** Waits for the page to note `done` and answers the milliseconds since the event arrived. */
export async function sinceArrival(editor: WebDriverSession, done: string): Promise<number> {
  await editor.run(`
    const watch = setInterval(() => {
      if (${done}) {
        window.__timing.done = performance.now();
        clearInterval(watch);
      }
    }, 2);`);
  for (;;) {
    const timing = await editor.run<{ arrived?: number; done?: number }>('return window.__timing;');
    if (timing.arrived !== undefined && timing.done !== undefined) return timing.done - timing.arrived;
    await sleep(100);
  }
}

/**
 * Notes in the page when the bytes of a file arrive: a piece the web view's own process read, or
 * a whole file as text in a command's answer.
 */
export async function noteFileReads(editor: WebDriverSession): Promise<void> {
  await editor.run(`
    const handler = window.webkit.messageHandlers.ulo;
    const post = handler.postMessage.bind(handler);
    handler.postMessage = (message) => {
      const reply = post(message);
      if (message.cmd === 'read_dropped_file') reply.then(() => window.__timing && (window.__timing.read = performance.now()));
      return reply;
    };
    const readHere = window.__uloReadFilePiece;
    Object.defineProperty(window, '__uloReadFilePiece', {
      configurable: true,
      // The array to read into is handed on, so that the page reads as it does untimed.
      value: (address, offset, length, done, into) =>
        readHere(address, offset, length, (bytes, reason) => {
          if (window.__timing) window.__timing.read = performance.now();
          done(bytes, reason);
        }, into),
    });`);
}

/** Closes the import dialog that shows. */
export async function cancelImportDialog(editor: WebDriverSession): Promise<void> {
  await editor.run(`${importDialogShown}.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));`);
}

/**
 * The host's drop event for the picture: the milliseconds from it to the import dialog, and to the
 * last of its bytes in the page (read by the web view's own process). Needs `noteFileReads`; the
 * dialog is closed again.
 */
export async function dropPicture(editor: WebDriverSession, path: string): Promise<{ ms: number; readMs: number }> {
  await noteEventArrival(editor, 'ulo://drag-drop');
  await dropFiles(editor, path);
  const ms = await sinceArrival(editor, importDialogShown);
  const timing = await editor.run<{ arrived: number; read?: number }>('return window.__timing;');
  await cancelImportDialog(editor);
  return { ms, readMs: (timing.read ?? Number.NaN) - timing.arrived };
}
