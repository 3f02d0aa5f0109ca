import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  HOST_EVENT_ENTRY,
  HOST_PIECE_ENTRY,
  LISTEN_COMMAND,
  UNLISTEN_COMMAND,
  createHostShell,
  findHostHandler,
  type HostMessageHandler,
} from './hostShell';
import { PROCESS_READ_ENTRY } from './fileAddressReads';
import { postedWholeBytes } from './fileAddressWrites';

type Message = { cmd: string; args: Record<string, unknown> };

function fakeWebView(answer: (cmd: string, args: Record<string, unknown>) => Promise<string>) {
  const posted: Message[] = [];
  const handler: HostMessageHandler = {
    postMessage(message) {
      posted.push(message);
      return answer(message.cmd, message.args);
    },
  };
  const scope: Record<string, unknown> = { webkit: { messageHandlers: { ulo: handler } } };
  // The host hands every payload over as JSON text.
  const emit = (event: string, payload: unknown) =>
    (scope[HOST_EVENT_ENTRY] as (e: string, p: string) => void)(event, JSON.stringify(payload));
  return { scope, posted, emit };
}

/** A web view whose event service hands out ids 1, 2, … */
function listeningWebView() {
  let nextId = 1;
  return fakeWebView(async (cmd) => (cmd === LISTEN_COMMAND ? String(nextId++) : 'null'));
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

afterEach(() => vi.restoreAllMocks());

describe('host shell', () => {
  it('posts {cmd, args} and resolves with the parsed reply, keeping its key order', async () => {
    const { scope, posted } = fakeWebView(async () => '{"files":[],"recipes":[],"kind":null}');
    const port = createHostShell(findHostHandler(scope)!, scope);
    const reply = await port.invoke('batch_args', { a: 1 });
    expect(Object.keys(reply as object)).toEqual(['files', 'recipes', 'kind']);
    await port.invoke('batch_args');
    expect(posted).toEqual([
      { cmd: 'batch_args', args: { a: 1 } },
      { cmd: 'batch_args', args: {} },
    ]);
  });

  it('rejects with the plain message, not the Error the web view wraps it in', async () => {
    const { scope } = fakeWebView(async (cmd) => {
      throw new Error(`Command ${cmd} not found`);
    });
    const port = createHostShell(findHostHandler(scope)!, scope);
    const reason = await port.invoke('Take_pending_open_files').catch((e: unknown) => e);
    expect(reason).toBe('Command Take_pending_open_files not found');
  });

  it('tells the host about each listener and delivers events until unlistened', async () => {
    const { scope, posted, emit } = listeningWebView();
    const port = createHostShell(findHostHandler(scope)!, scope);
    const seen: unknown[] = [];
    const unlisten = port.listen('ulo://open-files', (p) => seen.push(p));
    port.listen('ulo://drag-drop', () => undefined);
    emit('ulo://open-files', ['/a.ulo']);
    emit('agent:line', { line: 'x' });
    await settle();
    unlisten();
    unlisten();
    await settle();
    emit('ulo://open-files', ['/b.ulo']);
    expect(seen).toEqual([['/a.ulo']]);
    expect(posted).toEqual([
      { cmd: LISTEN_COMMAND, args: { event: 'ulo://open-files' } },
      { cmd: LISTEN_COMMAND, args: { event: 'ulo://drag-drop' } },
      { cmd: UNLISTEN_COMMAND, args: { event: 'ulo://open-files', eventId: 1 } },
    ]);
  });

  it('unlistens at the host even when the listener is removed before the host answered', async () => {
    let answerListen: (text: string) => void = () => undefined;
    const { scope, posted } = fakeWebView((cmd) =>
      cmd === LISTEN_COMMAND ? new Promise((resolve) => (answerListen = resolve)) : Promise.resolve('null'),
    );
    const port = createHostShell(findHostHandler(scope)!, scope);
    port.listen('ulo://close-requested', () => undefined)();
    answerListen('7');
    await settle();
    expect(posted.at(-1)).toEqual({ cmd: UNLISTEN_COMMAND, args: { event: 'ulo://close-requested', eventId: 7 } });
  });

  it('logs a refused registration and still delivers what arrives', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { scope, emit } = fakeWebView(async (cmd) => {
      throw new Error(`Command ${cmd} not allowed by ACL`);
    });
    const port = createHostShell(findHostHandler(scope)!, scope);
    const seen: unknown[] = [];
    port.listen('ulo://open-files', (p) => seen.push(p))();
    await settle();
    expect(error).toHaveBeenCalledWith(
      'listening to ulo://open-files failed:',
      'Command plugin:event|listen not allowed by ACL',
    );
    const again = port.listen('ulo://open-files', (p) => seen.push(p));
    emit('ulo://open-files', ['/c.ulo']);
    again();
    expect(seen).toEqual([['/c.ulo']]);
  });

  it('joins the pieces of a large payload, reads it between frames and keeps every event after it in its place', async () => {
    const { scope } = listeningWebView();
    const port = createHostShell(findHostHandler(scope)!, scope);
    const seen: unknown[] = [];
    port.listen('mcp:request', (payload) => seen.push(payload));
    const emitText = scope[HOST_EVENT_ENTRY] as (event: string, text: string) => void;
    const emitPiece = scope[HOST_PIECE_ENTRY] as (piece: string) => void;
    const large = { id: 1, params: { ops: Array.from({ length: 60_000 }, (_, k) => ({ x: k, color: 'é😀"\\' })) } };
    const text = JSON.stringify(large);
    // Cut anywhere, even between the halves of a letter beyond the first plane.
    const cuts = [0, 7, text.indexOf('😀') + 1, text.length >> 1, text.length - 3];
    expect(text.length).toBeGreaterThan(1 << 20);
    cuts.slice(0, -1).forEach((from, k) => emitPiece(text.slice(from, cuts[k + 1])));
    emitText('mcp:request', text.slice(cuts.at(-1)));
    emitText('mcp:request', '{"id":2}');
    emitPiece('{"id":');
    emitText('mcp:request', '3,"broken"');
    emitText('mcp:request', '{"id":4}');
    // Nothing is delivered in the task that brought the large payload: the small ones wait behind it.
    expect(seen).toEqual([]);
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await vi.waitFor(() => expect(seen).toHaveLength(3));
    expect(seen).toEqual([large, { id: 2 }, { id: 4 }]);
    expect(logged).toHaveBeenCalledWith("the host's mcp:request event carried no JSON:", expect.any(String));
    // Once the queue is empty, a small event is delivered at once again.
    emitText('mcp:request', '{"id":5}');
    expect(seen.at(-1)).toEqual({ id: 5 });
  });

  it('carries byte buffers as base64 text both ways and hands the caller Uint8Array', async () => {
    const { scope, posted } = fakeWebView(async (cmd) =>
      cmd === 'plugin:fs|read_file' ? JSON.stringify('AQID/w==') : JSON.stringify('/d/out.png'),
    );
    const port = createHostShell(findHostHandler(scope)!, scope);
    const bytes = new Uint8Array([137, 80, 78, 71]);
    expect(await port.invoke('agent_write_file', { docPath: '/d/a.ulo', rel: 'out.png', bytes })).toBe('/d/out.png');
    expect(posted[0].args).toEqual({ docPath: '/d/a.ulo', rel: 'out.png', bytes: 'iVBORw==' });
    expect(await port.invoke('plugin:fs|read_file', { path: '/d/a.png' })).toEqual(new Uint8Array([1, 2, 3, 255]));
  });

  it('reads a piece of a file through the address the host grants for it, as plain bytes', async () => {
    const { scope, posted } = fakeWebView(async (cmd) =>
      cmd === 'file_read_url' ? JSON.stringify('/.file/token') : JSON.stringify(null),
    );
    const fetched: string[] = [];
    vi.stubGlobal('fetch', async (address: string) => {
      fetched.push(address);
      // The host refuses an address it does not serve, which a fetch reports as a network error.
      if (fetched.length > 1) throw new TypeError('Load failed');
      return new Response(new Uint8Array([7, 8, 9]));
    });
    try {
      const port = createHostShell(findHostHandler(scope)!, scope);
      const piece = await port.invoke('plugin:fs|read_file', { path: '/d/a.ulo', offset: 16, length: 3 });
      expect(piece).toEqual(new Uint8Array([7, 8, 9]));
      expect(posted).toEqual([{ cmd: 'file_read_url', args: { path: '/d/a.ulo' } }]);
      expect(fetched).toEqual(['/.file/token/16/3']);
      await expect(port.invoke('plugin:fs|read_file', { path: '/gone/a.ulo', offset: 0, length: 3 })).rejects.toBe(
        'reading /gone/a.ulo failed (it may have been moved or removed)',
      );
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it("reads a piece by the web view's own process where it offers to, and says why when it refuses", async () => {
    const { scope } = fakeWebView(async (cmd) => (cmd === 'file_read_url' ? JSON.stringify('/.file/token') : 'null'));
    const asked: unknown[][] = [];
    const intos: (Uint8Array | null)[] = [];
    scope[PROCESS_READ_ENTRY] = (
      address: string,
      offset: number,
      length: number,
      done: (b: Uint8Array | null, r?: string) => void,
      into: Uint8Array | null,
    ) => {
      asked.push([address, offset, length]);
      intos.push(into);
      if (offset === 0) done(new Uint8Array([4, 5]));
      else done(null, 'no file is granted at this address');
    };
    vi.stubGlobal('fetch', () => Promise.reject(new Error('no fetch where the process reads')));
    try {
      const port = createHostShell(findHostHandler(scope)!, scope);
      expect(await port.invoke('plugin:fs|read_file', { path: '/d/a.ulo', offset: 0, length: 2 })).toEqual(new Uint8Array([4, 5]));
      await expect(port.invoke('plugin:fs|read_file', { path: '/d/a.ulo', offset: 9, length: 2 })).rejects.toBe(
        'reading /d/a.ulo failed (no file is granted at this address)',
      );
      // The refused piece was asked for again once under a newly granted address.
      expect(asked).toEqual([
        ['/.file/token', 0, 2],
        ['/.file/token', 9, 2],
        ['/.file/token', 9, 2],
      ]);
      // An array to read into goes to the process with the piece's read, and none without.
      const into = new Uint8Array(4);
      await port.invoke('plugin:fs|read_file', { path: '/d/a.ulo', offset: 0, length: 2, into });
      expect(intos).toEqual([null, null, null, into]);
      expect(intos[3]).toBe(into);
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it('asks for the address at the first piece of each read and keeps it for the pieces after it', async () => {
    let granted = 0;
    const { scope, posted } = fakeWebView(async (cmd) =>
      cmd === 'file_read_url' ? JSON.stringify(`/.file/token${++granted}`) : 'null',
    );
    // The host forgets token1 once token2 is granted.
    const live = () => `/.file/token${granted}`;
    const asked: string[] = [];
    scope[PROCESS_READ_ENTRY] = (address: string, offset: number, _length: number, done: (b: Uint8Array | null, r?: string) => void) => {
      asked.push(`${address}@${offset}`);
      if (address === live()) done(new Uint8Array([offset]));
      else done(null, 'no file is granted at this address');
    };
    const port = createHostShell(findHostHandler(scope)!, scope);
    const read = (path: string, offset: number) => port.invoke('plugin:fs|read_file', { path, offset, length: 1 });
    expect(await read('/d/a.ulo', 0)).toEqual(new Uint8Array([0]));
    expect(await read('/d/a.ulo', 1)).toEqual(new Uint8Array([1]));
    expect(await read('/d/a.ulo', 2)).toEqual(new Uint8Array([2]));
    expect(granted).toBe(1);
    // A read begun again is checked again.
    expect(await read('/d/a.ulo', 0)).toEqual(new Uint8Array([0]));
    expect(granted).toBe(2);
    // Another file's grant made the host forget a's token: a's next piece asks once more.
    expect(await read('/d/b.ulo', 0)).toEqual(new Uint8Array([0]));
    expect(await read('/d/a.ulo', 3)).toEqual(new Uint8Array([3]));
    expect(posted.map((call) => call.args.path)).toEqual(['/d/a.ulo', '/d/a.ulo', '/d/b.ulo', '/d/a.ulo']);
    expect(asked.slice(-2)).toEqual(['/.file/token2@3', '/.file/token4@3']);
  });

  it('reads the pieces of a dropped file through the address granted after its checks, never one granted otherwise', async () => {
    let granted = 0;
    const { scope, posted } = fakeWebView(async (cmd, args) => {
      if (cmd === 'dropped_file_read_url' && args.path === '/d/secret.png') throw new Error('forbidden path: /d/secret.png');
      return JSON.stringify(`/.file/${cmd}-${++granted}`);
    });
    const asked: string[] = [];
    scope[PROCESS_READ_ENTRY] = (address: string, offset: number, _length: number, done: (b: Uint8Array | null) => void) => {
      asked.push(`${address}@${offset}`);
      done(new Uint8Array([offset]));
    };
    const port = createHostShell(findHostHandler(scope)!, scope);
    const read = (cmd: string, path: string, offset: number) => port.invoke(cmd, { path, offset, length: 1 });
    expect(await read('plugin:fs|read_file', '/d/a.png', 0)).toEqual(new Uint8Array([0]));
    expect(await read('read_dropped_file', '/d/a.png', 0)).toEqual(new Uint8Array([0]));
    expect(await read('read_dropped_file', '/d/a.png', 1)).toEqual(new Uint8Array([1]));
    expect(await read('plugin:fs|read_file', '/d/a.png', 1)).toEqual(new Uint8Array([1]));
    await expect(read('read_dropped_file', '/d/secret.png', 0)).rejects.toBe('forbidden path: /d/secret.png');
    expect(posted.map((call) => call.cmd)).toEqual(['file_read_url', 'dropped_file_read_url', 'dropped_file_read_url']);
    expect(asked).toEqual(['/.file/file_read_url-1@0', '/.file/dropped_file_read_url-2@0', '/.file/dropped_file_read_url-2@1', '/.file/file_read_url-1@1']);
  });

  it("posts the pieces of a stream to the address the host grants for it, asking once per stream", async () => {
    let granted = 0;
    const { scope, posted } = fakeWebView(async (cmd) =>
      cmd === 'write_file_url' ? JSON.stringify(`/.piece/token${++granted}`) : JSON.stringify(null),
    );
    const bodies: string[] = [];
    vi.stubGlobal('fetch', async (address: string, init: RequestInit) => {
      bodies.push(`${address} ${String(Array.from(init.body as Uint8Array))}`);
      // The host answers a refused piece with its reason as text.
      if (bodies.length === 3) return new Response('a file is written at most 64 MiB at a time', { status: 400 });
      return new Response('');
    });
    try {
      const port = createHostShell(findHostHandler(scope)!, scope);
      expect(await port.invoke('write_file_piece', { stream: 4, data: new Uint8Array([0, 255]) })).toBeNull();
      expect(await port.invoke('write_file_piece', { stream: 4, data: new Uint8Array([7]) })).toBeNull();
      await expect(port.invoke('write_file_piece', { stream: 4, data: new Uint8Array([8]) })).rejects.toBe(
        'a file is written at most 64 MiB at a time',
      );
      await port.invoke('write_file_end', { stream: 4 });
      await port.invoke('write_file_piece', { stream: 4, data: new Uint8Array([9]) });
      expect(bodies).toEqual(['/.piece/token1 0,255', '/.piece/token1 7', '/.piece/token1 8', '/.piece/token2 9']);
      expect(posted.map((message) => message.cmd)).toEqual(['write_file_url', 'write_file_end', 'write_file_url']);
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it('writes a large whole file as a stream of posted pieces, and aborts the stream when a piece is refused', async () => {
    const { scope, posted } = fakeWebView(async (cmd) =>
      cmd === 'write_file_begin' ? '5' : cmd === 'write_file_url' ? JSON.stringify('/.piece/t') : JSON.stringify(cmd === 'write_file_end' ? '/d/a.ulo' : null),
    );
    const sizes: number[] = [];
    let refuse = false;
    vi.stubGlobal('fetch', async (_address: string, init: RequestInit) => {
      sizes.push((init.body as Uint8Array).length);
      return refuse ? new Response('the file is read-only', { status: 400 }) : new Response('');
    });
    try {
      const port = createHostShell(findHostHandler(scope)!, scope);
      const large = new Uint8Array(postedWholeBytes + 1);
      expect(await port.invoke('plugin:fs|write_file', { path: '/d/a.ulo', data: large })).toBeNull();
      expect(sizes).toEqual([large.length]);
      expect(posted.map((message) => message.cmd)).toEqual(['write_file_begin', 'write_file_url', 'write_file_end']);
      await port.invoke('plugin:fs|write_file', { path: '/d/small.txt', data: new Uint8Array(3) });
      expect(posted.at(-1)).toEqual({ cmd: 'plugin:fs|write_file', args: { path: '/d/small.txt', data: 'AAAA' } });
      refuse = true;
      posted.length = 0;
      await expect(port.invoke('plugin:fs|write_file', { path: '/d/a.ulo', data: large })).rejects.toBe('the file is read-only');
      expect(posted.map((message) => message.cmd)).toEqual(['write_file_begin', 'write_file_url', 'write_file_abort']);
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it('rejects a byte result that is not base64 text instead of handing on a wrong buffer', async () => {
    const { scope } = fakeWebView(async () => '[1,2]');
    const port = createHostShell(findHostHandler(scope)!, scope);
    await expect(port.invoke('read_dropped_file', { path: '/a.png' })).rejects.toBe(
      'read_dropped_file answered something other than base64 text',
    );
  });

  it('finds no handler outside the application', () => {
    expect(findHostHandler({})).toBeUndefined();
    expect(findHostHandler({ webkit: {} })).toBeUndefined();
  });
});
