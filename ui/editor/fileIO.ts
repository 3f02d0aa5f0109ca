import type { Document } from '../core/document/document';
import { DocumentFileSnapshotChunks } from '../core/document/documentFileSnapshotChunks';
import { joinedBytes } from '../core/document/joinedBytes';
import { readDocumentRecordPieces } from '../core/document/readDocumentPieces';
import { besidePng } from '../io/besidePng';
import { anySlashFileName, documentTitle } from '../io/documentPath';
import { decodePicture } from '../io/decodePicture';
import { encodePng } from '../io/encodePng';
import { createExportFileIO, type ExportFileIOApi } from './exportFileIO';
import { attemptFileAction as attempt, fileCancelled, fileDone, type FileOutcome } from './fileOutcome';
import { droppedPictureByteLimit, filePiecesOf, fileTooLargeMessage, type FileFilter, type FilePieces, type FileService, type PickedFile } from './fileService';
import { stageClipboardPicture, stagePictureFile, type PendingImport } from './imageImport';

export const uloFileFilter: FileFilter = { name: 'Ulo Editor File', extensions: ['ulo'] };
export const openDocumentFilter: FileFilter = {
  name: 'Ulo Editor / PSD / Aseprite',
  extensions: ['ulo', 'belum', 'psd', 'ase', 'aseprite'],
};
export const pngFileFilter: FileFilter = { name: 'PNG Image', extensions: ['png'] };
export const gifFileFilter: FileFilter = { name: 'Animated GIF', extensions: ['gif'] };
export const mp4FileFilter: FileFilter = { name: 'MP4 Video', extensions: ['mp4'] };
export const imageFileFilter: FileFilter = { name: 'Image', extensions: ['png', 'jpg', 'jpeg', 'gif', 'webp'] };
export const paletteFileFilter: FileFilter = { name: 'Palette (.hex / .gpl)', extensions: ['hex', 'gpl'] };

/** Palette files hold a few hundred lines; anything far beyond that is not one. */
export const paletteFileByteLimit = 1 << 20;
/** Pictures a palette is taken from; as much as a dropped picture may be. */
export const paletteImageByteLimit = droppedPictureByteLimit;

/** A palette file as picked: its full path and its text. */
export interface PickedPaletteFile {
  filename: string;
  text: string;
}

/** A picture picked to take a palette from: its file name and its pixels. */
export interface PickedImage {
  name: string;
  rgba: Uint8Array;
}

/** A document file as opened: a `.ulo` record still to be read, or the bytes of a file to import. */
export type OpenedFile =
  | { kind: 'ulo'; raw: unknown; path: string }
  | { kind: 'psd'; bytes: Uint8Array; path: string }
  | { kind: 'ase'; bytes: Uint8Array; path: string };

/** What the file actions read from the editor when they run. */
export interface FileIOInputs {
  /** The active frame as RGBA at the canvas size, as a PNG export holds it. */
  exportPngPixels(): Uint8Array;
  canvasSize(): { width: number; height: number };
  /**
   * The GIF's bytes, made where it suits the caller: a long one off the window's thread, in
   * pieces written as they are made.
   */
  exportGifBytes(bakeCycles: boolean): Uint8Array | Promise<Uint8Array> | AsyncIterable<Uint8Array>;
}

/** A sprite sheet made for the file name the user chose. */
export interface SpriteSheetFiles {
  rgba: Uint8Array;
  width: number;
  height: number;
  json: unknown;
  /** Further text files beside the sheet, named after it with these extensions. */
  extras?: { ext: string; text: string }[];
}

/**
 * Runs a save's writing (once its path is known) with its progress shown: `total` images, and
 * `step` as each is written.
 */
export type SaveProgress = (total: number, write: (step: (done: number, all: number) => void) => Promise<void>) => Promise<void>;

