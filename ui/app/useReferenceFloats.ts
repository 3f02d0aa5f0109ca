import { useState, useSyncExternalStore } from 'react';
import { ReferenceFloats } from './referenceFloats';

/** The window's reference pictures, made once; the component re-renders with every change of them. */
export function useReferenceFloats(): ReferenceFloats {
  const [floats] = useState(() => new ReferenceFloats());
  useSyncExternalStore(floats.subscribe, () => floats.version);
  return floats;
}
