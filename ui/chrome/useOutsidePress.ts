import { useEffect, useRef, type RefObject } from 'react';
import { pushOutsidePressLayer } from './outsidePress';

/**
 * While `active`, a press outside every element of `boxes` calls the latest `onOutside`; if it is
 * outside every other open menu and popover too, that press does nothing else.
 */
export function useOutsidePress(boxes: readonly RefObject<Element | null>[], onOutside: () => void, active = true): void {
  const latest = useRef({ boxes, onOutside });
  useEffect(() => {
    latest.current = { boxes, onOutside };
  });
  useEffect(() => {
    if (!active) return;
    return pushOutsidePressLayer({
      contains: (target) => latest.current.boxes.some((box) => box.current?.contains(target) === true),
      onOutside: () => latest.current.onOutside(),
    });
  }, [active]);
}
