import { useEffect, useRef } from 'react';
import { pushEscapeLayer } from './escapeLayers';

/**
 * Keeps the component on the Escape stack while it is mounted and `active`; Escape then calls
 * the latest `onEscape` as long as nothing opened above it.
 */
export function useEscapeLayer(onEscape: () => void, active = true): void {
  const latest = useRef(onEscape);
  useEffect(() => {
    latest.current = onEscape;
  });
  useEffect(() => {
    if (!active) return;
    return pushEscapeLayer(() => latest.current());
  }, [active]);
}
