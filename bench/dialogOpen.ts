import { answerOpenDialog } from '../e2e/host/windowInput';
import type { WebDriverSession } from '../e2e/host/webDriverSession';

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

/**
 * Runs `start` in the page (with the root objects' `tabs` and `flows` at hand), answers the Open
 * dialog it shows with the file, and answers the milliseconds from the dialog's answer until the
 * page expression `done` holds. Needs the root objects on the page (`exposeRootObjects`).
 */
export async function answeredThroughDialog(editor: WebDriverSession, path: string, start: string, done: string): Promise<number> {
  await editor.run(`
    const handler = window.webkit.messageHandlers.ulo;
    const post = handler.postMessage.bind(handler);
    window.__timing = {};
    handler.postMessage = (message) => {
      const reply = post(message);
      if (message.cmd === 'plugin:dialog|open') reply.then(() => (window.__timing.answered = performance.now()));
      return reply;
    };
    const { tabs, flows } = window.__root;
    const watch = setInterval(() => {
      if (${done}) {
        window.__timing.done = performance.now();
        clearInterval(watch);
      }
    }, 2);
    ${start};`);
  answerOpenDialog(path);
  for (;;) {
    const timing = await editor.run<{ answered?: number; done?: number }>('return window.__timing;');
    if (timing.answered !== undefined && timing.done !== undefined) return timing.done - timing.answered;
    await sleep(100);
  }
}

/** Opens the file through the window's Open dialog; the milliseconds from the dialog's answer to the document's tab. */
export function openThroughDialog(editor: WebDriverSession, path: string): Promise<number> {
  // The opened file may take the place of an untouched untitled tab, so its path is looked for.
  return answeredThroughDialog(editor, path, 'void flows.open()', `tabs.tabs.some((tab) => tab.filePath === ${JSON.stringify(path)})`);
}
