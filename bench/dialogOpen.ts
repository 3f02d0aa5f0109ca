import { answerOpenDialog } from '../e2e/host/windowInput';
import type { WebDriverSession } from '../e2e/host/webDriverSession';

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

/**
 * Opens the file through the window's Open dialog; the milliseconds from the dialog's answer to the
 * document's tab. Needs the root objects on the page (`exposeRootObjects`).
 */
export async function openThroughDialog(editor: WebDriverSession, path: string): Promise<number> {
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
    // The opened file may take the place of an untouched untitled tab, so its path is looked for.
    const watch = setInterval(() => {
      if (tabs.tabs.some((tab) => tab.filePath === ${JSON.stringify(path)})) {
        window.__timing.opened = performance.now();
        clearInterval(watch);
      }
    }, 2);
    void flows.open();`);
  answerOpenDialog(path);
  for (;;) {
    const timing = await editor.run<{ answered?: number; opened?: number }>('return window.__timing;');
    if (timing.answered !== undefined && timing.opened !== undefined) return timing.opened - timing.answered;
    await sleep(100);
  }
}
