/** Where the time-lapse records live, below the home folder. */
export const timelapseFolderName = '.ulo/timelapse';

/** The djb2 hash of the text's UTF-16 code units, as an unsigned 32-bit number. */
export function djb2(text: string): number {
  let hash = 5381;
  for (let i = 0; i < text.length; i++) hash = (hash * 33 + text.charCodeAt(i)) >>> 0;
  return hash;
}

/**
 * The record file of a document path: its file name with every character other than letters,
 * digits, ".", "_" and "-" made "_" (or "doc" when the path ends in "/"), "-", the path's djb2 in
 * lower-case hexadecimal, ".rec". The hash keeps two documents of one name apart.
 */
export function timelapseRecordName(documentPath: string): string {
  const name = documentPath.slice(documentPath.lastIndexOf('/') + 1) || 'doc';
  return `${name.replace(/[^A-Za-z0-9._-]/g, '_')}-${djb2(documentPath).toString(16)}.rec`;
}
