import { execFileSync, spawn, type ChildProcess } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { editorBinary, scratchFolder } from './uloeditor';

function freePort(): Promise<number> {
  return new Promise((resolvePort, reject) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      server.close(() => (typeof address === 'object' && address ? resolvePort(address.port) : reject()));
    });
  });
}

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

/**
 * Drivers whose session is not closed yet. A test that runs out of time never reaches its
 * `close`, and the worker that ran it is then ended: its drivers and their editors go with it,
 * so that they hold no display, port or home into the tests that follow.
 */
const openDrivers = new Set<ChildProcess>();
process.once('exit', () => {
  for (const driver of openDrivers) {
    const editors = driver.pid === undefined ? [] : childProcesses(driver.pid);
    for (const pid of editors.filter(running)) process.kill(pid, 'SIGKILL');
    driver.kill('SIGKILL');
  }
});

/** The editor's window title; tests find its window on the shared display by it. */
export const editorWindowTitle = 'Ulo Editor - Pixel Editor';

/**
 * The X window id of the editor's window, or null while there is none; with `pid`, the window of
 * that editor, never one a previous test's editor is still taking down.
 */
export function editorWindowId(pid?: number): string | null {
  try {
    if (pid !== undefined) {
      const found = execFileSync('xdotool', ['search', '--all', '--pid', String(pid), '--name', `^${editorWindowTitle}$`], { encoding: 'utf8', stdio: 'pipe' });
      const id = found.trim().split('\n')[0];
      return id ? `0x${Number(id).toString(16)}` : null;
    }
    const info = execFileSync('xwininfo', ['-name', editorWindowTitle], { encoding: 'utf8', stdio: 'pipe' });
    return /Window id: (0x[0-9a-f]+)/.exec(info)?.[1] ?? null;
  } catch {
    return null;
  }
}

/** The processes whose parent is `parent` (the editor is the WebDriver's child). */
export function childProcesses(parent: number): number[] {
  const children: number[] = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      // The parent's id follows the command name, which is in parentheses and may hold blanks.
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(fields[1]) === parent) children.push(Number(entry));
    } catch {
      // The process ended while the list was read.
    }
  }
  return children;
}

/** The editor's web processes (WebKit names them in the process table). */
export function webProcesses(editorPid: number): number[] {
  return childProcesses(editorPid).filter((pid) => {
    try {
      return readFileSync(`/proc/${pid}/comm`, 'utf8').startsWith('WebKitWebProces');
    } catch {
      return false;
    }
  });
}

/** Whether a web process paints on the processor: the editor tells the engine so through its environment. */
export function paintsOnProcessor(pid: number): boolean {
  return readFileSync(`/proc/${pid}/environ`, 'latin1').split('\0').includes('WEBKIT_SKIA_ENABLE_CPU_RENDERING=1');
}

function running(pid: number): boolean {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2)[0] !== 'Z';
  } catch {
    return false;
  }
}

/**
 * The real editor started by WebKitGTK's WebDriver, so that a test can run script in its page.
 * The editor gets a home folder of its own.
 */
export class WebDriverSession {
  private constructor(
    private readonly driver: ChildProcess,
    private readonly base: string,
    private readonly id: string,
    readonly home: string,
    readonly runtimeDir: string,
    /** What the editor and its driver have written to standard error so far. */
    readonly diagnostics: () => string,
  ) {}