export interface FileIOApi extends ExportFileIOApi {
  /** Saves the `.ulo` file; without a path the user chooses one. Done with the path written. */
  saveUlo(
    document: Document,
    filePath: string | null,
    defaultName?: string,
    extra?: Readonly<Record<string, unknown>>,
    progress?: SaveProgress,
  ): Promise<FileOutcome<string>>;
  openDocumentFile(): Promise<FileOutcome<OpenedFile>>;
  /** Asks for a `.ulo` file and parses its text (a part import); an unparsable file fails. */
  openUloFile(): Promise<FileOutcome<{ raw: unknown; path: string }>>;
  /** A dropped picture's bytes, read a piece at a time and gathered whole. */
  readDroppedFile(path: string): Promise<FileOutcome<Uint8Array>>;
  /** A handed-over or dropped `.ulo` file, parsed. */
  openDroppedDocument(path: string): Promise<FileOutcome<OpenedFile>>;
  /** A picture's bytes staged for the import dialog, named after the file. */
  beginImageImport(bytes: Uint8Array, path: string): Promise<FileOutcome<PendingImport>>;
  /** Asks for a picture and stages it. */
  importImage(): Promise<FileOutcome<PendingImport>>;
  /** Asks for a `.hex` or `.gpl` file and reads its text. */
  openPaletteFile(): Promise<FileOutcome<PickedPaletteFile>>;
  /** Asks for a picture and decodes it, to take a palette from its colours. */
  pickImageRgba(): Promise<FileOutcome<PickedImage>>;
  /** Stages the clipboard's picture; done with null when there is none to paste. */
  pasteImage(): Promise<FileOutcome<PendingImport | null>>;
  /** Whether pasting would find a picture; a failing question counts as no. */
  clipboardHasImage(): Promise<boolean>;
  /** Done with the path written. */
  exportPng(): Promise<FileOutcome<string>>;
  exportGif(bakeCycles?: boolean): Promise<FileOutcome<string>>;
  /**
   * Encoded video or GIF bytes through a save dialog, whole or as pieces made only once the path
   * is chosen; done with the path written.
   */
  exportTimelapseVideo(bytes: Uint8Array | FilePieces, format: 'mp4' | 'gif', defaultName: string): Promise<FileOutcome<string>>;
  /** Done with the chosen file's name; a build that gives nothing counts as cancelled. */
  exportSpriteSheet(
    build: (fileName: string) => SpriteSheetFiles | null,
    options: { suggestName?: string; writeJson: boolean },
  ): Promise<FileOutcome<string>>;
}

/**
 * Routes an opened file by its lower-cased name: PSD and Aseprite files are imported, the rest read
 * as `.ulo`, a piece at a time, so that a document of any size opens.
 */
async function openedFile(picked: PickedFile): Promise<OpenedFile> {
  const { path } = picked;
  const lower = path.toLowerCase();
  if (lower.endsWith('.psd')) return { kind: 'psd', bytes: await picked.read(), path };
  if (lower.endsWith('.ase') || lower.endsWith('.aseprite')) return { kind: 'ase', bytes: await picked.read(), path };
  return { kind: 'ulo', raw: await readDocumentRecordPieces(picked.pieces()), path };
}

/**
 * A file's pieces gathered into one buffer for a decoder that needs all of it, past `limit` bytes
 * refused as too large. Each piece is copied as it comes: a reader may fill its array again once
 * the next piece is asked for, and holds no more than two pieces' arrays meanwhile.
 */
async function gatheredBytes(pieces: AsyncIterable<Uint8Array>, limit = Number.POSITIVE_INFINITY): Promise<Uint8Array> {
  const gathered: Uint8Array[] = [];
  let size = 0;
  for await (const piece of pieces) {
    size += piece.length;
    if (size > limit) throw fileTooLargeMessage;
    gathered.push(piece.slice());
  }
  return joinedBytes(gathered);
}

/** Refuses a picked file beyond the bytes its kind may have, before anything else is made of it. */
function withinLimit(bytes: Uint8Array, limit: number, what: string): Uint8Array {
  if (bytes.length > limit) {
    throw `${what} is too large: ${(bytes.length / (1 << 20)).toFixed(1)} MB (at most ${limit / (1 << 20)} MB)`;
  }
  return bytes;
}

/**
 * The interface's file actions: `.ulo` documents in and out, files handed over or dropped, and
 * exports written through save dialogs. Every action answers an outcome and never throws.
 */
