import type { ShellPort } from '../shell';
import { readFilePieces, replaceFile, writeBesideDocumentPieces } from '../shell/filePieces';
import type { FileFilter, FilePieces, FileService, PickedFile } from './fileService';
import { readHostClipboardPicture } from './hostClipboardPicture';

function pathOrNull(answer: unknown, what: string): string | null {
  if (answer === null || answer === undefined) return null;
  if (typeof answer !== 'string') throw `${what} answered something other than a path`;
  return answer;
}

function bytesOf(answer: unknown, what: string): Uint8Array {
  if (!(answer instanceof Uint8Array)) throw `${what} answered something other than bytes`;
  return answer;
}

/** Files through the application's own dialogs and its file access, which grants what the user picks. */
export function createHostFileService(port: ShellPort): FileService {
  const invoke = (cmd: string, args?: Record<string, unknown>) => port.invoke(cmd, args);
  return {
    async chooseSavePath(defaultPath: string, filters: FileFilter[]) {
      return pathOrNull(await port.invoke('plugin:dialog|save', { filters, defaultPath }), 'the save dialog');
    },
    async chooseOpenFile(filters: FileFilter[]): Promise<PickedFile | null> {
      const path = pathOrNull(await port.invoke('plugin:dialog|open', { filters, multiple: false }), 'the open dialog');
      if (path === null) return null;
      return {
        path,
        read: async () => bytesOf(await port.invoke('plugin:fs|read_file', { path }), 'reading the file'),
        // Opened files are taken in by a reader that keeps nothing of a piece once it asks for the next.
        pieces: () => readFilePieces(invoke, path, { reusePieces: true }),
      };
    },
    async chooseFolder(startIn?: string) {
      const request = { directory: true, multiple: false, recursive: true, ...(startIn === undefined ? {} : { defaultPath: startIn }) };
      const answer = await port.invoke('plugin:dialog|open', request);
      return pathOrNull(answer, 'the folder dialog');
    },
    async makeFolder(path: string) {
      await port.invoke('plugin:fs|mkdir', { path, recursive: true });
    },
    // A large file goes in pieces, never as one message of its whole text.
    writeBesideDocument: (docPath: string, rel: string, bytes: Uint8Array) =>
      writeBesideDocumentPieces(invoke, docPath, rel, [bytes]),
    async writeFile(path: string, pieces: FilePieces) {
      // The host swaps the whole file in only once all of it is written, so a save that fails
      // midway leaves the old file as it was.
      await replaceFile(invoke, path, pieces);
    },
    readDroppedFilePieces: (path: string, options = {}) => readFilePieces(invoke, path, { ...options, read: 'read_dropped_file' }),
    async writeBeside(anchor: string, name: string, text: string) {
      await port.invoke('write_beside', { anchor, name, text });
    },
    async clipboardHasImage() {
      return (await port.invoke('clipboard_has_image')) === true;
    },
    readClipboardPicture: () => readHostClipboardPicture(port),
  };
}
