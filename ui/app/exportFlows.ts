import type { Document } from '../core/document/document';
import { sanitizeFileStem } from '../core/document/fileStem';
import type { ExportRecipe, PartExportMode, PsdFrameMode } from '../core/document/exportRecipe';
import { hasFrameLayerOrders } from '../core/document/frameLayerOrder';
import { History } from '../core/document/history';
import { buildAutotileSheet } from '../core/raster/autotileSheet';
import type { AutotileChoice } from '../dialogs/autotileChoice';
import { partRows, type PartRow } from '../dialogs/partRows';
import type { PsdExportChoice } from '../dialogs/PsdExportDialog';
import type { SequenceChoice } from '../dialogs/sequenceChoice';
import type { SpriteSheetChoice } from '../dialogs/spriteSheetForm';
import type { DocumentTabs } from '../editor/documentTabs';
import type { ClipRow } from '../editor/editorSnapshot';
import type { PixelFile, VariantPixelFiles } from '../editor/exportActions';
import type { ExportJob, ExportWriteOutcome } from '../editor/exportFileIO';
import type { FileIOApi } from '../editor/fileIO';
import type { FileOutcome } from '../editor/fileOutcome';
import type { PartExport } from '../editor/partExport';
import { historyFromIndexedPixels } from '../editor/historyFromIndexedPixels';
import { appVersion } from '../io/appVersion';
import { bakeColorCycles } from '../io/bakeColorCycles';
import { besidePng } from '../io/besidePng';
import { hasColorCycles } from '../io/colorCycles';
import { documentFolder, documentTitle, isUloPath } from '../io/documentPath';
import { dominantColorHex } from '../io/dominantColorHex';
import { encodeExportOutput } from '../io/encodeExportOutput';
import { encodePiecesOffThread } from '../io/encodeOffThread';
import { encodePng } from '../io/encodePng';
import { nameGifFile, planSequenceFiles } from '../io/exportFileNames';
import { buildGodotTileSet } from '../io/godotTileSet';
import { hasPlacedParts, resolvePartExportModes } from '../io/partExportModes';
import { planExportRecipe } from '../io/planExportRecipe';
import { renderFrameImage } from '../io/renderFrameImage';
import { buildSpriteSheet } from '../io/spriteSheet';
import { buildTiledTileset } from '../io/tiledTileset';
import { translateAutotileError } from '../io/translateAutotileError';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { createAutotileTemplate } from '../editor/autotileTemplate';
import type { ExportProgress } from './exportProgress';

/** The export dialog or confirmation showing, if any. */
export type ExportDialogState =
  | null
  | { kind: 'spriteSheet' }
  | { kind: 'partSpriteSheet'; clipId: string }
  | { kind: 'sequence' }
  | { kind: 'recipe' }
  | { kind: 'autotile' }
  | { kind: 'autotileTemplate' }
  | { kind: 'psdFrames'; frameCount: number; frameNumber: number }
  | { kind: 'psdParts'; rows: PartRow[]; initial: Map<string, PartExportMode>; frameCount: number; frameNumber: number }
  | { kind: 'gifCycles'; frames: number; totalMs: number; capped: boolean };

/** What the export flows read of the editor and change in the document. */
export interface ExportEditor {
  /** The document as every export reads it: its active palette variant applied. */
  exportDoc(): Document;
  /** A part of the root document as its own exports read it; null when it is gone. */
  partExport(clipId: string): PartExport | null;
  readonly activeFrameId: string;
  readonly clips: readonly ClipRow[];
  exportVariantPixels(title: string): VariantPixelFiles;
  setExportRecipes(recipes: readonly ExportRecipe[]): void;
  setPartExportModes(choices: ReadonlyMap<string, PartExportMode>): void;
}

export interface ExportFlowDeps {
  fileIO: FileIOApi;
  tabs: DocumentTabs;
  editor: ExportEditor;
  text: UiTextTable;
  notice: (text: string, kind?: 'info' | 'error') => void;
  progress: ExportProgress;
  showDialog: (state: ExportDialogState) => void;
}

