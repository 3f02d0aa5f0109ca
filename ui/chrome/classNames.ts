/** The class attribute of several optional classes: the given ones, in order, without the blanks. */
export function classNames(...names: (string | false | null | undefined)[]): string {
  return names.filter(Boolean).join(' ');
}
