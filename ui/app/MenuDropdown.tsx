import { useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import styles from './MenuBar.module.css';
import { MenuSurface } from '../chrome/menuRows';
import { useEscapeLayer } from '../chrome/useEscapeLayer';
import { useOutsidePress } from '../chrome/useOutsidePress';

export interface MenuDropdownProps {
  label: string;
  /** The popup's least width in CSS pixels; longer rows widen it. */
  width: number;
  /** The rows; `close` shuts the popup before a row's action runs. */
  children: (close: () => void) => ReactNode;
}

/**
 * A menu bar trigger and its popup. The trigger opens and closes it; a press anywhere outside, or
 * Escape, closes it, and a press outside does nothing else unless it lands on another title.
 */
export function MenuDropdown({ label, width, children }: MenuDropdownProps) {
  const [open, setOpen] = useState(false);
  const [place, setPlace] = useState<{ left: number; top: number }>({ left: 0, top: 0 });
  const box = useRef<HTMLDivElement>(null);
  const close = () => setOpen(false);
  useEscapeLayer(close, open);

  useLayoutEffect(() => {
    const frame = box.current?.getBoundingClientRect();
    if (open && frame) setPlace({ left: frame.left, top: frame.bottom + 2 });
  }, [open]);

  useOutsidePress([box], close, open);

  return (
    <div className={styles.dropdown} ref={box}>
      <button
        type="button"
        className={styles.trigger}
        aria-haspopup="menu"
        aria-expanded={open}
        data-menubar-title=""
        onClick={() => setOpen((shown) => !shown)}
      >
        {label}
      </button>
      {open && (
        <MenuSurface className={styles.popup} aria-label={label} style={{ minWidth: width, left: place.left, top: place.top }}>
          {children(close)}
        </MenuSurface>
      )}
    </div>
  );
}
