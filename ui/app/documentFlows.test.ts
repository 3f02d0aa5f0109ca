import { describe, expect, it } from 'vitest';
import { createDocument } from '../core/document/createDocument';
import type { Document } from '../core/document/document';
import { History } from '../core/document/history';
import { toDocumentFile } from '../core/document/toDocumentFile';
import { flattenFrameExport } from '../core/raster/blendFrame';
import { packRgba } from '../core/document/color';
import { encodeAseprite } from '../io/encodeAseprite';
import { writePsdUint8Array } from '../io/psdLibrary';
import { defaultAppView } from '../editor/appView';
import { DocumentTabs, isTabDirty, type TabHost } from '../editor/documentTabs';
import type { FileIOApi, OpenedFile } from '../editor/fileIO';
import { fileCancelled, fileDone, fileFailed, type FileOutcome } from '../editor/fileOutcome';
import { DocumentFlows } from './documentFlows';
import { ImportFlows, type ImportDialogState } from './importFlows';
import type { PendingImport } from '../editor/imageImport';
import type { ImageLayerImportResult } from '../editor/imageLayerImport';

const documentRecord = (width: number) => toDocumentFile(createDocument(width, 2));

/**
 * Flows over real tabs and scripted file actions: `saves` answers each save in turn, `dropped` holds
 * what each dropped path reads as. Notices and saves are logged.
 */
function flowsOver(
  options: {
    saves?: FileOutcome<string>[];
    dropped?: Map<string, FileOutcome<OpenedFile>>;
    pictures?: Map<string, FileOutcome<Uint8Array>>;
    paste?: FileOutcome<PendingImport | null>;
    layerImport?: ImageLayerImportResult;
  } = {},
) {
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
    openDroppedDocument: async (path) => options.dropped?.get(path) ?? fileFailed('no such file'),
    readDroppedFile: async (path) => options.pictures?.get(path) ?? fileFailed('no such file'),
    beginImageImport: async (bytes, path) => {
      const [width, height] = bytes;
      return fileDone({ imageUrl: `blob:${path}`, originalWidth: width, originalHeight: height, imageData: new Uint8Array(width * height * 4).fill(255), name: path });
    },
    importImage: unscripted,
    openPaletteFile: unscripted,
    pickImageRgba: unscripted,
    pasteImage: async () => options.paste ?? fileDone(null),
    clipboardHasImage: async () => false,
    exportPng: unscripted,
    exportGif: unscripted,
    exportTimelapseVideo: unscripted,
    exportSpriteSheet: unscripted,
    writeExportJobs: async () => ({ status: 'cancelled' }),
    exportSlicesToFolder: async () => ({ status: 'cancelled' }),
    exportSlicePng: unscripted,
    exportAse: unscripted,
    exportPsd: unscripted,
    exportBrushPng: unscripted,
    openBrushPng: unscripted,
  };
  let dialog: ImportDialogState = null;
  const layerImports: { width: number; height: number; name: string; grow: boolean }[] = [];
  const imports = new ImportFlows({
    fileIO,
    tabs,
    importImageAsLayer: (_rgba, width, height, name, grow) => {
      layerImports.push({ width, height, name, grow });
      return options.layerImport ?? { ok: true, quantized: null };
    },
    compositeLayerName: 'Composite',
    notices: {
      loadFailed: () => log.push('load failed'),
      pasteNoImage: () => log.push('no image'),
      paletteFull: () => log.push('palette full'),
      psdNoComposite: () => log.push('no composite'),
      psdUnsupported: (detail) => log.push(`unsupported: ${detail}`),
    },
    dialog: () => dialog,
    showDialog: (state) => {
      dialog = state;
    },
  });
  const flows = new DocumentFlows({
    fileIO,
    imports,
    tabs,
    commitFloating: () => log.push('commit'),
    notices: {
      loadFailed: () => log.push('load failed'),
      tooLarge: () => log.push('too large'),
      saveFailed: (message) => log.push(`save failed: ${message}`),
      exportFailed: (message) => log.push(`export failed: ${message}`),
    },
  });
  return { flows, imports, tabs, log, saved, layerImports, dialog: () => dialog };
}

const ulo = (path: string, raw: unknown): FileOutcome<OpenedFile> => fileDone({ kind: 'ulo', raw, path });

