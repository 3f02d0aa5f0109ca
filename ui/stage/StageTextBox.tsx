import { useLayoutEffect, useRef } from 'react';
import type { Point } from '../core/document/point';
import styles from './StageTextBox.module.css';

interface StageTextBoxProps {
  /** The cell the text is stamped at. */
  anchor: Point;
  pixelSize: number;
  /** The height of the laid-out text in cells; null without a preview. */
  previewHeight: number | null;
  text: string;
  onChange?: (text: string) => void;
  onStamp: () => void;
  onClose: () => void;
}

/**
 * The text tool's one-line entry box, just under the text it will stamp. Enter stamps and closes,
 * Escape closes without stamping; it takes focus with its text selected whenever it opens.
 */
export function StageTextBox({ anchor, pixelSize, previewHeight, text, onChange, onStamp, onClose }: StageTextBoxProps) {
  const ref = useRef<HTMLInputElement>(null);
  useLayoutEffect(() => {
    ref.current?.focus();
    ref.current?.select();
  }, [anchor.x, anchor.y]);
  const height = previewHeight ?? 8;
  return (
    <input
      ref={ref}
      className={styles.textBox}
      data-stage-text-box=""
      style={{ left: Math.max(0, anchor.x * pixelSize - 2), top: (anchor.y + height) * pixelSize + 6 }}
      value={text}
      onChange={(event) => onChange?.(event.target.value)}
      onKeyDown={(event) => {
        if (event.key === 'Enter') {
          event.preventDefault();
          event.stopPropagation();
          onStamp();
        } else if (event.key === 'Escape') {
          event.preventDefault();
          event.stopPropagation();
          onClose();
        }
      }}
    />
  );
}
