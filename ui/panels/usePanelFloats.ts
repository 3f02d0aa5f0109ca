import { useCallback, useState } from 'react';
import { browserStorage } from '../editor/browserStorage';
import {
  panelFloatsStorageKey,
  readPanelFloats,
  withPanelDetached,
  withPanelDocked,
  withPanelFocused,
  withPanelMoved,
  withPanelResized,
  type PanelFloat,
} from './panelFloats';

export interface PanelFloatsApi {
  /** The detached panels, the top window last. */
  panelFloats: readonly PanelFloat[];
  detachPanel: (key: string, x: number, y: number) => void;
  dockPanel: (key: string) => void;
  movePanelFloat: (key: string, x: number, y: number) => void;
  resizePanelFloat: (key: string, w: number, h: number, x?: number, y?: number) => void;
  focusPanelFloat: (key: string) => void;
}

function loadPanelFloats(): PanelFloat[] {
  try {
    return readPanelFloats(browserStorage()?.getItem(panelFloatsStorageKey));
  } catch {
    return [];
  }
}

function storePanelFloats(floats: readonly PanelFloat[]): void {
  try {
    browserStorage()?.setItem(panelFloatsStorageKey, JSON.stringify(floats));
  } catch {
    // A full or blocked storage only costs the windows' places at the next start.
  }
}

/** The dock panels the user detached into windows, read at start and stored after every change. */
export function usePanelFloats(): PanelFloatsApi {
  const [panelFloats, setPanelFloats] = useState<readonly PanelFloat[]>(loadPanelFloats);
  const change = useCallback((next: (floats: readonly PanelFloat[]) => readonly PanelFloat[]) => {
    setPanelFloats((floats) => {
      const changed = next(floats);
      if (changed !== floats) storePanelFloats(changed);
      return changed;
    });
  }, []);
  return {
    panelFloats,
    detachPanel: useCallback(
      (key: string, x: number, y: number) => change((floats) => withPanelDetached(floats, key, x, y)),
      [change],
    ),
    dockPanel: useCallback((key: string) => change((floats) => withPanelDocked(floats, key)), [change]),
    movePanelFloat: useCallback(
      (key: string, x: number, y: number) => change((floats) => withPanelMoved(floats, key, x, y)),
      [change],
    ),
    resizePanelFloat: useCallback(
      (key: string, w: number, h: number, x?: number, y?: number) => change((floats) => withPanelResized(floats, key, w, h, x, y)),
      [change],
    ),
    focusPanelFloat: useCallback((key: string) => change((floats) => withPanelFocused(floats, key)), [change]),
  };
}
