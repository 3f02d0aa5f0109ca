import type { Document } from '../core/document/document';
import { anySlashFileName } from '../io/documentPath';
import { decodePng } from '../io/decodePng';
import { encodeOffThread } from '../io/encodeOffThread';
import { encodePng } from '../io/encodePng';
import type { PsdExportOptions } from '../io/encodePsd';
import { messageText } from '../shell/messageText';
import { attemptFileAction as attempt, fileCancelled, fileDone, type FileOutcome } from './fileOutcome';
import { filePiecesOf, type FileFilter, type FilePieces, type FileService } from './fileService';

export const asepriteFileFilter: FileFilter = { name: 'Aseprite', extensions: ['aseprite', 'ase'] };
export const psdFileFilter: FileFilter = { name: 'Photoshop', extensions: ['psd'] };
const pngFilter: FileFilter = { name: 'PNG Image', extensions: ['png'] };
const videoFilters: Readonly<Record<'mp4' | 'gif', FileFilter>> = {
  mp4: { name: 'MP4 Video', extensions: ['mp4'] },
  gif: { name: 'Animated GIF', extensions: ['gif'] },
};

/** One file of a many-file export: where it goes below the export's folder, and its bytes once asked for. */
export interface ExportJob {
  /** Relative and '/'-separated. */
  path: string;
  /** Drawn and encoded only when its turn comes, so a long export holds one file at a time. */
  bytes: () => Uint8Array | Promise<Uint8Array>;
}

/** A PNG picture of an export. */
export interface PngFile {
  filename: string;
  width: number;
  height: number;
  rgba: Uint8Array;
}

/**
 * How a many-file export ended. A failure names the file it stopped at; the files written before
 * it stay, and are listed, and the failed one is never left half written (the host replaces a
 * file only once all of it is written).
 */
export type ExportWriteOutcome =
  | { status: 'done'; written: string[] }
  | { status: 'cancelled' }
  | { status: 'failed'; file: string; message: string; written: string[] };

/** Told after each file of a many-file export: how many are written out of how many. */
export type ExportProgress = (done: number, total: number) => void;

export interface ExportFileIOApi {
  /**
   * Writes the jobs beside the saved document, or into a folder the user picks when there is none
   * (the dialog starting in `startIn` when given).
   */
  writeExportJobs(
    jobs: readonly ExportJob[],
    docPath: string | null,
    progress?: ExportProgress,
    startIn?: string,
  ): Promise<ExportWriteOutcome>;
  /** Asks for a folder (starting in `startIn` when given) and writes each picture there as a PNG named by its file name. */
  exportSlicesToFolder(files: readonly PngFile[], progress?: ExportProgress, startIn?: string): Promise<ExportWriteOutcome>;
  /** Asks where to save one picture as a PNG; done with the path. */
  exportSlicePng(file: PngFile): Promise<FileOutcome<string>>;
  exportAse(document: Document, defaultName?: string): Promise<FileOutcome<string>>;
  exportPsd(document: Document, options?: PsdExportOptions): Promise<FileOutcome<string>>;
  /**
   * Asks where to save animation bytes (a GIF or an MP4 video), whole or as pieces made only once
   * the path is chosen; done with the path.
   */
  exportTimelapseVideo(bytes: Uint8Array | FilePieces, format: 'mp4' | 'gif', defaultName: string): Promise<FileOutcome<string>>;
  exportBrushPng(name: string, rgba: Uint8Array, width: number, height: number): Promise<FileOutcome<string>>;
  /** A PNG picked for a brush: its name without ".png" and its pixels. */
  openBrushPng(): Promise<FileOutcome<{ name: string; width: number; height: number; rgba: Uint8Array }>>;
}

/** The folder part of a relative path, or "" for a bare name. */
function folderOf(path: string): string {
  const slash = path.lastIndexOf('/');
  return slash < 0 ? '' : path.slice(0, slash);
}

/** Lets the window paint and answer input between two files of a long export. */
function nextTask(): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, 0));
}

/** A PNG file's name without its final ".png" in any case. */
function withoutPngExtension(name: string): string {
  return name.replace(/\.png$/i, '');
}

/**
 * The file actions of the window's exports beyond a single PNG or GIF: many-file exports into a
 * folder or beside the document, slices, Aseprite and PSD files, finished animations, and custom
 * brushes in and out as PNG. Every action answers an outcome and never throws; a failure is
 * logged once under the action's own words.
 */
