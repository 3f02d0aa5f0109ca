import { useMemo } from 'react';
import { resolveKeymap } from '../editor/resolveKeymap';
import { useSettings } from '../editor/settingsContext';
import { userKeymap, type UserKeymap } from '../editor/userKeymap';
import { isMacPlatform } from '../editor/macPlatform';

/** The user's keymap (defaults with the settings' "keymap.<command id>" overrides), remade when the overrides change. */
export function useKeymap(): UserKeymap {
  const { extras } = useSettings();
  return useMemo(() => userKeymap(resolveKeymap(extras), isMacPlatform() ? 'mac' : 'other'), [extras]);
}
