import { isUloPath, pathBaseName } from '../io/documentPath';

/** ".belum" is the old extension of documents; they are saved again as ".ulo". */
function asUloName(name: string): string {
  return name.replace(/\.belum$/, '') + '.ulo';
}

/** The name a save dialog suggests for a tab: its title when that is a ".ulo" name, else the title made one. */
export function suggestedSaveName(title: string): string {
  return isUloPath(title) ? title : asUloName(title);
}

/** The name "Save As" suggests: the file's own name as a ".ulo" name, or for a tab never saved its title plus ".ulo". */
export function saveAsName(title: string, filePath: string | null): string {
  if (filePath === null) return `${title}.ulo`;
  const name = pathBaseName(filePath);
  return name.endsWith('.belum') ? asUloName(name) : name;
}
