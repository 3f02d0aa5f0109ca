import { Eye, EyeOff, Lock, LockOpen } from 'lucide-react';
import { classNames } from '../chrome/classNames';
import { memoWithLatestHandlers } from '../chrome/memoWithLatestHandlers';
import { Tooltip } from '../chrome/Tooltip';
import styles from './LayerPanel.module.css';

const iconProps = { size: 13, strokeWidth: 1.75 } as const;

export interface LayerToggleButtonProps {
  /** The eye (shown or hidden) or the lock of a layer's row. */
  kind: 'eye' | 'lock';
  /** The word of its tip and its name, which say what a click does. */
  label: string;
  /** Shown (the eye) or locked (the lock). */
  on: boolean;
  /** The layer is the one shown alone: the eye is marked. */
  solo?: boolean;
  /** A lock held by the group above cannot be undone here. */
  disabled?: boolean;
  /** A click, with whether Alt was held. */
  onToggle: (altKey: boolean) => void;
}

/**
 * The eye or the lock of a layer's row, with the window's own tip (it changes its word with the
 * button at once). It renders again only when what it shows changes, not with every row's picture.
 */
export const LayerToggleButton = memoWithLatestHandlers(function LayerToggleButton({ kind, label, on, solo, disabled, onToggle }: LayerToggleButtonProps) {
  const eye = kind === 'eye';
  return (
    <Tooltip label={label} fixed>
      <button
        type="button"
        className={classNames(styles.iconButton, solo && styles.solo)}
        aria-label={label}
        aria-pressed={eye ? undefined : on}
        disabled={disabled}
        data-eye={eye ? '' : undefined}
        data-lock={eye ? undefined : ''}
        onClick={(event) => onToggle(event.altKey)}
      >
        {eye ? on ? <Eye {...iconProps} /> : <EyeOff {...iconProps} /> : on ? <Lock {...iconProps} /> : <LockOpen {...iconProps} />}
      </button>
    </Tooltip>
  );
});
