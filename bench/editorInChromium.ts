/*
 * The windowed editor in Debian's Chromium for benchmarks: the test bundle built into its own
 * folder, served, and opened over the fake host with a fresh document.
 */
import { chromium, type Page } from '@playwright/test';
import { build, preview } from 'vite';
import { windowedHostReplies } from '../e2e/startEditor';
import playwrightConfig from '../playwright.config';

export interface EditorInChromium {
  page: Page;
  close(): Promise<void>;
}

export interface EditorInChromiumOptions {
  /** Where the bundle is built; each benchmark keeps its own. */
  bundleDir: string;
  /** The port tried first; another free one is taken when it is in use. */
  port: number;
  /** Further Chromium flags. */
  browserArgs?: string[];
}

export async function openEditorInChromium({ bundleDir, port, browserArgs = [] }: EditorInChromiumOptions): Promise<EditorInChromium> {
  await build({ mode: 'test', logLevel: 'error', build: { outDir: bundleDir } });
  const server = await preview({
    mode: 'test',
    logLevel: 'error',
    build: { outDir: bundleDir },
    preview: { host: '127.0.0.1', port, strictPort: false },
  });
  const closeServer = () => new Promise<void>((done) => server.httpServer.close(() => done()));
  const launchOptions = playwrightConfig.use?.launchOptions ?? {};
  const browser = await chromium.launch({ ...launchOptions, args: [...(launchOptions.args ?? []), ...browserArgs] });
  const close = async () => {
    await browser.close();
    await closeServer();
  };
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    await page.addInitScript((replies) => {
      (window as unknown as { __uloFakeShellScript: unknown }).__uloFakeShellScript = { replies };
    }, windowedHostReplies());
    await page.goto(server.resolvedUrls?.local[0] ?? `http://127.0.0.1:${port}/`);
    await page.locator('[data-editor-root]').waitFor();
    return { page, close };
  } catch (error) {
    await close();
    throw error;
  }
}
