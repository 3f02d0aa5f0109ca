import { useEffect, useRef, useState, type CSSProperties } from 'react';
import { Button } from '../chrome/Button';
import { useOutsidePress } from '../chrome/useOutsidePress';
import type { HexColor } from '../core/document/color';
import { useUiText } from '../editor/uiLanguage';
import { ColorPicker } from './ColorPicker';
import { opacityPercent, withOpacity } from './colorOpacity';
import styles from './PalettePopover.module.css';
import { Slider } from './Slider';
import { useDraggableHead } from './useDraggableHead';

export interface SlotEditPopoverProps {
  index: number;
  /** The slot's colour as opened, with alpha digits when not opaque. */
  color: HexColor;
  /** The variant's name, or "Base". */
  rowName: string;
  usage: number;
  onChange: (hex: HexColor, live: boolean) => void;
  onCancel: () => void;
  onClose: () => void;
}

/**
 * Edits one palette slot: every change shows at once (live); Apply, Enter or
 * a press outside records the edited colour once, Cancel and Escape put the
 * slot back.
 */
export function SlotEditPopover({ index, color, rowName, usage, onChange, onCancel, onClose }: SlotEditPopoverProps) {
  const text = useUiText();
  const [edited, setEdited] = useState(color);
  const ref = useRef<HTMLDivElement>(null);
  const { placed, headProps } = useDraggableHead(ref);
  const latest = useRef({ edited, color, onChange, onCancel, onClose });
  useEffect(() => {
    latest.current = { edited, color, onChange, onCancel, onClose };
  });

  const change = (next: HexColor) => {
    setEdited(next);
    onChange(next, true);
  };

  useOutsidePress([ref], () => {
    const { edited: now, color: opened } = latest.current;
    if (now !== opened) latest.current.onChange(now, false);
    else latest.current.onCancel();
    latest.current.onClose();
  });
  useEffect(() => {
    const keyed = (event: KeyboardEvent) => {
      if (event.key === 'Escape') {
        event.stopPropagation();
        event.preventDefault();
        latest.current.onCancel();
        latest.current.onClose();
      } else if (event.key === 'Enter' && !(event.target instanceof HTMLInputElement)) {
        event.stopPropagation();
        event.preventDefault();
        const { edited: now, color: opened } = latest.current;
        if (now !== opened) latest.current.onChange(now, false);
        latest.current.onClose();
      }
    };
    window.addEventListener('keydown', keyed, true);
    return () => window.removeEventListener('keydown', keyed, true);
  }, []);

  const style: CSSProperties | undefined = placed ? { left: placed.left, top: placed.top, right: 'auto' } : undefined;
  return (
    <div ref={ref} className={styles.slotEditor} style={style} role="dialog" aria-label={text['palette.editColorTitle']}>
      <div className={styles.dragHead} {...headProps}>
        <span className={styles.title}>{text['palette.editColorTitle']}</span>
        <span className={styles.subject}>{text['palette.editColorSubject'](index, rowName)}</span>
      </div>
      <ColorPicker value={edited} onChange={(next) => change(next.length === 9 && next.endsWith('ff') ? next.slice(0, 7) : next)} />
      <label className={styles.row}>
        <Slider
          min={1}
          max={100}
          value={opacityPercent(edited)}
          aria-label={text['palette.alphaAria']}
          onValueChange={(percent) => change(withOpacity(edited, percent))}
        />
        <span>{opacityPercent(edited)}%</span>
      </label>
      <div className={styles.usage}>{text['palette.editColorUsage'](usage)}</div>
      <div className={styles.actions}>
        <Button
          size="sm"
          variant="secondary"
          onClick={() => {
            onCancel();
            onClose();
          }}
        >
          {text['dialog.common.cancel']}
        </Button>
        <Button
          size="sm"
          variant="ai"
          onClick={() => {
            if (edited !== color) onChange(edited, false);
            else onCancel();
            onClose();
          }}
        >
          {text['palette.shiftApply']}
        </Button>
      </div>
    </div>
  );
}
