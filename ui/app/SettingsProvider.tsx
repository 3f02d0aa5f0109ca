import { useEffect, useMemo, useState, useSyncExternalStore, type ReactNode } from 'react';
import { browserStorage } from '../editor/browserStorage';
import { SettingsContext, type SettingsApi } from '../editor/settingsContext';
import { settingsStorage } from '../editor/settingsStorage';
import { SettingsStore } from '../editor/settingsStore';
import { shell } from '../shell';
import { exposeToTests } from './testHook';

/**
 * Loads the settings once and hands them to everything inside; renders nothing until they are
 * loaded, so no component ever sees a default that the stored settings would have replaced.
 */
export function SettingsProvider({ children }: { children: ReactNode }) {
  const [store] = useState(() => new SettingsStore(settingsStorage(shell(), browserStorage())));

  useEffect(() => {
    exposeToTests('settings', store);
    let mounted = true;
    void store.load(() => mounted);
    return () => {
      mounted = false;
    };
  }, [store]);

  // A page that goes away (a browser tab closed or reloaded) writes what is still waiting.
  useEffect(() => {
    const flush = () => void store.flush();
    window.addEventListener('pagehide', flush);
    return () => window.removeEventListener('pagehide', flush);
  }, [store]);

  const settings = useSyncExternalStore(store.subscribe, store.getSnapshot);
  const api = useMemo<SettingsApi | undefined>(
    () =>
      settings && {
        settings: settings.values,
        extras: settings.extras,
        setSetting: store.setSetting,
        setExtras: store.setExtras,
        flushSettings: store.flush,
      },
    [settings, store],
  );
  if (!api) return null;
  return <SettingsContext value={api}>{children}</SettingsContext>;
}
