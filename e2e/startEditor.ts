import type { Page } from '@playwright/test';
import type { DocumentFlows } from '../ui/app/documentFlows';
import type { ScriptedFile } from '../ui/app/testBench';
import type { Playback } from '../ui/app/usePlayback';
import type { CanvasResizeSession } from '../ui/app/useCanvasResizeSession';
import type { FrameOrderSession } from '../ui/app/useFrameOrderSession';
import type { SessionFlows } from '../ui/app/useSessionFlows';
import type { DocumentTabs } from '../ui/editor/documentTabs';
import type { EditorApi } from '../ui/editor/editorApi';
import type { SettingsStore } from '../ui/editor/settingsStore';
import type { FakeShell, RecordedCall } from '../ui/shell/fakeShell';

/** A scripted answer of the fake host: a result or the message it rejects with. */
export type HostReply = { result: unknown } | { error: string };

/** The home folder the fake host names. */
export const testHome = '/home/tester';
export const settingsFolder = `${testHome}/.uloeditor`;
export const settingsPath = `${settingsFolder}/settings.json`;

/**
 * What the page of a test build offers the test (only test builds have these): the settings store,
 * the editor-state object, the tabs, the zoom of the window's view until the window has its own
 * zoom commands, and the document flows until the menus start them.
 */
export type TestWindow = Window & {
  __uloTest: {
    settings: SettingsStore;
    editor: EditorApi;
    tabs: DocumentTabs;
    view: { setPixelSize(pixelSize: number): void };
    /** Save, open and export as the menus will start them. */
    fileFlows: DocumentFlows;
    /** Playback of the timeline, as its transport bar will drive it. */
    playback: Playback;
    /** Editing sessions as the timeline, the layer panel and the menus will start them. */
    sessions: {
      flows: SessionFlows;
      canvasResize: CanvasResizeSession;
      frameOrder: FrameOrderSession;
    };
  };
  __uloFakeShell: FakeShell;
};

/** The fake host's answers for a windowed start with no settings file yet. */
export function windowedHostReplies(): Record<string, HostReply> {
  return {
    batch_args: { result: null },
    'plugin:path|resolve_directory': { result: testHome },
    'plugin:fs|read_text_file': { error: 'No such file or directory (os error 2)' },
    'plugin:fs|mkdir': { result: null },
    'plugin:fs|write_text_file': { result: null },
    'plugin:window|destroy': { result: null },
    take_pending_open_files: { result: [] },
  };
}

/**
 * The fake host's answers of a clipboard that holds a picture of the given size (its RGBA bytes
 * cannot travel in the start script: a test scripts `plugin:image|rgba` in the page).
 */
export function clipboardPictureReplies(width: number, height: number): Record<string, HostReply> {
  return {
    clipboard_has_image: { result: true },
    clipboard_file_status: { result: { kind: 'none' } },
    'plugin:clipboard|read_image': { result: 3 },
    'plugin:image|size': { result: { width, height } },
    'plugin:resources|close': { result: null },
  };
}

export interface EditorStart {
  /** The fake host (the default) or a plain browser without one. */
  shell?: 'fake' | 'browser';
  /** Answers of the fake host over `windowedHostReplies`. */
  replies?: Record<string, HostReply>;
  /** The texts of the files the fake host reads by path (documents dropped, handed over or opened). */
  files?: Record<string, ScriptedFile>;
  /** The stored settings: a record is written as JSON, a text stands as it is (files, local storage). */
  settings?: Record<string, unknown> | string;
  /** Local-storage entries in place before the page first loads. */
  localStorage?: Record<string, string>;
  /**
   * Take the page's timers over (`page.clock`): once the editor has mounted its clock stands still,
   * and only `page.clock.runFor` moves it.
   */
  clock?: boolean;
  /** Wait for the editor to mount (a batch start mounts nothing). */
  mounted?: boolean;
  /** The platform name the page reports (`navigator.platform`), such as "MacIntel". */
  platform?: string;
}

/** Where the clock of a test that takes it over starts. */
const clockStart = Date.UTC(2026, 0, 1);

export interface StartedEditor {
  /** Uncaught errors and console errors of the page, collected while the test runs. */
  errors: string[];
}

/**
 * Opens the editor in the test's page the way a test wants it: the fake host with its scripted
 * replies (or a plain browser), the stored settings, local storage and the clock. The page's
 * language is the test's `locale` (`test.use({ locale: 'ja-JP' })`).
 */
export async function startEditor(page: Page, start: EditorStart = {}): Promise<StartedEditor> {
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });

  const settingsText = typeof start.settings === 'object' ? JSON.stringify(start.settings) : start.settings;
  const browser = start.shell === 'browser';
  const storage = { ...start.localStorage };
  if (browser && settingsText !== undefined) storage['uloeditor.settings'] = settingsText;
  // Seeded once per test: a reload finds what the page itself stored.
  await page.addInitScript((entries) => {
    if (sessionStorage.getItem('ulo-test-seeded')) return;
    sessionStorage.setItem('ulo-test-seeded', '1');
    for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value);
  }, storage);

  if (!browser) {
    const replies = { ...windowedHostReplies(), ...start.replies };
    if (settingsText !== undefined) replies['plugin:fs|read_text_file'] = { result: settingsText };
    await page.addInitScript((script) => {
      (window as unknown as { __uloFakeShellScript: unknown }).__uloFakeShellScript = script;
    }, { replies, files: start.files });
  }
  if (start.platform !== undefined) {
    await page.addInitScript((name) => {
      Object.defineProperty(Navigator.prototype, 'platform', { get: () => name, configurable: true });
    }, start.platform);
  }
  if (start.clock) await page.clock.install({ time: clockStart });
  await page.goto('/');
  if (start.mounted ?? true) await page.locator('[data-editor-root]').waitFor();
  // Time flows while the page loads; an hour on is long after any start-up timer.
  if (start.clock) await page.clock.pauseAt(clockStart + 3_600_000);
  return { errors };
}

/** The commands the page sent to the fake host so far. */
export function hostCalls(page: Page): Promise<RecordedCall[]> {
  return page.evaluate(() => (window as unknown as TestWindow).__uloFakeShell.calls);
}

/** The texts written to the settings file so far. */
export async function settingsWrites(page: Page): Promise<string[]> {
  const calls = await hostCalls(page);
  return calls
    .filter((call) => call.cmd === 'plugin:fs|write_text_file' && call.args.path === settingsPath)
    .map((call) => call.args.data as string);
}

/** Delivers a host event to the page, as the host would. */
export function emitHostEvent(page: Page, event: string, payload: unknown = null): Promise<void> {
  return page.evaluate(([name, value]) => (window as unknown as TestWindow).__uloFakeShell.emit(name, value), [
    event,
    payload,
  ] as const);
}
