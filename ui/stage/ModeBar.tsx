import { useLayoutEffect, useRef, type ButtonHTMLAttributes, type HTMLAttributes, type ReactNode } from 'react';
import { classNames } from '../chrome/classNames';
import { NumberStepper, type NumberStepperProps } from '../panels/NumberStepper';
import { SegmentedControl } from '../panels/SegmentedControl';
import styles from './ModeBar.module.css';

/*
 * The bar that floats at the bottom of the stage while an edit waits to be confirmed or cancelled,
 * and the small widgets its contents are built from. Pressing it never counts as a press outside
 * the canvas: the root hands it `data-commit-shield`. The bar takes its own room: while it shows,
 * the stage's picture area ends above it, so the canvas and its handles never lie under it.
 */

/** Clear space between the bar's top edge and the picture area above it. */
const roomGap = 8;

/**
 * Sets `--mode-bar-room` of the stage to the height from the highest mode bar's top to the stage's
 * bottom (`leaving` no longer counts), or removes it when no bar is shown.
 */
function noteRoom(stage: HTMLElement, leaving?: Element): void {
  const bottom = stage.getBoundingClientRect().bottom;
  const bars = [...stage.querySelectorAll('[data-mode-bar]')].filter((bar) => bar !== leaving);
  if (bars.length === 0) {
    stage.style.removeProperty('--mode-bar-room');
    return;
  }
  const room = Math.max(...bars.map((bar) => bottom - bar.getBoundingClientRect().top + roomGap));
  stage.style.setProperty('--mode-bar-room', `${Math.max(0, Math.ceil(room))}px`);
}

/**
 * Keeps the stage's room for its mode bars (the stage is the nearest element marked
 * `data-slot="stage"`, else the bar's parent) for as long as this bar is shown, whatever its height
 * becomes.
 */
function useRoomBelowPicture(bar: { current: HTMLDivElement | null }): void {
  useLayoutEffect(() => {
    const element = bar.current;
    const stage = element?.closest<HTMLElement>('[data-slot="stage"]') ?? element?.parentElement;
    if (!element || !stage) return;
    noteRoom(stage);
    const observer = new ResizeObserver(() => noteRoom(stage));
    observer.observe(element);
    observer.observe(stage);
    return () => {
      observer.disconnect();
      noteRoom(stage, element);
    };
  }, [bar]);
}

export interface ModeBarProps extends Omit<HTMLAttributes<HTMLDivElement>, 'children'> {
  /** The mode's name. */
  mode: ReactNode;
  actions?: ReactNode;
  children?: ReactNode;
}

export function ModeBar({ mode, actions, children, className, ...rest }: ModeBarProps) {
  const hasBody = children !== undefined && children !== null && children !== false;
  const bar = useRef<HTMLDivElement>(null);
  useRoomBelowPicture(bar);
  return (
    <div ref={bar} className={classNames(styles.bar, className)} data-mode-bar="" {...rest}>
      {hasBody && <div className={styles.body}>{children}</div>}
      <div className={styles.foot} data-with-body={hasBody}>
        <span className={styles.mode} title={typeof mode === 'string' ? mode : undefined}>
          {mode}
        </span>
        {actions && <div className={styles.actions}>{actions}</div>}
      </div>
    </div>
  );
}

export function ModeBarGroup({
  label,
  children,
  className,
}: {
  label?: ReactNode;
  children?: ReactNode;
  className?: string;
}) {
  return (
    <div className={classNames(styles.group, className)}>
      {label !== undefined && <ModeBarLabel>{label}</ModeBarLabel>}
      {children}
    </div>
  );
}

export function ModeBarLabel({ children }: { children?: ReactNode }) {
  return <span className={styles.label}>{children}</span>;
}

/** Shows its children dimmed and out of reach while `off`. */
export function ModeBarDim({ off, children }: { off: boolean; children?: ReactNode }) {
  return (
    <div
      className={styles.dim}
      data-off={off ? '' : undefined}
      inert={off}
      aria-disabled={off || undefined}
    >
      {children}
    </div>
  );
}

export type ModeBarButtonVariant = 'primary' | 'secondary' | 'ghost' | 'icon' | 'toggle';

export interface ModeBarButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: ModeBarButtonVariant;
  /** A toggle's state. */
  active?: boolean;
}

export function ModeBarButton({ variant = 'secondary', active, className, ...rest }: ModeBarButtonProps) {
  const toggle = variant === 'toggle';
  const pressed = active ?? false;
  return (
    <button
      type="button"
      className={classNames(styles.button, className)}
      data-variant={variant}
      data-active={toggle ? pressed : undefined}
      aria-pressed={toggle ? pressed : undefined}
      {...rest}
    />
  );
}

/** Read-only values: each label, a space and its value in bold; an empty label shows the value alone. */
export function ModeBarReadout({ items }: { items: readonly (readonly [ReactNode, ReactNode])[] }) {
  return (
    <div className={styles.readout}>
      {items.map(([label, value], index) => (
        <span key={index}>
          {label !== '' && <>{label} </>}
          <b>{value}</b>
        </span>
      ))}
    </div>
  );
}

export function ModeBarSegmented({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return <SegmentedControl className={classNames(styles.control, className)} {...rest} />;
}

export function ModeBarStepper(props: NumberStepperProps) {
  return (
    <div className={styles.control}>
      <NumberStepper size="sm" {...props} />
    </div>
  );
}
