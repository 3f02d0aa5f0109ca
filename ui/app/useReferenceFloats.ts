import { useCallback, useMemo, useState } from 'react';
import type { PlacedReference, QuarterTurns } from '../core/document/floatingViews';

/** A reference picture of a tab: the image window's picture and, when laid on the canvas, its placement. */
export interface ReferenceFloat {
  id: string;
  tabId: string;
  name: string;
  image: HTMLCanvasElement;
  rot: QuarterTurns;
  flipH: boolean;
  flipV: boolean;
  smooth: boolean;
  placed?: PlacedReference;
}

/** What the underlay controller asks of the window's reference pictures. */
export interface ReferenceFloatModel {
  floats: readonly ReferenceFloat[];
  placeFloat(id: string, placed: PlacedReference): void;
  unplaceFloat(id: string): void;
  patchPlacement(id: string, patch: Partial<PlacedReference>): void;
  closeFloat(id: string): void;
  /** Lays a picture on the tab's canvas, replacing the picture laid there before. */
  placeReference(tabId: string, name: string, image: HTMLCanvasElement, placed: PlacedReference): void;
  /** Takes the laid picture of the tab away; true when there was one. */
  clearReference(tabId: string): boolean;
}

let nextFloatNumber = 1;

/**
 * The reference pictures of the window's tabs, kept in memory: what agents and the user lay under
 * (or over) the canvas. The floating reference windows that show them keep their own layout.
 */
export function useReferenceFloats(): ReferenceFloatModel {
  const [floats, setFloats] = useState<readonly ReferenceFloat[]>([]);
  const change = useCallback((id: string, update: (float: ReferenceFloat) => ReferenceFloat | null) => {
    setFloats((all) => all.flatMap((float) => (float.id !== id ? [float] : (update(float) ?? []))));
  }, []);
  const placeFloat = useCallback((id: string, placed: PlacedReference) => change(id, (f) => ({ ...f, placed })), [change]);
  const unplaceFloat = useCallback(
    (id: string) =>
      change(id, (f) => {
        const kept = { ...f };
        delete kept.placed;
        return kept;
      }),
    [change],
  );
  const patchPlacement = useCallback(
    (id: string, patch: Partial<PlacedReference>) => change(id, (f) => (f.placed ? { ...f, placed: { ...f.placed, ...patch } } : f)),
    [change],
  );
  const closeFloat = useCallback((id: string) => change(id, () => null), [change]);
  const placeReference = useCallback((tabId: string, name: string, image: HTMLCanvasElement, placed: PlacedReference) => {
    const id = `reference-${nextFloatNumber++}`;
    setFloats((all) => [
      ...all.filter((float) => !(float.tabId === tabId && float.placed)),
      { id, tabId, name, image, rot: 0, flipH: false, flipV: false, smooth: true, placed },
    ]);
  }, []);
  const clearReference = useCallback(
    (tabId: string) => {
      const had = floats.some((float) => float.tabId === tabId && float.placed);
      setFloats((all) => all.filter((float) => !(float.tabId === tabId && float.placed)));
      return had;
    },
    [floats],
  );
  return useMemo(
    () => ({ floats, placeFloat, unplaceFloat, patchPlacement, closeFloat, placeReference, clearReference }),
    [floats, placeFloat, unplaceFloat, patchPlacement, closeFloat, placeReference, clearReference],
  );
}
