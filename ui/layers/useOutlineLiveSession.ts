import { useCallback, useEffect, useRef, type RefObject } from 'react';
import type { LayerOutline } from '../core/document/layer';
import type { OutlineChangeHandler, OutlinePatch } from './outlineChange';
import { useDismissOnOutside } from './useDismissOnOutside';

/**
 * Follows the unrecorded preview of a slider drag on a layer's outline in
 * a floating box, and closes the box by its rules (a press outside, Escape,
 * a resized or unfocused window). A close in the middle of the drag records
 * what is shown as one step; Escape puts back the outline from before it.
 * Gives the change handler for the box's fields.
 */
export function useOutlineLiveSession(
  boxRef: RefObject<HTMLElement | null>,
  outline: LayerOutline | undefined,
  onChange: OutlineChangeHandler,
  onClose: () => void,
): OutlineChangeHandler {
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

  useDismissOnOutside(boxRef, (reason) => {
    const pending = before.current;
    before.current = null;
    if (pending) {
      const kept = reason === 'escape' ? pending.outline : latest.current.outline;
      // Putting the old outline back is itself a preview: nothing is recorded.
      latest.current.onChange(kept ? { ...kept } : null, reason === 'escape');
    }
    onClose();
  });

  return change;
}
