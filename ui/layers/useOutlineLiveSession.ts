import { useCallback, useEffect, useRef } from 'react';
import type { LayerOutline } from '../core/document/layer';
import type { OutlineChangeHandler, OutlinePatch } from './outlineChange';

export interface OutlineLiveSession {
  /** Passes a change on; a live one opens the session, a recorded one closes it. */
  change: OutlineChangeHandler;
  /** Records the live changes shown so far as one step (nothing when none is pending). */
  commit: () => void;
  /** Puts back the outline from before the live changes, recording nothing. */
  cancel: () => void;
}

/**
 * Follows the unrecorded preview of a slider drag on a layer's outline, so
 * that the box that shows it can record it (one step) or put the old outline
 * back when it closes in the middle of the drag.
 */
export function useOutlineLiveSession(outline: LayerOutline | undefined, onChange: OutlineChangeHandler): OutlineLiveSession {
  const latest = useRef({ outline, onChange });
  useEffect(() => {
    latest.current = { outline, onChange };
  });
  // The outline before the first live change, while live changes are unrecorded.
  const before = useRef<{ outline: LayerOutline | undefined } | null>(null);

  const change = useCallback<OutlineChangeHandler>((patch: OutlinePatch, live: boolean) => {
    if (live && !before.current) before.current = { outline: latest.current.outline };
    if (!live) before.current = null;
    latest.current.onChange(patch, live);
  }, []);

  const commit = useCallback(() => {
    if (!before.current) return;
    before.current = null;
    const current = latest.current.outline;
    latest.current.onChange(current ? { ...current } : null, false);
  }, []);

  const cancel = useCallback(() => {
    if (!before.current) return;
    const previous = before.current.outline;
    before.current = null;
    latest.current.onChange(previous ? { ...previous } : null, true);
  }, []);

  return { change, commit, cancel };
}
