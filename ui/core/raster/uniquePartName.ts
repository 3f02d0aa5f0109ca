const defaultLayerName = /^Layer \d+$/;

/**
 * A part name that no existing part has. A missing name, or a layer's default
 * name, gives the word numbered from 1 ("Symbol 3"); any other name is kept
 * when free, else numbered from 2 ("Hero 2").
 */
export function uniquePartName(name: string | null | undefined, existing: Iterable<string>, word: string): string {
  const taken = new Set(existing);
  const numbered = (stem: string, from: number): string => {
    let n = from;
    while (taken.has(`${stem} ${n}`)) n++;
    return `${stem} ${n}`;
  };
  if (name === null || name === undefined || defaultLayerName.test(name)) return numbered(word, 1);
  return taken.has(name) ? numbered(name, 2) : name;
}
