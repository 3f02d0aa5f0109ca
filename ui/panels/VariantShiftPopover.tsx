import { useEffect, useRef, useState, type CSSProperties } from 'react';
import { Button } from '../chrome/Button';
import { useOutsidePress } from '../chrome/useOutsidePress';
import type { ShiftTarget } from '../editor/paletteActions';
import { useUiText } from '../editor/uiLanguage';
import styles from './PalettePopover.module.css';
import { Slider } from './Slider';
import { useDraggableHead } from './useDraggableHead';

export interface VariantShiftPopoverProps {
  variantName: string;
  /** The selected slots; may be empty. */
  selection: readonly number[];
  /** The palette's opaque colours. */
  totalColors: number;
  onShift: (target: ShiftTarget, dh: number, ds: number, dl: number, live: boolean) => void;
  onCancel: () => void;
  onClose: () => void;
}

interface Deltas {
  dh: number;
  ds: number;
  dl: number;
}

const signed = (value: number) => (value > 0 ? `+${value}` : String(value));

/** A slider whose track is filled from its centre to the value. */
function CentredSlider({ value, min, max, label, onChange }: { value: number; min: number; max: number; label: string; onChange: (value: number) => void }) {
  const centre = 50;
  const at = ((value - min) / (max - min)) * 100;
  const [from, to] = at < centre ? [at, centre] : [centre, at];
  const fill = `linear-gradient(to right, var(--gray-200) ${from}%, var(--accent) ${from}%, var(--accent) ${to}%, var(--gray-200) ${to}%)`;
  return (
    <Slider
      min={min}
      max={max}
      value={value}
      aria-label={label}
      style={{ '--track-fill': fill } as CSSProperties}
      onValueChange={onChange}
    />
  );
}

/**
 * Shifts a variant's colours in Okhsl while the sliders move (live, from the
 * colours it had when the popover opened); Apply or a press outside records
 * the shift once, Cancel and Escape put the colours back.
 */
export function VariantShiftPopover({ variantName, selection, totalColors, onShift, onCancel, onClose }: VariantShiftPopoverProps) {
  const text = useUiText();
  const [scope, setScope] = useState<'selection' | 'all'>(selection.length > 0 ? 'selection' : 'all');
  const [deltas, setDeltas] = useState<Deltas>({ dh: 0, ds: 0, dl: 0 });
  const ref = useRef<HTMLDivElement>(null);
  const { placed, headProps } = useDraggableHead(ref);
  const targetOf = (chosen: 'selection' | 'all'): ShiftTarget => (chosen === 'selection' ? { indices: selection.slice() } : 'all');
  const latest = useRef({ scope, deltas, targetOf, onShift, onCancel, onClose });
  useEffect(() => {
    latest.current = { scope, deltas, targetOf, onShift, onCancel, onClose };
  });

  const change = (next: Deltas, nextScope = scope) => {
    setDeltas(next);
    setScope(nextScope);
    onShift(targetOf(nextScope), next.dh, next.ds, next.dl, true);
  };

  const finish = (apply: boolean) => {
    const now = latest.current;
    const { dh, ds, dl } = now.deltas;
    if (apply && (dh !== 0 || ds !== 0 || dl !== 0)) now.onShift(now.targetOf(now.scope), dh, ds, dl, false);
    else now.onCancel();
    now.onClose();
  };
  useOutsidePress([ref], () => finish(true));
  useEffect(() => {
    const keyed = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.stopPropagation();
      event.preventDefault();
      finish(false);
    };
    window.addEventListener('keydown', keyed, true);
    return () => window.removeEventListener('keydown', keyed, true);
  });

  const sliders = [
    ['dh', text['palette.shiftHue'], text['palette.shiftHueAria'], 180],
    ['ds', text['palette.shiftSat'], text['palette.shiftSatAria'], 100],
    ['dl', text['palette.shiftLight'], text['palette.shiftLightAria'], 100],
  ] as const;

  return (
    <div
      ref={ref}
      className={styles.slotEditor}
      style={placed ? { left: placed.left, top: placed.top, right: 'auto' } : undefined}
      role="dialog"
      aria-label={text['palette.shiftTitle']}
    >
      <div className={styles.dragHead} {...headProps}>
        <span className={styles.title}>{text['palette.shiftTitle']}</span>
        <span className={styles.subject}>{variantName}</span>
      </div>
      <label className={styles.row}>
        <span>{text['palette.shiftScope']}</span>
        <select
          value={scope}
          onChange={(event) => change(deltas, event.target.value as 'selection' | 'all')}
        >
          {selection.length > 0 && <option value="selection">{text['palette.shiftScopeSelection'](selection.length)}</option>}
          <option value="all">{text['palette.shiftScopeAll'](totalColors)}</option>
        </select>
      </label>
      {sliders.map(([key, label, aria, limit]) => (
        <label key={key} className={styles.row}>
          <span>{label}</span>
          <CentredSlider
            min={-limit}
            max={limit}
            value={deltas[key]}
            label={aria}
            onChange={(value) => change({ ...deltas, [key]: value })}
          />
          <span>{signed(deltas[key])}</span>
        </label>
      ))}
      <div className={styles.actions}>
        {[60, 120, 180].map((degrees) => (
          <Button key={degrees} size="xs" variant="secondary" title={text['palette.shiftPresetHint'](degrees)} onClick={() => change({ ...deltas, dh: degrees })}>
            +{degrees}
          </Button>
        ))}
      </div>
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
            const { dh, ds, dl } = deltas;
            if (dh !== 0 || ds !== 0 || dl !== 0) onShift(targetOf(scope), dh, ds, dl, false);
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
