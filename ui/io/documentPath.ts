/*
 * Documents are named by absolute '/'-separated paths; exports take their folder and their title
 * from them.
 */

/** The folder of a document path: up to its last "/"; "/" itself when that is the first character or there is none. */
export function documentFolder(path: string): string {
  const slash = path.lastIndexOf('/');
  return slash <= 0 ? '/' : path.slice(0, slash);
}

/** The file name without its extension (the last "." and what follows, when something does). */
export function documentTitle(path: string): string {
  const name = path.slice(path.lastIndexOf('/') + 1);
  const dot = name.lastIndexOf('.');
  return dot >= 0 && dot < name.length - 1 ? name.slice(0, dot) : name;
}

/** The file name of a path: the text after its last "/". */
export function pathBaseName(path: string): string {
  return path.slice(path.lastIndexOf('/') + 1);
}

/** The last segment of a path split at either kind of slash, as names handed over by any system come. */
export function anySlashFileName(path: string): string {
  return path.split(/[/\\]/).pop() ?? path;
}

/** Whether the path names a document file: its name ends in ".ulo" in any case ("B.ULO" too), and is more than that. */
export function isUloPath(path: string): boolean {
  const name = pathBaseName(path).toLowerCase();
  return name.length > '.ulo'.length && name.endsWith('.ulo');
}
