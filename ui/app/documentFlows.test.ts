import { describe, expect, it } from 'vitest';
import { createDocument } from '../core/document/createDocument';
import type { Document } from '../core/document/document';
import { History } from '../core/document/history';
import { toDocumentFile } from '../core/document/toDocumentFile';
import { flattenFrameExport } from '../core/raster/blendFrame';
import { packRgba } from '../core/document/color';
import { encodeAseprite } from '../io/encodeAseprite';
import { defaultAppView } from '../editor/appView';
import { DocumentTabs, isTabDirty, type TabHost } from '../editor/documentTabs';
import type { FileIOApi, OpenedFile } from '../editor/fileIO';
import { fileCancelled, fileDone, fileFailed, type FileOutcome } from '../editor/fileOutcome';
import { DocumentFlows } from './documentFlows';

const documentRecord = (width: number) => toDocumentFile(createDocument(width, 2));

/**
 * Flows over real tabs and scripted file actions: `saves` answers each save in turn, `dropped` holds
 * what each dropped path reads as. Notices and saves are logged.
 */
function flowsOver(options: { saves?: FileOutcome<string>[]; dropped?: Map<string, FileOutcome<OpenedFile>> } = {}) {
  const log: string[] = [];
  const saved: { width: number; path: string | null; name: string | undefined }[] = [];
  const host: TabHost = {
    captureDocView: () => ({}) as never,
    attachEditor: () => undefined,
    captureAppView: () => defaultAppView,
    restoreAppView: () => undefined,
    flushPendingEdits: () => undefined,
    saveTab: async () => null,
  };
  const tabs = new DocumentTabs(new History(createDocument(4, 4)), host, () => new History(createDocument(4, 4)));
  const unscripted = async () => fileFailed('not scripted');
  const fileIO: FileIOApi = {
    async saveUlo(document: Document, filePath, defaultName) {
      saved.push({ width: document.width, path: filePath, name: defaultName });
      return options.saves?.shift() ?? fileCancelled;
    },
    openDocumentFile: unscripted,
    readDroppedFile: unscripted,
    openDroppedDocument: async (path) => options.dropped?.get(path) ?? fileFailed('no such file'),
    exportPng: unscripted,
    exportGif: unscripted,
    exportSpriteSheet: unscripted,
  };
  const flows = new DocumentFlows({
    fileIO,
    tabs,
    commitFloating: () => log.push('commit'),
    notices: {
      loadFailed: () => log.push('load failed'),
      saveFailed: (message) => log.push(`save failed: ${message}`),
      exportFailed: (message) => log.push(`export failed: ${message}`),
    },
  });
  return { flows, tabs, log, saved };
}

const ulo = (path: string, raw: unknown): FileOutcome<OpenedFile> => fileDone({ kind: 'ulo', raw, path });

describe('document flows', () => {
  it('opens dropped documents in order; a broken one in the middle gives one notice and the rest still open', async () => {
    const dropped = new Map([
      ['/d/a.ulo', ulo('/d/a.ulo', documentRecord(3))],
      ['/d/broken.ulo', fileFailed('Unexpected end of JSON input')],
      ['/d/c.ulo', ulo('/d/c.ulo', documentRecord(5))],
      ['/d/empty.ulo', ulo('/d/empty.ulo', {})],
    ]);
    const { flows, tabs, log } = flowsOver({ dropped });
    await flows.openPaths(['/d/a.ulo', '/d/broken.ulo', '/d/c.ulo']);
    expect(tabs.tabs.map((tab) => tab.title)).toEqual(['untitled-1', 'a.ulo', 'c.ulo']);
    expect(tabs.activeTab.title).toBe('c.ulo');
    expect(log).toEqual(['load failed']);

    // A record that parses but holds no document is as unreadable; a path already open shows its tab.
    await flows.openPaths(['/d/empty.ulo', '/d/a.ulo']);
    expect(tabs.tabs.map((tab) => tab.title)).toEqual(['untitled-1', 'a.ulo', 'c.ulo']);
    expect(tabs.activeTab.title).toBe('a.ulo');
    expect(log).toEqual(['load failed', 'load failed']);
  });

  it('opens an Aseprite file as a new untitled tab with its pixels; an unreadable one gives the notice', async () => {
    const picture = createDocument(3, 2);
    picture.palette.colors.push(packRgba(200, 30, 40, 255));
    picture.cels.values().next().value!.pixels.set([1, 0, 1]);
    const bytes = await encodeAseprite(picture);
    const dropped = new Map<string, FileOutcome<OpenedFile>>([
      ['/d/hero.aseprite', fileDone({ kind: 'ase', bytes, path: '/d/hero.aseprite' })],
      ['/d/torn.ase', fileDone({ kind: 'ase', bytes: bytes.subarray(0, 40), path: '/d/torn.ase' })],
    ]);
    const { flows, tabs, log } = flowsOver({ dropped });
    await flows.openPaths(['/d/hero.aseprite', '/d/torn.ase']);
    expect(tabs.tabs.map((tab) => [tab.title, tab.filePath])).toEqual([
      ['untitled-1', null],
      ['untitled-2', null],
    ]);
    expect(flattenFrameExport(tabs.activeTab.editor.doc, tabs.activeTab.editor.doc.frames[0].id)).toEqual(
      flattenFrameExport(picture, picture.frames[0].id),
    );
    expect(log).toEqual(['load failed']);
  });

  it('marks a tab saved at the revision it had when the save began; a closed dialog or a failure leaves it dirty', async () => {
    const { flows, tabs, log, saved } = flowsOver({
      saves: [fileCancelled, fileFailed('forbidden path: /etc/x.ulo'), fileDone('/art/untitled-1.ulo')],
    });
    const tab = tabs.activeTab;
    tab.editor.touch();
    expect(await flows.saveActive()).toBeNull();
    expect(await flows.saveActive()).toBeNull();
    expect(isTabDirty(tabs.activeTab)).toBe(true);
    expect(log).toEqual(['commit', 'commit', 'save failed: forbidden path: /etc/x.ulo']);

    expect(await flows.saveActive()).toBe('/art/untitled-1.ulo');
    expect(tabs.activeTab).toMatchObject({ title: 'untitled-1.ulo', filePath: '/art/untitled-1.ulo' });
    expect(isTabDirty(tabs.activeTab)).toBe(false);
    expect(saved.map((call) => call.name)).toEqual(['untitled-1.ulo', 'untitled-1.ulo', 'untitled-1.ulo']);
  });

  it('Save As always asks, suggesting the file’s own name, and moves the tab to the new path', async () => {
    const { flows, tabs, saved } = flowsOver({ saves: [fileDone('/art/walk.belum'), fileDone('/art/walk-2.ulo')] });
    await flows.saveActive();
    await flows.saveAs();
    expect(saved.map(({ path, name }) => [path, name])).toEqual([
      [null, 'untitled-1.ulo'],
      [null, 'walk.ulo'],
    ]);
    expect(tabs.activeTab.filePath).toBe('/art/walk-2.ulo');
  });
});