/** So many file names of a failed export's earlier files are named in its notice; the rest are counted. */
const keptNamesShown = 8;

/** The last segment of a '/'-separated path. */
function fileNameOf(path: string): string {
  return path.slice(path.lastIndexOf('/') + 1);
}

/**
 * The window's exports beyond a single PNG: palette variants, PNG sequences and tag GIFs, sprite
 * sheets, export recipes with the repeat of the last one, autotile sheets and templates, Aseprite,
 * PSD and GIF with their confirmations. Each ends in one notice; a closed file dialog says nothing.
 */
export class ExportFlows {
  /** The recipe last run from the recipe dialog, per tab; kept only while the window lives. */
  private readonly lastRecipe = new Map<string, ExportRecipe>();

  constructor(private readonly deps: ExportFlowDeps) {}

  private get text(): UiTextTable {
    return this.deps.text;
  }

  /** The active tab's title without its last extension. */
  get baseName(): string {
    return documentTitle(this.deps.tabs.activeTab.title);
  }

  /** Where a folder dialog starts: the saved document's own folder. */
  private get startFolder(): string | undefined {
    const path = this.deps.tabs.activeTab.filePath;
    return path === null ? undefined : documentFolder(path);
  }

  private open(state: ExportDialogState): void {
    this.deps.showDialog(state);
  }

  closeDialog(): void {
    this.deps.showDialog(null);
  }

  private info(text: string): void {
    this.deps.notice(text, 'info');
  }

  private error(text: string): void {
    this.deps.notice(text, 'error');
  }

  /** A single file's outcome: its path when written; a failure told as it stands. */
  private written(outcome: FileOutcome<string>): string | null {
    if (outcome.status === 'done') return outcome.value;
    if (outcome.status === 'failed') this.error(outcome.message);
    return null;
  }

  /** A many-file outcome: the paths written, or null after telling which file stopped it and what stays. */
  private writtenAll(outcome: ExportWriteOutcome): string[] | null {
    if (outcome.status === 'done') return outcome.written;
    if (outcome.status === 'failed') this.error(this.failureText(outcome));
    return null;
  }

  /** The file a many-file export stopped at and why, with the files written before it; a dialog's failure as it stands. */
  private failureText({ file, message, written }: { file: string; message: string; written: string[] }): string {
    if (file === '') return message;
    if (written.length === 0) return this.text['notice.exportWriteFailed'](file, message);
    const kept = written.map(fileNameOf);
    const more = kept.length > keptNamesShown ? ` (+${kept.length - keptNamesShown})` : '';
    return this.text['notice.exportWriteFailedKept'](file, message, kept.slice(0, keptNamesShown).join(', ') + more);
  }

  /** Formats that cannot keep a frame's own layer order say so; the export goes on in the document order. */
  private warnFrameOrder(document: Document): void {
    if (hasFrameLayerOrders(document)) this.info(this.text['frameOrder.exportUnsupported']);
  }

  private activeFrameNumber(document: Document): number {
    return Math.max(0, document.frames.findIndex((frame) => frame.id === this.deps.editor.activeFrameId)) + 1;
  }

  /** The active frame once per palette variant, into a folder. */
  async exportVariants(): Promise<void> {
    const { files, collision } = this.deps.editor.exportVariantPixels(this.baseName);
    if (collision !== null) {
      this.error(this.text['notice.variantExportCollision'](collision));
      return;
    }
    const count = await this.writePictures(files);
    if (count !== null) this.info(this.text['notice.variantExported'](count));
  }

  /**
   * Pictures into a folder the user picks, with the progress shown while they are written; the
   * number written, or null when the dialog was closed or a write failed (which is told).
   */
  async writePictures(files: readonly PixelFile[]): Promise<number | null> {
    const outcome = await this.deps.progress.run(files.length, (step) =>
      this.deps.fileIO.exportSlicesToFolder(files, step, this.startFolder),
    );
    return this.writtenAll(outcome)?.length ?? null;
  }