export function createFileIO(service: FileService, inputs: FileIOInputs): FileIOApi {
  async function writeChosen(
    defaultPath: string,
    filter: FileFilter,
    bytes: () => Uint8Array | FilePieces | Promise<Uint8Array>,
  ): Promise<FileOutcome<string>> {
    const path = await service.chooseSavePath(defaultPath, [filter]);
    if (path === null) return fileCancelled;
    await service.writeFile(path, filePiecesOf(await bytes()));
    return fileDone(path);
  }

  /** A dropped picture's bytes, gathered whole for its decoder, never beyond what a dropped picture may have. */
  function readDroppedPicture(path: string): Promise<Uint8Array> {
    // The host checked the size; a file that grew since is refused as it would have been.
    return gatheredBytes(service.readDroppedFilePieces(path, { reusePieces: true }), droppedPictureByteLimit);
  }

  return {
    ...createExportFileIO(service),
    saveUlo: (document, filePath, defaultName = 'untitled.ulo', extra = {}, progress = (_, write) => write(() => undefined)) =>
      attempt('Failed to save file:', async () => {
        const path = filePath ?? (await service.chooseSavePath(defaultName, [uloFileFilter]));
        if (path === null) return fileCancelled;
        // Each piece is made as its turn to be written comes, from the document as it is now:
        // edits made while the file is on its way stay out of it.
        let step: (done: number, all: number) => void = () => undefined;
        const pieces = new DocumentFileSnapshotChunks(document, extra, (done, all) => step(done, all));
        await progress(pieces.imageCount, (shown) => {
          step = shown;
          return service.writeFile(path, pieces);
        });
        return fileDone(path);
      }),
    openDocumentFile: () =>
      attempt('Failed to load file:', async () => {
        const picked = await service.chooseOpenFile([openDocumentFilter]);
        if (picked === null) return fileCancelled;
        return fileDone(await openedFile(picked));
      }),
    openUloFile: () =>
      attempt('Failed to read .ulo file:', async () => {
        const picked = await service.chooseOpenFile([uloFileFilter]);
        if (picked === null) return fileCancelled;
        return fileDone({ raw: await readDocumentRecordPieces(picked.pieces()), path: picked.path });
      }),
    readDroppedFile: (path) => attempt('Failed to read dropped file:', async () => fileDone(await readDroppedPicture(path))),
    openDroppedDocument: (path) =>
      attempt('Failed to parse dropped .ulo:', async () => {
        // The document reader keeps nothing of a piece once it asks for the next.
        const pieces = service.readDroppedFilePieces(path, { reusePieces: true });
        return fileDone({ kind: 'ulo', raw: await readDocumentRecordPieces(pieces), path });
      }),
    beginImageImport: (bytes, path) =>
      attempt('Failed to import image:', async () =>
        fileDone(await stagePictureFile(bytes, documentTitle(anySlashFileName(path)), 'Failed to load image')),
      ),
    importImage: () =>
      attempt('Failed to import image:', async () => {
        const picked = await service.chooseOpenFile([imageFileFilter]);
        if (picked === null) return fileCancelled;
        // Read a piece at a time, as documents are: a large picture's bytes never cross as one message.
        return fileDone(await stagePictureFile(await gatheredBytes(picked.pieces()), documentTitle(anySlashFileName(picked.path)), 'Failed to load image'));
      }),
    openPaletteFile: () =>
      attempt('Failed to read palette file:', async () => {
        const picked = await service.chooseOpenFile([paletteFileFilter]);
        if (picked === null) return fileCancelled;
        const bytes = withinLimit(await picked.read(), paletteFileByteLimit, 'the palette file');
        return fileDone({ filename: picked.path, text: new TextDecoder().decode(bytes) });
      }),
    pickImageRgba: () =>
      attempt('Failed to pick image for palette extraction:', async () => {
        const picked = await service.chooseOpenFile([imageFileFilter]);
        if (picked === null) return fileCancelled;
        const decoded = await decodePicture(withinLimit(await picked.read(), paletteImageByteLimit, 'the picture'));
        if (!decoded.ok) throw decoded.error;
        return fileDone({ name: anySlashFileName(picked.path), rgba: decoded.rgba });
      }),
    pasteImage: () =>
      attempt('Failed to paste image:', async () => fileDone(await stageClipboardPicture(await service.readClipboardPicture()))),
    async clipboardHasImage() {
      try {
        return await service.clipboardHasImage();
      } catch {
        return false;
      }
    },
    exportPng: () =>
      attempt('Failed to export PNG:', () =>
        writeChosen('untitled.png', pngFileFilter, () => {
          const { width, height } = inputs.canvasSize();
          return encodePng(inputs.exportPngPixels(), width, height);
        }),
      ),
    exportGif: (bakeCycles = false) =>
      attempt('Failed to export GIF:', () => writeChosen('untitled.gif', gifFileFilter, () => inputs.exportGifBytes(bakeCycles))),
    exportTimelapseVideo: (bytes, format, defaultName) =>
      attempt('Failed to export timelapse:', () => writeChosen(defaultName, format === 'mp4' ? mp4FileFilter : gifFileFilter, () => bytes)),
    exportSpriteSheet: (build, options) =>
      attempt('Failed to export sprite sheet:', async () => {
        const path = await service.chooseSavePath(options.suggestName ?? 'untitled.png', [pngFileFilter]);
        if (path === null) return fileCancelled;
        const fileName = anySlashFileName(path);
        const sheet = build(fileName);
        if (sheet === null) return fileCancelled;
        await service.writeFile(path, [encodePng(sheet.rgba, sheet.width, sheet.height)]);
        if (options.writeJson) await service.writeBeside(path, besidePng(fileName, '.json'), JSON.stringify(sheet.json, null, 2));
        for (const extra of sheet.extras ?? []) await service.writeBeside(path, besidePng(fileName, extra.ext), extra.text);
        return fileDone(fileName);
      }),
  };
}
