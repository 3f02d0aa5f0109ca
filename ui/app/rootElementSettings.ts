import { resolveAutoColor, type SettingsValues } from '../editor/settingsSchema';

/**
 * Puts the settings that style the whole page on its root element: the theme (none for the
 * system's), the text scale, the transparency checker and the see-through stage.
 */
export function applyRootElementSettings(root: HTMLElement, settings: SettingsValues): void {
  const theme = settings['appearance.theme'];
  if (theme === 'system') root.removeAttribute('data-theme');
  else root.setAttribute('data-theme', theme);
  root.style.setProperty('--ui-text-scale', String(Number(settings['ui.textScale']) / 100));
  root.style.setProperty('--checker-tile', `${settings['checker.size'] * 2}px`);
  root.style.setProperty('--checker-sq', resolveAutoColor('checker.color1', settings['checker.color1']));
  root.style.setProperty('--checker-base', resolveAutoColor('checker.color2', settings['checker.color2']));
  if (settings['stage.transparent']) root.setAttribute('data-stage-clear', 'true');
  else root.removeAttribute('data-stage-clear');
}
