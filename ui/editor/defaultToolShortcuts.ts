/**
 * The keys that choose tools out of the box, by keymap command. The tool rail shows them until the
 * keymap, which lets the user rebind them, takes this table over.
 */
export const defaultToolShortcuts: ReadonlyMap<string, string> = new Map([
  ['tool.pen', 'B'],
  ['tool.eraser', 'E'],
  ['tool.fill', 'F'],
  ['tool.eyedropper', 'I'],
  ['tool.selectRect', 'M'],
  ['tool.selectLasso', 'Q'],
  ['tool.selectWand', 'W'],
  ['tool.move', 'V'],
  ['tool.slice', 'C'],
  ['tool.text', 'T'],
  ['tool.line', 'L'],
  ['tool.isoShape', 'S'],
  ['tool.shapeRect', 'U'],
  ['tool.shapeEllipse', 'Shift+U'],
  ['tool.transform', 'Shift+Mod+T'],
  ['tool.puppet', 'G'],
  ['tool.mesh', 'K'],
  ['tool.zoom', 'Z'],
  ['tool.hand', 'H'],
]);

/** The default key of a tool command as shown, "" when it has none. */
export function defaultToolShortcut(command: string): string {
  return defaultToolShortcuts.get(command) ?? '';
}