  /** One picture where the user saves it; whether it was written. */
  async writePicture(file: PixelFile): Promise<boolean> {
    return this.written(await this.deps.fileIO.exportSlicePng(file)) !== null;
  }

  // ── GIF ───────────────────────────────────────────────────────────────

  /** A GIF of every frame; colour cycles first ask whether to bake them into frames. */
  async exportGif(): Promise<void> {
    const document = this.deps.editor.exportDoc();
    const baked = hasColorCycles(document) ? bakeColorCycles(document) : null;
    if (baked) {
      this.open({ kind: 'gifCycles', frames: baked.frames.length, totalMs: baked.totalMs, capped: baked.capped });
      return;
    }
    await this.writeGif(false);
  }

  /** The GIF confirmation's answer. */
  async writeGif(bakeCycles: boolean): Promise<void> {
    this.closeDialog();
    const path = this.written(await this.deps.progress.run(1, () => this.deps.fileIO.exportGif(bakeCycles)));
    if (path !== null) this.info(this.text['notice.sequenceGifExported'](fileNameOf(path)));
  }

  // ── Sequences ─────────────────────────────────────────────────────────

  openSequence(): void {
    this.open({ kind: 'sequence' });
  }

  /** The sequence dialog's answer: numbered PNG files into a folder, or one GIF of the frames. */
  async exportSequence(choice: SequenceChoice): Promise<void> {
    this.closeDialog();
    const document = this.deps.editor.exportDoc();
    const { frameIds, tagName, scale } = choice;
    if (choice.format === 'gif') {
      const name = nameGifFile(this.baseName, tagName);
      // Encoded once the file is chosen, each frame written as it is made.
      const pieces = encodePiecesOffThread({ kind: 'gif', document, options: { frameIds, scale } });
      const outcome = await this.deps.progress.run(1, () => this.deps.fileIO.exportTimelapseVideo(pieces, 'gif', name));
      const path = this.written(outcome);
      if (path !== null) this.info(this.text['notice.sequenceGifExported'](fileNameOf(path)));
      return;
    }
    const jobs: ExportJob[] = planSequenceFiles(document, { frameIds, tagName, baseName: this.baseName }).map((file) => ({
      path: file.filename,
      bytes: () => {
        const image = renderFrameImage(document, file.frameId, scale);
        return encodePng(image.rgba, image.width, image.height);
      },
    }));
    const written = this.writtenAll(
      await this.deps.progress.run(jobs.length, (step) => this.deps.fileIO.writeExportJobs(jobs, null, step, this.startFolder)),
    );
    if (written !== null) this.info(this.text['notice.sequenceExported'](written.length));
  }

  // ── Sprite sheets ─────────────────────────────────────────────────────

  openSpriteSheet(): void {
    this.open({ kind: 'spriteSheet' });
  }

  /** The sprite-sheet dialog over a part of the document alone; nothing when the part is gone. */
  openPartSpriteSheet(clipId: string): void {
    if (this.deps.editor.partExport(clipId) !== null) this.open({ kind: 'partSpriteSheet', clipId });
  }

  /**
   * The sprite-sheet dialog's answer: the sheet where the user saves it, its JSON beside it. With a
   * part, the sheet holds that part's frames and layers and is named after it; a part gone by then
   * writes nothing.
   */
  async exportSpriteSheet(choice: SpriteSheetChoice, clipId: string | null = null): Promise<void> {
    this.closeDialog();
    const part: PartExport | null = clipId === null ? null : this.deps.editor.partExport(clipId);
    if (clipId !== null && part === null) return;
    const document = part?.document ?? this.deps.editor.exportDoc();
    // A part's name may hold characters a file name cannot.
    const name = part ? sanitizeFileStem(part.name) || 'part' : this.baseName;
    let skipped: string[] = [];
    const outcome = await this.deps.progress.run(1, () =>
      this.deps.fileIO.exportSpriteSheet(
        (fileName) => {
          const sheet = buildSpriteSheet(document, { ...choice, imageFileName: fileName, appVersion });
          skipped = sheet.skippedSlices;
          return sheet;
        },
        { writeJson: choice.writeJson, suggestName: `${name}.png` },
      ),
    );
    const path = this.written(outcome);
    if (path === null) return;
    this.info(
      skipped.length > 0
        ? this.text['notice.spriteSheetExportedSkipped'](path, skipped.join(', '))
        : this.text['notice.spriteSheetExported'](path),
    );
  }

