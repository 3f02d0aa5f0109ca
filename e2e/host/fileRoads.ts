import type { WebDriverSession } from './webDriverSession';

/** What `recordFileRoads` saw the page do, on `window.__roads`. */
export interface FileRoads {
  /** The commands the page sent, in order. */
  commands: string[];
  /** Bodies posted to addresses. */
  posts: number;
  /** Pieces fetched from file addresses. */
  addressReads: number;
  /** Each piece the web view's own process read: its length, or why it was refused. */
  processReads: (number | string)[];
}

/**
 * Records, from inside the page, the commands it sends, the addresses it fetches and posts to, and
 * the pieces its own process reads for it (`window.__roads`).
 */
export async function recordFileRoads(editor: WebDriverSession): Promise<void> {
  await editor.run(`
    window.__roads = { commands: [], posts: 0, addressReads: 0, processReads: [] };
    const handler = window.webkit.messageHandlers.ulo;
    const post = handler.postMessage.bind(handler);
    handler.postMessage = (message) => (window.__roads.commands.push(message.cmd), post(message));
    const fetchHere = window.fetch.bind(window);
    window.fetch = (address, init) => {
      if (init && init.method === 'POST') window.__roads.posts++;
      else if (String(address).includes('/.file/')) window.__roads.addressReads++;
      return fetchHere(address, init);
    };
    const readHere = window.__uloReadFilePiece;
    Object.defineProperty(window, '__uloReadFilePiece', {
      configurable: true,
      value: (address, offset, length, done) =>
        readHere(address, offset, length, (bytes, reason) => {
          window.__roads.processReads.push(bytes ? bytes.length : reason);
          done(bytes, reason);
        }),
    });`);
}

export function fileRoads(editor: WebDriverSession): Promise<FileRoads> {
  return editor.run<FileRoads>('return window.__roads;');
}
