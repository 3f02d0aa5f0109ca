import { useEffect, useRef } from 'react';
import { Button } from '../chrome/Button';
import { classNames } from '../chrome/classNames';
import { useUiText } from '../editor/uiLanguage';
import { Slider } from '../panels/Slider';
import floatingBox from './floatingBox.module.css';
import { opacityPopupPlacement } from './opacityGestures';
import styles from './OpacityPopup.module.css';
import { useDismissOnOutside } from './useDismissOnOutside';

const presets = [25, 50, 75, 100] as const;

export interface OpacityPopupProps {
  /** Where the badge was let go, in window coordinates. */
  x: number;
  y: number;
  /** The layer's current opacity, 0.1 to 1. */
  opacity: number;
  onSetOpacity: (value: number) => void;
  onClose: () => void;
}

/** A small box to set a layer's view opacity with a slider or one of four presets. */
export function OpacityPopup({ x, y, opacity, onSetOpacity, onClose }: OpacityPopupProps) {
  const text = useUiText();
  const ref = useRef<HTMLDivElement>(null);
  const percent = Math.round(opacity * 100);
  const place = opacityPopupPlacement(x, y, { width: window.innerWidth, height: window.innerHeight });
  useDismissOnOutside(ref, onClose, { onWindowChange: false });
  useEffect(() => ref.current?.querySelector('input')?.focus(), []);

  return (
    <div ref={ref} className={classNames(floatingBox.box, styles.popup)} role="dialog" aria-label={text['timeline.layerOpacity']} data-opacity-popup="" style={place}>
      <div className={styles.head}>
        <span>{text['timeline.layerOpacity']}</span>
        <span className={styles.value}>{percent}%</span>
      </div>
      <Slider
        min={10}
        max={100}
        value={percent}
        aria-label={text['timeline.layerOpacity']}
        onValueChange={(value) => onSetOpacity(value / 100)}
      />
      <div className={styles.presets}>
        {presets.map((preset) => (
          <Button
            key={preset}
            size="xs"
            variant={preset === percent ? 'primary' : 'secondary'}
            aria-pressed={preset === percent}
            onClick={() => onSetOpacity(preset / 100)}
          >
            {preset}
          </Button>
        ))}
      </div>
      <p className={styles.note}>{text['timeline.layerOpacityViewOnly']}</p>
    </div>
  );
}