  // ── Recipes ───────────────────────────────────────────────────────────

  openRecipes(): void {
    this.open({ kind: 'recipe' });
  }

  /** Whether Repeat Last Export has something to run in the active tab. */
  get canRepeat(): boolean {
    const tab = this.deps.tabs.activeTab;
    return this.lastRecipe.has(tab.id) || (tab.editor.doc.exports?.length ?? 0) > 0;
  }

  /**
   * Runs a recipe (kept first in the document's list when `save` is on, replacing one of its
   * name): every file it plans, beside the saved document or into a folder the user picks. A
   * collision or an empty plan writes nothing.
   */
  async runRecipe(recipe: ExportRecipe, save: boolean): Promise<void> {
    this.closeDialog();
    const tab = this.deps.tabs.activeTab;
    if (save) {
      const others = (tab.editor.doc.exports ?? []).filter((saved) => saved.name !== recipe.name);
      this.deps.editor.setExportRecipes([recipe, ...others]);
    }
    this.lastRecipe.set(tab.id, recipe);
    const plan = planExportRecipe(this.deps.editor.exportDoc(), recipe, { title: this.baseName, appVersion });
    if (plan.collision !== null) {
      this.error(this.text['notice.recipeCollision'](plan.collision));
      return;
    }
    if (plan.entries.length === 0) {
      this.error(this.text['notice.recipeNothing']);
      return;
    }
    const jobs: ExportJob[] = plan.entries.map((entry) => ({ path: entry.path, bytes: () => encodeExportOutput(entry.render()) }));
    // Files land beside a saved document; a document not yet saved as .ulo asks for a folder.
    const besideDocument = tab.filePath !== null && isUloPath(tab.filePath) ? tab.filePath : null;
    const written = this.writtenAll(
      await this.deps.progress.run(jobs.length, (step) =>
        this.deps.fileIO.writeExportJobs(jobs, besideDocument, step, this.startFolder),
      ),
    );
    if (written !== null) this.info(this.text['notice.recipeExported'](recipe.name, written.length));
  }

  /** Runs the tab's last recipe again (else the document's first saved one) without asking anything. */
  async repeatExport(): Promise<void> {
    const tab = this.deps.tabs.activeTab;
    const recipe = this.lastRecipe.get(tab.id) ?? tab.editor.doc.exports?.[0];
    if (!recipe) {
      this.info(this.text['notice.recipeNone']);
      return;
    }
    await this.runRecipe(recipe, false);
  }

  /** Removes a saved recipe; the tab forgets it as its last one. */
  deleteRecipe(name: string): void {
    const tab = this.deps.tabs.activeTab;
    this.deps.editor.setExportRecipes((tab.editor.doc.exports ?? []).filter((saved) => saved.name !== name));
    if (this.lastRecipe.get(tab.id)?.name === name) this.lastRecipe.delete(tab.id);
  }

  // ── Autotiles ─────────────────────────────────────────────────────────

  openAutotile(): void {
    this.open({ kind: 'autotile' });
  }

  openAutotileTemplate(): void {
    this.open({ kind: 'autotileTemplate' });
  }

  /** A new tab with an empty 2 × 3-tile base block of that tile size to draw in. */
  createAutotileTemplate(tile: number): void {
    this.closeDialog();
    this.deps.tabs.openTab(new History(createAutotileTemplate(tile)), null);
  }

