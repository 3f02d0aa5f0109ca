import type { Document } from '../core/document/document';
import { History } from '../core/document/history';
import type { DocumentTabs } from '../editor/documentTabs';
import type { FileIOApi } from '../editor/fileIO';
import type { FileOutcome } from '../editor/fileOutcome';
import { historyFromHexRows } from '../editor/historyFromHexRows';
import type { ImageLayerImportResult } from '../editor/imageLayerImport';
import { convertImport, releaseImport, type PendingImport } from '../editor/imageImport';
import type { ImportDestination } from '../dialogs/ImageImportDialog';
import { anySlashFileName, documentTitle } from '../io/documentPath';
import { importAseprite } from '../io/importAseprite';
import { importPsd } from '../io/importPsd';
import type { ImportReportItem } from '../io/importReport';
import { probePsd, type PsdProbe } from '../io/probePsd';

/** The import dialog showing, if any: one at a time, each leading to the next. */
export type ImportDialogState =
  | { kind: 'image'; pending: PendingImport }
  | { kind: 'psd'; bytes: Uint8Array; name: string; info: PsdProbe | null; colorCount: number | null }
  | { kind: 'aseColors'; bytes: Uint8Array; name: string; colorCount: number }
  | { kind: 'report'; items: readonly ImportReportItem[] }
  | null;

/** The notices of the import flows; each failure ends in exactly one. */
export interface ImportFlowNotices {
  loadFailed(): void;
  pasteNoImage(): void;
  paletteFull(): void;
  psdNoComposite(): void;
  psdUnsupported(detail: string): void;
}

export interface ImportFlowDeps {
  fileIO: FileIOApi;
  tabs: DocumentTabs;
  /** A picture as a new layer of the active document. */
  importImageAsLayer(rgba: Uint8Array, width: number, height: number, name: string, growCanvas: boolean): ImageLayerImportResult;
  /** The layer name of a PSD file's composite picture, in the user's language. */
  compositeLayerName: string;
  /** A picture kept beside the active document as a reference window (straight RGBA at its own size). */
  openReference(name: string, rgba: Uint8Array, width: number, height: number): void;
  notices: ImportFlowNotices;
  /** The dialog state as it is now, and a way to change it. */
  dialog(): ImportDialogState;
  showDialog(state: ImportDialogState): void;
}

/** The name a file brings in: its last segment without the last extension. */
function importName(path: string): string {
  return documentTitle(anySlashFileName(path));
}

/**
 * How pictures, Photoshop and Aseprite files come into the window: staged in their dialog, then
 * turned into a layer or a new tab, with a report of what had to change. A refused import leaves
 * the open tabs as they were and says why once.
 */
export class ImportFlows {
  constructor(private readonly deps: ImportFlowDeps) {}

  /** Shows a dialog; a picture waiting in a dialog it replaces gives its preview back. */
  private show(state: ImportDialogState): void {
    const before = this.deps.dialog();
    if (before?.kind === 'image' && (state?.kind !== 'image' || state.pending !== before.pending)) releaseImport(before.pending);
    this.deps.showDialog(state);
  }

  private stage(outcome: FileOutcome<PendingImport>): void {
    if (outcome.status === 'done') this.show({ kind: 'image', pending: outcome.value });
    else if (outcome.status === 'failed') this.deps.notices.loadFailed();
  }

  /** A picture dropped on the window, read and staged for the import dialog. */
  async importDroppedImage(path: string): Promise<void> {
    const bytes = await this.deps.fileIO.readDroppedFile(path);
    if (bytes.status === 'failed') this.deps.notices.loadFailed();
    if (bytes.status !== 'done') return;
    this.stage(await this.deps.fileIO.beginImageImport(bytes.value, path));
  }

  /** A picture the user picks, staged for the import dialog. */
  async importImage(): Promise<void> {
    this.stage(await this.deps.fileIO.importImage());
  }

