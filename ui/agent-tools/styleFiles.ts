import { invoke } from '../shell';

/** One style file as the host reads it: its absolute path and its whole text. */
export interface StyleFile {
  path: string;
  text: string;
}

function isStyleFile(value: unknown): value is StyleFile {
  const file = value as Partial<StyleFile> | null;
  return typeof file === 'object' && file !== null && typeof file.path === 'string' && typeof file.text === 'string';
}

/** The style files that apply to the document at `anchor`, nearest folder first; none without an anchor. */
export async function findStyleFiles(anchor: string | null): Promise<StyleFile[]> {
  if (anchor === null) return [];
  const files = await invoke('find_style_files', { anchor });
  if (!Array.isArray(files) || !files.every(isStyleFile)) throw new Error('find_style_files answered something other than style files');
  return files;
}