  /**
   * Starts the editor with `args`. Its home folder and its runtime folder (where the running editor
   * waits for later starts) are its own unless given, so that editors of other tests never meet;
   * `env` adds to its environment (the driver hands its own on).
   */
  static async start(
    args: string[] = [],
    options: { home?: string; runtimeDir?: string; env?: NodeJS.ProcessEnv; binary?: string } = {},
  ): Promise<WebDriverSession> {
    const port = await freePort();
    const home = options.home ?? scratchFolder();
    const runtimeDir = options.runtimeDir ?? scratchFolder();
    const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
      env: { ...process.env, HOME: home, XDG_RUNTIME_DIR: runtimeDir, XDG_CONFIG_HOME: undefined, ...options.env },
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    // The editor writes its diagnostic lines where the driver does; they are kept for the test
    // (and read, so that a full pipe never stops the editor).
    let diagnostics = '';
    driver.stderr?.on('data', (data: Buffer) => (diagnostics += data.toString()));
    openDrivers.add(driver);
    driver.once('exit', () => openDrivers.delete(driver));
    const base = `http://127.0.0.1:${port}`;
    for (let attempt = 0; ; attempt++) {
      try {
        await fetch(`${base}/status`);
        break;
      } catch (error) {
        if (attempt > 100) throw error;
        await sleep(100);
      }
    }
    const created = await command(base, 'POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: options.binary ?? editorBinary, args } } },
    });
    const id = (created as { sessionId: string }).sessionId;
    return new WebDriverSession(driver, base, id, home, runtimeDir, () => diagnostics);
  }

  /** The WebDriver's process, whose child the editor is. */
  get driverPid(): number | undefined {
    return this.driver.pid;
  }

  /** The editor's process id, while it runs. */
  editorPid(): number | undefined {
    return this.driver.pid === undefined ? undefined : childProcesses(this.driver.pid).find(running);
  }

  url(): Promise<string> {
    return command(this.base, 'GET', `/session/${this.id}/url`) as Promise<string>;
  }

  /** Loads `address` in the editor's view, as a navigation of the page would. */
  async navigate(address: string): Promise<void> {
    await command(this.base, 'POST', `/session/${this.id}/url`, { url: address });
  }

  /** Runs `body` in the page; it may await and its return value comes back as JSON. */
  run<T>(body: string, ...args: unknown[]): Promise<T> {
    const script = `const done = arguments[arguments.length - 1];
      (async (...args) => { ${body} })(...Array.prototype.slice.call(arguments, 0, -1))
        .then((value) => done({ value }), (error) => done({ thrown: String(error && error.message || error) }));`;
    return command(this.base, 'POST', `/session/${this.id}/execute/async`, { script, args }).then((result) => {
      const outcome = result as { value?: T; thrown?: string };
      if (outcome.thrown !== undefined) throw new Error(`page script failed: ${outcome.thrown}`);
      return outcome.value as T;
    });
  }

  /**
   * Posts one command the way the interface's shell does and returns its settlement. The result
   * travels back as JSON text: WebDriver's own transport does not keep the key order of objects.
   */
  async invoke(cmd: string, args: Record<string, unknown> = {}): Promise<{ ok: unknown } | { error: string }> {
    const settled = await this.run<{ reply: string } | { error: string }>(
      `return window.webkit.messageHandlers.ulo.postMessage({ cmd: args[0], args: args[1] })
         .then((reply) => ({ reply }), (error) => ({ error: error.message }));`,
      cmd,
      args,
    );
    return 'reply' in settled ? { ok: JSON.parse(settled.reply) as unknown } : settled;
  }

  /**
   * Clicks the first element the XPath finds, as the pointer would (WebDriver's element click
   * moves the pointer onto it and presses). Waits for the element to be there.
   */
  async click(xpath: string): Promise<void> {
    await command(this.base, 'POST', `/session/${this.id}/element/${await this.element(xpath)}/click`, {});
  }

  /** Types into the first element the XPath finds (a text field), as the keyboard would. */
  async type(xpath: string, text: string): Promise<void> {
    await command(this.base, 'POST', `/session/${this.id}/element/${await this.element(xpath)}/value`, { text });
  }

  /** The WebDriver id of the first element the XPath finds, once it is there. */
  private async element(xpath: string): Promise<string> {
    for (let attempt = 0; attempt < 100; attempt++) {
      const found = await command(this.base, 'POST', `/session/${this.id}/element`, { using: 'xpath', value: xpath }).then(
        (value) => value as Record<string, string>,
        () => null,
      );
      if (found !== null) return Object.values(found)[0];
      await sleep(100);
    }
    throw new Error(`nothing on the page matches ${xpath}`);
  }

  /**
   * Presses the keys together as the keyboard would, then lets them go in reverse order. Keys are
   * WebDriver key values: a character, or a code such as "\uE009" for Control.
   */
  async pressKeys(...keys: string[]): Promise<void> {
    const actions = [
      ...keys.map((value) => ({ type: 'keyDown', value })),
      ...keys.toReversed().map((value) => ({ type: 'keyUp', value })),
    ];
    await command(this.base, 'POST', `/session/${this.id}/actions`, { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  /** Gives the window this outer size, as the user would by dragging its edges. */
  async resizeWindow(width: number, height: number): Promise<void> {
    await command(this.base, 'POST', `/session/${this.id}/window/rect`, { width, height });
  }

  /** Types the text key by key, as the keyboard would. */
  async typeText(text: string): Promise<void> {
    const actions = [...text].flatMap((value) => [
      { type: 'keyDown', value },
      { type: 'keyUp', value },
    ]);
    await command(this.base, 'POST', `/session/${this.id}/actions`, { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  /**
   * Moves the mouse to the first point, presses the left button, moves through the other points
   * and lets go: real pointer input at viewport coordinates (CSS pixels), as a drag by hand.
   */
  async drag(points: readonly { x: number; y: number }[]): Promise<void> {
    const move = ({ x, y }: { x: number; y: number }) => ({
      type: 'pointerMove',
      origin: 'viewport',
      x: Math.round(x),
      y: Math.round(y),
      duration: 0,
    });
    const actions = [
      move(points[0]),
      { type: 'pointerDown', button: 0 },
      ...points.slice(1).map(move),
      { type: 'pointerUp', button: 0 },
    ];
    await command(this.base, 'POST', `/session/${this.id}/actions`, {
      actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }],
    });
  }

  /**
   * Clicks the middle of the first element the XPath finds with real pointer input: `button` 2 is
   * the right button (a context menu), `count` 2 a double-click. Waits for the element to be there.
   */
  async pointerClick(xpath: string, options: { button?: number; count?: number } = {}): Promise<void> {
    const { button = 0, count = 1 } = options;
    const rect = (await command(this.base, 'GET', `/session/${this.id}/element/${await this.element(xpath)}/rect`)) as {
      x: number;
      y: number;
      width: number;
      height: number;
    };
    const press = [
      { type: 'pointerDown', button },
      { type: 'pointerUp', button },
    ];
    const actions = [
      { type: 'pointerMove', origin: 'viewport', x: Math.round(rect.x + rect.width / 2), y: Math.round(rect.y + rect.height / 2), duration: 0 },
      ...Array.from({ length: count }, () => press).flat(),
    ];
    await command(this.base, 'POST', `/session/${this.id}/actions`, {
      actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }],
    });
  }

  /** A left click at a viewport point. */
  clickAt(point: { x: number; y: number }): Promise<void> {
    return this.drag([point]);
  }

  /**
   * Ends the session and waits until the editor has ended, so that the next test never finds this
   * editor's window on the display.
   */
  async close(): Promise<void> {
    const editors = this.driver.pid === undefined ? [] : childProcesses(this.driver.pid);
    await command(this.base, 'DELETE', `/session/${this.id}`).catch(() => undefined);
    for (let attempt = 0; attempt < 200 && editors.some(running); attempt++) await sleep(50);
    for (const pid of editors.filter(running)) process.kill(pid, 'SIGKILL');
    this.driver.kill();
  }
}

async function command(base: string, method: string, path: string, body?: unknown): Promise<unknown> {
  const response = await fetch(base + path, {
    method,
    headers: { 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const payload = (await response.json()) as { value: unknown };
  const value = payload.value as { error?: string; message?: string } | null;
  if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${value?.error} ${value?.message ?? ''}`);
  return payload.value;
}
