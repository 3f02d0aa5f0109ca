import type { ShellPort } from '../shell';
import { readFilePieces, replaceFile } from '../shell/filePieces';

/** The folder of recovery copies, below the home folder. */
export const recoveryFolderPath = '.ulo/recovery';

/** The files of the recovery folder, by name; what the copies need of the file system. */
export interface RecoveryFolder {
  /** The names of the files in the folder; none when the folder does not exist yet. */
  list(): Promise<string[]>;
  /** The file's bytes in pieces, each the caller's only until it asks for the next. */
  read(name: string): AsyncIterable<Uint8Array>;
  /**
   * Replaces the file with the pieces as they come (the folder is made when it is missing); the old
   * file stays as it was unless every piece is written.
   */
  write(name: string, pieces: AsyncIterable<Uint8Array>): Promise<void>;
  remove(name: string): Promise<void>;
}

interface DirectoryEntry {
  name: string;
  isFile: boolean;
}

function isDirectoryEntry(value: unknown): value is DirectoryEntry {
  return typeof value === 'object' && value !== null && typeof (value as DirectoryEntry).name === 'string' && typeof (value as DirectoryEntry).isFile === 'boolean';
}

/** The recovery folder inside the application, reached through the shell's scoped file access. */
export function hostRecoveryFolder(port: ShellPort): RecoveryFolder {
  let known: Promise<string> | undefined;
  const folder = () =>
    (known ??= port.invoke('plugin:path|resolve_directory', { directory: 'home' }).then((home) => {
      if (typeof home !== 'string' || !home.startsWith('/')) throw new Error('the shell named no home folder');
      return `${home.replace(/\/+$/, '')}/${recoveryFolderPath}`;
    }));
  let made = false;
  return {
    async list() {
      const path = await folder();
      const exists = await port.invoke('plugin:fs|exists', { path });
      if (exists !== true) return [];
      const entries = await port.invoke('plugin:fs|read_dir', { path });
      if (!Array.isArray(entries) || !entries.every(isDirectoryEntry)) throw new Error('read_dir answered something other than entries');
      return entries.filter((entry) => entry.isFile).map((entry) => entry.name);
    },
    async *read(name) {
      yield* readFilePieces((cmd, args) => port.invoke(cmd, args), `${await folder()}/${name}`, { reusePieces: true });
    },
    async write(name, pieces) {
      const path = await folder();
      if (!made) {
        await port.invoke('plugin:fs|mkdir', { path, recursive: true });
        made = true;
      }
      await replaceFile((cmd, args) => port.invoke(cmd, args), `${path}/${name}`, pieces);
    },
    async remove(name) {
      await port.invoke('plugin:fs|remove', { path: `${await folder()}/${name}` });
    },
  };
}