  /**
   * The autotile dialog's answer: the sheet opened as a new document, or saved where the user
   * chooses with its JSON, Godot TileSet or Tiled tileset beside it.
   */
  async exportAutotile(choice: AutotileChoice): Promise<void> {
    this.closeDialog();
    const document = this.deps.editor.exportDoc();
    const base = { ...choice, frameId: this.deps.editor.activeFrameId, appVersion };
    if (choice.dest === 'tab') {
      const built = buildAutotileSheet(document, { ...base, imageFileName: '' });
      if (!built.ok) return this.error(translateAutotileError(built.error, this.text));
      const { indices, width, height } = built.sheet;
      // The slots index the document's own palette, variants and all.
      const palette = this.deps.tabs.activeTab.editor.doc.palette;
      this.deps.tabs.openTab(historyFromIndexedPixels(indices, width, height, palette), null);
      return;
    }
    const extension = choice.dest === 'godot' ? '.tres' : choice.dest === 'tiled' ? '.tsx' : null;
    let refusal: string | null = null;
    const outcome = await this.deps.progress.run(1, () =>
      this.deps.fileIO.exportSpriteSheet(
        (fileName) => {
          const built = buildAutotileSheet(document, { ...base, imageFileName: fileName });
          if (!built.ok) {
            refusal = built.error;
            return null;
          }
          const { sheet } = built;
          const terrain = { texturePath: fileName, terrainName: this.baseName, terrainColor: dominantColorHex(sheet, document.palette) };
          const extras =
            extension === null
              ? []
              : [{ ext: extension, text: extension === '.tres' ? buildGodotTileSet(sheet.json, terrain) : buildTiledTileset(sheet.json, terrain) }];
          return { rgba: sheet.rgba, width: sheet.width, height: sheet.height, json: sheet.json, extras };
        },
        { writeJson: extension === null, suggestName: `${this.baseName}-autotile.png` },
      ),
    );
    if (refusal !== null) return this.error(translateAutotileError(refusal, this.text));
    const path = this.written(outcome);
    if (path === null) return;
    this.info(
      extension === null
        ? this.text['notice.autotileExported'](path)
        : this.text['notice.autotileExportedGodot'](path, besidePng(path, extension)),
    );
  }

  // ── Aseprite and PSD ──────────────────────────────────────────────────

  /** An Aseprite file of the document; placed parts are baked into plain layers. */
  async exportAse(): Promise<void> {
    const document = this.deps.editor.exportDoc();
    this.warnFrameOrder(document);
    if (hasPlacedParts(document)) this.info(this.text['notice.aseBakedParts']);
    const path = this.written(await this.deps.progress.run(1, () => this.deps.fileIO.exportAse(document)));
    if (path !== null) this.info(this.text['notice.sequenceGifExported'](fileNameOf(path)));
  }

  /** A PSD of the document: parts and several frames first ask how they are written. */
  async exportPsd(): Promise<void> {
    const document = this.deps.editor.exportDoc();
    this.warnFrameOrder(document);
    const frameCount = document.frames.length;
    const frameNumber = this.activeFrameNumber(document);
    if (hasPlacedParts(document)) {
      const rows = partRows(document, this.deps.editor.clips);
      const initial = new Map(document.clips.map((part): [string, PartExportMode] => [part.id, part.exportMode ?? 'explode']));
      this.open({ kind: 'psdParts', rows, initial, frameCount, frameNumber });
      return;
    }
    if (frameCount > 1) {
      this.open({ kind: 'psdFrames', frameCount, frameNumber });
      return;
    }
    await this.writePsd(undefined);
  }

  /** The PSD parts dialog's answer: each part's choice is kept in the document, then the file is written. */
  async exportPsdWithParts(choice: PsdExportChoice): Promise<void> {
    this.deps.editor.setPartExportModes(choice.choices);
    await this.writePsd(choice.frames);
  }

  /** Writes the PSD with its frames written as chosen (the only frame when there is one). */
  async writePsd(frames: PsdFrameMode | undefined): Promise<void> {
    this.closeDialog();
    const document = this.deps.editor.exportDoc();
    const options = { frameId: this.deps.editor.activeFrameId, frames, parts: resolvePartExportModes(document) };
    const path = this.written(await this.deps.progress.run(1, () => this.deps.fileIO.exportPsd(document, options)));
    if (path !== null) this.info(this.text['notice.sequenceGifExported'](fileNameOf(path)));
  }
}
