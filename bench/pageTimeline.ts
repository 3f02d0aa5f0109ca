/*
 * Where the time of an open in the window goes, seen from inside the page: the commands it sends
 * the host and the file pieces it fetches or has the web view's process read for it, each with
 * when it began and ended. For the benchmarks
 * of large documents, whose opens take longer than the tool server waits.
 */
import type { WebDriverSession } from '../e2e/host/webDriverSession';

type Entry = [what: string, start: number, end: number, bytes: number];

/** Starts recording the page's commands and fetched bytes; the page's clock now. */
export async function recordPageTimeline(editor: WebDriverSession): Promise<number> {
  return editor.run<number>(`
    window.__timeline = [];
    const now = () => performance.now();
    const fetchHere = window.fetch.bind(window);
    window.fetch = async (address, init) => {
      const start = now();
      const response = await fetchHere(address, init);
      const body = response.arrayBuffer.bind(response);
      response.arrayBuffer = async () => {
        const bytes = await body();
        window.__timeline.push(['fetch', start, now(), bytes.byteLength]);
        return bytes;
      };
      return response;
    };
    const readHere = window.__uloReadFilePiece;
    if (readHere)
      Object.defineProperty(window, '__uloReadFilePiece', {
        configurable: true,
        value: (address, offset, length, done, into) => {
          const start = now();
          readHere(address, offset, length, (bytes, reason) => {
            window.__timeline.push(['fetch', start, now(), bytes ? bytes.length : 0]);
            done(bytes, reason);
          }, into);
        },
      });
    const handler = window.webkit.messageHandlers.ulo;
    const post = handler.postMessage.bind(handler);
    handler.postMessage = async (message) => {
      const start = now();
      try {
        return await post(message);
      } finally {
        window.__timeline.push([message.cmd, start, now(), 0]);
      }
    };
    return now();`);
}

const seconds = (ms: number) => `${(ms / 1000).toFixed(1)} s`;

/**
 * Waits until the page has sent `lastCommand` (its answer to the tool server, which may come long
 * after the server gave up waiting), then prints the parts of the open: the host's command that
 * checks and grants the file, the pieces fetched or read, the commands asking for the file's address, and
 * from the last piece to the answer (the document and its tab made).
 */
export async function printPageTimeline(editor: WebDriverSession, since: number, firstCommand: string, lastCommand: string): Promise<void> {
  let entries: Entry[];
  while (!(entries = await editor.run<Entry[]>('return window.__timeline;')).some(([what]) => what === lastCommand)) await new Promise((r) => setTimeout(r, 500));
  const ended = (what: string) => entries.find((entry) => entry[0] === what)!;
  const pieces = entries.filter(([what]) => what === 'fetch');
  const addresses = entries.filter(([what]) => what === 'file_read_url');
  const durations = pieces.map(([, start, end]) => end - start).sort((a, b) => a - b);
  const sum = (list: Entry[]) => list.reduce((total, [, start, end]) => total + end - start, 0);
  const bytes = pieces.reduce((total, entry) => total + entry[3], 0);
  const lastPiece = Math.max(...pieces.map(([, , end]) => end));
  const [, checkStart, checkEnd] = ended(firstCommand);
  const answered = ended(lastCommand)[1];
  console.log(`in the page: answered after ${seconds(answered - since)}`);
  console.log(`  ${firstCommand} (the host checks and grants the file)  ${seconds(checkEnd - checkStart)}`);
  console.log(`  ${pieces.length} pieces, ${(bytes / 1e6).toFixed(0)} MB fetched or read in ${seconds(sum(pieces))} (median ${durations[durations.length >> 1]?.toFixed(0)} ms, ${(bytes / sum(pieces) / 1e3).toFixed(1)} MB/s)`);
  console.log(`  ${addresses.length} file_read_url commands                    ${seconds(sum(addresses))}`);
  console.log(`  from the last piece to the answer (document and tab)   ${seconds(answered - lastPiece)}`);
}
