import { useRef, useState, type FocusEvent, type HTMLAttributes, type PointerEvent, type ReactNode } from 'react';
import styles from '../resources/widgets/tooltip.module.css';
import { classNames } from './classNames';
import { tooltipPosition, type TooltipPlacement, type TooltipSide } from './tooltipPosition';

export interface TooltipProps extends Omit<HTMLAttributes<HTMLSpanElement>, 'children'> {
  label: ReactNode;
  kbd?: string;
  side?: TooltipSide;
  /**
   * Placed against the window from the anchor's rectangle, so that a container that clips its
   * content does not cut the tip off.
   */
  fixed?: boolean;
  children: ReactNode;
}

const sideClasses = new Map<TooltipSide, string>([
  ['top', styles.top],
  ['right', styles.right],
  ['bottom', styles.bottom],
  ['left', styles.left],
]);

/** A label beside its anchor, shown while the pointer is over it or it has keyboard focus. */
export function Tooltip({
  label,
  kbd,
  side = 'top',
  fixed = false,
  className,
  children,
  onPointerEnter,
  onFocus,
  ...rest
}: TooltipProps) {
  const wrapper = useRef<HTMLSpanElement>(null);
  const [placement, setPlacement] = useState<TooltipPlacement | null>(null);
  const place = () => {
    if (fixed && wrapper.current) setPlacement(tooltipPosition(wrapper.current.getBoundingClientRect(), side));
  };
  return (
    <span
      ref={wrapper}
      className={classNames(styles.wrap, className)}
      onPointerEnter={(event: PointerEvent<HTMLSpanElement>) => {
        place();
        onPointerEnter?.(event);
      }}
      onFocus={(event: FocusEvent<HTMLSpanElement>) => {
        place();
        onFocus?.(event);
      }}
      {...rest}
    >
      {children}
      <span
        role="tooltip"
        className={classNames(styles.tip, sideClasses.get(side), fixed && styles.fixed)}
        style={fixed && placement ? placement : undefined}
      >
        {label}
        {kbd && <span className={styles.kbd}>{kbd}</span>}
      </span>
    </span>
  );
}
