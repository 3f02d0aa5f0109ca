import { useEffect, useLayoutEffect, useRef, useState, type CSSProperties, type RefObject } from 'react';
import { useEscapeLayer } from '../chrome/useEscapeLayer';
import { useOutsidePress } from '../chrome/useOutsidePress';
import { anchoredPlacement } from './anchoredPlacement';

/**
 * Places a popover at its anchor once it has been measured (hidden until
 * then) and closes it on a press outside it and the anchor (which does
 * nothing else), on Escape and
 * when the window is resized.
 */
export function useAnchoredPopover(
  anchorRef: RefObject<HTMLElement | null>,
  onClose: () => void,
): { ref: RefObject<HTMLDivElement | null>; style: CSSProperties } {
  const ref = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  useEscapeLayer(onClose);

  useLayoutEffect(() => {
    const anchor = anchorRef.current;
    const popover = ref.current;
    if (!anchor || !popover) return;
    const box = anchor.getBoundingClientRect();
    setPlace(
      anchoredPlacement(
        box,
        { width: popover.offsetWidth, height: popover.offsetHeight },
        { width: window.innerWidth, height: window.innerHeight },
      ),
    );
  }, [anchorRef]);

  const latestClose = useRef(onClose);
  useEffect(() => {
    latestClose.current = onClose;
  });
  useOutsidePress([ref, anchorRef], () => latestClose.current());
  useEffect(() => {
    const resized = () => latestClose.current();
    window.addEventListener('resize', resized);
    return () => window.removeEventListener('resize', resized);
  }, []);

  const style: CSSProperties = place
    ? { position: 'fixed', left: place.left, top: place.top }
    : { position: 'fixed', left: 0, top: 0, visibility: 'hidden' };
  return { ref, style };
}
