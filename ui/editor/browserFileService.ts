import { pathBaseName } from '../io/documentPath';
import { desktopOnlyMessage } from '../shell/browserShell';
import { downloadFile, pickFile } from '../shell/browserFiles';
import type { FileFilter, FileService } from './fileService';

/** A picked file's bytes as the browser reads them, a piece at a time. */
async function* blobPieces(file: Blob): AsyncGenerator<Uint8Array> {
  const reader = file.stream().getReader();
  for (;;) {
    const { done, value } = await reader.read();
    if (done) return;
    yield value;
  }
}

function acceptList(filters: FileFilter[]): string {
  return filters.flatMap((filter) => filter.extensions.map((extension) => `.${extension}`)).join(',');
}

/**
 * Files in a plain browser: saving downloads under the suggested name (the browser asks where, if
 * at all), opening goes through a file input. Files handed over by a path do not exist here.
 */
export function createBrowserFileService(): FileService {
  return {
    chooseSavePath: async (defaultPath) => defaultPath,
    async chooseOpenFile(filters) {
      const file = await pickFile(acceptList(filters));
      if (file === null) return null;
      return { path: file.name, read: async () => new Uint8Array(await file.arrayBuffer()), pieces: () => blobPieces(file) };
    },
    // A browser has no folders to write into: every file of a many-file export is a download.
    chooseFolder: async () => '',
    makeFolder: async () => {},
    async writeBesideDocument(_docPath, rel, bytes) {
      downloadFile(pathBaseName(rel), [bytes]);
      return rel;
    },
    async writeFile(path, pieces) {
      // A download is one blob: its pieces are gathered first, each copied as it comes (its maker
      // may fill its array again once the next is asked for).
      const gathered: Uint8Array[] = [];
      for await (const piece of pieces) gathered.push(piece.slice());
      downloadFile(pathBaseName(path), gathered);
    },
    // eslint-disable-next-line require-yield -- a plain browser reads no file by its path
    async *readDroppedFilePieces() {
      throw desktopOnlyMessage('read_dropped_file');
    },
    async writeBeside(_anchor, name, text) {
      downloadFile(name, [new TextEncoder().encode(text)]);
    },
    clipboardHasImage: async () => true,
    async readClipboardPicture() {
      // The first clipboard item that offers a picture, in whichever picture type it offers first.
      for (const item of await navigator.clipboard.read()) {
        const type = item.types.find((offered) => offered.startsWith('image/'));
        if (type === undefined) continue;
        const bytes = new Uint8Array(await (await item.getType(type)).arrayBuffer());
        return { kind: 'file', bytes, name: 'Clipboard' };
      }
      return { kind: 'none' };
    },
  };
}
