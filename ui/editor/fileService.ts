/** One entry of a file dialog's type list. */
export interface FileFilter {
  name: string;
  extensions: string[];
}

/** A file the user picked to open: where it is and what it holds. */
export interface PickedFile {
  path: string;
  bytes: Uint8Array;
}

/**
 * Where files come from and go to: the application's dialogs and file access, or a plain browser's
 * file inputs and downloads. Failures reject with a plain message; a closed dialog answers null.
 */
export interface FileService {
  /** The path to save to; in a plain browser the suggested name itself, as the download's name. */
  chooseSavePath(defaultPath: string, filters: FileFilter[]): Promise<string | null>;
  chooseOpenFile(filters: FileFilter[]): Promise<PickedFile | null>;
  /** Replaces the file with the pieces, in order. */
  writeFile(path: string, pieces: readonly Uint8Array[]): Promise<void>;
  /** A file the system handed over or the user dropped on the window. */
  readDroppedFile(path: string): Promise<Uint8Array>;
  /** Writes a text file next to `anchor` (a path that was chosen or opened). */
  writeBeside(anchor: string, name: string, text: string): Promise<void>;
}
