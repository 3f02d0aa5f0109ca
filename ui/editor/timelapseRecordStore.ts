import { timelapseFolderName } from '../io/timelapseRecordName';
import type { ShellPort } from '../shell';

/** The record files in the time-lapse folder of the home folder, by file name. */
export interface TimelapseRecordStore {
  /** The file's text; null when there is no such file. Rejects when it is there but cannot be read. */
  read(name: string): Promise<string | null>;
  /**
   * Adds the text to the end of the file in one write, making the folder and the file when they are
   * missing. Whole lines in one write never mingle with another window's lines.
   */
  append(name: string, text: string): Promise<void>;
  remove(name: string): Promise<void>;
}

/** The host's answer when a path names nothing. */
const missingFileError = '(os error 2)';

const isMissing = (error: unknown) => String(error).endsWith(missingFileError);

/** The records through the shell's file access, which grants the home folder's `.ulo` folder. */
export function shellTimelapseRecordStore(port: ShellPort): TimelapseRecordStore {
  let folder: string | undefined;
  const folderPath = async () => {
    if (folder !== undefined) return folder;
    const home = await port.invoke('plugin:path|resolve_directory', { directory: 'home' });
    if (typeof home !== 'string' || !home.startsWith('/')) throw new Error('the shell named no home folder');
    folder = `${home.replace(/\/+$/, '')}/${timelapseFolderName}`;
    return folder;
  };
  return {
    async read(name) {
      try {
        const text = await port.invoke('plugin:fs|read_text_file', { path: `${await folderPath()}/${name}` });
        return typeof text === 'string' ? text : '';
      } catch (error) {
        if (isMissing(error)) return null;
        throw error;
      }
    },
    async append(name, text) {
      const path = await folderPath();
      const write = () => port.invoke('plugin:fs|write_text_file', { path: `${path}/${name}`, data: text, append: true });
      try {
        await write();
      } catch (error) {
        // Only a missing folder stops the file from being made: make it and try once more.
        if (!isMissing(error)) throw error;
        await port.invoke('plugin:fs|mkdir', { path, recursive: true });
        await write();
      }
    },
    async remove(name) {
      await port.invoke('plugin:fs|remove', { path: `${await folderPath()}/${name}` });
    },
  };
}