export function createExportFileIO(service: FileService): ExportFileIOApi {
  async function writeJobs(
    logText: string,
    jobs: readonly ExportJob[],
    place: () => Promise<((job: ExportJob, bytes: Uint8Array) => Promise<string>) | null>,
    progress?: ExportProgress,
  ): Promise<ExportWriteOutcome> {
    if (jobs.length === 0) return { status: 'done', written: [] };
    const written: string[] = [];
    let current = '';
    try {
      const write = await place();
      if (write === null) return { status: 'cancelled' };
      for (const job of jobs) {
        current = job.path;
        written.push(await write(job, await job.bytes()));
        progress?.(written.length, jobs.length);
        if (written.length < jobs.length) await nextTask();
      }
      return { status: 'done', written };
    } catch (error) {
      const message = messageText(error);
      console.error(logText, message);
      return { status: 'failed', file: current, message, written };
    }
  }

  /** Writes into a folder the user picks, making each sub-folder a job names once. */
  async function intoChosenFolder(startIn?: string): Promise<((job: ExportJob, bytes: Uint8Array) => Promise<string>) | null> {
    const folder = await service.chooseFolder(startIn);
    if (folder === null) return null;
    const made = new Set<string>();
    return async (job, bytes) => {
      const sub = folderOf(job.path);
      const target = folder === '' ? job.path : `${folder}/${job.path}`;
      if (sub !== '' && !made.has(sub)) {
        await service.makeFolder(`${folder}/${sub}`);
        made.add(sub);
      }
      await service.writeFile(target, [bytes]);
      return target;
    };
  }

  /** Asks where to save one file and writes the bytes, made only once a path is chosen. */
  function saveOne(
    logText: string,
    filter: FileFilter,
    defaultPath: string,
    bytes: () => Uint8Array | FilePieces | Promise<Uint8Array>,
  ): Promise<FileOutcome<string>> {
    return attempt(logText, async () => {
      const path = await service.chooseSavePath(defaultPath, [filter]);
      if (path === null) return fileCancelled;
      await service.writeFile(path, filePiecesOf(await bytes()));
      return fileDone(path);
    });
  }

  const pngJob = (file: PngFile): ExportJob => ({
    path: file.filename,
    bytes: () => encodePng(file.rgba, file.width, file.height),
  });

  return {
    writeExportJobs: (jobs, docPath, progress, startIn) =>
      writeJobs(
        'Failed to export recipe:',
        jobs,
        async () =>
          docPath === null
            ? intoChosenFolder(startIn)
            : (job, bytes) => service.writeBesideDocument(docPath, job.path, bytes),
        progress,
      ),
    exportSlicesToFolder: (files, progress, startIn) =>
      writeJobs('Failed to export slices:', files.map(pngJob), () => intoChosenFolder(startIn), progress),
    exportSlicePng: (file) =>
      saveOne('Failed to export slice PNG:', pngFilter, file.filename, () => encodePng(file.rgba, file.width, file.height)),
    exportAse: (document, defaultName = 'untitled.aseprite') =>
      saveOne('Failed to export Aseprite file:', asepriteFileFilter, defaultName, () =>
        encodeOffThread({ kind: 'aseprite', document }),
      ),
    exportPsd: (document, { parts, ...options } = {}) =>
      saveOne('Failed to export PSD:', psdFileFilter, 'untitled.psd', () =>
        encodeOffThread({
          kind: 'psd',
          document,
          options: { ...options, parts: parts && document.clips.map((part) => [part.id, parts(part.id)] as const) },
        }),
      ),
    exportTimelapseVideo: (bytes, format, defaultName) =>
      saveOne('Failed to export timelapse:', videoFilters[format], defaultName, () => bytes),
    exportBrushPng: (name, rgba, width, height) =>
      saveOne('Failed to export brush PNG:', pngFilter, `${name || 'brush'}.png`, () => encodePng(rgba, width, height)),
    openBrushPng: () =>
      attempt('Failed to read brush PNG:', async () => {
        const picked = await service.chooseOpenFile([pngFilter]);
        if (picked === null) return fileCancelled;
        const decoded = await decodePng(await picked.read());
        if (!decoded.ok) throw new Error(decoded.error);
        const { width, height, rgba } = decoded;
        return fileDone({ name: withoutPngExtension(anySlashFileName(picked.path)), width, height, rgba });
      }),
  };
}
