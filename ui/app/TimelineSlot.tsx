import type { ReactNode } from 'react';
import { TimelinePanel } from '../timeline/TimelinePanel';
import { useTimelineFolded, type TimelineFold } from '../timeline/timelineFold';
import type { TimelinePanelProps } from '../timeline/timelinePanelProps';
import styles from './EditorRoot.module.css';
import { timelineSlotStyle } from './rootLayout';

export interface TimelineSlotProps {
  fold: TimelineFold;
  /** The timeline's props but its folding, which the slot takes from `fold`. */
  panel: Omit<TimelinePanelProps, 'collapsed' | 'onToggleCollapsed'>;
  /** The timeline height the user set, or null for automatic. */
  height: number | null;
  /** What the timeline shows over itself (its layer controls' popovers). */
  children?: ReactNode;
}

/**
 * The window's timeline region. It follows the timeline's folding itself, so folding and unfolding
 * render the timeline alone; the stage beside it only sees its own size change.
 */
export function TimelineSlot({ fold, panel, height, children }: TimelineSlotProps) {
  const folded = useTimelineFolded(fold);
  return (
    <section
      className={styles.timeline}
      data-slot="timeline"
      style={timelineSlotStyle({ timelineHeight: height, timelineCollapsed: folded, timelinePreview: panel.showPreview })}
    >
      <TimelinePanel {...panel} collapsed={folded} onToggleCollapsed={fold.toggle} />
      {children}
    </section>
  );
}
