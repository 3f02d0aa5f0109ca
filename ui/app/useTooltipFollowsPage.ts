import { useEffect } from 'react';
import { insideHost, invoke } from '../shell';
import { followTooltipAnchor } from './tooltipAnchor';

/**
 * Inside the application a tooltip goes with its element: when the element under a still pointer
 * goes away, moves or changes its text, the host makes the web view look again under the pointer.
 */
export function useTooltipFollowsPage(): void {
  useEffect(() => {
    if (!insideHost()) return;
    return followTooltipAnchor(() => {
      invoke('recheck_pointer_target').catch(() => {});
    });
  }, []);
}
