import { useState, useSyncExternalStore } from 'react';
import { FloatWindowStore } from './floatWindowStore';

/** The window's floating views, made once; the component re-renders with every change of them. */
export function useFloatWindowStore(): FloatWindowStore {
  const [store] = useState(() => new FloatWindowStore());
  useSyncExternalStore(store.subscribe, () => store.version);
  return store;
}
