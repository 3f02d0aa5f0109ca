import type { MenuHandlerName, MenuHandlers } from './menuModel';

/** The menu commands that export the document shown; inside a part they run from the root document. */
const exportCommands: readonly MenuHandlerName[] = [
  'onExportPng',
  'onExportVariants',
  'onExportGif',
  'onExportSequence',
  'onExportSpriteSheet',
  'onExportRecipe',
  'onRepeatExport',
  'onExportAutotile',
  'onExportAse',
  'onExportPsd',
];

/**
 * The handlers with every export command first asking the gate, which may take the command over
 * (to leave an entered part and run it again from the root); the others as they are.
 */
export function gateExports(handlers: Partial<MenuHandlers>, gate: (name: MenuHandlerName) => boolean): Partial<MenuHandlers> {
  const gated: Partial<MenuHandlers> = { ...handlers };
  for (const name of exportCommands) {
    const run = handlers[name];
    if (run) gated[name] = () => void (gate(name) || run());
  }
  return gated;
}
