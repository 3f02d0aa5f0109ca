/** One entry of a file dialog's type list. */
export interface FileFilter {
  name: string;
  extensions: string[];
}

/**
 * A file the user picked to open: where it is, and its bytes whole or a piece at a time (large
 * documents; a piece is the caller's until it asks for the next).
 */
export interface PickedFile {
  path: string;
  read(): Promise<Uint8Array>;
  pieces(): AsyncIterable<Uint8Array>;
}

/**
 * What the clipboard offers to paste as a picture: a copied picture file (or a picture the browser
 * hands over) as its bytes, the system's clipboard picture as RGBA, or nothing. A copied file that
 * is not a picture counts as nothing, even when the clipboard also holds picture data.
 */
export type ClipboardPicture =
  | { kind: 'none' }
  | { kind: 'file'; bytes: Uint8Array; name: string }
  | { kind: 'rgba'; rgba: Uint8Array; width: number; height: number };

/**
 * Where files come from and go to: the application's dialogs and file access, or a plain browser's
 * file inputs and downloads. Failures reject with a plain message; a closed dialog answers null.
 */
/** The host's word for a dropped picture beyond the size a picture is read. */
export const fileTooLargeMessage = 'file is too large';

/** The most bytes a dropped picture may have: it is decoded whole. */
export const droppedPictureByteLimit = 64 << 20;

/** A file's bytes in pieces, in order, possibly still being made as they are taken. */
export type FilePieces = Iterable<Uint8Array> | AsyncIterable<Uint8Array>;

/** The bytes of a file made whole or in pieces, as pieces. */
export function filePiecesOf(made: Uint8Array | FilePieces): FilePieces {
  return made instanceof Uint8Array ? [made] : made;
}

export interface FileService {
  /** The path to save to; in a plain browser the suggested name itself, as the download's name. */
  chooseSavePath(defaultPath: string, filters: FileFilter[]): Promise<string | null>;
  chooseOpenFile(filters: FileFilter[]): Promise<PickedFile | null>;
  /** A folder to write into, the dialog starting in `startIn` when given; the user may write anywhere below it. */
  chooseFolder(startIn?: string): Promise<string | null>;
  /** Makes the folder with every missing folder above it. */
  makeFolder(path: string): Promise<void>;
  /** Writes a file at a relative '/'-separated path beside a saved document, making its folders; the path written. */
  writeBesideDocument(docPath: string, rel: string, bytes: Uint8Array): Promise<string>;
  /**
   * Replaces the file with the pieces, in order, each taken only when the one before is on its
   * way (so pieces still being made are never held all at once), and copied where it must be
   * kept: a piece's maker may fill its array again once the next is asked for. A failure leaves
   * the old file as it was.
   */
  writeFile(path: string, pieces: FilePieces): Promise<void>;
  /**
   * A document or picture the system handed over or the user dropped on the window, a piece at a
   * time; the host checks it before the first piece and refuses a picture beyond the size a
   * picture is read whole. With `reusePieces` a piece is the caller's only until it asks for the
   * next (its array may be read into again).
   */
  readDroppedFilePieces(path: string, options?: { reusePieces?: boolean }): AsyncIterable<Uint8Array>;
  /** Writes a text file next to `anchor` (a path that was chosen or opened). */
  writeBeside(anchor: string, name: string, text: string): Promise<void>;
  /** Whether pasting would find a picture; a plain browser cannot tell before it reads. */
  clipboardHasImage(): Promise<boolean>;
  readClipboardPicture(): Promise<ClipboardPicture>;
}