describe('document flows', () => {
  it('opens dropped documents in order; a broken one in the middle gives one notice and the rest still open', async () => {
    const dropped = new Map([
      ['/d/a.ulo', ulo('/d/a.ulo', documentRecord(3))],
      ['/d/broken.ulo', fileFailed('Unexpected end of JSON input')],
      ['/d/huge.ulo', fileFailed('file is too large')],
      ['/d/c.ulo', ulo('/d/c.ulo', documentRecord(5))],
      ['/d/empty.ulo', ulo('/d/empty.ulo', {})],
    ]);
    const { flows, tabs, log } = flowsOver({ dropped });
    await flows.openPaths(['/d/a.ulo', '/d/broken.ulo', '/d/huge.ulo', '/d/c.ulo']);
    // The first takes the place of the untouched untitled document the window started with.
    expect(tabs.tabs.map((tab) => tab.title)).toEqual(['a.ulo', 'c.ulo']);
    expect(tabs.activeTab.title).toBe('c.ulo');
    expect(log).toEqual(['load failed', 'too large']);

    // A record that parses but holds no document is as unreadable; a path already open shows its tab.
    await flows.openPaths(['/d/empty.ulo', '/d/a.ulo']);
    expect(tabs.tabs.map((tab) => tab.title)).toEqual(['a.ulo', 'c.ulo']);
    expect(tabs.activeTab.title).toBe('a.ulo');
    expect(log).toEqual(['load failed', 'too large', 'load failed']);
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

describe('import flows', () => {
  // A dropped "picture" here is two bytes: its width and height (the stub decoder reads them).
  const pictures = new Map([['/p/tree.png', fileDone(new Uint8Array([4, 2]))]]);

  it('stages a dropped picture and makes it a layer at the chosen size, reporting reduced colours', async () => {
    const { imports, dialog, layerImports, log } = flowsOver({ pictures, layerImport: { ok: true, quantized: { from: 300, to: 240 } } });
    await imports.importDroppedImage('/p/tree.png');
    expect(dialog()).toMatchObject({ kind: 'image', pending: { originalWidth: 4, originalHeight: 2 } });
    imports.confirmImage(2, 1, 'layer', true);
    expect(layerImports).toEqual([{ width: 2, height: 1, name: '/p/tree.png', grow: true }]);
    expect(dialog()).toEqual({ kind: 'report', items: [{ kind: 'quantized', fromColors: 300, toColors: 240 }] });
    expect(log).toEqual([]);
  });

  it('says why once when a layer cannot be made or a drop cannot be read, and opens a tab of the picture', async () => {
    const { imports, dialog, tabs, log } = flowsOver({ pictures, layerImport: { ok: false, error: 'paletteFull' } });
    await imports.importDroppedImage('/p/missing.png');
    expect([dialog(), log]).toEqual([null, ['load failed']]);
    await imports.importDroppedImage('/p/tree.png');
    imports.confirmImage(4, 2, 'layer', false);
    expect([dialog(), log]).toEqual([null, ['load failed', 'palette full']]);

    await imports.importDroppedImage('/p/tree.png');
    imports.confirmImage(4, 2, 'tab', false);
    const { doc } = tabs.activeTab.editor;
    expect([tabs.tabs.length, doc.width, doc.height, doc.palette.colors.length]).toEqual([2, 4, 2, 2]);
  });

  it('pastes the clipboard picture into the dialog, or says there is none', async () => {
    const pending = { imageUrl: 'blob:c', originalWidth: 1, originalHeight: 1, imageData: new Uint8Array(4), name: 'Clipboard' };
    const empty = flowsOver();
    await empty.imports.pasteImage();
    expect([empty.dialog(), empty.log]).toEqual([null, ['no image']]);
    const full = flowsOver({ paste: fileDone(pending) });
    await full.imports.pasteImage();
    expect(full.dialog()).toEqual({ kind: 'image', pending });
  });

  it('keeps the PSD dialog open with the colour count, then reduces to 255 colours and reports it', async () => {
    const data = new Uint8ClampedArray(300 * 4);
    for (let i = 0; i < 300; i++) data.set([i % 256, i >> 8, 50, 255], i * 4);
    const bytes = writePsdUint8Array({ width: 300, height: 1, children: [{ name: 'Ramp', left: 0, top: 0, imageData: { width: 300, height: 1, data } }] });
    const dropped = new Map([['/p/ramp.psd', fileDone<OpenedFile>({ kind: 'psd', bytes, path: '/p/ramp.psd' })]]);
    const { flows, imports, dialog, tabs } = flowsOver({ dropped });
    await flows.openPaths(['/p/ramp.psd']);
    expect(dialog()).toMatchObject({ kind: 'psd', name: 'ramp', colorCount: null, info: { width: 300, height: 1, layerCount: 1, frameCount: 1 } });
    imports.confirmPsd('layers', true);
    expect(dialog()).toMatchObject({ kind: 'psd', colorCount: 300 });
    expect(tabs.tabs).toHaveLength(1);
    imports.confirmPsd('layers', true);
    expect(dialog()).toMatchObject({ kind: 'report', items: [{ kind: 'quantized', fromColors: 300 }] });
    expect([tabs.tabs.length, tabs.activeTab.editor.doc.width]).toEqual([2, 300]);
  });

  it('closes the PSD dialog with one notice for a file it cannot import', async () => {
    const dropped = new Map([['/p/bad.psd', fileDone<OpenedFile>({ kind: 'psd', bytes: new Uint8Array([1, 2, 3]), path: '/p/bad.psd' })]]);
    const { flows, imports, dialog, tabs, log } = flowsOver({ dropped });
    await flows.openPaths(['/p/bad.psd']);
    expect(dialog()).toMatchObject({ kind: 'psd', info: null });
    imports.confirmPsd('composite', false);
    expect([dialog(), tabs.tabs.length, log]).toEqual([null, 1, ['load failed']]);
  });
});