  /** The clipboard's picture staged for the import dialog, or a notice that there is none. */
  async pasteImage(): Promise<void> {
    const outcome = await this.deps.fileIO.pasteImage();
    if (outcome.status === 'done' && outcome.value !== null) this.show({ kind: 'image', pending: outcome.value });
    else this.deps.notices.pasteNoImage();
  }

  /** The image dialog's answer: the picture at the chosen size as a new layer or a new tab, or kept as a reference window. */
  confirmImage(width: number, height: number, destination: ImportDestination, growCanvas: boolean): void {
    const state = this.deps.dialog();
    if (state?.kind !== 'image') return;
    this.show(null);
    if (destination === 'float') {
      const { pending } = state;
      this.deps.openReference(pending.name, pending.imageData, pending.originalWidth, pending.originalHeight);
      return;
    }
    const converted = convertImport(state.pending, width, height);
    if (destination === 'tab') {
      this.deps.tabs.openTab(historyFromHexRows(converted.pixels, converted.width, converted.height), null);
      return;
    }
    const result = this.deps.importImageAsLayer(converted.rgba, converted.width, converted.height, converted.name, growCanvas);
    if (!result.ok) this.deps.notices.paletteFull();
    else if (result.quantized) {
      this.show({ kind: 'report', items: [{ kind: 'quantized', fromColors: result.quantized.from, toColors: result.quantized.to }] });
    }
  }

  /** Closes whichever import dialog shows; a staged picture is let go. */
  closeDialog(): void {
    this.show(null);
  }

  /** A Photoshop file opens its import dialog, told what the file holds. */
  openPsd(bytes: Uint8Array, path: string): void {
    this.show({ kind: 'psd', bytes, name: importName(path), info: probePsd(bytes), colorCount: null });
  }

  /** The PSD dialog's answer; too many colours keeps the dialog open with the count, ready to reduce. */
  confirmPsd(mode: 'layers' | 'composite', fold: boolean): void {
    const state = this.deps.dialog();
    if (state?.kind !== 'psd') return;
    const result = importPsd(state.bytes, {
      mode,
      quantize: state.colorCount === null ? undefined : { colors: 255 },
      compositeName: this.deps.compositeLayerName,
      foldExclusive: fold,
    });
    if (!result.ok && result.error === 'tooManyColors') {
      this.show({ ...state, colorCount: result.colorCount });
      return;
    }
    this.show(null);
    if (result.ok) this.openImported(result.doc, result.report);
    else if (result.error === 'noComposite') this.deps.notices.psdNoComposite();
    else if (result.error === 'unsupportedFormat') this.deps.notices.psdUnsupported(result.detail);
    else this.deps.notices.loadFailed();
  }

  /** An Aseprite file as a new tab; more colours than a palette holds asks before reducing them. */
  openAseprite(bytes: Uint8Array, path: string): Promise<void> {
    return this.importAseprite(bytes, importName(path), false);
  }

  private async importAseprite(bytes: Uint8Array, name: string, reduce: boolean): Promise<void> {
    const result = await importAseprite(bytes, reduce ? { quantize: { colors: 255 } } : {});
    if (!result.ok && result.error === 'tooManyColors') {
      this.show({ kind: 'aseColors', bytes, name, colorCount: result.colorCount });
      return;
    }
    this.show(null);
    if (result.ok) this.openImported(result.doc, result.report);
    else this.deps.notices.loadFailed();
  }

  /** The Aseprite confirmation's answer: the same file again, its colours reduced. */
  async reduceAseprite(): Promise<void> {
    const state = this.deps.dialog();
    if (state?.kind !== 'aseColors') return;
    await this.importAseprite(state.bytes, state.name, true);
  }

  private openImported(doc: Document, report: readonly ImportReportItem[]): void {
    this.deps.tabs.openTab(new History(doc), null);
    if (report.length > 0) this.show({ kind: 'report', items: report });
  }
}
